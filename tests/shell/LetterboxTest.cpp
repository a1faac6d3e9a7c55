// A display without any of the preferred modes: the desktop's size, the game screen at its own
// aspect between bars, and the mouse mapped back through the same placement.
#include <gtest/gtest.h>

#include "platform/OmegaScreen.h"
#include "tests/shell/FormFixture.h"

TEST(Letterbox, UnlistedDisplaysUseTheDesktopAtThePicturesAspect) {
  struct Case {
    std::vector<plat::TDisplayMode> modes;
    plat::TDisplayMode desktop;
    int width, height;      // the chosen mode
    int left, top, pw, ph;  // the picture inside it
  };
  const Case cases[] = {
      // Only wider-than-listed modes: the desktop, bars left and right.
      {{{1920, 1080}}, {1920, 1080}, 1920, 1080, 0, 0, 1920, 1080},
      {{{2560, 1600}, {1920, 1200}}, {1920, 1200}, 1920, 1200, 0, 60, 1920, 1080},
      {{{1600, 1200}, {640, 480}}, {1600, 1200}, 1600, 1200, 0, 150, 1600, 900},
      {{{3440, 1440}}, {3440, 1440}, 3440, 1440, 439, 0, 2561, 1440},
      // Desktop unknown: 800 x 600, still at the picture's aspect.
      {{{1920, 1080}}, {0, 0}, 800, 600, 0, 75, 800, 450},
      // A listed mode keeps its own scaling, stretched to the whole mode.
      {{{1920, 1080}, {1024, 768}}, {1920, 1080}, 1024, 768, 0, 0, 1024, 768},
      {{{1366, 768}}, {1366, 768}, 1366, 768, 0, 0, 1366, 768},
  };
  for (const Case& c : cases) {
    TFormFixture f(c.modes);
    f.platform.SetDesktopMode(c.desktop);
    TFormMain& form = f.Start();
    const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height);
    EXPECT_EQ(form.OmegaScreen1->Width, c.width) << at;
    EXPECT_EQ(form.OmegaScreen1->Height, c.height) << at;
    const plat::TNullPlatform::PictureRect p = f.platform.Picture();
    EXPECT_EQ(p.Left, c.left) << at;
    EXPECT_EQ(p.Top, c.top) << at;
    EXPECT_NEAR(p.Width, c.pw, 1) << at;
    EXPECT_NEAR(p.Height, c.ph, 1) << at;
    // Not distorted: one scale for both axes unless a listed mode asks otherwise.
    if (c.left != 0 || c.top != 0) {
      EXPECT_FLOAT_EQ(form.OmegaScreen1->ScaleX, form.OmegaScreen1->ScaleY) << at;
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
  // The picture spans 439..3000 across (scale 1440 / 768 = 1.875).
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
