// Buttons, check boxes, volume bars, sliding windows, panels, the darkener and the bar.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/GameButtonClass.h"
#include "foundation/GameMenuWindowClass.h"
#include "foundation/PanelMoverClass.h"
#include "foundation/ScreenDarkenerClass.h"
#include "shell/GameCheckBoxClass.h"
#include "shell/GameGlobals.h"
#include "shell/LoadingBarClass.h"
#include "shell/VolumeBarClass.h"

namespace {

// Feeds mouse events and frames to the widgets by hand and checks their state and how often their
// callbacks ran. Widgets that take an image list get a null one, so their logic must work without
// pictures. A frame is one Update for windows and panels, and one Draw for the volume bar, the
// darkener and the loading bar, whose state moves on as they draw. The button writes its cursor
// through a pointer into the fixture, so the two must live together.
struct ButtonFixture {
  int16_t cursor = crDefault;
  TGameButton b{nullptr, &cursor};
  int clicks = 0;
  ButtonFixture() {
    b.SetPos(100, 100);  // 100 x 50: (100..200, 100..150)
    b.OnClick = [this] { ++clicks; };
  }
};

}  // namespace

TEST(GameButton, ClickNeedsPressAndReleaseInside) {
  struct Case {
    int downX, downY, upX, upY, button;
    int clicks;
  };
  const Case cases[] = {
      {150, 120, 150, 120, mbLeft, 1},   // inside, inside
      {100, 100, 200, 150, mbLeft, 1},   // the borders belong to the button
      {150, 120, 300, 120, mbLeft, 0},   // press inside, release outside
      {300, 120, 150, 120, mbLeft, 0},   // press outside, release inside
      {150, 120, 150, 120, mbRight, 0},  // the right button does nothing
  };
  for (const Case& c : cases) {
    ButtonFixture f;
    // The pointer is moved to each spot before the press and the release, as a real mouse would
    // report it.
    f.b.MouseMove(c.downX, c.downY);
    f.b.MouseDown(c.downX, c.downY, c.button);
    f.b.MouseMove(c.upX, c.upY);
    f.b.MouseUp(c.upX, c.upY);
    EXPECT_EQ(f.clicks, c.clicks) << c.downX << "," << c.downY << " -> " << c.upX << "," << c.upY;
    EXPECT_FALSE(f.b.Pressed());
  }
}

TEST(GameButton, ReleaseOutsideCancelsThePress) {
  ButtonFixture f;
  f.b.MouseDown(150, 120, mbLeft);
  // This release ends the press without a click, so the next one finds no press to complete.
  f.b.MouseUp(400, 400);
  f.b.MouseUp(150, 120);  // a later release inside is no click either
  EXPECT_EQ(f.clicks, 0);
}

TEST(GameButton, DisabledIgnoresTheMouseAndKeepsHover) {
  ButtonFixture f;
  f.b.MouseMove(150, 120);
  ASSERT_TRUE(f.b.Hovered());
  f.b.Enabled = false;
  // The button is already disabled, so this move away goes unseen and the hover from the first
  // move stays.
  f.b.MouseMove(500, 500);
  f.b.MouseDown(150, 120, mbLeft);
  f.b.MouseUp(150, 120);
  EXPECT_TRUE(f.b.Hovered());
  EXPECT_EQ(f.clicks, 0);
}

TEST(GameButton, HoverSetsTheHandCursorAndFiresEnterAndLeave) {
  ButtonFixture f;
  int on = 0, off = 0;
  f.b.OnActivate = [&] { ++on; };
  f.b.OnDeactivate = [&] { ++off; };
  f.cursor = crDefault;
  f.b.MouseMove(150, 120);
  EXPECT_EQ(f.cursor, crHandPoint);
  // A second move within the button is no new entry: OnActivate has still run once at the end.
  f.b.MouseMove(160, 120);
  // Reset by hand so that the check after the next move shows that leaving does not bring the hand
  // back.
  f.cursor = crDefault;
  f.b.MouseMove(10, 10);
  EXPECT_EQ(f.cursor, crDefault);
  EXPECT_EQ(on, 1);
  EXPECT_EQ(off, 1);
}

