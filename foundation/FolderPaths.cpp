/*
 * Derives the full set of folder paths from two base folders by joining strings, without touching
 * the disk. A table pairs struct members with subfolders, so one loop fills them, and the creature
 * folders are then built on the finished images path.
 */
#include "foundation/FolderPaths.h"

#include <utility>

namespace {
std::string WithSlash(const std::string& folder) {
  // An empty folder stays empty; adding "/" would turn paths relative to the working folder into
  // paths from the root.
  if (folder.empty() || folder.back() == '/') return folder;
  return folder + "/";
}
std::string WithoutSlash(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// Every folder of the program folder but the creatures', as the pack lays them out.
constexpr std::pair<std::string TFolderPaths::*, const char*> kGameFolders[] = {
    {&TFolderPaths::LevelsPath, "Levels/"},
    {&TFolderPaths::TextsPath, "Texts/"},
    {&TFolderPaths::ImagesPath, "Images/"},
    {&TFolderPaths::LogoImagesPath, "Images/Logo/"},
    {&TFolderPaths::SplashImagesPath, "Images/Splash/"},
    {&TFolderPaths::LateLoadImagesPath, "Images/LateLoad/"},
    {&TFolderPaths::StoryImagesPath, "Images/Story/"},
    {&TFolderPaths::StoryW10ImagesPath, "Images/StoryW10/"},
    {&TFolderPaths::EndingImagesPath, "Images/Ending/"},
    {&TFolderPaths::EndingW10ImagesPath, "Images/EndingW10/"},
    {&TFolderPaths::UpgradeSceneImagesPath, "Images/UpgradeScene/"},
    {&TFolderPaths::MenuImagesPath, "Images/Menu/"},
    {&TFolderPaths::BoardImagesPath, "Images/Board/"},
    {&TFolderPaths::SoundsPath, "Sounds/"},
    {&TFolderPaths::StoryVoicesPath, "Voices/Story/"},
    {&TFolderPaths::EndingVoicesPath, "Voices/Ending/"},
    {&TFolderPaths::TutorialVoicesPath, "Voices/Tutorial/"},
    {&TFolderPaths::ChatVoicesPath, "Voices/Chats/"},
    {&TFolderPaths::MusicPath, "Music/"},
};
// The order fixes the index of each folder in CreatureImagesPath.
constexpr const char* kCreatures[kCreatureFolderCount] = {"Dragon", "Demon", "Warg", "Griffin",
                                                          "Spider"};

}  // namespace

TFolderPaths MakeFolderPaths(const std::string& gameFolder, const std::string& appDataFolder) {
  TFolderPaths p;
  p.GamePath = WithSlash(gameFolder);
  p.AppDataPath = WithoutSlash(appDataFolder);
  p.SavePath = p.AppDataPath + "/Jadewander/";
  // Each table entry holds a pointer to a member, so a new folder needs only a field and a row.
  // "C:/Game" gives "C:/Game/Images/Menu/" for MenuImagesPath.
  for (const auto& [member, folder] : kGameFolders) p.*member = p.GamePath + folder;
  // Must follow the loop above, which sets ImagesPath.
  for (int i = 0; i < kCreatureFolderCount; ++i)
    p.CreatureImagesPath[i] = p.ImagesPath + "Creatures/" + kCreatures[i] + "/";
  return p;
}
