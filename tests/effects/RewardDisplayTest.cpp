// The in-level reward displays: the slot-done badges and the pocket with its star.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "effects/LirrelPocketClass.h"
#include "effects/SlotDoneEffectClass.h"
#include "foundation/GlobalGameTextClass.h"
#include "tests/metagame/MetaFixture.h"

namespace {

// Places the pocket away from the origin, so a position that forgets Left or Top shows up in the
// checks. The two sounds are those the tests count: Combo when a badge starts and Bonus when the
// star arrives.
class RewardDisplayTest : public MetaTest {
 protected:
  std::vector<std::string> SoundNames() const override { return {"Combo", "Bonus"}; }
  void SetUp() override {
    MetaTest::SetUp();
    AddPicture("SlotDone", 80, 36);
    AddPicture("SlotDoneShine", 140, 92);
    AddPicture("ElementIcons", 200, 40, 5, 1);
    AddPicture("ElementHighlight", 240, 48, 5, 1);
    AddPicture("ElementsPanelStar", 40, 40);
    AddPicture("GlobalFontWhite", 28 * 19, 5 * 24, 28, 5);
    pocket.Left = 1250;
    pocket.Top = 79;
  }

  // The glyphs drawn for counter k (0..4) in the last frame.
  std::vector<TRecordedDraw> CounterGlyphs(int k) const {
    std::vector<TRecordedDraw> out;
    for (const auto& d : DrawsOf("GlobalFontWhite"))
      if (d.Y == pocket.Top + 73 + k * pocket.NumbersGap - 8) out.push_back(d);
    return out;
  }

