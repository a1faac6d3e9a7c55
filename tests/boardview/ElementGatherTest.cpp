/*
 * Tests the panel that shows what is still to be collected: its layout for one to three slots, the
 * slide in, the icon pulse and the events fired as elements arrive. Make prepares a panel with
 * chosen targets, Frames advances it by drawing, and ElementArrived counts a slot down. Positions
 * are worked out from the panel's centre at 684 and the widths of its pieces. Several checks need
 * a drawn frame first, because drawing is what places the counters.
 */
#include <string>
#include <vector>

#include "board/ElementGatherClass.h"
#include "tests/boardview/ViewFixture.h"

namespace {

class PanelTest : public ViewTest {
 protected:
  // A panel with only the given targets set.
  void Make(std::vector<std::pair<TIndividualElementKind, int>> targets) {
    // The counters have to exist before their sizes can be updated.
    panel.CreateCounters();
    panel.UpdateCounterSizes();
    // Clears each slot first, so that a slot has a target only if the test asked for one. Reset
    // comes last and starts from the finished set of targets.
    for (int k = 0; k < TElementGather::kSlotCount; ++k)
      panel.SetTarget(static_cast<TIndividualElementKind>(k), 0);
    for (auto [k, v] : targets) panel.SetTarget(k, v);
    panel.Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) panel.Draw();
  }
  TElementGather panel{list.get()};
};

TEST_F(PanelTest, RestsAfterSlideInWithTwoSlots) {
  Make({{ieFruit1, 5}, {ieFlower2, 3}});
  EXPECT_EQ(panel.ActiveCount(), 2);
  EXPECT_EQ(panel.PanelLeft(), 563);  // 684 - (121 + 121) / 2
  panel.SlideIn();
  // The slide moves one pixel per frame from -100, giving -1 after 99 frames and 0 after 100. One
  // more frame must not push it past 0.
  EXPECT_EQ(panel.PanelY(), -100);
  Frames(99);
  EXPECT_EQ(panel.PanelY(), -1);
  Frames(1);
  EXPECT_EQ(panel.PanelY(), 0);
  rec.Clear();
  Frames(1);
  EXPECT_EQ(panel.PanelY(), 0);

  const auto pieces = rec.Named("ElementPanel");
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].Pattern, 0);
  EXPECT_EQ(pieces[0].X, 563);
  EXPECT_EQ(pieces[1].Pattern, 2);
  EXPECT_EQ(pieces[1].X, 684);
  EXPECT_EQ(pieces[1].Y, 0);

  const auto icons = rec.Named("Elements");
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(icons[0].Pattern, 0);  // bananas
  // The first icon is inset 40 from its piece. Later ones sit at the piece's left edge - 3 + 31,
  // here 712. The counter starts 15 to the right of the icon, which gives 618 and 727 below.
  EXPECT_EQ(icons[0].X, 563 + 40);
  EXPECT_EQ(icons[0].Y, 7);
  EXPECT_EQ(icons[1].Pattern, 13);  // flowers 2
  EXPECT_EQ(icons[1].X, 684 - 3 + 31);
  EXPECT_EQ(icons[1].Alpha, 255);

  TPoint p;
  panel.GetSlotPos(ieFruit1, p);
  EXPECT_EQ(p, (TPoint{618, 56}));
  panel.GetSlotPos(ieFlower2, p);
  EXPECT_EQ(p, (TPoint{727, 56}));

  // One digit of a two-digit counter, centred: drawn half a cell left of the second cell.
  const auto digits = rec.Named("ElementGatherNumber");
  ASSERT_EQ(digits.size(), 2u);
  EXPECT_EQ(digits[0].Pattern, 5);
  EXPECT_EQ(digits[0].X, 618 + 16 - 8);
  EXPECT_EQ(digits[0].Y, 56);
  EXPECT_EQ(digits[1].Pattern, 3);
  EXPECT_EQ(digits[1].X, 727 + 16 - 8);
}

TEST_F(PanelTest, PiecesForOneAndThreeSlots) {
  Make({{ieGoldTile2, 4}});
  panel.SetCenterPos(684);
  Frames(1);
  auto pieces = rec.Named("ElementPanel");
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].Pattern, 3);
  EXPECT_EQ(pieces[0].X, 684 - 60);
  auto icons = rec.Named("Elements");
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].X, 684 - 60 + 40);
  EXPECT_EQ(icons[0].Pattern, 20);

  rec.Clear();
  Make({{iePotion1, 1}, {ieFruit4, 2}, {ieSpider, 3}});
  panel.SetCenterPos(684);
  Frames(1);
  pieces = rec.Named("ElementPanel");
  ASSERT_EQ(pieces.size(), 3u);
  // 353 / 2 is 176 in whole numbers, so left is 508 and the pieces start at 508, 629 and 740.
  const int left = 684 - (121 + 111 + 121) / 2;
  EXPECT_EQ(pieces[0].X, left);
  EXPECT_EQ(pieces[1].Pattern, 1);
  EXPECT_EQ(pieces[1].X, left + 121);
  EXPECT_EQ(pieces[2].Pattern, 2);
  EXPECT_EQ(pieces[2].X, left + 121 + 111);
  icons = rec.Named("Elements");
  ASSERT_EQ(icons.size(), 3u);
  EXPECT_EQ(icons[0].Pattern, 16);
  EXPECT_EQ(icons[1].Pattern, 3);
  EXPECT_EQ(icons[1].X, left + 121 - 3 + 31);
  EXPECT_EQ(icons[2].Pattern, 18);
}

