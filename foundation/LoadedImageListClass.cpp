/*
 * Keeps a list of picture names for each group, without loading or freeing a picture itself; a
 * group number out of range reads as an empty group and changes nothing.
 */
#include "foundation/LoadedImageListClass.h"

#include "foundation/GeneralMethods.h"

namespace {
const std::string kEmpty;
const std::vector<std::string> kNoNames;
bool ValidGroup(int group) {
  return group >= 0 && group < TLoadedImageList::kGroupCount;
}

// Compares byte by byte through the fonts' capital table, so accented letters with a capital there
// match in either case.
bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpCaseLatin1(static_cast<uint8_t>(a[i])) != UpCaseLatin1(static_cast<uint8_t>(b[i])))
      return false;
  return true;
}
}  // namespace

void TLoadedImageList::Add(int Group, const std::string& Name) {
  if (ValidGroup(Group)) groups_[Group].push_back(Name);
}

bool TLoadedImageList::Find(int Group, const std::string& Name) const {
  if (!ValidGroup(Group)) return false;
  for (const std::string& n : groups_[Group])
    if (SameTextIgnoringCase(n, Name)) return true;
  return false;
}

int TLoadedImageList::Count(int Group) const {
  return ValidGroup(Group) ? static_cast<int>(groups_[Group].size()) : 0;
}

// The reference points into the group's vector, so a later Add or Clear on that group may end its
// life; copy the name to keep it longer.
const std::string& TLoadedImageList::Name(int Group, int k) const {
  if (!ValidGroup(Group) || k < 0 || static_cast<size_t>(k) >= groups_[Group].size()) return kEmpty;
  return groups_[Group][static_cast<size_t>(k)];
}

const std::vector<std::string>& TLoadedImageList::Names(int Group) const {
  return ValidGroup(Group) ? groups_[Group] : kNoNames;
}

void TLoadedImageList::Clear(int Group) {
  if (ValidGroup(Group)) groups_[Group].clear();
}
