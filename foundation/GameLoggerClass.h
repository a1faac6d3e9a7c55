// A per-player statistics log for balancing: per level the playing time, the elements
// collected and the level file used; per upgrade the level it was bought at. After each
// record the log is written as "<name>-LOG.dat" (4880 bytes) and "<name>-LOG.txt" in the
// log folder (the program folder in the game). Only player names made of name-entry
// characters reach a file name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/GeneralDataClass.h"

class TGameLogger {
 public:
  static constexpr int kIslands = 5;
  static constexpr int kLevels = 20;
  static constexpr int kSlots = 4;
  static constexpr size_t kLevelEntrySize = 48;
  static constexpr size_t kRecordSize = 4880;
  static constexpr size_t kFileNameLength = 20;

  struct TLevelEntry {
    int32_t Seconds = 0;  // 0 = no entry
    TElementsCount Counts;
    std::string LevelFileName;  // at most 20 characters
  };

  TGameLogger() { ClearRecord(); }

  bool Enabled = true;
  // The folder of the log files, ending in "/" (or empty for the working folder).
  std::string Folder;

  const std::string& PlayerName() const { return playerName_; }
  // Stores the name; a valid name sets the file name (Folder + name + "-LOG.dat")
  // and reads that file when it exists (a short or unreadable one clears the record), else
  // clears the record. A name that may not become a file name sets no file name.
  void SetPlayerName(const std::string& name);
  const std::string& FileName() const { return fileName_; }

  // Only when enabled and a file name is set, for island 1..5 and level 1..20.
  void RecordLevel(int32_t Island, int32_t Level, int32_t Seconds, const TElementsCount& Counts,
                   const std::string& LevelFileName);
  // Only when enabled and a file name is set, for slot 1..4 and island 1..5.
  void RecordUpgrade(int32_t Slot, int32_t Island, int32_t LevelIdx);

  void ClearRecord();
  const TLevelEntry& LevelEntry(int island, int level) const;  // 1-based
  int32_t UpgradeEntry(int island, int slot) const;            // 1-based

  std::vector<uint8_t> Encode() const;
  bool Decode(const std::vector<uint8_t>& bytes);  // false (record untouched) when short
  std::string TextExport() const;
  bool Save() const;

 private:
  static bool ValidLevel(int island, int level);
  static bool ValidSlot(int island, int slot);

  std::string playerName_;
  std::string fileName_;
  TLevelEntry levels_[kIslands][kLevels];
  int32_t upgrades_[kIslands][kSlots] = {};
};
