// The game's own message window over the real SDL back end (dummy video driver, where SDL's
// message box cannot be shown): the text is drawn with the game's pictures, read from the pack
// at the start-up, and the window waits for OK.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Files.h"
#include "platform/ImageDecode.h"
#include "platform/OmegaScreen.h"
#include "platform/sdl/SdlPlatform.h"
#include "shell/UMainIncludes.h"
#include "tests/common/TempDir.h"

namespace {

class OwnMessageWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!plat::FileExists(std::string(JW_GAME_DIR) + "/Images/ConfirmWindow.png"))
      GTEST_SKIP() << "the data pack is not generated";
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    plat::TSdlOptions options;
    options.SoftwareRenderer = true;
    options.HiddenWindow = true;
    platform = plat::CreateSdlPlatform(options);
    ASSERT_NE(platform, nullptr);
    plat::SetCurrent(platform.get());
    form = std::make_unique<TFormMain>(*platform);
    form->SetProgramFolderOverride(JW_GAME_DIR);
    form->SetAppDataFolderOverride(home.Path());
    form->SetRunInWindowedMode(true);
    form->FormCreate();  // the logos only: no font or dialog picture loaded yet
    ASSERT_FALSE(form->View().StartupFailed);
  }
  void TearDown() override {
    form.reset();
    plat::SetCurrent(nullptr);
    platform.reset();
  }
  static void Push(const SDL_Event& e) {
    SDL_Event copy = e;
    ASSERT_EQ(SDL_PushEvent(&copy), 1);
  }
  static void PushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    Push(e);
  }
  static void PushClick(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    Push(e);
    e.type = SDL_MOUSEBUTTONUP;
    Push(e);
  }
  // Shows the message through the system's message box; the frame drawn third is kept, a click
  // beside the button comes on the fourth, Enter on the eighth.
  plat::TImageData Show(const std::string& text, int& frames, std::string& shown) {
    plat::TImageData shot;
    frames = 0;
    form->SetOnOwnMessageFrame([&] {
      ++frames;
      if (frames == 3) {
        EXPECT_TRUE(plat::ReadSdlFrame(*platform, shot));
        shown = form->View().OwnMessageText;
      }
      if (frames == 4) PushClick(20, 20);
      if (frames == 8) PushKey(SDLK_RETURN);
    });
    platform->System().MessageBox(text, "Jadewander", plat::TMessageIcon::Warning);
    form->SetOnOwnMessageFrame(nullptr);
    return shot;
  }

  TTempDir home;
  std::unique_ptr<plat::IPlatform> platform;
  std::unique_ptr<TFormMain> form;
};

int DifferingPixels(const plat::TImageData& a, const plat::TImageData& b, int x0, int y0, int x1,
                    int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const size_t at = (static_cast<size_t>(y) * a.Width + x) * 4;
      int d = 0;
      for (int c = 0; c < 3; ++c) d += std::abs(int(a.Pixels[at + c]) - int(b.Pixels[at + c]));
      n += d > 60;
    }
  return n;
}

}  // namespace

TEST_F(OwnMessageWindowTest, AWarningIsDrawnInTheGamesWindowAndWaitsForOK) {
  const std::string text =
      "Progress cannot be saved: could not write /home/anna/.local/share/Jadewander/ANNA.sav\n"
      "You can play on, but progress will not be kept.";
  int frames = 0;
  std::string shown;
  const plat::TImageData withText = Show(text, frames, shown);
  EXPECT_EQ(shown, text);
  EXPECT_GE(frames, 8);  // the click beside the button did not answer it
  EXPECT_TRUE(form->View().OwnMessageText.empty());
  ASSERT_EQ(withText.Width, 1366);
  ASSERT_EQ(withText.Height, 768);
  if (const char* dir = std::getenv("JW_SHOT_DIR")) {
    EXPECT_TRUE(plat::WritePngFile(std::string(dir) + "/own-message-window.png", withText));
  }
  // The same window with another text: only the text's pixels differ, and there are many.
  const plat::TImageData other = Show("Another warning.", frames, shown);
  ASSERT_EQ(other.Width, 1366);
  const int textPixels = DifferingPixels(withText, other, 480, 250, 886, 520);
  EXPECT_GT(textPixels, 1500);
  // Outside the window the screen is dark in both.
  EXPECT_EQ(DifferingPixels(withText, other, 0, 0, 400, 768), 0);
  // A click on the OK button answers it too: its middle, from the game screen to the window.
  frames = 0;
  form->SetOnOwnMessageFrame([&] {
    if (++frames != 3) {
      if (frames > 200) PushKey(SDLK_RETURN);  // a failure below, not a hang
      return;
    }
    const TFormMain::TView screen = form->View();
    int cw = 0, ch = 0;
    platform->Window().GetClientSize(cw, ch);
    const double gx = screen.OwnMessageButton.Left + screen.OwnMessageButton.Width / 2.0;
    const double gy = screen.OwnMessageButton.Top + screen.OwnMessageButton.Height / 2.0;
    PushClick(
        static_cast<int>((gx * screen.ScaleX + screen.PictureLeft) * cw / screen.ScreenWidth),
        static_cast<int>((gy * screen.ScaleY + screen.PictureTop) * ch / screen.ScreenHeight));
  });
  platform->System().MessageBox("Click OK.", "Jadewander", plat::TMessageIcon::Warning);
  EXPECT_LE(frames, 10);
}

TEST_F(OwnMessageWindowTest, AFailedSaveIsToldInTheGamesWindow) {
  const std::string save = form->View().FolderPaths.SavePath + "ANNA.sav";
  ASSERT_TRUE(plat::CreateDirectory(save + "/inside"));  // nothing can be written there
  form->SetLoadedPlayerName("ANNA");
  std::string shown;
  form->SetOnOwnMessageFrame([&] {
    shown = form->View().OwnMessageText;
    PushKey(SDLK_ESCAPE);
  });
  EXPECT_FALSE(form->SavePlayerGame(true));
  EXPECT_EQ(shown, "Progress cannot be saved: could not write " + save +
                       "\nYou can play on, but progress will not be kept.");
  form->SetLoadedPlayerName("");
}

TEST_F(OwnMessageWindowTest, AQuitWhileItWaitsEndsTheProgramAndNoWarningFollows) {
  int frames = 0;
  form->SetOnOwnMessageFrame([&] {
    if (++frames == 2) {
      SDL_Event e{};
      e.type = SDL_QUIT;  // what SDL makes of a SIGTERM
      Push(e);
    }
    if (frames > 200) PushKey(SDLK_RETURN);  // a failure below, not a hang
  });
  platform->System().MessageBox("Waiting.", "Jadewander", plat::TMessageIcon::Warning);
  EXPECT_LE(frames, 3);
  EXPECT_TRUE(form->View().QuitRequested);
  // A warning raised on the way out is not shown: it returns at once.
  frames = 0;
  platform->System().MessageBox("After the quit.", "Jadewander", plat::TMessageIcon::Warning);
  EXPECT_EQ(frames, 0);
  form->SetOnOwnMessageFrame(nullptr);
}
