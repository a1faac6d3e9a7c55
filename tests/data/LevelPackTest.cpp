// The 74 level files pass the board's level checker and keep the content the game relies
// on; features arrive with their tutorial pages; the slot prices fit what the levels pay.
#include <gtest/gtest.h>

#include <cstring>

#include "PackHelpers.h"
#include "board/LevelChecker.h"
#include "board/LevelParamsClass.h"
#include "round/RoundRules.h"
#include "round/TutorialToolTipClass.h"

using namespace packtest;

namespace {

const int kLevels[6] = {0, 12, 13, 15, 16, 18};

struct Level {
  int Island, Number;
  TLevelFileRecord Rec;
};

const std::vector<Level>& Levels() {
  static std::vector<Level> all = [] {
    std::vector<Level> v;
    for (int i = 1; i <= 5; ++i)
      for (int l = 1; l <= kLevels[i]; ++l) {
        Level lv{i, l, {}};
        std::string bytes = ReadAll(InPack("Levels/" + LevelFileName(i, l)));
        if (bytes.size() == kLevelFileRecordBytes)
          ParseLevelRecord(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), lv.Rec);
        v.push_back(lv);
      }
    return v;
  }();
  return all;
}

const Level& At(int island, int level) {
  for (const Level& l : Levels())
    if (l.Island == island && l.Number == level) return l;
  static Level none{};
  return none;
}

int Count(const TLevelFileRecord& r, bool (*pred)(const TBoardTile&)) {
  int n = 0;
  for (int x = 1; x <= 16; ++x)
    for (int y = 1; y <= 12; ++y) n += pred(r.Board(x, y));
  return n;
}
int Chains(const TLevelFileRecord& r) {
  return Count(r, [](const TBoardTile& t) { return t.ChainLockLevel > 0; });
}
int Webs(const TLevelFileRecord& r) {
  return Count(r, [](const TBoardTile& t) { return t.HasWeb != 0; });
}
bool HasFlowers(const TLevelFileRecord& r) {
  return r.ElementSet.HasAnyOf(13, 16);
}

int FruitTargets(const TLevelFileRecord& r) {
  int s = 0;
  for (int c = 1; c <= 8; ++c) s += LevelTargetOf(r, c);
  return s;
}
int FlowerTargets(const TLevelFileRecord& r) {
  int s = 0;
  for (int c = 13; c <= 16; ++c) s += LevelTargetOf(r, c);
  return s;
}

}  // namespace

TEST(LevelPack, EveryLevelFileIsARecordThatPassesTheChecker) {
  ASSERT_EQ(Levels().size(), 74u);
  for (const Level& l : Levels()) {
    std::string name = LevelFileName(l.Island, l.Number);
    EXPECT_EQ(std::filesystem::file_size(InPack("Levels/" + name)), kLevelFileRecordBytes) << name;
    std::string message;
    EXPECT_TRUE(CheckLevelRecord(l.Rec, message)) << name << ": " << message;
    // The reader's sanitiser finds nothing to mend.
    TLevelFileRecord copy = l.Rec;
    EXPECT_EQ(SanitizeLevelRecord(copy), 0) << name;
    EXPECT_TRUE(std::filesystem::is_regular_file(
        InPack("Images/Board/" + name.substr(0, name.size() - 4) + ".png")))
        << name;
  }
}

TEST(LevelPack, BoardsKeepTheContentContract) {
  for (const Level& l : Levels()) {
    const TLevelFileRecord& r = l.Rec;
    std::string name = LevelFileName(l.Island, l.Number);
    bool potions = LevelPotionTarget(r) > 0;
    for (int x = 1; x <= 16; ++x)
      for (int y = 1; y <= 12; ++y) {
        const TBoardTile& t = r.Board(x, y);
        EXPECT_NE(t.ObjectKind, okBlocker) << name << " (" << x << "," << y << ")";
        EXPECT_TRUE(t.ObjectKind == okFruit || t.ObjectKind == okUnused) << name;
        if (t.ShowBackground) {
          EXPECT_EQ(t.ObjectKind, okUnused) << name << " (" << x << "," << y << ")";
        }
        // A potion over a shown-background tile would never count as at the bottom.
        if (potions && y < 12 && t.ObjectKind == okFruit) {
          const TBoardTile& below = r.Board(x, y + 1);
          EXPECT_FALSE(below.ObjectKind == okUnused && below.ShowBackground)
              << name << " (" << x << "," << y << ")";
        }
      }
    if (r.Objective == goNormalMode) {
      EXPECT_GT(FruitTargets(r) + FlowerTargets(r) + r.TargetSpiders + LevelGoldTileTarget(r) +
                    LevelPotionTarget(r),
                0)
          << name;
    }
  }
}

