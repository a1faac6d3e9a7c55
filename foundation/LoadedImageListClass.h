// Names of the pictures loaded for one part of the game only, by group, so that the main
// window can free exactly those again.
#pragma once

#include <string>
#include <vector>

// Groups: 0 story, 1 ending, 2 upgrade scene, 3 creatures, 4 menu.
enum TLoadedImageGroup : int {
  lgStory = 0,
  lgEnding = 1,
  lgUpgradeScene = 2,
  lgCreatures = 3,
  lgMenu = 4,
};

class TLoadedImageList {
 public:
  static constexpr int kGroupCount = 5;

  TLoadedImageList() = default;

  // Appends the name to the group (duplicates kept); another group number does nothing.
  void Add(int Group, const std::string& Name);
  // True when the name is in the group, letter case ignored; false for another group number.
  bool Find(int Group, const std::string& Name) const;

  int Count(int Group) const;
  // The k-th name (from 0) of the group; empty outside the list.
  const std::string& Name(int Group, int k) const;
  const std::vector<std::string>& Names(int Group) const;
  void Clear(int Group);

 private:
  std::vector<std::string> groups_[kGroupCount];
};