TEST(GameCheckBox, TogglesOnlyWhenHoveredByTheLastMove) {
  TGameCheckBox c{nullptr};
  c.SetPos(10, 10);
  c.Width = 150;
  c.Height = 31;
  int clicks = 0;
  c.OnClick = [&] { ++clicks; };
  // The press is inside the box, but the box goes by the hover its last MouseMove set, not by the
  // press's own point.
  c.MouseDown(20, 20, mbLeft);  // no move seen yet
  EXPECT_FALSE(c.Checked);
  c.MouseMove(20, 20);
  c.MouseDown(20, 20, mbRight);
  EXPECT_FALSE(c.Checked);
  c.MouseDown(20, 20, mbLeft);
  EXPECT_TRUE(c.Checked);
  // Frame 3 is checked and hovered. Once the pointer leaves, the same checked box shows frame 2.
  EXPECT_EQ(c.Frame(), 3);
  c.MouseMove(500, 500);
  EXPECT_EQ(c.Frame(), 2);
  EXPECT_EQ(clicks, 1);
}

TEST(VolumeBar, TargetRoundsHalvesToEvenAndTheFillMovesTwoPixelsAFrame) {
  TVolumeBar v{nullptr};
  v.SetPosition(50);
  EXPECT_EQ(v.TargetFill(), 62);  // 61.5
  int frames = 0;
  // The limit of 100 turns a fill that never arrives into a failed check instead of an endless
  // loop.
  while (v.ShownFill() != 62 && frames < 100) {
    v.Draw();
    ++frames;
  }
  // From 0 to 62 at two pixels a frame takes 31 frames.
  EXPECT_EQ(frames, 31);
  // Positions are held within 0 to 100, so 130 becomes 100 and fills all 123 pixels. The -5 below
  // becomes 0.
  v.SetPosition(130);
  EXPECT_EQ(v.Position(), 100);
  EXPECT_EQ(v.TargetFill(), 123);
  v.SetPositionNow(-5);
  EXPECT_EQ(v.Position(), 0);
  EXPECT_EQ(v.ShownFill(), 0);
}

TEST(GameMenuWindow, ShowsAndHidesInTenFrames) {
  TGameMenuWindow w{nullptr};
  w.Left = 449;
  w.Top = 191;
  w.HidingXPos = -470;
  w.MoveStep = 100;
  w.ShowDir = sdToRight;
  std::vector<int> xs;
  int shown = 0, hidden = 0, startHiding = 0;
  std::vector<int> ys;
  w.OnPosUpdate = [&](TPoint p) {
    xs.push_back(p.X);
    ys.push_back(p.Y);
  };
  w.OnShowingComplete = [&] { ++shown; };
  w.OnHidingComplete = [&] { ++hidden; };
  w.OnStartHiding = [&] { ++startHiding; };
  w.StartShowing();
  int frame = 0;
  while (shown == 0 && frame < 50) {
    w.Update();
    ++frame;
  }
  EXPECT_EQ(frame, 10);
  // Each Update adds 100 to the hiding place -470. The tenth step would reach 530, past the
  // window's own 449, so it stops there.
  std::vector<int> expected = {-370, -270, -170, -70, 30, 130, 230, 330, 430, 449};
  EXPECT_EQ(xs, expected);
  EXPECT_EQ(ys, std::vector<int>(10, 191));
  w.StartHiding();
  frame = 0;
  while (hidden == 0 && frame < 50) {
    w.Update();
    ++frame;
  }
  // The way back is 919 pixels: nine steps of 100 from 449 reach -451, and the tenth stops at
  // -470.
  EXPECT_EQ(frame, 10);
  EXPECT_EQ(w.Pos().X, -470);
  EXPECT_EQ(startHiding, 1);
  // HideNow reports the position but neither hiding event.
  w.HideNow();
  EXPECT_EQ(startHiding, 1);
  EXPECT_EQ(hidden, 1);
}

