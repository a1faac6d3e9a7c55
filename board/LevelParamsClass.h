// Level files: the 4572-byte level record, its reader and writer, the level file names, and
// TLevelParams, which loads one record per level start (with the replay pick for levels
// beyond the last regular level of an island).
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "board/BoardDataClass.h"
#include "foundation/GeneralDataClass.h"

namespace plat {
class ISystem;
}

// Seven integers for the opponent of the island, in stored order.
struct TBossParams {
  int32_t Energy = 0;
  int32_t RefTimeForAbsorbAttempt = 0;
  int32_t HitsToCancelAbsorbAttempt = 0;
  int32_t OneAbsorbedTime = 0;
  int32_t PreparingTime = 0;
  int32_t AbsorbingTime = 0;
  int32_t FinishingTime = 0;
  bool operator==(const TBossParams&) const = default;
};

// One per-tile byte, column-major like TBoardData: byte (X - 1) * 12 + (Y - 1).
struct TTileByteMask {
  uint8_t Cells[kBoardCols][kBoardRows] = {};
  uint8_t& operator()(int32_t x, int32_t y) { return Cells[x - 1][y - 1]; }
  uint8_t operator()(int32_t x, int32_t y) const { return Cells[x - 1][y - 1]; }
  bool operator==(const TTileByteMask&) const = default;
};

struct TLevelFileRecord {
  uint8_t Objective = 0;                 // TGameObjective (offset 0)
  int32_t TargetBananas = 0;             // 4   element 1
  int32_t TargetStrawberries = 0;        // 8   element 2
  int32_t TargetApples = 0;              // 12  element 3
  int32_t TargetPlums = 0;               // 16  element 6
  int32_t TargetGrapes = 0;              // 20  element 4
  int32_t TargetOranges = 0;             // 24  element 5
  int32_t TargetCherries = 0;            // 28  element 7
  int32_t TargetGuavas = 0;              // 32  element 8
  int32_t TargetFlowers1 = 0;            // 36  element 13
  int32_t TargetFlowers2 = 0;            // 40  element 14
  int32_t TargetFlowers3 = 0;            // 44  element 15
  int32_t TargetFlowers4 = 0;            // 48  element 16
  int32_t TargetSpiders = 0;             // 52
  TElementSet ElementSet;                // 56  (32 bytes)
  int32_t LevelTime = 0;                 // 88  seconds
  TBoardData Board;                      // 92  (3840 bytes)
  TTileByteMask LockerFrameMask;         // 3932 gold-tile frame level 0..2
  TTileByteMask PotionMask;              // 4124 non-zero where a potion starts
  TTileByteMask ReservedMask;            // 4316 used by nothing
  int32_t FruitsInterval = 0;            // 4508
  int32_t MaxSpidersOnBoard = 0;         // 4512
  int32_t MaxWebs = 0;                   // 4516
  int32_t OneWebEveryProb = 0;           // 4520
  int32_t FullRequiredFruits = 0;        // 4524
  int32_t OneUniFruitEveryInterval = 0;  // 4528
  int32_t MaxUniFruitOnBoard = 0;        // 4532 only the lowest byte is used
  uint8_t BonusElementKind = 0;          // 4536 TElementKind
  int32_t BonusElementCount = 0;         // 4540
  TBossParams BossParams;                // 4544 (28 bytes)

  // A default record equals an all-zero file (every tile okLocker with zero bytes).
  bool operator==(const TLevelFileRecord&) const = default;
};
constexpr size_t kLevelFileRecordBytes = 4572;

// The target of element code 1..8 or 13..16 (0 for any other code).
int32_t LevelTargetOf(const TLevelFileRecord& rec, int32_t elementCode);
// Gold-tile target: the sum of the frame levels. Potion target: the non-zero potion bytes.
int32_t LevelGoldTileTarget(const TLevelFileRecord& rec);
int32_t LevelPotionTarget(const TLevelFileRecord& rec);

