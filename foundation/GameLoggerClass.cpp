/*
 * Keeps one player's level and upgrade statistics in two fixed tables and mirrors them to disk.
 * SetPlayerName has to come first: it chooses the file and loads any earlier record, and without a
 * file name the Record calls do nothing. Each accepted Record call changes one table cell and then
 * rewrites both files through Save, which takes the binary form from Encode and the readable form
 * from TextExport. Callers count islands, levels and slots from 1, while the tables count from 0.
 */
#include "foundation/GameLoggerClass.h"

#include "foundation/BinaryIO.h"
#include "foundation/GeneralMethods.h"
#include "platform/Files.h"

namespace {
// LevelEntry returns a reference, so out-of-range requests need an object that outlives the call.
const TGameLogger::TLevelEntry kNoEntry;

std::string TwoDigits(int32_t v) {
  // As "%2.2d": at least two digits, sign in front.
  int64_t value = v;
  // The value is widened to 64 bits first, so negating the lowest int32_t cannot overflow. 5 gives
  // "05", -5 gives "-05" and 123 stays "123".
  bool negative = value < 0;
  if (negative) value = -value;
  std::string digits = std::to_string(value);
  if (digits.size() < 2) digits = "0" + digits;
  return negative ? "-" + digits : digits;
}
}  // namespace

bool TGameLogger::ValidLevel(int island, int level) {
  return island >= 1 && island <= kIslands && level >= 1 && level <= kLevels;
}
bool TGameLogger::ValidSlot(int island, int slot) {
  return island >= 1 && island <= kIslands && slot >= 1 && slot <= kSlots;
}

void TGameLogger::ClearRecord() {
  for (auto& island : levels_)
    for (auto& entry : island) entry = TLevelEntry();
  for (auto& island : upgrades_)
    for (auto& level : island) level = 0;
}

void TGameLogger::SetPlayerName(const std::string& name) {
  playerName_ = name;
  fileName_.clear();
  // Clearing comes before the name check and the load, so a refused name or a failed Decode cannot
  // leave the previous player's figures in memory.
  ClearRecord();
  if (!IsValidPlayerFileName(name)) return;
  fileName_ = Folder + plat::Cp1252ToUtf8(name) + "-LOG.dat";
  if (plat::FileExists(fileName_)) {
    std::vector<uint8_t> bytes;
    if (plat::ReadFile(fileName_, bytes, 64 * 1024)) Decode(bytes);
  }
}

void TGameLogger::RecordLevel(int32_t Island, int32_t Level, int32_t Seconds,
                              const TElementsCount& Counts, const std::string& LevelFileName) {
  if (!Enabled || fileName_.empty() || !ValidLevel(Island, Level)) return;
  // One entry is kept per level, so playing a level again replaces its earlier figures.
  TLevelEntry& entry = levels_[Island - 1][Level - 1];
  entry.Seconds = Seconds;
  entry.Counts = Counts;
  entry.LevelFileName = LevelFileName.substr(0, kFileNameLength);
  Save();
}

void TGameLogger::RecordUpgrade(int32_t Slot, int32_t Island, int32_t LevelIdx) {
  if (!Enabled || fileName_.empty() || !ValidSlot(Island, Slot)) return;
  // Slot is the first parameter here, but the table is indexed by island first.
  upgrades_[Island - 1][Slot - 1] = LevelIdx;
  Save();
}

const TGameLogger::TLevelEntry& TGameLogger::LevelEntry(int island, int level) const {
  return ValidLevel(island, level) ? levels_[island - 1][level - 1] : kNoEntry;
}

int32_t TGameLogger::UpgradeEntry(int island, int slot) const {
  return ValidSlot(island, slot) ? upgrades_[island - 1][slot - 1] : 0;
}