  // Declared before the pocket, which holds on to its address and so must be destroyed first.
  TGlobalGameText text{images.get()};
  TLirrelPocket pocket{images.get(), &text};
};

TEST_F(RewardDisplayTest, BadgeSlidesDownPopsStaysAndSlidesUp) {
  TSlotDoneEffect fx{images.get()};
  fx.Start(500);
  EXPECT_EQ(Plays("Combo"), 1);
  std::vector<int> ys, alphas;
  for (int f = 0; f < 4; ++f) {
    draws.clear();
    fx.Draw();
    const auto badge = DrawsOf("SlotDone");
    ASSERT_EQ(badge.size(), 1u);
    ys.push_back(badge[0].Y);
    alphas.push_back(badge[0].Alpha);
    EXPECT_EQ(badge[0].X, 500);
    const auto shine = DrawsOf("SlotDoneShine");
    ASSERT_EQ(shine.size(), 1u);
    // The shine is centred on the badge: (140 - 80) / 2 = 30 to the left and (92 - 36) / 2 = 28
    // up.
    EXPECT_EQ(shine[0].X, 470);
    EXPECT_EQ(shine[0].Y, badge[0].Y - 28);
    EXPECT_EQ(shine[0].Alpha, 200);
  }
  // The badge comes down 9 pixels and gains 30 alpha a frame; at Y 17 it changes to state 2.
  EXPECT_EQ(ys, (std::vector<int>{-10, -1, 8, 17}));
  EXPECT_EQ(alphas, (std::vector<int>{90, 120, 150, 180}));
  EXPECT_EQ(fx.Badge(1).State, 2);
  // It pops while it stays down for 75 frames at alpha 180.
  double peak = 0;
  // One frame short of the full 75, so the Draw after the loop is the one that must switch to
  // state 3.
  for (int f = 0; f < 74; ++f) {
    fx.Draw();
    peak = std::max(peak, fx.Badge(1).Popper.Ratio);
    ASSERT_EQ(fx.Badge(1).State, 2) << f;
    ASSERT_EQ(fx.Badge(1).Alpha, 180);
  }
  EXPECT_DOUBLE_EQ(peak, 1.35);
  fx.Draw();
  EXPECT_EQ(fx.Badge(1).State, 3);
  std::vector<int> up;
  for (int f = 0; f < 3; ++f) {
    fx.Draw();
    up.push_back(fx.Badge(1).Y);
  }
  // It leaves faster, by 13 a frame: 17, 4, -9. The next step would be -22 but stops at -19, where
  // the badge becomes free again.
  EXPECT_EQ(up, (std::vector<int>{4, -9, -19}));
  EXPECT_EQ(fx.Badge(1).State, 0);
  EXPECT_EQ(fx.Badge(1).Alpha, 90);
  draws.clear();
  fx.Draw();
  EXPECT_TRUE(DrawsOf("SlotDone").empty());
}

TEST_F(RewardDisplayTest, BadgesTakeARingAndHideWhenInvisible) {
  TSlotDoneEffect fx{images.get()};
  fx.Start(100);
  // Four frames down and 75 staying make 79, so frame 80 is the first on the way up and the badge
  // is still visible when the second one starts.
  for (int f = 0; f < 80; ++f) fx.Draw();  // the first one is sliding up
  fx.Start(100);                           // the same slot again: a second badge
  draws.clear();
  fx.Draw();
  EXPECT_EQ(DrawsOf("SlotDone").size(), 2u);
  EXPECT_EQ(fx.Badge(2).State, 1);
  // The ring has five places and a start replaces what is there, even a badge still in use.
  for (int i = 3; i <= 6; ++i) fx.Start(i * 100);
  EXPECT_EQ(fx.RingCounter(), 1);  // the sixth took over the oldest
  EXPECT_EQ(fx.Badge(1).X, 600);
  fx.Visible = false;
  draws.clear();
  // Kept to show that a hidden badge also stands still and does not move on unseen.
  const int y = fx.Badge(1).Y;
  fx.Draw();
  EXPECT_TRUE(draws.empty());
  EXPECT_EQ(fx.Badge(1).Y, y);
  fx.Clear();
  fx.Visible = true;
  draws.clear();
  fx.Draw();
  EXPECT_TRUE(DrawsOf("SlotDone").empty());
}

TEST_F(RewardDisplayTest, PocketCountsUpAndPulses) {
  pocket.AddAmount(1, 3);
  std::vector<int> shown;
  std::vector<float> pulse;
  for (int f = 0; f < 6; ++f) {
    draws.clear();
    pocket.Draw();
    const auto glyphs = CounterGlyphs(1);
    ASSERT_EQ(glyphs.size(), 1u);
    // Turns the glyph tile back into its digit. A tile that matches no digit adds nothing, and the
    // list comparison below then fails on its length.
    for (int n = 0; n <= 9; ++n)
      if (glyphs[0].Pattern == GlyphIndex(fkVovozuroNormal, uint8_t('0' + n))) shown.push_back(n);
    pulse.push_back(pocket.Pulse(1).Value);
    EXPECT_EQ(glyphs[0].Red, 255);  // yellow while pulsing
    EXPECT_EQ(glyphs[0].Blue, 0);
    EXPECT_EQ(glyphs[0].Alpha, 255);
  }
  // The displayed number runs behind the owned amount and catches up over six frames, while the
  // pulse reaches its peak of 1.4 in the fourth.
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 2, 2, 3}));
  EXPECT_FLOAT_EQ(pulse[3], 1.4f);
  EXPECT_LT(pulse[2], 1.4f);
  int back = 0;
  while (pocket.Pulse(1).Value > 1.0f && back < 100) {
    pocket.Draw();
    ++back;
  }
  EXPECT_EQ(2 + back, 15);  // two of the six frames above were already falling
  draws.clear();
  pocket.Draw();
  const auto rest = CounterGlyphs(1);
  ASSERT_EQ(rest.size(), 1u);
  EXPECT_EQ(rest[0].Alpha, 215);  // brown at rest
  EXPECT_TRUE(DrawsOf("ElementHighlight").empty());
  EXPECT_EQ(pocket.Pulse(0).Value, 1.0f);  // other kinds did not pulse
}

