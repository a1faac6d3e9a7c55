// The stamp of a just finished island on the map: plays its sound 22 frames after the start.
#pragma once

#include <cstdint>

class TOmegaImageList;

class TCompletedStamps {
 public:
  explicit TCompletedStamps(TOmegaImageList* images) : OmgImgList(images) {}
  uint8_t LastOpenedIslandIdx = 1;

  void StartStamp();
  void StopStamp() { running_ = false; }
  void Update();
  bool Running() const { return running_; }
  int StampIsland() const { return island_; }
  float Value() const { return value_; }

 private:
  TOmegaImageList* OmgImgList;
  bool running_ = false;
  int island_ = 0;
  float value_ = 0;
};
