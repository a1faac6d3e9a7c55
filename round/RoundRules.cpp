/*
 * Works out a round's numbers from the arguments alone: no function here keeps or changes shared
 * state, so they can be called in any order. Boards and level records turn into a screen position,
 * medal times and collection targets, while element codes, match counts and tools go through
 * switches or small tables. Codes, counts and tools outside those tables give zeros, false or
 * tlNone rather than an error.
 */
#include "round/RoundRules.h"

#include <algorithm>

#include "board/BoardGeometry.h"
#include "foundation/GeneralMethods.h"

void CenteredBoardPosition(const TBoardData& board, int32_t& left, int32_t& top) {
  // The starting bounds add up to 17 and 13, so a board without a used tile cancels both
  // corrections below and lands at (266, 95).
  int32_t c = 16, d = 1, e = 12, a = 1;
  bool any = false;
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y) {
      const TBoardTile& t = board(x, y);
      if (t.ObjectKind == okUnused && t.ShowBackground == 0) continue;
      if (!any) {
        c = d = x;
        e = a = y;
        any = true;
      }
      c = std::min(c, x);
      d = std::max(d, x);
      e = std::min(e, y);
      a = std::max(a, y);
    }
  // Each column missing on one side shifts the board by half a tile, 26 pixels. Used columns 3 to
  // 10 give 266 + 26 * 4 = 370.
  left = 266 + 26 * (17 - c - d);
  top = 95 + 26 * (13 - e - a);
}

void MedalRequiredTimes(int32_t levelTime, int32_t& silver, int32_t& gold) {
  silver = RoundHalfEven(double(levelTime) * 0.65);
  gold = RoundHalfEven(double(levelTime) * 0.4);
}

TDerivedTargets DerivedLevelTargets(const TLevelFileRecord& rec, bool upgradedGoldTiles,
                                    bool upgradedPotions) {
  int32_t frames = 0, potions = 0;
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y) {
      // Frame levels are summed, not tiles counted: two tiles with levels 1 and 2 add 3. Potions
      // below count once per tile, whatever their mask.
      frames += rec.LockerFrameMask(x, y);
      if (rec.PotionMask(x, y) != 0) ++potions;
    }
  // The variant that is not chosen keeps its target of 0.
  TDerivedTargets t;
  (upgradedGoldTiles ? t.GoldTile2 : t.GoldTile1) = frames;
  (upgradedPotions ? t.Potion2 : t.Potion1) = potions;
  return t;
}

// On false, kind and amount are left untouched, so the caller must test the result before using
// them. Codes 9 to 12 fall in this group.
bool TileReward(int32_t code, int32_t island, TElementKind& kind, float& amount) {
  switch (code) {
    case 1:
    case 2:
    case 3:
      kind = elFruit;
      amount = 1.0f;
      return true;
    case 4:
    case 5:
    case 6:
      kind = elFruit;
      amount = 1.2f;
      return true;
    case 7:
      kind = elFruit;
      amount = 1.4f;
      return true;
    case 8:
      kind = elFruit;
      amount = 1.6f;
      return true;
    case 13:
      kind = elFlower;
      amount = 1.0f;
      return true;
    case 14:
      kind = elFlower;
      amount = 1.2f;
      return true;
    case 15:
      kind = elFlower;
      amount = 1.4f;
      return true;
    case 16:
      kind = elFlower;
      amount = 1.6f;
      return true;
    case 17:
      kind = elPotion;
      // The island changes the reward for this code alone: on island 4 it pays as much as code 18.
      amount = island == 4 ? 1.4f : 1.0f;
      return true;
    case 18:
      kind = elPotion;
      amount = 1.4f;
      return true;
    default:
      return false;
  }
}

bool ElementSlotOf(int32_t code, TIndividualElementKind& slot) {
  if (code >= 1 && code <= 8) {
    // Relies on the fruit slots being consecutive in the enum, as the flower slots must be below:
    // code 5 becomes ieFruit1 + 4.
    slot = TIndividualElementKind(ieFruit1 + (code - 1));
    return true;
  }
  if (code >= 13 && code <= 16) {
    slot = TIndividualElementKind(ieFlower1 + (code - 13));
    return true;
  }
  if (code == 17) {
    slot = iePotion1;
    return true;
  }
  if (code == 18) {
    slot = iePotion2;
    return true;
  }
  return false;
}

TPoint SpiderTileAt(TPoint pos, int32_t boardLeft, int32_t boardTop) {
  // A spider on tile (X, Y) stands at (left + 52 X - 48, top + 52 Y - 34).
  auto nearest = [](int32_t offset) {
    // Adding half a tile before the division rounds to the nearest tile instead of down. With
    // 52-pixel tiles, an offset of 100 becomes 126 and gives tile 2.
    const int32_t shifted = offset + kTileSize / 2;
    return shifted < 0 ? 0 : shifted / kTileSize;
  };
  TPoint tile{nearest(pos.X - boardLeft + 48), nearest(pos.Y - boardTop + 34)};
  return OnBoard(tile) ? tile : TPoint{0, 0};
}

// Counts below 4 or above 7 earn nothing here.
TComboReward ComboRewardFor(int32_t matchCount) {
  switch (matchCount) {
    case 4:
      return {2, 0, 6};
    case 5:
      return {5, 1, 15};
    case 6:
      return {12, 1, 36};
    case 7:
      return {14, 2, 42};
    default:
      return {0, 0, 0};
  }
}

int32_t EnergyLevelOfTool(TNewToolKind tool) {
  switch (tool) {
    case tlHammer:
      return 1;
    case tlBomb:
      return 2;
    case tlHorzLightning:
      return 3;
    case tlVertLightning:
      return 4;
    case tlBlaster:
      return 5;
    case tlBigBomb:
      return 6;
    default:
      return 0;
  }
}

TNewToolKind ToolOfEnergyLevel(int32_t level) {
  // Entry 0 fills the unused level so that the level is the index. The order must match
  // EnergyLevelOfTool, or the two stop being inverses.
  static const TNewToolKind kTools[7] = {tlNone,          tlHammer,  tlBomb,   tlHorzLightning,
                                         tlVertLightning, tlBlaster, tlBigBomb};
  return level >= 1 && level <= 6 ? kTools[level] : tlNone;
}

// Island 1 brings the tools in one by one: its level 6 has the hammer, bomb and blaster, but no
// lightning yet.
bool ToolAvailableInLevel(int32_t island, int32_t level, TNewToolKind tool) {
  if (island == 1) {
    switch (tool) {
      case tlHammer:
        return level >= 2;
      case tlBomb:
        return level >= 3;
      case tlBlaster:
        return level >= 5;
      case tlHorzLightning:
        return level >= 7;
      case tlVertLightning:
        return level >= 8;
      case tlBigBomb:
        return false;
      default:
        return false;
    }
  }
  // From island 2 on, this is the one exception; otherwise every tool but tlNone is offered.
  if (island == 2 && level == 1 && tool == tlBigBomb) return false;
  return tool != tlNone;
}