TEST_F(PanelTest, LastArrivalFiresSlotDoneThenCompleteOnce) {
  Make({{ieFruit1, 2}, {ieFlower2, 1}});
  panel.SetCenterPos(684);
  std::vector<std::string> events;
  // The value passed is the x of the slot's counter, the same 618 and 727 that GetSlotPos gives
  // for this layout.
  panel.OnSlotDone = [&](int32_t x) { events.push_back("done " + std::to_string(x)); };
  panel.OnComplete = [&] { events.push_back("complete"); };
  Frames(1);  // places the counters

  panel.ElementArrived(elFruit, 1);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(panel.IsSlotNeeded(ieFruit1));
  panel.ElementArrived(elFruit, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"done 618"}));
  EXPECT_FALSE(panel.IsSlotNeeded(ieFruit1));
  panel.ElementArrived(elFruit, 2);  // strawberries: no slot wanted
  EXPECT_EQ(events.size(), 1u);
  // Empties the last open slot, so both events fire in one call, with the slot's own event ahead
  // of the overall one.
  panel.ElementArrived(elFlower, 2);
  EXPECT_EQ(events, (std::vector<std::string>{"done 618", "done 727", "complete"}));
  EXPECT_TRUE(panel.ObjectiveReported());
  // Arrivals after completion must stay silent, for slots that are already at zero too.
  panel.ElementArrived(elFlower, 2);
  panel.ElementArrived(elFruit, 1);
  EXPECT_EQ(events.size(), 3u);
}

TEST_F(PanelTest, EveryTargetZeroCompletesOnFirstArrival) {
  // With nothing to collect, completion is not reported by Make but waits for an arrival, and a
  // kind without a slot is enough to trigger it.
  Make({});
  int complete = 0;
  panel.OnComplete = [&] { ++complete; };
  panel.ElementArrived(elSpider, 1);
  EXPECT_EQ(complete, 1);
  panel.ElementArrived(elSpider, 1);
  EXPECT_EQ(complete, 1);
}

TEST_F(PanelTest, CounterOf100OrMoreSitsFivePixelsLeft) {
  Make({{ieFruit3, 99}, {ieFruit5, 120}});
  panel.SetCenterPos(684);
  Frames(1);
  TPoint a, b;
  panel.GetSlotPos(ieFruit3, a);
  panel.GetSlotPos(ieFruit5, b);
  const int left = 684 - 121;
  // Two digits keep the usual place at 618. The three-digit counter moves from 727 to 722.
  EXPECT_EQ(a.X, left + 40 + 15);
  EXPECT_EQ(b.X, left + 121 - 3 + 31 + 15 - 5);
}

TEST_F(PanelTest, ArrivalPulsesTheIconAndCountsDown) {
  Make({{ieFruit1, 3}});
  panel.SetCenterPos(684);
  Frames(1);
  panel.ElementArrived(elFruit, 1);
  EXPECT_EQ(panel.Counter(3)->TargetValue(), 2);
  std::vector<double> sizes;
  // Slot 3 is the one for ieFruit1. The limit of 40 only stops the loop if a pulse fails to end.
  for (int i = 0; i < 40 && panel.Pulse(3).PulseActive; ++i) {
    rec.Clear();
    Frames(1);
    sizes.push_back(panel.Pulse(3).PulseSize);
    const auto icon = rec.Named("Elements");
    ASSERT_EQ(icon.size(), 1u);
    // The scale follows the pulse size, so at the peak of 65 it is 65 / 58 * 1.06, about 1.19.
    EXPECT_FLOAT_EQ(icon[0].ScaleX, static_cast<float>(sizes.back() / 58 * 1.06));
    EXPECT_EQ(icon[0].CenterX, 0.5f);
  }
  // 30 -> 42 -> 54 -> 65, held while 450 ms run, then down by 7 to 52.
  ASSERT_GE(sizes.size(), 6u);
  EXPECT_EQ(sizes[0], 42);
  EXPECT_EQ(sizes[1], 54);
  EXPECT_EQ(sizes[2], 65);
  int held = 0;
  for (double s : sizes) held += s == 65;
  EXPECT_EQ(held, 1 + 15);  // the frame it got there plus 450 / 30 frames
  // From 65 the size drops to 58, and the next step would give 51, so it is held at 52.
  EXPECT_EQ(sizes.back(), 52);
  EXPECT_FALSE(panel.Pulse(3).PulseActive);
  // The next pulse starts from the minimum size.
  panel.ElementArrived(elFruit, 1);
  Frames(1);
  // 52 plus one growth step of 12 gives 64, where the first pulse began at 30 and showed 42.
  EXPECT_EQ(panel.Pulse(3).PulseSize, 64);
}

TEST_F(PanelTest, EmptySlotDimsItsIconAndHidesItsCounter) {
  Make({{ieFruit1, 1}, {ieFruit2, 2}});
  panel.SetCenterPos(684);
  panel.ElementArrived(elFruit, 1);
  // The pulse takes 20 frames: 3 growing, 15 held and 2 shrinking. Thirty frames therefore leave
  // the panel at rest.
  for (int i = 0; i < 30; ++i) Frames(1);  // pulse over, counter rolled down
  rec.Clear();
  Frames(1);
  const auto icons = rec.Named("Elements");
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(icons[0].Alpha, 125);
  EXPECT_EQ(icons[1].Alpha, 255);
  EXPECT_EQ(rec.Count("ElementGatherNumber"), 1);  // only the strawberries' "2"
}

}  // namespace
