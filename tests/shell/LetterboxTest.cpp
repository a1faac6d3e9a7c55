// A display without any of the preferred modes: full screen at the desktop's size, windowed at
// 800 x 600, the game screen at its own aspect between bars in both, and the mouse mapped back
// through the same placement.
#include <gtest/gtest.h>

#include "platform/OmegaScreen.h"
#include "tests/shell/FormFixture.h"

TEST(Letterbox, UnlistedDisplaysRunFullScreenAtTheDesktopAndWindowedAt800x600) {
  struct Case {
    std::vector<plat::TDisplayMode> modes;
    plat::TDisplayMode desktop;
    bool fullScreen;
    int width, height;      // the mode in force
    int left, top, pw, ph;  // the picture inside it
  };
  const Case cases[] = {
      // Only wider-than-listed modes: full screen at the desktop, bars left and right...
      {{{1920, 1080}}, {1920, 1080}, true, 1920, 1080, 0, 0, 1920, 1080},
      {{{2560, 1600}, {1920, 1200}}, {1920, 1200}, true, 1920, 1200, 0, 60, 1920, 1080},
      {{{1600, 1200}, {640, 480}}, {1600, 1200}, true, 1600, 1200, 0, 150, 1600, 900},
      {{{3440, 1440}}, {3440, 1440}, true, 3440, 1440, 439, 0, 2561, 1440},
      // ...and a window of 800 x 600, whatever the desktop.
      {{{1920, 1080}}, {1920, 1080}, false, 800, 600, 0, 75, 800, 450},
      {{{3440, 1440}}, {3440, 1440}, false, 800, 600, 0, 75, 800, 450},
      // Desktop unknown: 800 x 600 both ways, still at the picture's aspect.
      {{{1920, 1080}}, {0, 0}, true, 800, 600, 0, 75, 800, 450},
      // A listed mode keeps its own scaling, stretched to the whole mode, both ways.
      {{{1920, 1080}, {1024, 768}}, {1920, 1080}, true, 1024, 768, 0, 0, 1024, 768},
      {{{1920, 1080}, {1024, 768}}, {1920, 1080}, false, 1024, 768, 0, 0, 1024, 768},
      {{{1366, 768}}, {1366, 768}, true, 1366, 768, 0, 0, 1366, 768},
  };
  for (const Case& c : cases) {
    TFormFixture f(c.modes);
    f.platform.SetDesktopMode(c.desktop);
    TFormMain& form = f.Start();
    const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height) +
                           (c.fullScreen ? " full screen" : " windowed");
    // The start is windowed; full screen and back again lands in the same state.
    if (c.fullScreen) {
      form.SetFullScreen(true, false);
    } else {
      form.SetFullScreen(true, false);
      form.SetFullScreen(false, false);
    }
    EXPECT_EQ(form.View().FullScreen, c.fullScreen) << at;
    EXPECT_EQ(form.View().ScreenWidth, c.width) << at;
    EXPECT_EQ(form.View().ScreenHeight, c.height) << at;
    const plat::TNullPlatform::PictureRect p = f.platform.Picture();
    EXPECT_EQ(p.Left, c.left) << at;
    EXPECT_EQ(p.Top, c.top) << at;
    EXPECT_NEAR(p.Width, c.pw, 1) << at;
    EXPECT_NEAR(p.Height, c.ph, 1) << at;
    // Not distorted: one scale for both axes unless a listed mode asks otherwise.
    if (c.left != 0 || c.top != 0) {
      EXPECT_FLOAT_EQ(form.View().ScaleX, form.View().ScaleY) << at;
    }
    int cw = 0, ch = 0;
    f.platform.Window().GetClientSize(cw, ch);
    EXPECT_EQ(cw, c.width) << at;
    EXPECT_EQ(ch, c.height) << at;
  }
}

TEST(Letterbox, TheMouseMapsThroughTheBars) {
  TFormFixture f({{3440, 1440}});
  f.platform.SetDesktopMode({3440, 1440});
  TFormMain& form = f.Start();
  struct Case {
    int x, y, gameX, gameY;
  };
  // Windowed, 800 x 600: the picture spans rows 75..525 (scale 800 / 1366).
  for (Case c : {Case{0, 75, 0, 0}, Case{400, 300, 683, 384}, Case{400, 10, 683, -111}}) {
    int x = c.x, y = c.y;
    form.WindowToGame(x, y);
    EXPECT_EQ(x, c.gameX) << c.x;
    EXPECT_EQ(y, c.gameY) << c.y;
  }
  // Full screen: the picture spans 439..3000 across (scale 1440 / 768 = 1.875).
  form.SetFullScreen(true, false);
  for (Case c : {Case{439, 0, 0, 0}, Case{1720, 720, 683, 384}, Case{2998, 1438, 1365, 767},
                 Case{100, 720, -181, 384}}) {
    int x = c.x, y = c.y;
    form.WindowToGame(x, y);
    EXPECT_EQ(x, c.gameX) << c.x;
    EXPECT_EQ(y, c.gameY) << c.y;
  }
  // A window the system made smaller than the mode: client pixels scale to mode pixels first.
  f.platform.Window().SetClientSize(1720, 720);
  int x = 860, y = 360;
  form.WindowToGame(x, y);
  EXPECT_EQ(x, 683);
  EXPECT_EQ(y, 384);
}