TEST(LevelPack, TheLastLevelOfEachIslandIsItsBoss) {
  for (const Level& l : Levels()) {
    bool last = l.Number == kLevels[l.Island];
    EXPECT_EQ(l.Rec.Objective, last ? goBossMode : goNormalMode) << l.Island << "-" << l.Number;
    if (last) {
      EXPECT_GT(l.Rec.BossParams.Energy, 0);
      EXPECT_GT(l.Rec.BossParams.OneAbsorbedTime, 0);
      // Guardians get stronger from island to island.
      if (l.Island > 1) {
        EXPECT_GT(l.Rec.BossParams.Energy,
                  At(l.Island - 1, kLevels[l.Island - 1]).Rec.BossParams.Energy);
      }
    }
  }
}

TEST(LevelPack, DifficultyRisesByIsland) {
  double prevTargets = 0, prevArea = 0;
  for (int i = 1; i <= 5; ++i) {
    double targets = 0, area = 0;
    int n = 0;
    for (const Level& l : Levels())
      if (l.Island == i && l.Rec.Objective == goNormalMode) {
        // A flower asked weighs four fruits: the board draws one flower of a kind for about
        // seven fruits of a kind.
        targets += FruitTargets(l.Rec) + 4 * FlowerTargets(l.Rec) + LevelGoldTileTarget(l.Rec) +
                   5 * LevelPotionTarget(l.Rec) + 5 * l.Rec.TargetSpiders + 3 * Chains(l.Rec);
        area += Count(l.Rec, [](const TBoardTile& t) { return t.ObjectKind == okFruit; });
        ++n;
      }
    targets /= n;
    area /= n;
    EXPECT_GT(targets, prevTargets) << "island " << i;
    EXPECT_GE(area, prevArea * 0.95) << "island " << i;
    prevTargets = targets;
    prevArea = area;
  }
}

// Each feature first shows in the level whose tutorial page or tool tip explains it.
TEST(LevelPack, FeaturesArriveWithTheirExplanations) {
  auto before = [](const Level& l, int island, int level) {
    return l.Island < island || (l.Island == island && l.Number < level);
  };
  for (const Level& l : Levels()) {
    const TLevelFileRecord& r = l.Rec;
    std::string name = LevelFileName(l.Island, l.Number);
    if (before(l, 1, 4)) {
      EXPECT_EQ(LevelGoldTileTarget(r), 0) << name;
    }  // tool tip of island 1 level 4
    if (before(l, 2, 1)) {
      EXPECT_EQ(Chains(r), 0) << name;
    }                        // page 2
    if (before(l, 2, 11)) {  // page 8
      EXPECT_EQ(r.FruitsInterval, 0) << name;
      EXPECT_EQ(Webs(r), 0) << name;
    }
    if (before(l, 3, 1)) {
      EXPECT_EQ(LevelPotionTarget(r), 0) << name;
    }  // page 3
    if (before(l, 4, 1)) {
      EXPECT_FALSE(HasFlowers(r)) << name;
    }  // page 4
    if (before(l, 5, 1)) {
      EXPECT_EQ(r.MaxUniFruitOnBoard, 0) << name;
    }  // page 5
  }
  EXPECT_GT(LevelGoldTileTarget(At(1, 4).Rec), 0);
  EXPECT_GT(Chains(At(2, 1).Rec), 0);
  EXPECT_GT(At(2, 11).Rec.FruitsInterval, 0);
  EXPECT_GT(At(2, 11).Rec.TargetSpiders, 0);
  EXPECT_GT(LevelPotionTarget(At(3, 1).Rec), 0);
  EXPECT_TRUE(HasFlowers(At(4, 1).Rec));
  EXPECT_GT(At(5, 1).Rec.MaxUniFruitOnBoard, 0);
  // The tool pages pre-fill the bar from the level's size: it must leave room for that.
  for (int l : {2, 3, 5, 7, 8}) {
    EXPECT_GT(At(1, l).Rec.FullRequiredFruits * 0.15, 20) << l;
  }
}

