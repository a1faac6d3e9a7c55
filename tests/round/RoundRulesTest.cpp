/*
 * Checks the pure rules of a round by calling free functions directly, with no window or running
 * level. Most tests walk a table of inputs and expected results, streaming the input into the
 * failure message so a broken row can be told apart. Results often come back through reference
 * parameters, so several tests preset these to values the table does not expect. UsedArea builds
 * the boards for the centring test; the other tests need only numbers or a level record.
 */
#include <gtest/gtest.h>

#include "round/RoundRules.h"

namespace {

// A board whose used area is columns c..d, rows e..a (everything else unused).
TBoardData UsedArea(int c, int d, int e, int a) {
  TBoardData b;
  // Board indices start at 1: 16 columns by 12 rows. The bounds are inclusive, so a range with c >
  // d or e > a marks no tile as used.
  for (int x = 1; x <= 16; ++x)
    for (int y = 1; y <= 12; ++y) {
      bool used = x >= c && x <= d && y >= e && y <= a;
      b(x, y).ObjectKind = used ? okFruit : okUnused;
      b(x, y).ElementCode = used ? 1 : 0;
    }
  return b;
}

}  // namespace

TEST(RoundRules, BoardCentredOnTheUsedArea) {
  struct Case {
    // Tiles are 52 pixels wide, so left = 682 - (c - 1 + d) * 26. Columns 3..14 give 682 - 416 =
    // 266, and column 2 alone gives 682 - 78 = 604. Rows work the same way from 407.
    int c, d, e, a, left, top;
  } cases[] = {
      {3, 14, 2, 11, 266, 95}, {1, 16, 1, 12, 266, 95}, {1, 8, 1, 12, 474, 95},
      {5, 12, 4, 9, 266, 95},  {9, 16, 1, 6, 58, 251},  {2, 2, 3, 3, 604, 277},
  };
  for (const Case& k : cases) {
    int32_t left = 0, top = 0;
    CenteredBoardPosition(UsedArea(k.c, k.d, k.e, k.a), left, top);
    EXPECT_EQ(left, k.left) << k.c << ".." << k.d;
    EXPECT_EQ(top, k.top) << k.e << ".." << k.a;
    // The middle of the used area lands on (682, 407).
    EXPECT_EQ(left + (k.c - 1 + k.d) * 52 / 2, 682);
    EXPECT_EQ(top + (k.e - 1 + k.a) * 52 / 2, 407);
  }
  // An unused tile that shows its background counts as used.
  TBoardData b = UsedArea(1, 8, 1, 12);
  // Column 16 stretches the used columns from 1..8 to 1..16, which moves left from 474 back to
  // 266.
  b(16, 1).ShowBackground = 1;
  int32_t left = 0, top = 0;
  CenteredBoardPosition(b, left, top);
  EXPECT_EQ(left, 266);
  // No used tile at all: c = 16, d = 1, e = 12, a = 1.
  TBoardData none = UsedArea(0, -1, 0, -1);
  // These inverted bounds have the same sums as a full board (15 + 1 and 11 + 1), so an empty
  // board lands where a full one does.
  CenteredBoardPosition(none, left, top);
  EXPECT_EQ(left, 266);
  EXPECT_EQ(top, 95);
}

TEST(RoundRules, MedalTimesRoundHalfToEven) {
  struct Case {
    // Silver is 65% and gold 40% of the time, and an exact half goes to the even neighbour.
    int time, silver, gold;
  } cases[] = {{100, 65, 40}, {125, 81, 50}, {10, 6, 4},  // 6.5 -> 6
               {30, 20, 12},                              // 19.5 -> 20
               {50, 32, 20},                              // 32.5 -> 32
               {35, 23, 14},  {0, 0, 0}};
  for (const Case& c : cases) {
    // Starting at -1 makes the row of zeros prove that both results are written.
    int32_t s = -1, g = -1;
    MedalRequiredTimes(c.time, s, g);
    EXPECT_EQ(s, c.silver) << c.time;
    EXPECT_EQ(g, c.gold) << c.time;
  }
}

TEST(RoundRules, DerivedTargetsFromALevelRecord) {
  TLevelFileRecord rec;
  // Locker frames add up by value, 2 + 1 + 2 = 5, while potions below count non-zero cells, so
  // 1..14 give 14 and not their sum of 105.
  rec.LockerFrameMask(2, 3) = 2;
  rec.LockerFrameMask(5, 5) = 1;
  rec.LockerFrameMask(16, 12) = 2;
  int potions = 0;
  for (int x = 1; x <= 14; ++x) {
    rec.PotionMask(x, 7) = uint8_t(x);  // 14 non-zero bytes of any value
    ++potions;
  }
  TDerivedTargets t = DerivedLevelTargets(rec, false, false);
  EXPECT_EQ(t.GoldTile1, 5);
  EXPECT_EQ(t.GoldTile2, 0);
  EXPECT_EQ(t.Potion1, 14);
  EXPECT_EQ(t.Potion2, 0);
  // With both flags set the same totals move to the second targets, and the first ones must be
  // zero.
  t = DerivedLevelTargets(rec, true, true);
  EXPECT_EQ(t.GoldTile1, 0);
  EXPECT_EQ(t.GoldTile2, 5);
  EXPECT_EQ(t.Potion1, 0);
  EXPECT_EQ(t.Potion2, potions);
}

