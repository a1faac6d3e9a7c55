/*
 * Keeps the opened, completed and announced flags of the islands and draws each island at its
 * fixed map place, dimmed while it is closed. Completing an island and asking for the boss kind
 * both work on the selected one. Setting the flags leaves the selection alone, so it can point at
 * a closed island until one of the select methods runs.
 */
#include "shell/MapIslandsClass.h"

#include "foundation/GeneralMethods.h"
#include "foundation/TextStringsClass.h"

TMapIslands::TMapIslands(TOmegaImageList* images, const TTextStrings* texts)
    : OmgImgList(images), TextStringsComp(texts) {}

TPoint TMapIslands::IslandPos(int idx) {
  static const TPoint kPos[5] = {{238, 428}, {100, 128}, {513, 49}, {938, 97}, {814, 413}};
  // Indices count from 1; any other gets a place far off the screen.
  if (idx < 1 || idx > 5) return TPoint{-999, -999};
  return kPos[idx - 1];
}

void TMapIslands::Draw() {
  for (int i = 1; i <= kIslands; ++i) {
    TPoint p = IslandPos(i);
    DrawImageWith(OmgImgList, "MapRoom" + std::to_string(i), p.X, p.Y, 0, 0, 0, 1, 1, 255, 255, 255,
                  opened_[i - 1] ? 255 : 120, 0, 0);
  }
}

void TMapIslands::SelectIsland(int aMaxIsland) {
  if (aMaxIsland > kIslands) aMaxIsland = kIslands;
  // Searches downwards for an opened island: with 1, 2 and 4 opened, asking for 3 selects 2.
  for (int i = aMaxIsland; i >= 1; --i) {
    if (opened_[i - 1]) {
      selectedIdx_ = i;
      return;
    }
  }
  // Reached when no island from the asked one down is opened, or when the argument is below 1.
  selectedIdx_ = 1;
}

void TMapIslands::SelectLastOpened() {
  SelectIsland(kIslands);
}

void TMapIslands::OpenIsland(int idx) {
  if (idx >= 1 && idx <= kIslands) opened_[idx - 1] = true;
}

void TMapIslands::CompleteSelectedIsland() {
  if (selectedIdx_ >= 1 && selectedIdx_ <= kIslands) completed_[selectedIdx_ - 1] = true;
}

bool TMapIslands::GetNewIslandMessage(std::string& text) {
  text.clear();
  int highest = 0;
  for (int i = 1; i <= kIslands; ++i) {
    // The loop goes on after a hit so that lower islands are marked too: with 2 and 3 newly
    // opened, both are announced and highest ends at 3.
    if (opened_[i - 1] && !completed_[i - 1] && !announced_[i - 1]) {
      announced_[i - 1] = true;
      highest = i;
    }
  }
  // Islands 1 to 5 use entries 8 to 12. Without a text source the text stays empty, though the
  // result is still true.
  if (highest > 0 && TextStringsComp) text = TextStringsComp->GameComments(7 + highest);
  return highest > 0;
}

int TMapIslands::GetBossKind() const {
  // A table, as the kinds do not follow the island order; the fifth island gives 0.
  switch (selectedIdx_) {
    case 1:
      return 4;
    case 2:
      return 2;
    case 3:
      return 3;
    case 4:
      return 1;
    default:
      return 0;
  }
}

// The array must really hold six flags, as the compiler does not check the size of an array
// parameter.
void TMapIslands::SetOpenedFlags(const bool flags[6]) {
  for (int i = 0; i < 6; ++i) opened_[i] = flags[i];
  opened_[5] = true;  // no island on the map: always open
}
void TMapIslands::SetCompletedFlags(const bool flags[5]) {
  for (int i = 0; i < 5; ++i) completed_[i] = flags[i];
}
void TMapIslands::SetAnnouncedFlags(const bool flags[5]) {
  for (int i = 0; i < 5; ++i) announced_[i] = flags[i];
}
void TMapIslands::GetOpenedFlags(bool flags[6]) const {
  for (int i = 0; i < 6; ++i) flags[i] = opened_[i];
}
void TMapIslands::GetCompletedFlags(bool flags[5]) const {
  for (int i = 0; i < 5; ++i) flags[i] = completed_[i];
}
void TMapIslands::GetAnnouncedFlags(bool flags[5]) const {
  for (int i = 0; i < 5; ++i) flags[i] = announced_[i];
}