// The fourth slot of an island waits for its boss and needs no medal: it is priced in gold
// tiles, which come to the same amount in every pass (every frame of a normal level must be
// gathered, no medal bonus and no chapter bonus pays them), and the boss's board holds the
// frame that makes up the rest. A level edit that moves those amounts without new prices
// shows here; the other kinds follow bot runs (levels/prices.py).
TEST(LevelPack, SlotPricesKeepTheFourthSlotForTheBoss) {
  std::string bytes = ReadAll(InPack("SlotPrices.dat"));
  ASSERT_EQ(bytes.size(), 400u);
  auto price = [&](int island, int slot, int kind) {
    float v;
    std::memcpy(&v, bytes.data() + ((island - 1) * 4 + (slot - 1)) * 20 + kind * 4, 4);
    return double(v);
  };
  double left = 0;  // gold tiles after the islands before
  for (int i = 1; i <= 5; ++i) {
    // A frame pays 1.4 from island 3 on.
    const double perFrame = i >= 3 ? 1.4 : 1.0;
    double island = 0;
    for (int l = 1; l <= kLevels[i]; ++l) {
      const TLevelFileRecord& r = At(i, l).Rec;
      if (l < kLevels[i]) island += LevelGoldTileTarget(r) * perFrame;
      EXPECT_NE(r.BonusElementKind, uint8_t(elGoldTile)) << i << "-" << l << " pays gold tiles";
      if (i <= 2) {
        EXPECT_NE(r.BonusElementKind, uint8_t(elPotion)) << i << "-" << l;
      }
    }
    const TLevelFileRecord& boss = At(i, kLevels[i]).Rec;
    ASSERT_EQ(LevelGoldTileTarget(boss), 1) << "boss of island " << i;
    double early = 0;
    for (int s = 1; s <= 3; ++s) early += price(i, s, elGoldTile);
    const double beforeBoss = left + island - early;
    EXPECT_GE(beforeBoss, 0) << "island " << i << ": slots 1 to 3 ask more than its levels give";
    EXPECT_GT(price(i, 4, elGoldTile), beforeBoss + 0.01)
        << "island " << i << ": slot 4 before the boss";
    EXPECT_LE(price(i, 4, elGoldTile), beforeBoss + perFrame + 0.01)
        << "island " << i << ": slot 4 not even after the boss";
    left = beforeBoss + perFrame - price(i, 4, elGoldTile);

    for (int s = 1; s <= 4; ++s) {
      double sum = 0;
      for (int k = 0; k < 5; ++k) {
        EXPECT_GE(price(i, s, k), 0.0) << "slot " << i << "-" << s;
        sum += price(i, s, k);
      }
      EXPECT_GT(sum, 0) << "slot " << i << "-" << s << " is free";
    }
    // Nothing is asked that the game has not given yet.
    double fruits = 0, flowers = 0, fruitPrices = 0, flowerPrices = 0, potionPrices = 0;
    for (int l = 1; l <= kLevels[i]; ++l) {
      fruits += FruitTargets(At(i, l).Rec);
      flowers += FlowerTargets(At(i, l).Rec);
    }
    for (int s = 1; s <= 4; ++s) {
      fruitPrices += price(i, s, elFruit);
      flowerPrices += price(i, s, elFlower);
      potionPrices += price(i, s, elPotion);
    }
    if (i <= 3) {
      EXPECT_EQ(flowerPrices, 0) << "island " << i;
    }
    if (i <= 2) {
      EXPECT_EQ(potionPrices, 0) << "island " << i;
    }
    EXPECT_GE(fruitPrices, fruits) << "island " << i << " fruit too cheap";
    EXPECT_GE(flowerPrices, flowers) << "island " << i << " flowers too cheap";
    if (i > 1) {
      double before = 0, now = 0;
      for (int s = 1; s <= 4; ++s) {
        before += price(i - 1, s, elFruit) + price(i - 1, s, elFlower);
        now += price(i, s, elFruit) + price(i, s, elFlower);
      }
      EXPECT_GT(now, before) << "island " << i << " costs no more than the one before";
    }
  }
}

// A spider level starts below its web cap, so the first wave of spiders comes; and a level's
// collection panel holds at most six kinds (a seventh reaches under the score).
TEST(LevelPack, SpidersComeAndTheTargetsFitThePanel) {
  for (const Level& l : Levels()) {
    const TLevelFileRecord& r = l.Rec;
    const std::string name = LevelFileName(l.Island, l.Number);
    if (r.TargetSpiders > 0) {
      EXPECT_GT(r.FruitsInterval, 0) << name;
      EXPECT_LT(Webs(r), r.MaxWebs) << name << ": as many webs as the level allows";
    }
    int kinds = (LevelGoldTileTarget(r) > 0) + (LevelPotionTarget(r) > 0) + (r.TargetSpiders > 0);
    for (int c = 1; c <= 16; ++c) kinds += LevelTargetOf(r, c) > 0;
    EXPECT_LE(kinds, 6) << name;
  }
}

// The gold-frame tip of 1-4 points at a frame, and its box covers none of them.
TEST(LevelPack, TheFrameTipPointsAtTheFrames) {
  const TLevelFileRecord& r = At(1, 4).Rec;
  int32_t left = 0, top = 0;
  CenteredBoardPosition(r.Board, left, top);
  const TPoint p = ToolTipPointingPos(13, TPoint{0, 0});
  const int px = (p.X - left) / kTileSize + 1, py = (p.Y - top) / kTileSize + 1;
  ASSERT_TRUE(p.X >= left && p.Y >= top && px <= 16 && py <= 12);
  EXPECT_GT(r.LockerFrameMask(px, py), 0) << "the tip points at tile " << px << "," << py;
  // The box: its picture (403 x 316, drawn at 0.8 x 0.675) shows from the box's point on.
  const TToolTipLayout box = ToolTipLayoutFor(p, 0);
  const int bx0 = box.Box.X, by0 = box.Box.Y, bx1 = bx0 + 322, by1 = by0 + 213;
  for (int x = 1; x <= 16; ++x)
    for (int y = 1; y <= 12; ++y) {
      if (r.LockerFrameMask(x, y) == 0) continue;
      const int tx = left + (x - 1) * kTileSize, ty = top + (y - 1) * kTileSize;
      EXPECT_TRUE(tx + kTileSize <= bx0 || tx >= bx1 || ty + kTileSize <= by0 || ty >= by1)
          << "frame " << x << "," << y << " under the tip";
    }
}
