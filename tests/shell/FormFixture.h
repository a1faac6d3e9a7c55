// A main window over the null back end, with its program folder and data home in temporary
// folders.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/GameButtonClass.h"
#include "foundation/GameMenuWindowClass.h"
#include "foundation/SceneTransitionClass.h"
#include "platform/Files.h"
#include "platform/null/NullPlatform.h"
#include "shell/GameConfirmWindowClass.h"
#include "shell/NameInputClass.h"
#include "shell/NameListClass.h"
#include "shell/UMainIncludes.h"
#include "tests/common/TempDir.h"

// A valid 2 x 2 PNG.
extern const std::vector<uint8_t> kTinyPng;

// The name entry's text cleared with backspaces and the name typed, key by key (the entry
// takes them in the scenes that add a player).
inline void TypeName(TFormMain& form, const std::string& name) {
  plat::TPlatformEvent back;
  back.Kind = plat::TEventKind::KeyDown;
  back.Key = VK_BACK;
  for (int i = 0; i < 64 && !form.FrontEnd().View().NameInputText.empty(); ++i)
    form.HandlePlatformEvent(back);
  for (char ch : name) {
    plat::TPlatformEvent c;
    c.Kind = plat::TEventKind::Char;
    c.Char = static_cast<unsigned char>(ch);
    form.HandlePlatformEvent(c);
  }
}

struct TFormFixture {
  TTempDir home;
  TTempDir game;
  plat::TNullPlatform platform;
  std::unique_ptr<TFormMain> form;

  explicit TFormFixture(std::vector<plat::TDisplayMode> modes = {{1366, 768}}) {
    platform.SetDisplayModes(std::move(modes));
    platform.SetFolders(home.Path() + "/data", home.Path() + "/docs", game.Path());
    plat::SetCurrent(&platform);
    // The texts and the settings file of the data pack: the start-up stops without them.
    for (const std::string& name : plat::ListFiles(std::string(JW_GAME_DIR) + "/Texts", ".txt")) {
      std::vector<uint8_t> bytes;
      plat::ReadFile(std::string(JW_GAME_DIR) + "/Texts/" + name, bytes);
      AddGameFile("Texts/" + name, bytes);
    }
  }
  ~TFormFixture() {
    form.reset();
    plat::SetCurrent(nullptr);
  }
  void AddGameFile(const std::string& relative, const std::vector<uint8_t>& bytes) {
    std::string path = game.Path() + "/" + relative;
    plat::CreateDirectory(path.substr(0, path.rfind('/')));
    plat::WriteFileAtomic(path, bytes);
  }
  std::string SaveDir() const { return home.Path() + "/data/Jadewander/"; }
  TFormMain& Start() {
    form = std::make_unique<TFormMain>(platform);
    form->SetOnFrameFault([](const std::string& m) { ADD_FAILURE() << "fault in a frame: " << m; });
    form->FormCreate();
    form->FormShow();
    return *form;
  }
  // Starts with the pack's slot prices and a first player "PLAYER" chosen from the menu, the
  // scene change run to its end.
  TFormMain& StartWithPackPricesAndPlayer() {
    std::vector<uint8_t> prices;
    plat::ReadFile(std::string(JW_GAME_DIR) + "/SlotPrices.dat", prices);
    AddGameFile("SlotPrices.dat", prices);
    TFormMain& f = Start();
    EXPECT_EQ(f.FrontEnd().View().DefaultPlayerName, "PLAYER");  // the pack's texts give it
    f.SetScene(gsMenu);
    f.SetScene(gsPlayerSelect);
    f.FrontEnd().OnNameListOKClick();
    for (int i = 0; i < 300 && f.View().TransitionBusy; ++i) f.OmegaTimer1Timer();
    return f;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) form->OmegaTimer1Timer();
  }
  bool FramesUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      form->OmegaTimer1Timer();
    }
    return done();
  }
  // The buttons have no pictures here (0 x 0): their top-left pixel is inside (a check box's
  // too).
  template <class TWidget>
  void Click(const TWidget& b, int button = 0) {
    form->FormMouseMove(b.Left, b.Top);
    form->FormMouseDown(button, b.Left, b.Top);
    form->FormMouseUp(button, b.Left, b.Top);
  }
  // The confirm window answered once it has slid in, and run until it has slid away.
  void AnswerConfirm(bool positive) {
    const auto state = [&] { return form->FrontEnd().View().ConfirmWindowState; };
    ASSERT_TRUE(FramesUntil([&] { return state() == TGameMenuWindow::wsShown; }, 100));
    const TFrontEnd::TView w = form->FrontEnd().View();
    Click(positive ? w.ConfirmPositiveButton : w.ConfirmNegativeButton);
    ASSERT_TRUE(FramesUntil([&] { return state() == TGameMenuWindow::wsHidden; }, 100));
  }
  // Runs frames until the scene is current; false after the limit.
  bool RunUntil(TGameSceneValues scene, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      if (form->Scene() == scene && !form->View().TransitionBusy) return true;
      form->OmegaTimer1Timer();
    }
    return form->Scene() == scene;
  }
};
