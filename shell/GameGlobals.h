// Globals read by components of every subsystem: the frame step, the board's screen position,
// the cursor, the text language, the reduced-effects switch and the folder paths.
// All folder paths use "/" and all but AppDataPath end with "/", so a file name is appended
// directly (SavePath + "Players.dat").
#pragma once

#include <cstdint>
#include <string>

#include "foundation/GeneralDataClass.h"

// The milliseconds every game timer adds once per frame.
constexpr int32_t FrameInterval = 30;

// Screen position of board column 1 and row 1.
extern int32_t BoardLeft;  // 391 initially
extern int32_t BoardTop;   // 90 initially

// Cursor identifiers of CurrentCursor.
constexpr int16_t crDefault = 0;
constexpr int16_t crHandPoint = -21;
constexpr int16_t crNone = -1;
// The cursor the main window shows after each mouse move.
extern int16_t CurrentCursor;

extern TSettingLoaderLanguage GameLanguage;
extern bool ReducedEffects;

// Folder paths (filled by SetFolderPaths at start-up).
extern std::string GamePath;
extern std::string LevelsPath;
extern std::string TextsPath;
extern std::string AppDataPath;  // no trailing "/"
extern std::string SavePath;
extern std::string ImagesPath;
extern std::string LogoImagesPath;
extern std::string SplashImagesPath;
extern std::string LateLoadImagesPath;
extern std::string StoryImagesPath;
extern std::string StoryW10ImagesPath;
extern std::string EndingImagesPath;
extern std::string EndingW10ImagesPath;
extern std::string UpgradeSceneImagesPath;
extern std::string MenuImagesPath;
extern std::string BoardImagesPath;
constexpr int kCreatureFolderCount = 5;
extern std::string CreatureImagesPath[kCreatureFolderCount];  // Dragon, Demon, Warg, Griffin, Spider
extern std::string SoundsPath;
extern std::string StoryVoicesPath;
extern std::string EndingVoicesPath;
extern std::string TutorialVoicesPath;
extern std::string ChatVoicesPath;
extern std::string MusicPath;

// Builds every folder path from the program folder and the application-data folder (either
// may come with or without a trailing "/"). SavePath becomes AppDataPath + "/Jadewander/".
void SetFolderPaths(const std::string& gameFolder, const std::string& appDataFolder);
