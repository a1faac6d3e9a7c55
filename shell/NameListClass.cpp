/*
 * Keeps player names in six places with a selection and a current name, and stores them as one
 * fixed-size record. AddName and DeleteSelected write the file at once, while Select and Validate
 * change memory alone. Loading passes through Decode, which drops names unfit for a file name. The
 * mouse methods turn a point into a place, then select it or ask for the hand cursor.
 */
#include "shell/NameListClass.h"

#include "foundation/FileAside.h"
#include "foundation/GameButtonClass.h"
#include "foundation/GeneralMethods.h"
#include "foundation/RecordFields.h"
#include "platform/Files.h"
#include "shell/GameGlobals.h"

void TNameList::Clear() {
  for (std::string& n : names_) n.clear();
  current_.clear();
  selected_ = 1;
}

const layout::TTable& TNameList::Layout() {
  // Six names of at most 16 characters (a longer length byte refuses the list), then the
  // current name.
  static constexpr layout::TField kFields[] = {
      layout::Text<&TNameList::names_>("Names", 0, kNameLength, layout::TCheck::Refuse),
      layout::Text<&TNameList::current_>("Current", 102, 255),
  };
  // A name takes a length byte and 16 characters, so six fill 6 x 17 = 102 bytes, where the
  // current name starts; its 1 + 255 bytes bring the record to 358.
  static constexpr layout::TTable kTable{"Players", kRecordSize, kFields};
  return kTable;
}

std::vector<uint8_t> TNameList::Encode() const {
  std::vector<uint8_t> out(kRecordSize);
  layout::Write(Layout(), this, out.data());
  return out;
}

bool TNameList::Decode(const uint8_t* data, size_t size) {
  Clear();
  if (data == nullptr || size < kRecordSize || !layout::Read(Layout(), data, this)) {
    // Cleared again because a refused read may already have filled some names.
    Clear();
    return false;
  }
  // A dropped name leaves its place empty, and selected_ stays 1 whatever the current name is;
  // Validate closes the gaps and finds the place again.
  for (std::string& n : names_)
    if (!IsValidPlayerFileName(n)) n.clear();
  if (!IsValidPlayerFileName(current_)) current_.clear();
  return true;
}

void TNameList::LoadFromFile() {
  Problem.clear();
  if (!plat::PathExists(FileName)) {
    CreateEmptyFile();
    return;
  }
  std::vector<uint8_t> bytes;
  const plat::TReadStatus status = plat::ReadFileHead(FileName, bytes, kRecordSize);
  // Zero bytes are what CreateEmptyFile writes, so they count as an empty list and must not reach
  // Decode, which refuses them.
  if (status == plat::TReadStatus::Ok && (bytes.empty() || Decode(bytes.data(), bytes.size()))) {
    if (bytes.empty()) Clear();
    return;
  }
  Clear();
  const std::string kept = SetFileAside(FileName);
  // An empty path means that the file is still in place; the block keeps both SaveToFile and
  // CreateEmptyFile from overwriting it.
  WriteBlocked = kept.empty();
  Problem = "The list of players could not be read: " + FileName + "\n" +
            (kept.empty() ? "It stays as it is, and changes to the list will not be kept."
                          : "It was kept as " + kept +
                                ", and the list starts empty. The players' save files are "
                                "still there: a player added again under the same name goes "
                                "on from the save.");
  if (!kept.empty()) CreateEmptyFile();
}

bool TNameList::SaveToFile() {
  if (FileName.empty() || WriteBlocked) return false;
  return plat::WriteFileAtomic(FileName, Encode());
}

void TNameList::CreateEmptyFile() {
  Clear();
  if (!FileName.empty() && !WriteBlocked) plat::WriteFileAtomic(FileName, nullptr, 0);
}