TEST(RoundRules, RewardOfARemovedTile) {
  struct Case {
    // The island matters for code 17, which is worth 1.0 on island 1 but 1.4 on island 4.
    int code, island;
    bool rewarded;
    TElementKind kind;
    float amount;
  } cases[] = {
      {1, 1, true, elFruit, 1.0f},   {3, 1, true, elFruit, 1.0f},   {4, 1, true, elFruit, 1.2f},
      {6, 2, true, elFruit, 1.2f},   {7, 1, true, elFruit, 1.4f},   {8, 1, true, elFruit, 1.6f},
      {13, 1, true, elFlower, 1.0f}, {14, 1, true, elFlower, 1.2f}, {15, 1, true, elFlower, 1.4f},
      {16, 1, true, elFlower, 1.6f}, {17, 1, true, elPotion, 1.0f}, {17, 4, true, elPotion, 1.4f},
      {18, 1, true, elPotion, 1.4f}, {0, 1, false, elFruit, 0},     {9, 1, false, elFruit, 0},
      {12, 1, false, elFruit, 0},    {101, 1, false, elFruit, 0},   {255, 1, false, elFruit, 0},
  };
  for (const Case& c : cases) {
    // No row expects elSpider, so a rewarded code that leaves the kind unset fails.
    TElementKind kind = elSpider;
    float amount = 0;
    EXPECT_EQ(TileReward(c.code, c.island, kind, amount), c.rewarded) << c.code;
    if (c.rewarded) {
      EXPECT_EQ(kind, c.kind) << c.code;
      EXPECT_EQ(amount, c.amount) << c.code;
    }
  }
  TIndividualElementKind slot;
  EXPECT_TRUE(ElementSlotOf(1, slot));
  EXPECT_EQ(slot, ieFruit1);
  EXPECT_TRUE(ElementSlotOf(8, slot));
  EXPECT_EQ(slot, ieFruit8);
  EXPECT_TRUE(ElementSlotOf(16, slot));
  EXPECT_EQ(slot, ieFlower4);
  EXPECT_TRUE(ElementSlotOf(18, slot));
  EXPECT_EQ(slot, iePotion2);
  EXPECT_FALSE(ElementSlotOf(9, slot));
  EXPECT_FALSE(ElementSlotOf(0, slot));
}

TEST(RoundRules, ComboTable) {
  struct Case {
    // Only counts 4 to 7 pay here, and the score is three times the energy steps, as in 12 * 3 =
    // 36. Frame 0 belongs to a combo of 4 as well as to no reward.
    int count, steps, frame, score;
  } cases[] = {{3, 0, 0, 0},   {4, 2, 0, 6}, {5, 5, 1, 15}, {6, 12, 1, 36},
               {7, 14, 2, 42}, {8, 0, 0, 0}, {-1, 0, 0, 0}};
  for (const Case& c : cases) {
    TComboReward r = ComboRewardFor(c.count);
    EXPECT_EQ(r.EnergySteps, c.steps) << c.count;
    EXPECT_EQ(r.ImageIdx, c.frame) << c.count;
    EXPECT_EQ(r.Score, c.score) << c.count;
  }
}

TEST(RoundRules, TileWhereASpiderIsDrawn) {
  // A spider standing on tile (X, Y) is at (left + 52 X - 48, top + 52 Y - 34); on its way it
  // is seen on the nearer of the two tiles.
  const int32_t left = 266, top = 95;
  struct Case {
    // Half a tile is 26 pixels: -26 still belongs to tile 5 and -27 to tile 4. Leaving the board
    // on one axis clears both coordinates, so column 0 or row 13 gives {0, 0}.
    int dx, dy;  // from the spider's place on tile (5, 7)
    TPoint tile;
  } cases[] = {
      {0, 0, {5, 7}},       {25, 0, {5, 7}},      {27, 0, {6, 7}},     {-26, 0, {5, 7}},
      {-27, 0, {4, 7}},     {0, -27, {5, 6}},     {0, 51, {5, 8}},     {-52 * 4, 0, {1, 7}},
      {-52 * 5, 0, {0, 0}}, {0, 52 * 5, {5, 12}}, {0, 52 * 6, {0, 0}}, {52 * 12, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    const TPoint pos{left + 52 * 5 - 48 + c.dx, top + 52 * 7 - 34 + c.dy};
    const TPoint t = SpiderTileAt(pos, left, top);
    EXPECT_EQ(t.X, c.tile.X) << c.dx << ", " << c.dy;
    EXPECT_EQ(t.Y, c.tile.Y) << c.dx << ", " << c.dy;
  }
}

TEST(RoundRules, ToolsOfALevel) {
  auto offered = [](int island, int level) {
    std::string s;
    // Each digit stands for one tool in this list's order, which is not the energy order checked
    // below.
    for (TNewToolKind t :
         {tlHammer, tlBomb, tlBlaster, tlHorzLightning, tlVertLightning, tlBigBomb})
      s += ToolAvailableInLevel(island, level, t) ? '1' : '0';
    return s;
  };
  EXPECT_EQ(offered(1, 1), "000000");
  EXPECT_EQ(offered(1, 4), "110000");  // hammer and bomb only
  EXPECT_EQ(offered(1, 7), "111100");
  EXPECT_EQ(offered(1, 12), "111110");  // never the big bomb on island 1
  EXPECT_EQ(offered(2, 1), "111110");
  EXPECT_EQ(offered(2, 2), "111111");
  EXPECT_EQ(offered(5, 1), "111111");
  // The round trip shows that levels 1 to 6 map to six different tools, but any permutation would
  // pass it, so levels 3 and 5 are pinned separately.
  for (int l = 1; l <= 6; ++l) EXPECT_EQ(EnergyLevelOfTool(ToolOfEnergyLevel(l)), l);
  EXPECT_EQ(ToolOfEnergyLevel(3), tlHorzLightning);
  EXPECT_EQ(ToolOfEnergyLevel(5), tlBlaster);
  EXPECT_EQ(ToolOfEnergyLevel(0), tlNone);
}
