// The book's completion bar (0..100 percent). Reaching a new band of completion plays a
// sound three seconds later and reports the band.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/SpritePopperClass.h"

class TOmegaImageList;

class TBookProgressTube {
 public:
  explicit TBookProgressTube(TOmegaImageList* images);

  int32_t Left = 262;
  int32_t Top = 567;
  int32_t FillWidth = 251;
  int32_t FillHeight = 19;
  std::function<void(uint8_t StatusIdx)> OnStatusChange;

  double Position() const { return position_; }
  // A new band of 2 or more starts the delayed sound and report.
  void SetPosition(double value);
  // At once, without a sound.
  void SetPositionNow(double value);
  void Reset();
  void ReadFillSize();
  void Draw();

  uint8_t Status() const { return status_; }
  double Shown() const { return shown_; }
  bool Pending() const { return pending_; }
  // 0 for 0; otherwise 1 + the band of Round(p) (at most 100): 1..11.
  static uint8_t StatusOf(double p);

 private:
  TOmegaImageList* OmgImgList;
  double position_ = 0;
  double shown_ = 0;
  uint8_t status_ = 0;
  bool pending_ = false;
  TSpritePopper popper_;
};
