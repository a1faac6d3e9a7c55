// The folders beside the program and the save folder. The main window owns one set and hands
// the folders to the components that read files.
// All paths use "/" and all but AppDataPath end with "/", so a file name is appended directly
// (SavePath + "Players.dat").
#pragma once

#include <string>

constexpr int kCreatureFolderCount = 5;

struct TFolderPaths {
  std::string GamePath;
  std::string LevelsPath;
  std::string TextsPath;
  std::string AppDataPath;  // no trailing "/"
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
  std::string CreatureImagesPath[kCreatureFolderCount];  // Dragon, Demon, Warg, Griffin, Spider
  std::string SoundsPath;
  std::string StoryVoicesPath;
  std::string EndingVoicesPath;
  std::string TutorialVoicesPath;
  std::string ChatVoicesPath;
  std::string MusicPath;
};

// Every folder from the program folder and the application-data folder (either may come with
// or without a trailing "/"). SavePath becomes AppDataPath + "/Jadewander/".
TFolderPaths MakeFolderPaths(const std::string& gameFolder, const std::string& appDataFolder);
