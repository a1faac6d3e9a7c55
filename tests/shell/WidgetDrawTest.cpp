// What the widgets draw: button frames, highlight and press scale; the volume bar's rows.
#include <gtest/gtest.h>

#include "foundation/GameButtonClass.h"
#include "platform/OmegaImageList.h"
#include "platform/null/NullPlatform.h"
#include "shell/LoadingBarClass.h"
#include "shell/VolumeBarClass.h"
#include "tests/common/DrawRecorder.h"

namespace {

// Lets each widget draw into an image list on the null platform and checks the draws a recorder
// took from that list. A test adds the picture first, then lets the widget take its size from it,
// and only then draws. Clearing the recorder between draws makes the indices start again at 0.
struct DrawFixture {
  plat::TNullPlatform platform;
  TOmegaImageList list{&platform.Video()};
  TDrawRecorder rec;
  DrawFixture() {
    platform.Video().Initialize(1366, 768, false);
    rec.Attach(list);
  }
};

}  // namespace

TEST(WidgetDraw, ButtonFramesHighlightAndPressScale) {
  DrawFixture f;
  AddFlatSheet(f.list, "Btn", 1, 2, 80, 30, [](int) { return 0xFF336699u; });
  TGameButton b{&f.list};
  b.ImageName = "Btn";
  b.SetPos(10, 20);
  // The size is that of one pattern, 80 x 30, not of the whole two-pattern sheet. Both the sheet
  // and ImageName must be set before this call.
  b.UpdateSizeFromImage();
  EXPECT_EQ(b.Width, 80);
  EXPECT_EQ(b.Height, 30);

  b.Draw();
  ASSERT_EQ(f.rec.Draws.size(), 1u);
  EXPECT_EQ(f.rec.Draws[0].Pattern, 0);
  EXPECT_FLOAT_EQ(f.rec.Draws[0].ScaleX, 1.0f);

  f.rec.Clear();
  // The point lies inside the button, which covers 10 to 90 across and 20 to 50 down. Hovered and
  // pressed, it draws twice: the picture shrunk about its centre, then the yellow glow over it.
  b.MouseMove(20, 25);
  b.MouseDown(20, 25, mbLeft);
  b.Draw();
  ASSERT_EQ(f.rec.Draws.size(), 2u);
  EXPECT_FLOAT_EQ(f.rec.Draws[0].ScaleX, 0.97f);
  EXPECT_FLOAT_EQ(f.rec.Draws[0].CenterX, 0.5f);
  const TRecordedDraw& glow = f.rec.Draws[1];
  EXPECT_EQ(glow.Blend, 2);
  EXPECT_EQ(glow.Alpha, 50);
  EXPECT_EQ(glow.Red, 255);
  EXPECT_EQ(glow.Green, 255);
  EXPECT_EQ(glow.Blue, 0);

  f.rec.Clear();
  // The release comes before Enabled is cleared, because a disabled button ignores the mouse and
  // would not see it.
  b.MouseUp(500, 500);
  b.Enabled = false;
  b.Draw();
  ASSERT_EQ(f.rec.Draws.size(), 1u);
  EXPECT_EQ(f.rec.Draws[0].Pattern, 1);
  b.Visible = false;
  f.rec.Clear();
  b.Draw();
  EXPECT_TRUE(f.rec.Draws.empty());
}

TEST(WidgetDraw, VolumeBarDrawsTheColouredRowWhenEnabled) {
  DrawFixture f;
  AddFlatSheet(f.list, "VolumeFill", 1, 1, 100, 20, [](int) { return 0xFF00FF00u; });
  AddFlatSheet(f.list, "VolumeGlass", 1, 1, 102, 10, [](int) { return 0x80FFFFFFu; });
  TVolumeBar v{&f.list};
  v.UpdateFillSize();
  EXPECT_EQ(v.FillWidth, 100);
  // The 20 pixel high picture holds two rows of 10, one above the other. The source rectangle's
  // top picks the row: 10 for the coloured one, 0 when the bar is disabled.
  EXPECT_EQ(v.FillHeight, 10);
  v.SetPos(200, 300);
  // This sets the shown fill at once, so a single Draw already has 50 of the 100 pixels.
  // SetPosition would let the fill creep there over several frames.
  v.SetPositionNow(50);
  v.Draw();
  std::vector<TRecordedDraw> fill = f.rec.Named("VolumeFill");
  ASSERT_EQ(fill.size(), 1u);
  ASSERT_TRUE(fill[0].HasSourceRect);
  EXPECT_EQ(fill[0].SourceRect.Top, 10);
  EXPECT_EQ(fill[0].SourceRect.Right, 50);
  // The glass is 102 wide over a fill of 100, so it begins one pixel to the left of the bar's 200.
  EXPECT_EQ(f.rec.CountAt("VolumeGlass", 0, 199, 300), 1);
  f.rec.Clear();
  v.Enabled = false;
  v.Draw();
  EXPECT_EQ(f.rec.Named("VolumeFill")[0].SourceRect.Top, 0);
}

TEST(WidgetDraw, LoadingBarFillsWithTheCount) {
  DrawFixture f;
  AddFlatSheet(f.list, "LoadingBarFill", 1, 1, 300, 12, [](int) { return 0xFF00AA00u; });
  TLoadingBar bar{&f.list};
  bar.UpdateFillSize();
  bar.ImageCountToLoad = 4;
  bar.ImageLoaded();
  bar.Draw();
  std::vector<TRecordedDraw> fill = f.rec.Named("LoadingBarFill");
  ASSERT_EQ(fill.size(), 1u);
  // One picture of four is loaded: 300 * 1 / 4 = 75 pixels of the fill.
  EXPECT_EQ(fill[0].SourceRect.Right, 75);
  EXPECT_EQ(fill[0].X, 685 + 22);
  EXPECT_EQ(fill[0].Y, 682 + 22);
}
