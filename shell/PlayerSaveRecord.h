// The player's save record: progress and settings of one player, stored as the whole content
// of the player's save file (156 bytes, little-endian, Booleans one byte).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/GeneralDataClass.h"

namespace layout {
struct TTable;
}

struct TPlayerSaveRecord {
  static constexpr size_t kSize = 156;

  int32_t Score = 0;                // 0
  TElementsCount OwnedElements;     // 4: five singles
  bool StickerShown[32] = {};       // 24
  bool SlotBought[20] = {};         // 56: 5 islands x 4 slots
  uint8_t NextIsland = 0;           // 76
  uint8_t Padding77[3] = {};        // 77: kept as the record held it
  int32_t NextLevel = 0;            // 80
  bool OpeningStoryTold = false;    // 84
  bool IslandCompleted[5] = {};     // 85
  bool IslandOpened[6] = {};        // 90
  bool IslandAnnounced[5] = {};     // 96
  bool TutorialPageShown[14] = {};  // 101
  bool ToolTipShown[27] = {};       // 115
  bool SoundOn = false;             // 142
  bool MusicOn = false;             // 143
  bool FullScreen = false;          // 144
  bool TutorialEnabled = false;     // 145
  uint8_t Padding146[2] = {};       // 146
  int32_t SoundVolume = 0;          // 148
  int32_t MusicVolume = 0;          // 152

  bool operator==(const TPlayerSaveRecord&) const = default;
};

// The stored record's fields, from which EncodeSaveRecord and DecodeSaveRecord work.
const layout::TTable& SaveRecordLayout();
// The stored form, field by field.
std::vector<uint8_t> EncodeSaveRecord(const TPlayerSaveRecord& rec);
// Reads the first 156 bytes; false (rec untouched) when fewer are given or a value lies outside
// what the game writes: a Boolean other than 0 or 1, an island above 5, a level below 0, a
// volume outside 0..100, an owned count that is not finite or below 0, a score below 0.
// Island and level 0 read as 1; a level past the island's last regular one is a replay and
// reads as the first replay (the last regular level + 1).
bool DecodeSaveRecord(const uint8_t* data, size_t size, TPlayerSaveRecord& rec);

// The save file on disk. Missing: nothing at the path. Unreadable: something is there but
// gives no record (a folder, no read rights, an input/output error, fewer than 156 bytes).
// Only Loaded changes rec; a longer file gives its first 156 bytes.
enum class TSaveFileRead { Missing, Loaded, Unreadable };
TSaveFileRead ReadSaveFile(const std::string& path, TPlayerSaveRecord& rec);

// Moves an unreadable save out of the way so that a new save cannot replace it: to path +
// ".unreadable", or ".unreadable2" and on when that is taken. The new path; empty when it
// could not be moved.
std::string SetSaveFileAside(const std::string& path);

// What the game knows of the loaded player's save file beyond its record.
struct TSaveFileState {
  bool WriteBlocked = false;  // an unreadable save that could not be moved: never written over
  bool FailureTold = false;   // the player was told that progress cannot be saved
};
