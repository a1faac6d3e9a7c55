// How the five bosses look: picture names and where their pictures sit relative to the
// boss's DrawPos. Header-only and free of game types, so the data-pack generator draws the
// pictures from the same numbers the game draws them with.
//
// Pictures of one boss (all in its creature folder):
//   <Prefix>Walk    7 x 1 frames, walking to the left (drawn mirrored when walking right)
//   <Prefix>Front   7 x 1 frames, the front view of an absorb attempt
//   <Prefix>KO      7 x 1 frames, knocked out, lying
//   <Prefix>KOBits  6 x 1 frames, the six bits that fly off at the knock-out
//   <Prefix>Shadow  one tile, the same size as the others
// The body is centred in its tile, so the mirrored walk covers the same pixels.
#pragma once

namespace boss_looks {

struct TBossLook {
  const char* Prefix;
  int OriginX, OriginY;  // top-left of every tile relative to DrawPos
  int TileW, TileH;
  const char* Folder;  // creature folder of the boss kind
};

// Indexed by boss kind: 0 owl, 1 squirrel, 2 bee, 3 bat, 4 cat.
inline constexpr TBossLook kLooks[5] = {
    {"OwlBoss", -32, 0, 320, 270, "Dragon"}, {"SquirrelBoss", 70, 100, 340, 240, "Demon"},
    {"BeeBoss", 39, 40, 300, 180, "Warg"},   {"BatBoss", 75, 90, 300, 220, "Griffin"},
    {"CatBoss", 83, 40, 280, 190, "Spider"},
};

inline constexpr int kKOBitsTile = 40;          // each of the six bits
inline constexpr int kAuraTile = 200;           // "MonsterAura": the glow bubble
inline constexpr int kAuraSparkTile = 40;       // "MonsterAuraSpark": 5 frames
inline constexpr int kKOStarTile = 24;          // "KOStar": 2 frames, star and its track
inline constexpr int kEnergyParticleTile = 24;  // "AbsorbedEnergy": 5 frames, one per kind

}  // namespace boss_looks