std::vector<uint8_t> TGameLogger::Encode() const {
  // Starts from zeros, so bytes that no field writes have a fixed value.
  std::vector<uint8_t> bytes(kRecordSize, 0);
  for (int i = 0; i < kIslands; ++i) {
    for (int l = 0; l < kLevels; ++l) {
      const TLevelEntry& entry = levels_[i][l];
      // An island takes 20 * 48 = 960 bytes. Within an entry the seconds are at 0, the counts at 4
      // and the name at 24. Island 2, level 3 (i = 1, l = 2) starts at 960 + 96 = 1056. The
      // upgrades follow the five islands at 4800, 16 bytes per island. Decode uses the same
      // offsets, so change both together.
      uint8_t* p = bytes.data() + 960 * i + kLevelEntrySize * l;
      bin::WriteI32(p, entry.Seconds);
      WriteElementsCount(entry.Counts, p + 4);
      bin::WriteShortString(p + 24, kFileNameLength, entry.LevelFileName);
    }
    for (int s = 0; s < kSlots; ++s)
      bin::WriteI32(bytes.data() + 4800 + 16 * i + 4 * s, upgrades_[i][s]);
  }
  return bytes;
}

bool TGameLogger::Decode(const std::vector<uint8_t>& bytes) {
  // The size is checked before anything is stored, so a short buffer changes nothing. Extra bytes
  // at the end are ignored.
  if (bytes.size() < kRecordSize) return false;
  for (int i = 0; i < kIslands; ++i) {
    for (int l = 0; l < kLevels; ++l) {
      TLevelEntry& entry = levels_[i][l];
      const uint8_t* p = bytes.data() + 960 * i + kLevelEntrySize * l;
      entry.Seconds = bin::ReadI32(p);
      ReadElementsCount(p + 4, entry.Counts);
      entry.LevelFileName = bin::ReadShortString(p + 24, kFileNameLength);
    }
    for (int s = 0; s < kSlots; ++s)
      upgrades_[i][s] = bin::ReadI32(bytes.data() + 4800 + 16 * i + 4 * s);
  }
  return true;
}

std::string TGameLogger::TextExport() const {
  static const char* const kLabels[kElementKindCount] = {
      "      Fruit:    ", "      Flower:   ", "      Potion:   ", "      GoldTile: ",
      "      Spider:   "};
  std::string out;
  auto line = [&out](const std::string& text) { out += text + "\n"; };
  // Running totals over all levels listed so far; they are not reset between islands. They add the
  // unrounded counts, so a printed total can differ from the sum of the printed lines.
  double totals[kElementKindCount] = {0, 0, 0, 0, 0};
  for (int i = 1; i <= kIslands; ++i) {
    for (int l = 1; l <= kLevels; ++l) {
      const TLevelEntry& entry = levels_[i - 1][l - 1];
      if (entry.Seconds <= 0) continue;
      line("LEVEL " + std::to_string(i) + "-" + TwoDigits(l) +
           " <actual file: " + entry.LevelFileName + ">");
      // 125 seconds prints as "125 seconds [2:05]".
      line("   Time: " + std::to_string(entry.Seconds) + " seconds [" +
           std::to_string(entry.Seconds / 60) + ":" + TwoDigits(entry.Seconds % 60) + "]");
      for (int k = 0; k < kElementKindCount; ++k) {
        line(kLabels[k] + std::to_string(RoundHalfEven(entry.Counts[k])));
        totals[k] += entry.Counts[k];
      }
      line("-- TOTAL -->");
      for (int k = 0; k < kElementKindCount; ++k)
        line(kLabels[k] + std::to_string(RoundHalfEven(totals[k])));
      line("");
      line("");
    }
  }
  line("");
  line(" ============ BUYING UPGRADES ============");
  line("");
  line("");
  for (int i = 1; i <= kIslands; ++i) {
    for (int s = 1; s <= kSlots; ++s) {
      int32_t level = upgrades_[i - 1][s - 1];
      // Level 0 marks a slot without a purchase.
      if (level <= 0) continue;
      line("Slot " + std::to_string(i) + "-" + std::to_string(s) + ":   at level " +
           std::to_string(i) + "-" + TwoDigits(level));
      if (s == kSlots) line("");
    }
  }
  return out;
}

bool TGameLogger::Save() const {
  // Keeps the subtraction below from wrapping round when no file name is set.
  if (fileName_.size() < 4) return false;
  bool ok = plat::WriteFileAtomic(fileName_, Encode());
  std::string text = TextExport();
  std::string textName = fileName_.substr(0, fileName_.size() - 4) + ".txt";
  // The write stands left of && so that the text file is attempted even when the binary one
  // failed. The result is true only if both succeeded.
  return plat::WriteFileAtomic(textName, text.data(), text.size()) && ok;
}