void TNameList::AddName(const std::string& name) {
  std::string n = UpperCaseAscii(TrimBlanks(name));
  // The cut can end on a blank, so it is trimmed again: 15 letters, a blank and more letters leave
  // just the 15 letters.
  if (n.size() > kNameLength) n = TrimBlanks(n.substr(0, kNameLength));
  // Only a name that can be part of a file name is taken.
  if (!n.empty() && IsValidPlayerFileName(n)) {
    for (int i = 0; i < kPlaces; ++i) {
      // Takes the first empty place and makes the new name current; a full list stays as it is.
      // Duplicates are not looked for here, which is what HasName can tell.
      if (names_[i].empty()) {
        names_[i] = n;
        selected_ = i + 1;
        current_ = n;
        break;
      }
    }
  }
  SaveToFile();
}

void TNameList::DeleteSelected() {
  if (selected_ < 1 || selected_ > kPlaces) selected_ = 1;
  // Moves the later names up to close the gap. Deleting place 2 of A, B, C leaves A, C and selects
  // C; deleting place 3 makes Select step back to B.
  for (int i = selected_ - 1; i < kPlaces - 1; ++i) names_[i] = names_[i + 1];
  names_[kPlaces - 1].clear();
  Select(selected_);
  SaveToFile();
}

// An empty place gives way to the nearest filled one before it: with three names, Select(6) ends
// at 3. When there is none, the current name becomes empty.
void TNameList::Select(int i) {
  if (i < 1) i = 1;
  if (i > kPlaces) i = kPlaces;
  while (i >= 1 && names_[i - 1].empty()) --i;
  if (i < 1) {
    selected_ = 1;
    current_.clear();
    return;
  }
  selected_ = i;
  current_ = names_[i - 1];
}

bool TNameList::HasName(const std::string& name) const {
  // The comparison is exact, so the name is first trimmed and put in upper case, as AddName does.
  std::string n = UpperCaseAscii(TrimBlanks(name));
  if (n.empty()) return false;
  for (const std::string& s : names_)
    if (s == n) return true;
  return false;
}

bool TNameList::IsEmpty() const {
  for (const std::string& s : names_)
    if (!s.empty()) return false;
  return true;
}

bool TNameList::IsFull() const {
  for (const std::string& s : names_)
    if (s.empty()) return false;
  return true;
}

bool TNameList::InListArea(int32_t x, int32_t y) const {
  // The left, right and top edges belong to the area; its bottom is the lower edge of the last
  // filled place, Top + 105 for three names at a gap of 35.
  if (x < Left || x > Left + ListWidth || y < Top) return false;
  for (int i = 1; i <= kPlaces; ++i)
    if (!names_[i - 1].empty() && y <= Top + i * VertGap) return true;
  return false;
}

int TNameList::IndexAt(int32_t x, int32_t y) const {
  if (InListArea(x, y) && VertGap > 0) {
    // At a gap of 35, Top + 40 is row 2. The bottom edge itself, Top + 105 for three names, gives
    // row 4, which is empty and so falls through to the present selection.
    int row = (y - Top) / VertGap + 1;
    if (row >= 1 && row <= kPlaces && !names_[row - 1].empty()) return row;
  }
  return selected_;
}

void TNameList::MouseDown(int32_t x, int32_t y, int button) {
  if (button == mbLeft) Select(IndexAt(x, y));
}

void TNameList::MouseMove(int32_t x, int32_t y) {
  // Asks for the hand but does not put another cursor back when the mouse leaves the names.
  if (InListArea(x, y) && cursor_) *cursor_ = crHandPoint;
}

void TNameList::Validate() {
  std::string kept[kPlaces];
  int n = 0;
  for (const std::string& s : names_) {
    if (s.empty()) continue;
    // The answer starts as no, so the callback must be set before this runs; without it the whole
    // list is emptied.
    bool exists = false;
    if (OnSaveFileExistenceQuestion) OnSaveFileExistenceQuestion(s, exists);
    if (exists) kept[n++] = s;
  }
  for (int i = 0; i < kPlaces; ++i) names_[i] = kept[i];
  for (int i = 0; i < kPlaces; ++i) {
    // The current name is looked up again because closing the gaps may have moved it.
    if (!names_[i].empty() && names_[i] == current_) {
      selected_ = i + 1;
      return;
    }
  }
  // The current name is gone or empty: the first place takes over, with an empty name if nothing
  // was kept.
  selected_ = 1;
  current_ = names_[0];
}