TEST_F(RewardDisplayTest, PocketHighlightsAndMissingFlags) {
  pocket.AddAmount(2, 1);
  draws.clear();
  pocket.Draw();
  const auto hl = DrawsOf("ElementHighlight");
  ASSERT_EQ(hl.size(), 1u);
  EXPECT_EQ(hl[0].Pattern, 2);
  EXPECT_EQ(hl[0].Blend, 2);
  // The highlight follows the pulse: 0 at rest, 15 at 1.2 and 30 at the peak of 1.4.
  EXPECT_EQ(hl[0].Alpha, RoundHalfEven((pocket.Pulse(2).Value - 1.0) * 30 / 0.4f));
  pocket.SetAmounts(MakeElementsCount(5, 5, 0, 0, 0));
  // A kind is missing only if the need is greater than what is owned: 5 of 5 is enough, 5 of 6 is
  // not.
  pocket.FlagMissing(MakeElementsCount(5, 6, 0, 0, 0));
  EXPECT_FALSE(pocket.Missing(0));  // equal is enough
  EXPECT_TRUE(pocket.Missing(1));
  draws.clear();
  pocket.Draw();
  const auto flower = CounterGlyphs(1);
  ASSERT_EQ(flower.size(), 1u);
  EXPECT_EQ(flower[0].Alpha, 220);
  EXPECT_EQ(flower[0].Green, TextColorOf(2).Green);
  const auto potion = CounterGlyphs(2);
  ASSERT_EQ(potion.size(), 1u);
  // SetAmounts doesn't stop a running pulse, so the potion counter stays yellow although its
  // amount is now 0.
  EXPECT_EQ(potion[0].Alpha, 255);  // still pulsing, yellow
  pocket.ClearMissingFlags();
  EXPECT_FALSE(pocket.Missing(1));
}

TEST_F(RewardDisplayTest, SetAmountsShowsAtOnceAndCountersIndentByWidth) {
  pocket.SetAmounts(MakeElementsCount(7, 1234, 10000, 0, 99));
  draws.clear();
  pocket.Draw();
  // Unlike AddAmount, SetAmounts neither counts up nor pulses, so one frame is enough to see the
  // final numbers.
  EXPECT_EQ(pocket.Pulse(1).Value, 1.0f);
  const int origin = pocket.Left + 55 - 6;  // less half a glyph cell at scale 0.65
  const auto seven = CounterGlyphs(0);
  const auto big = CounterGlyphs(1);
  const auto huge = CounterGlyphs(2);
  const auto ninety = CounterGlyphs(4);
  ASSERT_EQ(seven.size(), 1u);
  ASSERT_EQ(big.size(), 4u);
  ASSERT_EQ(huge.size(), 5u);
  ASSERT_EQ(ninety.size(), 2u);
  // The indent shrinks by 4 for each further digit: 15, 11, 7, 3. Five digits would give -1 and
  // use 0 instead.
  EXPECT_EQ(seven[0].X, origin + 15);
  EXPECT_EQ(big[0].X, origin + 3);
  EXPECT_EQ(huge[0].X, origin);
  EXPECT_EQ(ninety[0].X, origin + 11);
  EXPECT_EQ(PocketCounterIndent(999), 7);
  EXPECT_EQ(PocketCounterIndent(9999), 3);
}

TEST_F(RewardDisplayTest, AffordableSlotsAreThoseCoveredAndNotZero) {
  std::array<TElementsCount, 4> prices{};
  // A price of zero in all kinds counts as no offer; otherwise an empty slot would always seem
  // affordable.
  EXPECT_FALSE(PocketCanAffordSlot(MakeElementsCount(5, 0, 0, 0, 0), prices));  // all zero
  prices[2] = MakeElementsCount(5, 0, 0, 0, 1);
  EXPECT_FALSE(PocketCanAffordSlot(MakeElementsCount(5, 0, 0, 0, 0), prices));
  EXPECT_TRUE(PocketCanAffordSlot(MakeElementsCount(5, 0, 0, 0, 1), prices));  // exactly
}

