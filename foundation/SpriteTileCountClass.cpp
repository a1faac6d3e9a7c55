/*
 * Answers how a picture is cut into tiles by searching two constant tables for its name. Lookup
 * goes through the main table first, then the extra one, and falls back to a single tile.
 * TileSizeFor then turns the layout and the picture's size in pixels into the size of one tile.
 * Nothing here changes at run time, so lookups share no mutable state.
 */
#include "foundation/SpriteTileCountClass.h"

#include <cstring>

// Each row is name, columns, rows: TutorialIcons is 1 column of 14 rows, not the reverse. The
// extern declaration in the header gives this const array external linkage; without it the array
// would be local to this source file.
const TSpriteTileEntry kSpriteTileTable[] = {
    {"BombParticle", 5, 2},
    {"LightningEffect", 1, 8},
    {"BurstingBubble", 7, 1},
    {"MannaEnergyWave", 1, 6},
    {"DiamondsBig", 2, 1},
    {"ElementGatherNumber", 10, 1},
    {"ElementPanel", 4, 1},
    {"TileShine", 2, 1},
    {"BoardBorder", 4, 6},
    {"CyanParticle", 5, 1},
    {"ElementIcons", 5, 1},
    {"ElementsFlashVert", 18, 1},
    {"ElementsFlashHorz", 9, 2},
    {"TileSelection", 2, 1},
    {"CollectorWave", 7, 1},
    {"BubbleInside", 16, 1},
    {"Elements", 23, 1},
    {"LevelInfoDigit", 10, 1},
    {"ScreenDustEffect", 3, 1},
    {"Score", 10, 1},
    {"ScoreBlur", 3, 1},
    {"MannaEnergy", 2, 1},
    {"ElementGatherNumberBlur", 3, 1},
    {"DustParticle", 3, 7},
    {"InGameRestartButton", 1, 2},
    {"Web", 6, 1},
    {"ChainLock", 5, 2},
    {"SpiderHit", 1, 6},
    {"SpiderWalking", 1, 9},
    {"SpiderMakingWeb", 1, 4},
    {"SpiderAnchoring", 1, 7},
    {"CommentFont", 14, 5},
    {"GlobalFontWhite", 28, 5},
    {"CheckBoxSound", 1, 4},
    {"CheckBoxMusic", 1, 4},
    {"CheckBoxFullscreen", 1, 4},
    {"CheckBoxTutorial", 1, 4},
    {"VolumeMinusButton", 4, 1},
    {"VolumePlusButton", 4, 1},
    {"BuySlotBuyButton", 1, 2},
    {"BuySlotIcons", 4, 5},
    {"BuySlotIcons_Gray", 4, 5},
    {"WindowCancelButton", 1, 2},
    {"PinkButterfly", 4, 2},
    {"BlueButterfly", 4, 2},
    {"Birds", 1, 8},
    {"ChapterDialogBalloon", 1, 3},
    {"ThalvoranHead", 5, 1},
    {"MapArrow", 2, 1},
    {"Fog", 1, 3},
    {"ComboText", 4, 1},
    {"EnergyBonusText", 3, 1},
    {"BookProgressTube", 1, 3},
    {"LoadingBarText", 1, 2},
    {"ObjInfoLogo", 2, 1},
    {"ObjInfoTitle", 1, 2},
    {"RainDrop", 4, 1},
    {"CollectorTool", 5, 1},
    {"BombTool", 4, 1},
    {"BombSparks", 6, 1},
    {"HammerTool", 4, 1},
    {"HorzLightningTool", 4, 1},
    {"VertLightningTool", 4, 1},
    {"BigBombTool", 4, 1},
    {"BackgroundTile", 2, 1},
    {"BrownTile", 2, 2},
    {"TutorialIcons", 1, 14},
    {"NameListNewButton", 1, 2},
    {"NameListDeleteButton", 1, 2},
    {"StoryBGMask", 1, 2},
    {"MovieEffect", 2, 1},
    {"LittleStars", 2, 1},
    {"Confetti", 3, 2},
    {"DiamondButterfly1", 1, 5},
    {"DiamondButterfly2", 1, 5},
    {"DiamondButterfly3", 1, 5},
    {"BookEffectWaves", 3, 1},
    {"WalkingCitizen1", 4, 1},
    {"WalkingCitizen2", 4, 1},
    {"WalkingCitizen3", 4, 1},
    {"WalkingCitizen5", 4, 1},
    {"WalkingCitizen6", 4, 1},
    {"WalkingCitizen7", 4, 1},
    {"WalkingCitizen8", 4, 1},
    {"UpgPondFish", 4, 1},
    {"UpgAnimalHeads", 2, 1},
    {"UpgPanda2", 2, 1},
    {"UpgPanda3", 2, 1},
};

