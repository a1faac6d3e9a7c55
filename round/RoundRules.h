// The fixed rules of a round that need no component: board centring, medal times, the
// targets a level record implies, tile rewards, combo rewards and which tools a level offers.
#pragma once

#include <cstdint>

#include "board/BoardDataClass.h"
#include "board/LevelParamsClass.h"
#include "foundation/GeneralDataClass.h"

// Board position that centres the used area (a tile is used when it is not okUnused or shows
// its background) on x = 682, y = 407.
void CenteredBoardPosition(const TBoardData& board, int32_t& left, int32_t& top);

// Silver and gold times of a level: Round(time x 0.65) and Round(time x 0.4), halves to even.
void MedalRequiredTimes(int32_t levelTime, int32_t& silver, int32_t& gold);

// Gold-tile and potion targets of a level: the sum of the frame levels goes to gold tile 2
// when the upgraded gold tiles are bought (feature 9), else gold tile 1; the number of
// potions to potion 2 with feature 10, else potion 1.
struct TDerivedTargets {
  int32_t GoldTile1 = 0, GoldTile2 = 0, Potion1 = 0, Potion2 = 0;
};
TDerivedTargets DerivedLevelTargets(const TLevelFileRecord& rec, bool upgradedGoldTiles,
                                    bool upgradedPotions);

// What a removed tile adds to the owned amounts; false for codes without a reward.
bool TileReward(int32_t elementCode, int32_t island, TElementKind& kind, float& amount);
// The collection slot of an element code; false when it has none.
bool ElementSlotOf(int32_t elementCode, TIndividualElementKind& slot);
// The board tile nearest to where a spider is drawn from (the spider's position, which stands
// 4 pixels right of and 18 below its tile's top-left), on a board whose top-left is at
// (boardLeft, boardTop); (0, 0) off the board.
TPoint SpiderTileAt(TPoint pos, int32_t boardLeft, int32_t boardTop);

struct TComboReward {
  int32_t EnergySteps = 0;
  int32_t ImageIdx = 0;  // frame of "EnergyBonusText"
  int32_t Score = 0;     // 3 per energy step
};
TComboReward ComboRewardFor(int32_t matchCount);

// The energy level (1..6) that enables a tool, and back; 0 / tlNone otherwise.
int32_t EnergyLevelOfTool(TNewToolKind tool);
TNewToolKind ToolOfEnergyLevel(int32_t level);

// Whether a level offers an energy tool.
bool ToolAvailableInLevel(int32_t island, int32_t level, TNewToolKind tool);
