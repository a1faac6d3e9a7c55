/*
 * Keeps the five-place table in memory and carries it to and from its file. Submit works on copies
 * and writes them back only when the score earns a place. The display arrays are a second copy
 * that RebuildDisplay refreshes after Clear, Load and Submit; Decode does not refresh them, so
 * Load does it afterwards. When Load finds a bad file that cannot be moved, WriteBlocked makes
 * Save refuse to write, the destructor's call included.
 */
#include "foundation/HighScoresClass.h"

#include "foundation/FileAside.h"
#include "foundation/GeneralMethods.h"
#include "foundation/RecordFields.h"
#include "foundation/TextStringsClass.h"
#include "platform/Files.h"

namespace {
// The accessors return references, so the answer for a number outside 1..5 must outlive the call.
const std::string kEmpty;

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
  return UpperCaseAscii(a) == UpperCaseAscii(b);
}
}  // namespace

THighScores::~THighScores() {
  if (!NormalModeFileName.empty()) Save();
}

std::string THighScores::EmptyPlaceName() const {
  return TextStringsComp ? TextStringsComp->GameTexts(9) : std::string();
}

void THighScores::Clear() {
  std::string empty = EmptyPlaceName();
  for (int i = 0; i < kEntries; ++i) {
    names_[i] = empty;
    scores_[i] = 0;
  }
  RebuildDisplay();
}

const layout::TTable& THighScores::Layout() {
  // Five names of up to 255 characters, best first, then their five scores.
  static constexpr layout::TField kFields[] = {
      layout::Text<&THighScores::names_>("Names", 0, kNameLength),
      layout::Field<&THighScores::scores_>("Scores", 1280),
  };
  // The scores start at byte 1280, and five of 4 bytes each end at 1300, which is kRecordSize.
  static constexpr layout::TTable kTable{"HighScores", kRecordSize, kFields};
  return kTable;
}

std::vector<uint8_t> THighScores::Encode() const {
  std::vector<uint8_t> bytes(kRecordSize);
  layout::Write(Layout(), this, bytes.data());
  return bytes;
}

bool THighScores::Decode(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < kRecordSize) return false;
  return layout::Read(Layout(), bytes.data(), this);
}

bool THighScores::Save() const {
  if (NormalModeFileName.empty() || WriteBlocked) return false;
  return plat::WriteFileAtomic(NormalModeFileName, Encode());
}

bool THighScores::Load() {
  Problem.clear();
  const std::string& file = NormalModeFileName;
  if (!plat::PathExists(file)) Save();
  std::vector<uint8_t> bytes;
  const plat::TReadStatus status = plat::ReadFileHead(file, bytes, kRecordSize);
  if (status == plat::TReadStatus::Ok && Decode(bytes)) {
    RebuildDisplay();
    return true;
  }
  Clear();
  // A file that is simply absent, because the Save above could not create it, is no damage: the
  // table is cleared but Problem stays empty.
  if (status != plat::TReadStatus::Missing || plat::PathExists(file)) {
    const std::string kept = SetFileAside(file);
    // An empty name is taken as a failed move. The old file is then still in place, and the block
    // keeps the destructor from writing over it.
    WriteBlocked = kept.empty();
    Problem = "The high scores could not be read: " + file + "\n" +
              (kept.empty() ? "They stay as they are, and new high scores will not be kept."
                            : "They were kept as " + kept + ", and the table starts anew.");
  }
  RebuildDisplay();
  return false;
}

void THighScores::Submit(const std::string& Name, int32_t Score) {
  // Brought to its stored form first, so that the search below and the new entry use the same
  // text.
  std::string name = UpperCaseAscii(Name).substr(0, kNameLength);
  std::string workNames[kEntries];
  int32_t workScores[kEntries];
  for (int i = 0; i < kEntries; ++i) {
    workNames[i] = names_[i];
    workScores[i] = scores_[i];
  }
  int found = -1;
  // The search runs to the end, so among equal names the last one, in the lowest place, is taken.
  for (int i = 0; i < kEntries; ++i)
    if (SameTextIgnoringCase(workNames[i], name)) found = i;
  if (found >= 0) {
    if (workScores[found] >= Score) return;
    // The player's old entry is taken out first, so the insertion below is the same as for a new
    // name. With scores 50, 40, 30, 20, 10, the holder of 30 submitting 45 gives 50, 40, 20, 10, 0
    // here and 50, 45, 40, 20, 10 at the end.
    for (int i = found; i < kEntries - 1; ++i) {
      workNames[i] = workNames[i + 1];
      workScores[i] = workScores[i + 1];
    }
    workNames[kEntries - 1] = EmptyPlaceName();
    workScores[kEntries - 1] = 0;
  }
  int place = -1;
  for (int i = 0; i < kEntries; ++i) {
    // Strictly lower, so a tie ranks below the entry that was there first, and a score of 0 finds
    // no place among empty ones.
    if (workScores[i] < Score) {
      place = i;
      break;
    }
  }
  if (place < 0) return;  // not good enough: the table stays as it was
  // Goes from the bottom up so that each entry is copied before it is overwritten; the last one
  // drops out.
  for (int i = kEntries - 1; i > place; --i) {
    workNames[i] = workNames[i - 1];
    workScores[i] = workScores[i - 1];
  }
  workNames[place] = name;
  workScores[place] = Score;
  for (int i = 0; i < kEntries; ++i) {
    names_[i] = workNames[i];
    scores_[i] = workScores[i];
  }
  RebuildDisplay();
}

void THighScores::RebuildDisplay() {
  for (int i = 0; i < kEntries; ++i) {
    displayNames_[i] = names_[i];
    displayScores_[i] = std::to_string(scores_[i]);
  }
}

const std::string& THighScores::EntryName(int k) const {
  return (k >= 1 && k <= kEntries) ? names_[k - 1] : kEmpty;
}
int32_t THighScores::EntryScore(int k) const {
  return (k >= 1 && k <= kEntries) ? scores_[k - 1] : 0;
}
const std::string& THighScores::DisplayName(int k) const {
  return (k >= 1 && k <= kEntries) ? displayNames_[k - 1] : kEmpty;
}
const std::string& THighScores::DisplayScore(int k) const {
  return (k >= 1 && k <= kEntries) ? displayScores_[k - 1] : kEmpty;
}