TEST_F(RewardDisplayTest, StarFliesInThirtyOneFramesThenGlowsAndLeaves) {
  std::array<TElementsCount, 4> prices{};
  prices[0] = MakeElementsCount(10, 0, 0, 0, 0);
  pocket.SetSlotPrices(prices);
  EXPECT_EQ(pocket.StarState(), 0);
  std::vector<TPoint> trail;
  int arrived = 0;
  pocket.OnStarPosUpdate = [&](int32_t x, int32_t y) { trail.push_back({x, y}); };
  pocket.OnStarArrived = [&] { ++arrived; };
  // The state changes inside AddAmount, without waiting for a Draw, as soon as a slot price is
  // covered.
  pocket.AddAmount(0, 10);
  EXPECT_EQ(pocket.StarState(), 1);
  int frames = 0;
  while (pocket.StarState() == 1 && frames < 100) {
    pocket.Draw();
    ++frames;
  }
  // The star crosses 1000 pixels at 33 a frame, which takes 30.3 frames and so ends in the 31st,
  // exactly on (37, 4) and not beyond it.
  EXPECT_EQ(frames, 31);
  ASSERT_EQ(trail.size(), 31u);
  // The callback gets screen positions, with Left and Top added, while StarPos stays relative to
  // the pocket. The first report is the start point itself.
  EXPECT_EQ(trail.front(), (TPoint{1037 + 1250, 704 + 79}));
  EXPECT_EQ(trail[1], (TPoint{1037 - 33 + 1250, RoundHalfEven(704 - 700.0 / (1000.0 / 33)) + 79}));
  EXPECT_EQ(arrived, 1);
  EXPECT_EQ(Plays("Bonus"), 1);
  EXPECT_EQ(pocket.StarPos().X, 37);
  EXPECT_EQ(pocket.StarPos().Y, 4);
  // One flash: up by 18 to 250, then down by 5.
  int peak = 0, glowFrames = 0;
  draws.clear();
  while (glowFrames < 200) {
    pocket.Draw();
    ++glowFrames;
    peak = std::max(peak, pocket.Glow());
    if (pocket.Glow() == 0) break;
  }
  EXPECT_EQ(peak, 250);
  // Thirteen steps of 18 give 234 and the fourteenth is cut to 250; fifty steps of 5 then lead
  // back to 0.
  EXPECT_EQ(glowFrames, 14 + 50);
  int glows = 0;
  for (const auto& d : DrawsOf("ElementsPanelStar"))
    if (d.Blend == 2) {
      ++glows;
      EXPECT_LE(d.Alpha, 100);
      EXPECT_FLOAT_EQ(d.CenterX, 0.7f);
    }
  EXPECT_EQ(glows, glowFrames - 1);  // every frame but the one where it reached 0
  // Spending makes it leave; affordable again restarts the flight from the start point.
  pocket.SetAmounts(MakeElementsCount(0, 0, 0, 0, 0));
  EXPECT_EQ(pocket.StarState(), 3);
  pocket.Draw();
  // One step of 12 below 255.
  EXPECT_EQ(pocket.StarAlpha(), 243);
  pocket.SetAmounts(MakeElementsCount(10, 0, 0, 0, 0));
  EXPECT_EQ(pocket.StarState(), 1);
  // The star doesn't turn back from where it was fading but jumps to the start point, with its
  // alpha set to 120.
  EXPECT_EQ(pocket.StarPos().X, 1037);
  pocket.SetAmounts(MakeElementsCount(0, 0, 0, 0, 0));
  int leave = 0;
  while (pocket.StarState() != 0 && leave < 100) {
    pocket.Draw();
    ++leave;
  }
  EXPECT_EQ(leave, 10);  // from the restarted 120, down by 12 to below 1
  draws.clear();
  pocket.Draw();
  EXPECT_TRUE(DrawsOf("ElementsPanelStar").empty());
}

TEST_F(RewardDisplayTest, ResetClearsAmountsButKeepsTheStar) {
  std::array<TElementsCount, 4> prices{};
  prices[3] = MakeElementsCount(1, 0, 0, 0, 0);
  pocket.SetSlotPrices(prices);
  pocket.AddAmount(0, 2);
  pocket.FlagMissing(MakeElementsCount(0, 9, 0, 0, 0));
  pocket.Reset();
  EXPECT_EQ(pocket.Owned(), TElementsCount{});
  EXPECT_EQ(pocket.Displayed(), TElementsCount{});
  EXPECT_FALSE(pocket.Missing(1));
  EXPECT_EQ(pocket.Pulse(0).Value, 1.0f);
  // The star remains in flight although the amounts are now zero: Reset doesn't check the prices
  // again, whereas SetAmounts with zeros would send it away.
  EXPECT_EQ(pocket.StarState(), 1);
}

}  // namespace
