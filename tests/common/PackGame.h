// The whole game over the generated data pack, on the null back end, with its data home in a
// temporary folder, played by the autoplay bot. Header-only: it needs the game library, which
// only the tests that include it link.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/GameBoardClass.h"
#include "board/LevelParamsClass.h"
#include "driver/AutoPlayBot.h"
#include "foundation/SceneTransitionClass.h"
#include "platform/Files.h"
#include "platform/null/NullPlatform.h"
#include "shell/PlayerSaveRecord.h"
#include "shell/UMainIncludes.h"
#include "tests/common/TempDir.h"

class TPackGame {
 public:
  // Starts the main window on the pack, as the program does, with the random source seeded.
  explicit TPackGame(uint32_t seed) {
    setenv("XDG_DATA_HOME", (home.Path() + "/data").c_str(), 1);
    setenv("HOME", home.Path().c_str(), 1);
    plat::SetCurrent(&platform);
    platform.SetDisplayModes({{1366, 768}});
    platform.SetFolders(home.Path() + "/data", home.Path() + "/docs", JW_GAME_DIR);
    SetRandomSeed(seed);
    form = std::make_unique<TFormMain>(platform);
    form->SetOnFrameFault([](const std::string& m) { ADD_FAILURE() << "fault in a frame: " << m; });
    form->SetProgramFolderOverride(JW_GAME_DIR);
    form->SetAppDataFolderOverride(home.Path() + "/data");
    form->FormCreate();
    form->FormShow();
  }
  ~TPackGame() {
    form->FormClose();
    form.reset();
    ClearSharedServices();
    plat::SetCurrent(nullptr);
  }
  TPackGame(const TPackGame&) = delete;
  TPackGame& operator=(const TPackGame&) = delete;

  static bool HaveLevel(int island, int level) {
    return plat::FileExists(std::string(JW_GAME_DIR) + "/Levels/" + LevelFileName(island, level));
  }

  // Frames until the bot is done or the limit; beforeFrame, when set, runs first in each.
  void Play(TAutoPlayBot& bot, int frameLimit, const std::function<void()>& beforeFrame = {}) {
    for (int frame = 0; frame < frameLimit && !bot.Done(); ++frame) {
      if (beforeFrame) beforeFrame();
      for (const plat::TPlatformEvent& e : bot.NextInputs(frame)) form->HandlePlatformEvent(e);
      form->OmegaTimer1Timer();
    }
  }

  // Plays until a level's board shows, lets plant change the level, then plays on and returns
  // the board tiles of the bot's next presses (at most count), within frameLimit frames in all.
  // planted says whether the board ever showed.
  std::vector<TPoint> PressesAfterPlanting(TAutoPlayBot& bot, const std::function<void()>& plant,
                                           size_t count, int frameLimit, bool& planted) {
    planted = false;
    std::vector<TPoint> pressed;
    for (int frame = 0; frame < frameLimit && pressed.size() < count; ++frame) {
      if (!planted && form->Scene() == gsMainGame && !form->View().TransitionBusy &&
          form->Round().BoardView().CanDraw) {
        plant();
        planted = true;
      }
      for (const plat::TPlatformEvent& e : bot.NextInputs(frame)) {
        if (planted && e.Kind == plat::TEventKind::MouseDown)
          pressed.push_back(form->Round().BoardView().PointToTile(e.X, e.Y));
        form->HandlePlatformEvent(e);
      }
      form->OmegaTimer1Timer();
    }
    return pressed;
  }

  bool ReadSave(const std::string& player, TPlayerSaveRecord& out) const {
    std::vector<uint8_t> bytes;
    return plat::ReadFile(SaveFileName(form->View().FolderPaths.SavePath, player), bytes) &&
           DecodeSaveRecord(bytes.data(), bytes.size(), out);
  }

  TTempDir home;
  plat::TNullPlatform platform;
  std::unique_ptr<TFormMain> form;
};
