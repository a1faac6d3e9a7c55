#include "shell/GameGlobals.h"

int32_t BoardLeft = 391;
int32_t BoardTop = 90;
int16_t CurrentCursor = crDefault;
TSettingLoaderLanguage GameLanguage = laUS;
bool ReducedEffects = false;

std::string GamePath;
std::string LevelsPath;
std::string TextsPath;
std::string AppDataPath;
std::string SavePath;
std::string ImagesPath;
std::string LogoImagesPath;
std::string SplashImagesPath;
std::string LateLoadImagesPath;
std::string StoryImagesPath;
std::string StoryW10ImagesPath;
std::string EndingImagesPath;
std::string EndingW10ImagesPath;
std::string UpgradeSceneImagesPath;
std::string MenuImagesPath;
std::string BoardImagesPath;
std::string CreatureImagesPath[kCreatureFolderCount];
std::string SoundsPath;
std::string StoryVoicesPath;
std::string EndingVoicesPath;
std::string TutorialVoicesPath;
std::string ChatVoicesPath;
std::string MusicPath;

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

void SetFolderPaths(const std::string& gameFolder, const std::string& appDataFolder) {
  GamePath = WithSlash(gameFolder);
  LevelsPath = GamePath + "Levels/";
  TextsPath = GamePath + "Texts/";
  AppDataPath = WithoutSlash(appDataFolder);
  SavePath = AppDataPath + "/Jadewander/";
  ImagesPath = GamePath + "Images/";
  LogoImagesPath = GamePath + "Images/Logo/";
  SplashImagesPath = GamePath + "Images/Splash/";
  LateLoadImagesPath = GamePath + "Images/LateLoad/";
  StoryImagesPath = GamePath + "Images/Story/";
  StoryW10ImagesPath = GamePath + "Images/StoryW10/";
  EndingImagesPath = GamePath + "Images/Ending/";
  EndingW10ImagesPath = GamePath + "Images/EndingW10/";
  UpgradeSceneImagesPath = GamePath + "Images/UpgradeScene/";
  MenuImagesPath = GamePath + "Images/Menu/";
  BoardImagesPath = GamePath + "Images/Board/";
  static const char* const kCreatures[kCreatureFolderCount] = {"Dragon", "Demon", "Warg",
                                                               "Griffin", "Spider"};
  for (int i = 0; i < kCreatureFolderCount; ++i)
    CreatureImagesPath[i] = GamePath + "Images/Creatures/" + kCreatures[i] + "/";
  SoundsPath = GamePath + "Sounds/";
  StoryVoicesPath = GamePath + "Voices/Story/";
  EndingVoicesPath = GamePath + "Voices/Ending/";
  TutorialVoicesPath = GamePath + "Voices/Tutorial/";
  ChatVoicesPath = GamePath + "Voices/Chats/";
  MusicPath = GamePath + "Music/";
}
