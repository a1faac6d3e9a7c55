/*
 * Follows collected elements on their flight from the board to a slot in the panel. Starting a
 * flight asks OnSlotPosRequest for the target, each Draw moves it on, and reaching the target
 * calls OnOneFruitArrived. The fixture answers each request with the same point and logs both
 * callbacks, so the tests can compare what was launched with what arrived.
 */
#include <cmath>
#include <vector>

#include "board/FlowingElementsClass.h"
#include "tests/boardview/BoardFixture.h"
#include "tests/boardview/ViewFixture.h"

namespace {

class FlowTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    flow.OnOneFruitArrived = [this](TElementKind k, uint8_t idx) { arrivals.push_back({k, idx}); };
    flow.OnSlotPosRequest = [this](TIndividualElementKind k, TPoint& p) {
      // Logged per request, which shows what was launched even before anything has landed.
      asked.push_back(k);
      p = slot;
    };
  }
  // Returns the frame of the first arrival, counted from 1, or 0 if the limit runs out. Since rec
  // is cleared before each frame, it holds just the arrival frame's draws afterwards. An arrival
  // already in the log makes it return 1.
  int RunUntilArrival(int limit) {
    for (int f = 1; f <= limit; ++f) {
      rec.Clear();
      flow.Draw();
      if (!arrivals.empty()) return f;
    }
    return 0;
  }
  TFlowingElements flow{list.get(), place};
  std::vector<std::pair<TElementKind, uint8_t>> arrivals;
  std::vector<TIndividualElementKind> asked;
  TPoint slot{700, 26};
};

TEST_F(FlowTest, FruitFliesToItsSlotAndArrivesOnTarget) {
  TBoardData board = FullBoard();
  board(4, 9).ElementCode = 6;
  flow.Start(board, MaskOf({{4, 9}}));
  EXPECT_EQ(asked, std::vector<TIndividualElementKind>{ieFruit6});
  // Resting one frame at its start.
  rec.Clear();
  flow.Draw();
  ASSERT_EQ(rec.Draws.size(), 1u);
  EXPECT_EQ(rec.Draws[0].Pattern, 5);
  // Row 9 starts at 90 + 8 * 52 = 506, so the first frame has not moved the fruit yet.
  EXPECT_EQ(rec.Draws[0].Y, 90 + 8 * 52);
  const int f = RunUntilArrival(200);
  ASSERT_GT(f, 1);
  EXPECT_EQ(arrivals, (std::vector<std::pair<TElementKind, uint8_t>>{{elFruit, 6}}));
  // The sway at arrival was taken off the target beforehand: drawn on the slot.
  ASSERT_EQ(rec.Draws.size(), 1u);
  EXPECT_NEAR(rec.Draws[0].X, slot.X, 1);
  EXPECT_EQ(rec.Draws[0].Y, slot.Y);
  EXPECT_EQ(flow.ActiveCount(), 0);
}

TEST_F(FlowTest, OnlyFruitsAndFlowersLaunchFromTheBoard) {
  TBoardData board = FullBoard();
  board(1, 1).ElementCode = 14;
  board(2, 1).ElementCode = 9;   // no slot
  board(3, 1).ElementCode = 17;  // potion
  board(4, 1).ElementCode = 0;   // uni bubble
  flow.Start(board, MaskOf({{1, 1}, {2, 1}, {3, 1}, {4, 1}}));
  // This is the check that the other three cells launched nothing, because the run below stops at
  // the first arrival.
  EXPECT_EQ(asked, std::vector<TIndividualElementKind>{ieFlower2});
  RunUntilArrival(200);
  EXPECT_EQ(arrivals, (std::vector<std::pair<TElementKind, uint8_t>>{{elFlower, 2}}));
}

TEST_F(FlowTest, GoldTilesAndSpiders) {
  flow.LaunchGoldTile({3, 3}, 1);
  flow.LaunchGoldTile({3, 4}, 2);
  // Takes no slot, which is why the spider below ends up in slot 5.
  flow.LaunchGoldTile({3, 5}, 3);  // no such level
  flow.TileKind = tkUpgraded;
  flow.LaunchGoldTile({3, 6}, 1);
  flow.LaunchGoldTile({3, 7}, 2);
  flow.LaunchSpider(500, 600);
  EXPECT_EQ(flow.ActiveCount(), 5);
  EXPECT_EQ(flow.Slot(1).Frame, 19);
  EXPECT_EQ(flow.Slot(2).Frame, 20);
  EXPECT_EQ(flow.Slot(3).Frame, 21);
  // The index follows TileKind while the level picks the frame: both upgraded tiles count as index
  // 2 although this one was launched with level 1. The two earlier tiles arrive as index 1, giving
  // two of each in the totals.
  EXPECT_EQ(flow.Slot(3).ElementIdx, 2);
  EXPECT_EQ(flow.Slot(4).Frame, 22);
  EXPECT_EQ(flow.Slot(4).Individual, ieGoldTile2);
  EXPECT_EQ(flow.Slot(5).Frame, 18);
  EXPECT_EQ(flow.Slot(5).X, 500);
  EXPECT_EQ(flow.Slot(5).Individual, ieSpider);
  for (int i = 0; i < 300 && flow.ActiveCount() > 0; ++i) flow.Draw();
  EXPECT_EQ(arrivals.size(), 5u);
  int spiders = 0, gold1 = 0, gold2 = 0;
  for (auto [k, idx] : arrivals) {
    spiders += k == elSpider;
    gold1 += k == elGoldTile && idx == 1;
    gold2 += k == elGoldTile && idx == 2;
  }
  EXPECT_EQ(spiders, 1);
  EXPECT_EQ(gold1, 2);
  EXPECT_EQ(gold2, 2);
}

TEST_F(FlowTest, SlotBelowTheStartArrivesInTheFirstFlyingFrame) {
  // The tile starts at y 142, far above this target at 700, so the height test is already met: one
  // frame at rest, then arrival in the second.
  slot = TPoint{600, 700};
  flow.LaunchGoldTile({2, 2}, 1);
  EXPECT_EQ(RunUntilArrival(10), 2);
}

TEST_F(FlowTest, HiddenFreezes) {
  flow.LaunchSpider(100, 600);
  flow.Visible = false;
  // While hidden, Draw neither moves the flight nor records a picture.
  for (int i = 0; i < 50; ++i) flow.Draw();
  EXPECT_TRUE(arrivals.empty());
  EXPECT_TRUE(rec.Draws.empty());
  flow.Visible = true;
  EXPECT_GT(RunUntilArrival(300), 0);
}

TEST_F(FlowTest, DroppedFlightIsStillCounted) {
  for (int i = 0; i < 100; ++i) flow.LaunchSpider(100 + i, 600);
  EXPECT_TRUE(arrivals.empty());
  flow.LaunchGoldTile({1, 1}, 1);  // the 101st takes the first flight's slot
  // The flight that loses its slot is reported at once, so the panel's count does not miss it.
  EXPECT_EQ(arrivals, (std::vector<std::pair<TElementKind, uint8_t>>{{elSpider, 1}}));
  EXPECT_EQ(flow.ActiveCount(), 100);
  flow.Clear();
  EXPECT_EQ(flow.ActiveCount(), 0);
  for (int i = 0; i < 10; ++i) flow.Draw();
  // Clear drops flights without reporting them; the only arrival is still the displaced one.
  EXPECT_EQ(arrivals.size(), 1u);
}

}  // namespace
