#include "foundation/FolderPaths.h"

namespace {
std::string WithSlash(const std::string& folder) {
  if (folder.empty() || folder.back() == '/') return folder;
  return folder + "/";
}
std::string WithoutSlash(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}
}  // namespace

TFolderPaths MakeFolderPaths(const std::string& gameFolder, const std::string& appDataFolder) {
  TFolderPaths p;
  p.GamePath = WithSlash(gameFolder);
  const std::string& game = p.GamePath;
  p.LevelsPath = game + "Levels/";
  p.TextsPath = game + "Texts/";
  p.AppDataPath = WithoutSlash(appDataFolder);
  p.SavePath = p.AppDataPath + "/Jadewander/";
  p.ImagesPath = game + "Images/";
  p.LogoImagesPath = game + "Images/Logo/";
  p.SplashImagesPath = game + "Images/Splash/";
  p.LateLoadImagesPath = game + "Images/LateLoad/";
  p.StoryImagesPath = game + "Images/Story/";
  p.StoryW10ImagesPath = game + "Images/StoryW10/";
  p.EndingImagesPath = game + "Images/Ending/";
  p.EndingW10ImagesPath = game + "Images/EndingW10/";
  p.UpgradeSceneImagesPath = game + "Images/UpgradeScene/";
  p.MenuImagesPath = game + "Images/Menu/";
  p.BoardImagesPath = game + "Images/Board/";
  static const char* const kCreatures[kCreatureFolderCount] = {"Dragon", "Demon", "Warg", "Griffin",
                                                               "Spider"};
  for (int i = 0; i < kCreatureFolderCount; ++i)
    p.CreatureImagesPath[i] = game + "Images/Creatures/" + kCreatures[i] + "/";
  p.SoundsPath = game + "Sounds/";
  p.StoryVoicesPath = game + "Voices/Story/";
  p.EndingVoicesPath = game + "Voices/Ending/";
  p.TutorialVoicesPath = game + "Voices/Tutorial/";
  p.ChatVoicesPath = game + "Voices/Chats/";
  p.MusicPath = game + "Music/";
  return p;
}