// Computed from the array, so a new row is counted without further edits. It must stay in this
// file, where the array's full size is known.
const size_t kSpriteTileTableSize = sizeof(kSpriteTileTable) / sizeof(kSpriteTileTable[0]);

// Sheets the game draws by frame beyond the table: the pocket's highlight (one frame per
// element kind), the blaster's blur (one per element code 1..16), the bosses of the creature
// folders, their aura sparks, knock-out stars and absorbed-energy particles.
const TSpriteTileEntry kOwnSpriteTileTable[] = {
    {"ElementHighlight", 5, 1},   {"CollectorBlur", 16, 1},    {"OwlBossWalk", 7, 1},
    {"OwlBossFront", 7, 1},       {"OwlBossKO", 7, 1},         {"OwlBossKOBits", 6, 1},
    {"SquirrelBossWalk", 7, 1},   {"SquirrelBossFront", 7, 1}, {"SquirrelBossKO", 7, 1},
    {"SquirrelBossKOBits", 6, 1}, {"BeeBossWalk", 7, 1},       {"BeeBossFront", 7, 1},
    {"BeeBossKO", 7, 1},          {"BeeBossKOBits", 6, 1},     {"BatBossWalk", 7, 1},
    {"BatBossFront", 7, 1},       {"BatBossKO", 7, 1},         {"BatBossKOBits", 6, 1},
    {"CatBossWalk", 7, 1},        {"CatBossFront", 7, 1},      {"CatBossKO", 7, 1},
    {"CatBossKOBits", 6, 1},      {"MonsterAuraSpark", 5, 1},  {"KOStar", 2, 1},
    {"AbsorbedEnergy", 5, 1},
};
// Count and Entry do not cover this second table; its rows are reached through Lookup alone.
const size_t kOwnSpriteTileTableSize = sizeof(kOwnSpriteTileTable) / sizeof(kOwnSpriteTileTable[0]);

// Overwrites ColsRows in every case, so an unknown name gives 1 x 1 and not the caller's earlier
// value.
void TSpriteTileCount::Lookup(const std::string& Name, TColsRows& ColsRows) const {
  ColsRows = Lookup(Name);
}

// A linear search in which the first match wins, so a name repeated further down, or in the second
// table, would have no effect. ElementHighlight, for example, passes through the whole first table
// and is then found in the second as 5 x 1.
TColsRows TSpriteTileCount::Lookup(const std::string& Name) const {
  for (size_t i = 0; i < kSpriteTileTableSize; ++i) {
    // Compares the characters, not the pointers, and case matters: "web" does not match "Web".
    if (Name == kSpriteTileTable[i].Name)
      return TColsRows{kSpriteTileTable[i].Columns, kSpriteTileTable[i].Rows};
  }
  for (size_t i = 0; i < kOwnSpriteTileTableSize; ++i) {
    if (Name == kOwnSpriteTileTable[i].Name)
      return TColsRows{kOwnSpriteTileTable[i].Columns, kOwnSpriteTileTable[i].Rows};
  }
  // The member defaults make this 1 x 1, so a picture without an entry counts as one whole tile.
  return TColsRows{};
}

void TSpriteTileCount::TileSizeFor(const TColsRows& colsRows, int32_t width, int32_t height,
                                   int32_t& tileWidth, int32_t& tileHeight) {
  // Counts of zero or less are treated as 1, which keeps the divisions below from dividing by
  // zero.
  int32_t cols = colsRows.Cols > 0 ? colsRows.Cols : 1;
  int32_t rows = colsRows.Rows > 0 ? colsRows.Rows : 1;
  // Integer division drops the remainder: a 920 x 40 picture with 23 columns and 1 row gives 40 x
  // 40 tiles, while a width of 100 with 3 columns gives 33 and leaves one pixel column outside the
  // tiles.
  tileWidth = width / cols;
  tileHeight = height / rows;
}
