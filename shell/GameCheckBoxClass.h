// An image check box: toggles on a press while hovered.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/GameButtonClass.h"  // TMouseButton
#include "foundation/GeneralDataClass.h"

class TOmegaImageList;

class TGameCheckBox {
 public:
  explicit TGameCheckBox(TOmegaImageList* images, int16_t* cursor = nullptr)
      : OmgImgList(images), cursor_(cursor) {}

  std::string ImageName;  // 0 unchecked, 1 unchecked hovered, 2 checked, 3 checked hovered
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 30;
  int32_t Height = 15;
  bool Checked = false;
  TNotifyEvent OnClick;

  bool Hovered() const { return hovered_; }
  void SetPos(int32_t x, int32_t y) {
    Left = x;
    Top = y;
  }
  void MouseMove(int32_t x, int32_t y);
  void MouseDown(int32_t x, int32_t y, int button);
  int32_t Frame() const { return (Checked ? 2 : 0) + (hovered_ ? 1 : 0); }
  void Draw();

 private:
  TOmegaImageList* OmgImgList;
  int16_t* cursor_;  // the hand is asked for here while hovered (null: nowhere)
  bool hovered_ = false;
};
