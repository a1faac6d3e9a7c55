// The five best scores of all players on this computer, best first, one entry per name,
// kept in "HighScores.dat" (one 1300-byte little-endian record).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TTextStrings;
namespace layout {
struct TTable;
}

class THighScores {
 public:
  static constexpr int kEntries = 5;
  static constexpr size_t kNameLength = 255;
  static constexpr size_t kRecordSize = 1300;
  static constexpr const char* kFileName = "HighScores.dat";

  explicit THighScores(const TTextStrings* texts = nullptr) : TextStringsComp(texts) {}
  // Saves the table (when a file name is set).
  ~THighScores();
  THighScores(const THighScores&) = delete;
  THighScores& operator=(const THighScores&) = delete;

  std::string NormalModeFileName;  // full path of the file

  // Every name := the empty-place text, every score := 0.
  void Clear();
  // Creates a missing file from the current table, then reads it (the first record of a longer
  // file). A file that is there but gives no record (shorter, a folder, no rights) is set aside
  // beside itself and the table is cleared; when it cannot be moved, the table is never
  // written. Either way Problem tells the player what happened. Returns false in that case.
  bool Load();
  // What the player is to be told after Load (empty when the file was read or created).
  std::string Problem;
  bool WriteBlocked = false;  // a damaged file that could not be set aside: never written over
  // Merges the name (upper-cased) and score into the table.
  void Submit(const std::string& Name, int32_t Score);
  // Writes the table as one record (atomically); false on failure or when writing is blocked.
  bool Save() const;

  // Entry 1..5 (1 is the best); empty / 0 for any other number.
  const std::string& EntryName(int k) const;
  int32_t EntryScore(int k) const;
  // The display lines: the name and the score in decimal.
  const std::string& DisplayName(int k) const;
  const std::string& DisplayScore(int k) const;

  // The stored record; Decode gives false (table untouched) for fewer than 1300 bytes.
  std::vector<uint8_t> Encode() const;
  bool Decode(const std::vector<uint8_t>& bytes);
  // The stored record's fields, from which Encode and Decode work.
  static const layout::TTable& Layout();

  std::string EmptyPlaceName() const;

 private:
  void RebuildDisplay();

  std::string names_[kEntries];
  int32_t scores_[kEntries] = {0, 0, 0, 0, 0};
  std::string displayNames_[kEntries];
  std::string displayScores_[kEntries] = {"0", "0", "0", "0", "0"};
  const TTextStrings* TextStringsComp = nullptr;  // entry 9 of GameTexts: an empty place
};
