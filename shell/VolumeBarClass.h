// The fill bar of a volume setting: the shown fill moves toward the position.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/GeneralDataClass.h"

class TOmegaImageList;

class TVolumeBar {
 public:
  explicit TVolumeBar(TOmegaImageList* images) : OmgImgList(images) {}

  int32_t Left = 0;
  int32_t Top = 0;
  bool Enabled = true;
  int32_t FillWidth = 123;
  int32_t FillHeight = 11;

  int32_t Position() const { return position_; }
  void SetPosition(int32_t value);  // clamped to 0..100; the fill then moves toward it
  void SetPositionNow(int32_t value);
  void SetPos(int32_t x, int32_t y) {
    Left = x;
    Top = y;
  }
  void UpdateFillSize();
  void Draw();
  int32_t TargetFill() const { return target_; }
  int32_t ShownFill() const { return shown_; }

 private:
  TOmegaImageList* OmgImgList;
  int32_t position_ = 0;
  int32_t target_ = 0;
  int32_t shown_ = 0;
};
