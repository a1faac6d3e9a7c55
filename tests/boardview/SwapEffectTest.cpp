/*
 * Runs exchanges of two neighbouring tiles through the swap effect and checks speed, pictures and
 * reports. AddSwap fills a slot, each visible Draw moves its Shift toward the tile width of 52,
 * and the end arrives as a callback that the fixture writes as text into events. Matching elements
 * move 8 a frame and end after one pass; without a match they move 6, slide back and only then
 * report.
 */
#include <string>
#include <vector>

#include "board/SwapEffectClass.h"
#include "tests/boardview/BoardFixture.h"
#include "tests/boardview/ViewFixture.h"

namespace {

TSwappedObjectsData Exchange(TPoint a, TPoint b, uint8_t va, uint8_t vb) {
  TSwappedObjectsData d;
  d.Object1Pos = a;
  d.Object2Pos = b;
  d.Kind1 = d.Kind2 = okFruit;
  d.Value1 = va;
  d.Value2 = vb;
  return d;
}

class SwapTest : public ViewTest {
 protected:
  // The base SetUp fills the image list and attaches the recorder, so it must run before a test
  // draws.
  void SetUp() override {
    ViewTest::SetUp();
    swap.OnEffectComplete = [this](TTileObjectKind k, TPoint a, TPoint b) {
      events.push_back("match " + Pos(a) + Pos(b) + " kind " + std::to_string(k));
    };
    swap.OnSwapBackComplete = [this](TTileObjectKind, TPoint a, TPoint b) {
      events.push_back("back " + Pos(a) + Pos(b));
    };
  }
  static std::string Pos(TPoint p) {
    std::string s = "(";
    s += std::to_string(p.X);
    s += ',';
    s += std::to_string(p.Y);
    s += ')';
    return s;
  }
  // Frames until the first event; 0 when none within the limit.
  int RunUntilEvent(int limit) {
    // Needs events to be empty at the start, since an old entry would make it return 1. The
    // recorder is cleared in each frame, so on return it holds only the frame that brought the
    // event.
    for (int f = 1; f <= limit; ++f) {
      rec.Clear();
      swap.Draw();
      if (!events.empty()) return f;
    }
    return 0;
  }
  // Built from members of the base class, which exist before it and outlive it. A test may set
  // reducedEffects after this construction and the effect still follows it.
  TSwapEffect swap{list.get(), place, reducedEffects};
  std::vector<std::string> events;
};

TEST_F(SwapTest, MatchingExchangeEndsInItsSeventhFrame) {
  swap.AddSwap(Exchange({2, 3}, {3, 3}, 3, 5), true);
  std::vector<int> shifts;
  for (int f = 1; f <= 7; ++f) {
    rec.Clear();
    swap.Draw();
    shifts.push_back(swap.Slot(1).Shift);
    if (f < 7) {
      EXPECT_TRUE(events.empty()) << f;
    }
  }
  // Six steps of 8 reach 48; the seventh would give 56 and is held at 52.
  EXPECT_EQ(shifts, (std::vector<int>{8, 16, 24, 32, 40, 48, 52}));
  EXPECT_EQ(events, (std::vector<std::string>{"match (2,3)(3,3) kind 1"}));
  EXPECT_FALSE(swap.Slot(1).Active);
  // Still drawn once at Shift 52: shadow, flash and element of each object.
  const int ax = 391 + 52 + 52, bx = 391 + 104 - 52, y = 90 + 104;
  // The objects have changed places: object 1 went from 443 to 495, object 2 from 495 to 443. Each
  // gives a shadow, then its element, whose pattern is the value minus one.
  const auto els = rec.Named("Elements");
  ASSERT_EQ(els.size(), 4u);
  EXPECT_EQ(els[0].X, ax + 2);  // shadow of object 1
  EXPECT_EQ(els[0].Y, y + 5);
  EXPECT_EQ(els[0].Red, 0);
  EXPECT_EQ(els[0].Alpha, 80);
  EXPECT_FLOAT_EQ(els[0].ScaleX, 1.15f);
  EXPECT_EQ(els[0].CenterX, 0.0f);
  EXPECT_EQ(els[1].X, ax);
  EXPECT_EQ(els[1].Pattern, 2);
  EXPECT_EQ(els[1].Alpha, 255);
  EXPECT_EQ(els[3].X, bx);
  EXPECT_EQ(els[3].Pattern, 4);
  const auto flashes = rec.Named("ElementsFlashHorz");
  ASSERT_EQ(flashes.size(), 2u);
  // The flash sheet is 71 wide, 19 more than a tile. Object 1 moves right, so the extra width lies
  // to its left; object 2 moves left and has it on the right.
  EXPECT_EQ(flashes[0].X, ax - 19);
  EXPECT_EQ(flashes[1].X, bx);
  EXPECT_EQ(rec.Count("ElementsFlashVert"), 0);
  rec.Clear();
  swap.Draw();
  EXPECT_TRUE(rec.Draws.empty());
}

TEST_F(SwapTest, WithoutMatchSlidesNineFramesAndBackNine) {
  swap.AddSwap(Exchange({4, 5}, {4, 6}, 1, 2), false);
  // Eight steps of 6 give 48, so the ninth is the one that reaches 52.
  for (int f = 1; f <= 8; ++f) swap.Draw();
  EXPECT_TRUE(events.empty());
  rec.Clear();
  swap.Draw();  // 9th: the return starts, each object on the other's tile
  EXPECT_TRUE(swap.Slot(1).SwappingBack);
  EXPECT_EQ(swap.Slot(1).Shift, 0);
  auto els = rec.Named("Elements");
  ASSERT_EQ(els.size(), 4u);
  EXPECT_EQ(els[1].Pattern, 1);  // element 2 now on the upper tile
  EXPECT_EQ(els[1].Y, 90 + 4 * 52);
  EXPECT_EQ(els[3].Pattern, 0);
  EXPECT_EQ(els[3].Y, 90 + 5 * 52);
  EXPECT_EQ(rec.Count("ElementsFlashVert"), 0);  // no flash without a match
  EXPECT_EQ(RunUntilEvent(20), 9);
  EXPECT_EQ(events, (std::vector<std::string>{"back (4,5)(4,6)"}));
}

TEST_F(SwapTest, RightToLeftIsReportedInBoardOrder) {
  // Object 1 is given on the right tile, so the effect has to exchange positions and values
  // together.
  swap.AddSwap(Exchange({5, 2}, {4, 2}, 7, 8), true);
  EXPECT_EQ(swap.Slot(1).Data.Value1, 8);  // the object starting on the left tile
  EXPECT_EQ(RunUntilEvent(10), 7);
  EXPECT_EQ(events[0], "match (4,2)(5,2) kind 1");
}

TEST_F(SwapTest, NonElementsSlideAtNormalSpeedUndrawn) {
  auto d = Exchange({1, 1}, {2, 1}, 1, 1);
  d.Kind1 = d.Kind2 = okLocker;
  swap.AddSwap(d, true);
  EXPECT_EQ(RunUntilEvent(20), 9);  // 6 per frame
  EXPECT_EQ(events[0], "match (1,1)(2,1) kind 0");
  // Covers the last frame only, as RunUntilEvent clears the recorder before each Draw.
  EXPECT_TRUE(rec.Draws.empty());
}

TEST_F(SwapTest, ReducedEffectsDoubleTheSteps) {
  reducedEffects = true;
  swap.AddSwap(Exchange({1, 1}, {2, 1}, 1, 2), true);
  // 16 a frame: 52 / 16 = 3.25, so four frames. Without a match it is 12 a frame, five each way.
  EXPECT_EQ(RunUntilEvent(10), 4);
  events.clear();
  swap.AddSwap(Exchange({1, 1}, {2, 1}, 1, 2), false);
  EXPECT_EQ(RunUntilEvent(20), 10);  // 5 forward, 5 back
  reducedEffects = false;
}

TEST_F(SwapTest, HiddenFreezesAndClearIsSilent) {
  swap.AddSwap(Exchange({1, 1}, {2, 1}, 1, 2), true);
  swap.Draw();
  swap.SetVisible(false);
  for (int i = 0; i < 20; ++i) swap.Draw();
  EXPECT_EQ(swap.Slot(1).Shift, 8);
  swap.SetVisible(true);
  swap.Draw();
  EXPECT_EQ(swap.Slot(1).Shift, 16);
  swap.Clear();
  EXPECT_EQ(RunUntilEvent(20), 0);
  EXPECT_TRUE(events.empty());
}

TEST_F(SwapTest, DroppedSwapStillFreesItsTiles) {
  // Fills all 20 slots, only the first without a match. Rows wrap after 12, so i = 13 uses the
  // tiles of i = 1 again.
  for (int i = 1; i <= 20; ++i)
    swap.AddSwap(Exchange({1, i % 12 + 1}, {2, i % 12 + 1}, 1, 2), i != 1);
  EXPECT_EQ(swap.ActiveCount(), 20);
  EXPECT_TRUE(events.empty());
  // The 21st takes slot 1: its swap (no match) ends with the swap-back report.
  swap.AddSwap(Exchange({7, 7}, {8, 7}, 3, 4), true);
  // No Draw has run: the report comes from within AddSwap, before the slot is used again.
  EXPECT_EQ(events, (std::vector<std::string>{"back (1,2)(2,2)"}));
  EXPECT_EQ(swap.Slot(1).PosA, (TPoint{7, 7}));
  // The 22nd drops a matching swap: reported as done.
  swap.AddSwap(Exchange({9, 9}, {9, 10}, 3, 4), true);
  EXPECT_EQ(events.back(), "match (1,3)(2,3) kind 1");
}

TEST_F(SwapTest, UniBubbleDrawsItsBubbleNotTheWholeSheet) {
  swap.UniFruitColorIndex = 3;
  swap.AddSwap(Exchange({1, 1}, {2, 1}, 0, 5), true);
  swap.Draw();
  const auto bubbles = rec.Named("BubbleInside");
  ASSERT_EQ(bubbles.size(), 2u);  // shadow and bubble
  EXPECT_EQ(bubbles[1].Pattern, 2);
  // Value 0 minus one would give pattern -1, which must not reach the image list.
  for (const auto& d : rec.Draws) EXPECT_GE(d.Pattern, 0);
}

}  // namespace
