// A whole resting board with its border and the collection panel, drawn through SDL's
// software renderer from flat-colour test sheets, checked at chosen pixels.
#include <cstdlib>
#include <memory>

#include "board/BoardBorderClass.h"
#include "board/ElementGatherClass.h"
#include "board/GameBoardClass.h"
#include "platform/OmegaScreen.h"
#include "platform/sdl/SdlPlatform.h"
#include "tests/boardview/BoardFixture.h"
#include "tests/boardview/ViewFixture.h"

namespace {

constexpr uint32_t kClearColour = 0xFF102040;

struct TPixel {
  int R = 0, G = 0, B = 0;
};

TPixel PixelAt(const plat::TImageData& img, int x, int y) {
  const uint8_t* p = &img.Pixels[(static_cast<size_t>(y) * img.Width + x) * 4];
  return TPixel{p[0], p[1], p[2]};
}

::testing::AssertionResult HasColour(const plat::TImageData& img, int x, int y, uint32_t c) {
  const TPixel p = PixelAt(img, x, y);
  const int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
  if (std::abs(p.R - r) <= 2 && std::abs(p.G - g) <= 2 && std::abs(p.B - b) <= 2)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel (" << x << ", " << y << ") is " << p.R << "," << p.G << "," << p.B
         << ", expected " << r << "," << g << "," << b;
}

int CentreX(int column) {
  return 391 + (column - 1) * 52 + 26;
}
int CentreY(int row) {
  return 90 + (row - 1) * 52 + 26;
}

TEST(BoardScreenshotTest, RestingBoardWithBorderAndPanel) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_RENDER_BATCHING", "1", 0);
  plat::TSdlOptions options;
  options.SoftwareRenderer = true;
  options.HiddenWindow = true;
  std::unique_ptr<plat::IPlatform> platform = plat::CreateSdlPlatform(options);
  ASSERT_NE(platform, nullptr);
  plat::SetCurrent(platform.get());
  TOmegaScreen screen(&platform->Video());
  screen.Width = 1366;
  screen.Height = 768;
  ASSERT_TRUE(platform->Window().Create("board", 1366, 768, true));
  ASSERT_TRUE(screen.Initialize());

  TOmegaImageList list(&platform->Video());
  AddBoardViewSheets(list);
  SetRandomSeed(7);

  // A full board with a hole at (5, 4), a background-only tile at (6, 4) and a cut-away
  // top-right corner.
  TBoardData data = FullBoard();
  data(5, 4) = TBoardTile{};
  data(5, 4).ObjectKind = okUnused;
  data(6, 4) = TBoardTile{};
  data(6, 4).ObjectKind = okUnused;
  data(6, 4).ShowBackground = 1;
  for (int x = 14; x <= 16; ++x)
    for (int y = 1; y <= 2; ++y) {
      data(x, y) = TBoardTile{};
      data(x, y).ObjectKind = okUnused;
    }

  TBoardPlace place;
  TGameBoard board{&list, place};
  board.SetPosition(391, 90);
  board.SetUniBubbleOdds(100, 0);  // keep every element where it is
  board.SetBoardData(data);

  TBoardBorder border{&list, place};
  border.SetBoard(data);
  border.FadeIn();
  struct TBorderUnderTiles : TQuietBoardListener {
    TBoardBorder& Border;
    explicit TBorderUnderTiles(TBoardBorder& b) : Border(b) {}
    void OnTimeToDrawBoardBorder() override { Border.Draw(); }
  } borderLayer{border};
  board.SetListener(borderLayer);

  TElementGather panel{&list};
  panel.CreateCounters();
  panel.UpdateCounterSizes();
  panel.SetTargetStrawberries(0);
  panel.SetTargetBananas(5);
  panel.SetTargetFlowers2(3);
  panel.Reset();
  panel.SetCenterPos(684);

  // Long enough for the border's fade-in to reach every column.
  for (int frame = 0; frame < 45; ++frame) {
    screen.Clear(kClearColour);
    screen.BeginScene();
    list.BeginBatch();
    board.UpdateAndDraw();
    panel.Draw();
    list.EndBatch();
    screen.EndScene();
  }
  plat::TImageData shot;
  ASSERT_TRUE(plat::ReadSdlFrame(*platform, shot));
  ASSERT_EQ(shot.Width, 1366);
  ASSERT_EQ(shot.Height, 768);

  // A tile's centre shows its element's colour.
  for (const TPoint p : {TPoint{1, 1}, TPoint{8, 6}, TPoint{16, 12}, TPoint{13, 1}}) {
    const int frame = data(p.X, p.Y).ElementCode - 1;
    EXPECT_TRUE(HasColour(shot, CentreX(p.X), CentreY(p.Y), ElementColour(frame)));
  }
  // The hole and the cut-away corner show what lies behind the board.
  EXPECT_TRUE(HasColour(shot, CentreX(5), CentreY(4), kClearColour));
  EXPECT_TRUE(HasColour(shot, CentreX(15), CentreY(1), kClearColour));
  // A background-only tile shows its background frame.
  EXPECT_TRUE(HasColour(shot, CentreX(6), CentreY(4), kBackgroundColour1));
  // The border at the board's edge: above row 1, left of column 1, below row 12, right of
  // column 16, and around the inner corner of the cut-away.
  EXPECT_TRUE(HasColour(shot, CentreX(4), 90 - 6, kBorderColour));
  EXPECT_TRUE(HasColour(shot, 391 - 6, CentreY(7), kBorderColour));
  EXPECT_TRUE(HasColour(shot, CentreX(9), 90 + 12 * 52 + 6, kBorderColour));
  EXPECT_TRUE(HasColour(shot, 391 + 16 * 52 + 6, CentreY(10), kBorderColour));
  EXPECT_TRUE(HasColour(shot, CentreX(15), 90 + 2 * 52 - 6, kBorderColour));
  // Inside the hole the frame runs along its rim; its middle stays clear.
  EXPECT_TRUE(HasColour(shot, 391 + 4 * 52 + 4, CentreY(4), kBorderColour));
  // The collection panel at rest: two pieces from x 563, icons of bananas and flowers 2.
  EXPECT_TRUE(HasColour(shot, 563 + 5, 3, kPanelColour));
  EXPECT_TRUE(HasColour(shot, 563 + 40 + 26, 7 + 26, ElementColour(0)));
  EXPECT_TRUE(HasColour(shot, 684 - 3 + 31 + 26, 7 + 26, ElementColour(13)));
  EXPECT_TRUE(HasColour(shot, 563 + 121 + 125 + 3, 3, kClearColour));

  plat::SetCurrent(nullptr);
}

}  // namespace