// The record's field table, from which the writer, the reader and the clamps of the sanitizer
// work.
const layout::TTable& LevelRecordLayout();
// The stored form, field by field (reserved bytes zero).
std::vector<uint8_t> SerializeLevelRecord(const TLevelFileRecord& rec);
// Reads a record from the first 4572 bytes; false (record untouched) when there are fewer.
// Values are taken as stored; see SanitizeLevelRecord.
bool ParseLevelRecord(const uint8_t* data, size_t size, TLevelFileRecord& rec);
// Brings every value into the range the game can use without harm: unknown tile kinds
// become okUnused, flags 0/1, chain and frame levels at most 2, drop offsets, worms and
// masks on tiles without content cleared, an element set without any line value becomes
// {1..8}, counts and times clamped (divisors at least 1). Returns the number of changes; with
// `changed`, the name of the field of each change is added to it ("LevelTime",
// "Board.LockerColor").
int32_t SanitizeLevelRecord(TLevelFileRecord& rec, std::vector<std::string>* changed = nullptr);
// The names as one text, each field once in the order first met, with the number of its
// changes where there are several: "LevelTime, Board.LockerColor (192 times)".
std::string DescribeChangedFields(const std::vector<std::string>& names);

// Writes the record as a level file (atomically); false on failure.
bool WriteLevelFile(const std::string& path, const TLevelFileRecord& rec);
// What reading a level file found.
enum class TLevelRead : uint8_t {
  Loaded,   // rec holds the file's record, sanitized
  Missing,  // nothing at the path; rec untouched
  Refused,  // not a regular file, unreadable, or shorter than one record; rec untouched
};
// Reads the first record of a level file (anything past it is ignored) and sanitizes it. Why
// is the message to show unless Loaded: "Level file not found: " + path for a missing file,
// else what was wrong. `changed` names what the sanitizer changed (see SanitizeLevelRecord).
TLevelRead ReadLevelFile(const std::string& path, TLevelFileRecord& rec, std::string* why = nullptr,
                         std::vector<std::string>* changed = nullptr);

// "Level" + island + "-" + two-digit level + ".qlv", e.g. "Level3-07.qlv".
std::string LevelFileName(int32_t island, int32_t level);

// The last regular level of island 1..5 (12, 13, 15, 16, 18); 0 for any other island. Levels
// past it are replays.
int32_t IslandLastLevel(int32_t island);

class TLevelParams {
 public:
  // Messages go to the system's message box (nullptr: none are shown).
  explicit TLevelParams(plat::ISystem* system);

  std::string LevelFilesPath;                     // with a trailing "/"
  uint8_t MaxLevel[6] = {0, 12, 13, 15, 16, 18};  // [1..5], as IslandLastLevel
  uint8_t MinLevel[6] = {0, 9, 10, 12, 13, 15};   // [1..5]
  uint8_t LastPick[6] = {0, 0, 0, 0, 0, 0};       // [1..5]
  TLevelFileRecord Record;
  uint8_t LoadObjective = 0;
  std::string LevelFileName;
  int32_t LevelNumber = 1;
  // A file whose record had values out of range (played as clamped) is told once per file,
  // with its path and the fields clamped: the line for the error log.
  std::function<void(const std::string& line)> OnRecordClamped;

  // Loads the record of a level; a level above the island's last regular level is replaced
  // by a replay pick. A missing file shows its message and keeps the previous record, which
  // is then played (made safe first: on the very first level it is all zeros). A file that
  // cannot be read (see ReadLevelFile) shows its message, keeps the previous record and
  // gives false: the level is not to be played. Islands outside 1..5 load the level as given.
  bool LoadLevel(uint8_t Objective, uint8_t Island, int32_t Level);
  void ClearLastPicks();
  void SetLevelFilesPath(const std::string& Value) { LevelFilesPath = Value; }

  // MinLevel + random(MaxLevel - MinLevel + 1), drawn again while it equals LastPick, at
  // most 100 draws. Island must be 1..5.
  int32_t ReplayPick(uint8_t Island) const;

 private:
  plat::ISystem* system_;
  std::set<std::string> toldClamped_;  // paths of the files told
};
