// Enumerations, records and event types that components of several subsystems exchange.
// Every enumeration is stored in one byte; ordinals start at 0 in the order given.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>

#include "platform/OmegaImageList.h"  // TRectI

// A tile or screen position (tile positions are 1-based: X column 1..16, Y row 1..12).
struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
  bool operator==(const TPoint&) const = default;
};

// A rectangle with all four borders inside (Left..Right, Top..Bottom).
using TRect = TRectI;

// The scene the main window shows.
enum TGameSceneValues : uint8_t {
  gsCompanyLogos,      // 0  start-up logos (initial scene)
  gsSplash,            // 1  splash picture with the loading bar
  gsMenu,              // 2  main menu
  gsPlayerSelect,      // 3  player list
  gsMap,               // 4  world map of the islands
  gsMainGame,          // 5  a level being played
  gsInGameMenu,        // 6  in-game menu over a level
  gsInGameOptions,     // 7  options window opened from the in-game menu
  gsRoundClear,        // 8  level-won comment over the board
  gsTimeUp,            // 9  time-up over the board of a boss level
  gsOptions,           // 10 options window opened from the main menu
  gsHighScores,        // 11 high-score table
  gsHelp,              // 12 help page
  gsObjectiveInfo,     // 13 objective banner at the start of a level
  gsTutorial,          // 14 tutorial page
  gsTutorialToolTip,   // 15 tool tip
  gsStageResult,       // 16 stage result panel
  gsStickerBook,       // 17 upgrade book (upgrade scene)
  gsConfirmWindow,     // 18 confirm dialog
  gsAddPlayer,         // 19 add-player dialog over the player list
  gsAddInitialPlayer,  // 20 add-player dialog for the first player
  gsCredits,           // 21 credits
  gsOpeningStory,      // 22 opening comic-strip story
  gsEndingStory,       // 23 ending comic-strip story
};
constexpr int kGameSceneCount = 24;

// What stands on a board tile.
enum TTileObjectKind : uint8_t { okLocker, okFruit, okTempBlank, okBlocker, okUnused };

// The five element kinds counted as currency (indexes TElementsCount).
enum TElementKind : uint8_t { elFruit, elFlower, elPotion, elGoldTile, elSpider };
constexpr int kElementKindCount = 5;

// The 17 collectable elements in the order of the collection panel's slots.
enum TIndividualElementKind : uint8_t {
  iePotion1,
  iePotion2,
  ieFruit1,
  ieFruit2,
  ieFruit3,
  ieFruit4,
  ieFruit5,
  ieFruit6,
  ieFruit7,
  ieFruit8,
  ieFlower1,
  ieFlower2,
  ieFlower3,
  ieFlower4,
  ieSpider,
  ieGoldTile1,
  ieGoldTile2,
};
constexpr int kIndividualElementCount = 17;

// The six energy tools.
enum TNewToolKind : uint8_t {
  tlNone,
  tlHammer,
  tlBomb,
  tlBlaster,
  tlHorzLightning,
  tlVertLightning,
  tlBigBomb,
};
constexpr int kEnergyToolCount = 6;

// The picking tools.
enum TToolKind : uint8_t { toNone, toMagicKey, toBroom, toAerosol };

enum TMedalKind : uint8_t { mdBronze, mdSilver, mdGold, mdNone };

enum TGameObjective : uint8_t { goNormalMode, goBossMode };

// Look of the gold-tile frames and gold tiles.
enum TTileKind : uint8_t { tkStandard, tkUpgraded };

enum TGameBoardActiveMode : uint8_t { amNormal, amFindFlower };

enum TLightningType : uint8_t { ltHorizontal, ltVertical };

enum TPositiveButtonKind : uint8_t { pbYes, pbOK };

enum TNegativeButtonKind : uint8_t { nbNo, nbCancel };

// The two bitmap fonts: the capitals-only "CommentFont" and the full "GlobalFontWhite".
enum TGameFontKind : uint8_t { fkVovozuroComment, fkVovozuroNormal };

// The text language chosen by the settings file.
enum TSettingLoaderLanguage : uint8_t { laUS, laDE, laES, laFR, laIT, laNL, laBR, laSE };

// Indexes of the flowers a player has not obtained yet.
using TFlowerIdxSet = std::bitset<256>;

// The currency: five single-precision counts indexed by TElementKind. Stored as five
// little-endian IEEE singles (20 bytes) in this order.
struct TElementsCount {
  float Count[kElementKindCount] = {0, 0, 0, 0, 0};
  float& operator[](int kind) { return Count[kind]; }
  float operator[](int kind) const { return Count[kind]; }
  bool operator==(const TElementsCount&) const = default;
};
constexpr int kElementsCountBytes = 20;

// Reads/writes the 20-byte stored form (little-endian singles); no size checks here:
// the caller guarantees 20 bytes.
void ReadElementsCount(const uint8_t* src, TElementsCount& out);
void WriteElementsCount(const TElementsCount& in, uint8_t* dst);

// Plain notification.
using TNotifyEvent = std::function<void()>;

// Asks whether the element leaving the board at FruitPos hits the boss (Hitting) and whether
// the boss absorbs it instead (Absorbing); the handler writes the answers.
using TOnMonsterHitCheckEvent =
    std::function<void(TPoint FruitPos, bool& Hitting, bool& Absorbing)>;

// A position report in game-screen pixels.
using TCommonPosUpdateEvent = std::function<void(int32_t X, int32_t Y)>;
