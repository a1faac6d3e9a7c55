// The five islands of the world map: which are opened, started and announced, which is
// selected, the messages of newly opened islands, and the boss kind of the selected one.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/GeneralDataClass.h"

class TOmegaImageList;
class TTextStrings;

class TMapIslands {
 public:
  static constexpr int kIslands = 5;
  explicit TMapIslands(TOmegaImageList* images, const TTextStrings* texts = nullptr);

  void Draw();
  void SelectIsland(int aMaxIsland);
  void SelectLastOpened();
  void OpenIsland(int idx);
  void CompleteSelectedIsland();
  // Marks every opened, unstarted, unannounced island announced; the highest one's message.
  // True when an island was announced.
  bool GetNewIslandMessage(std::string& text);
  int GetSelectedIndex0() const { return selectedIdx_ - 1; }
  int SelectedIdx() const { return selectedIdx_; }
  int GetBossKind() const;
  void UpdateImageSizes() {}

  void SetOpenedFlags(const bool flags[6]);
  void SetCompletedFlags(const bool flags[5]);
  void SetAnnouncedFlags(const bool flags[5]);
  void GetOpenedFlags(bool flags[6]) const;
  void GetCompletedFlags(bool flags[5]) const;
  void GetAnnouncedFlags(bool flags[5]) const;
  bool Opened(int idx) const { return idx >= 1 && idx <= 6 && opened_[idx - 1]; }
  bool Completed(int idx) const { return idx >= 1 && idx <= 5 && completed_[idx - 1]; }
  bool Announced(int idx) const { return idx >= 1 && idx <= 5 && announced_[idx - 1]; }
  static TPoint IslandPos(int idx);

 private:
  TOmegaImageList* OmgImgList;
  bool opened_[6] = {true, false, false, false, false, true};
  bool completed_[5] = {};
  bool announced_[5] = {};
  int selectedIdx_ = 1;
  const TTextStrings* TextStringsComp = nullptr;
};