TEST(GameMenuWindow, ShownTimerFiresOnceOnThe500thFrame) {
  TGameMenuWindow w{nullptr};
  w.Left = 480;
  w.Top = 161;
  w.HidingYPos = -450;
  w.ShowDir = sdToDown;
  w.MoveStep = 85;
  w.ShownTimerEnabled = true;
  // 15000 reached on the 500th frame means that each shown frame counts as 30.
  w.ShownTimeToTriggerEvent = 15000;
  int fired = 0, shownFrames = 0, firedAt = 0;
  w.OnShownTimerReached = [&] {
    ++fired;
    firedAt = shownFrames;
  };
  w.StartShowing();
  while (w.State() != TGameMenuWindow::wsShown) w.Update();
  for (int i = 0; i < 800; ++i) {
    // Counted before Update, so the callback sees 1 during the first frame after the window came
    // to rest. The 800 frames run well past the 500th to show that the timer does not fire again.
    ++shownFrames;
    w.Update();
  }
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(firedAt, 500);
}

TEST(PanelMover, HiddenPanelReportsItsHidingPlaceButGetPosIsOffScreen) {
  TPanelMover p;
  p.Left = 0;
  p.Top = 0;
  p.HideLeft = 0;
  p.HideTop = -26;
  p.VertStep = 1;
  TPoint reported{};
  int done = 0;
  p.OnPosUpdate = [&](TPoint pos) { reported = pos; };
  p.OnShowingCompleted = [&] { ++done; };
  p.HideNow();
  p.Update();
  EXPECT_EQ(reported, (TPoint{0, -26}));
  EXPECT_EQ(p.GetPos(), (TPoint{-999, -999}));
  p.StartShowing();
  // The panel has 26 pixels to travel, from -26 to 0, at one pixel a frame.
  for (int i = 0; i < 26; ++i) p.Update();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(p.GetPos(), (TPoint{0, 0}));
}

TEST(ScreenDarkener, FadeInRestartsFromMinUnlessFullyDark) {
  TScreenDarkener d{nullptr};
  d.DarkenNow();
  d.FadeIn();
  // DarkenNow already reached the full 140, and FadeIn leaves that alone.
  EXPECT_EQ(d.Alpha(), 140);
  d.FadeOut();
  d.Draw();
  EXPECT_EQ(d.Alpha(), 120);
  d.FadeIn();
  // One Draw of fading out took 20 off, leaving 120. That is no longer fully dark, so FadeIn drops
  // to the minimum of 20 and climbs again instead of going on from 120.
  EXPECT_EQ(d.Alpha(), 20);
  for (int i = 0; i < 20; ++i) d.Draw();
  EXPECT_EQ(d.Alpha(), 140);
}

TEST(LoadingBar, LastStepsOfElevenPictures) {
  TLoadingBar bar{nullptr};
  bar.ImageCountToLoad = 11;
  bar.FillWidth = 220;
  for (int i = 1; i <= 9; ++i) bar.ImageLoaded();
  EXPECT_FALSE(bar.LoadingMinusOneFinished());
  bar.ImageLoaded();  // the 10th
  EXPECT_TRUE(bar.LoadingMinusOneFinished());
  EXPECT_FALSE(bar.LoadingFinished());
  // Ten of eleven pictures: 220 * 10 / 11 = 200 pixels.
  EXPECT_EQ(bar.FillPixels(), 200);
  bar.ImageLoaded();  // the 11th
  EXPECT_TRUE(bar.LoadingFinished());
  EXPECT_EQ(bar.FillPixels(), 220);
  // One call more than ImageCountToLoad is ignored, so the count stays at 11 and the fill cannot
  // outgrow the bar.
  bar.ImageLoaded();
  EXPECT_EQ(bar.LoadedCount(), 11);
  bar.StartSlide();
  for (int i = 0; i < 30; ++i) bar.Draw();
  EXPECT_EQ(bar.DrawnY(), 692);
}
