// What the main window hands each of its parts: the platform, the folder paths, the shared
// image list, texts and sounds, the screen darkener under the dialogs, the statistics log, scene
// switching and the player's save record. A part reaches nothing else of the window; what it needs
// of another part it asks for through its events, which the window wires.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/BoardPlace.h"
#include "foundation/FolderPaths.h"
#include "foundation/GeneralDataClass.h"
#include "foundation/SharedGlobals.h"
#include "platform/Platform.h"

class TOmegaImageList;
class TGlobalGameText;
class TTextStrings;
class TSFXPlayer;
class TMusicBox;
class TVoicePlayer;
class TScreenDarkener;
class TGameLogger;
struct TPlayerSaveRecord;

// The questions of the confirm window, by the number it is shown with.
enum TConfirmKind : uint8_t {
  ckBossLevelLost = 0,    // the boss level is lost: try again?
  ckQuitGame = 1,         // from the main menu
  ckDeletePlayer = 2,     // the selected player of the list
  ckMenuDisplayMode = 3,  // a display-mode change from the menu's options
  ckPlayDisplayMode = 4,  // a display-mode change from the in-game options
  ckNewGame = 5,          // over the completed progress
  ckNameExists = 6,       // the entered name is in the list already
  ckLeaveLevel = 7,       // from the in-game menu
  ckCloseInPlay = 8,      // the window is closed during play
  ckNone = 255,           // nothing asked yet
};

// The folders the window loads picture files from, by the kind a load names.
enum TPictureFolder : uint8_t {
  pfLogos = 0,         // the company logos
  pfSplash = 1,        // the splash picture and the loading bar
  pfBulk = 2,          // the bulk load behind the loading bar, and the late pictures
  pfUpgradeScene = 3,  // the upgrade book's pictures
  pfStory = 4,         // the opening story's strips ("W10" copies with reduced effects)
  pfEnding = 5,        // the ending story's strips (likewise)
  pfCreatures = 6,     // the creatures of the boss kind selected on the map
  pfMenu = 7,          // the menu's pictures
  pfBoard = 8,         // the board pictures shown with reduced effects
};

// The picture sets the scenes load when they are entered and free when they are left.
enum TScenePictures : uint8_t {
  spStartScreens,   // the logos and the splash picture with the loading bar
  spMenu,           // the menu pictures, the upgrade scene and the chapter backgrounds
  spMapBackground,  // the world map's background
  spStory,          // the opening story's strips
  spEnding,         // the ending story's strips
};

struct TGameContext {
  plat::IPlatform& Platform;
  const TFolderPaths& Paths;
  TOmegaImageList& Images;
  TGlobalGameText& GameText;
  TTextStrings& Texts;
  TSFXPlayer& Sounds;
  TMusicBox& Music;
  std::function<TVoicePlayer*()> Voices;  // the current voice player
  TScreenDarkener& Darkener;
  TGameLogger& Logger;
  TPlayerSaveRecord& SaveRecord;
  const bool& CheatMode;
  // Set at start-up by the window from the system: true skips decorative effects, doubles
  // some movement steps and picks the "W10" picture folders.
  const bool& ReducedEffects;
  TSettingLoaderLanguage Language = laUS;  // the text language the settings file names
  int16_t Cursor = crDefault;  // asked for by the widget under the mouse, shown by the window
  // Where the board stands on the screen: moved by the board, read by every effect at a tile.
  TBoardPlace BoardPlace;

  // Scene switching: the current scene, a direct change, a faded change.
  std::function<TGameSceneValues()> Scene;
  std::function<void(TGameSceneValues)> SetScene;
  std::function<void(TGameSceneValues)> FadeToScene;
  std::function<bool()> TransitionBusy;
  std::function<void()> CancelTransition;

  // Pictures loaded on first use, and single picture files (folder, file name).
  std::function<void(const std::string& name, int x, int y, bool isJpeg)> DrawLateImage;
  std::function<void(TPictureFolder kind, const std::string& fileName, bool isJpeg, bool lateLoad)>
      LoadImageFile;
  std::function<void(TScenePictures)> LoadPictures;
  std::function<void(TScenePictures)> FreePictures;
};
