// An image button. The owner draws it and hands it the mouse in game-screen coordinates;
// it tests its own rectangle and reports through its events.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/GeneralDataClass.h"

class TOmegaImageList;

// A button as its owner's view hands it out: where it is and whether it takes a click.
struct TButtonView {
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = false, Enabled = false;
};

// Mouse buttons as the platform reports them.
enum TMouseButton : int { mbLeft = 0, mbRight = 1, mbMiddle = 2 };

class TGameButton {
 public:
  // cursor: where the button asks for the hand while the mouse is over it (null: nowhere).
  explicit TGameButton(TOmegaImageList* images, int16_t* cursor = nullptr)
      : OmgImgList(images), cursor_(cursor) {}

  std::string ImageName;  // frame 0 enabled, 1 disabled
  int32_t Left = 0;
  int32_t Top = 0;
  bool Visible = true;
  bool Enabled = true;
  int32_t Tag = 0;
  double PushedSizeRatio = 0.97;
  int32_t HighlightAlpha = 50;
  TNotifyEvent OnClick, OnActivate, OnDeactivate, OnMouseRangeOn, OnMouseRangeOff;

  int32_t Width = 100;  // the hit rectangle
  int32_t Height = 50;

  bool Hovered() const { return hovered_; }
  bool Pressed() const { return pressed_; }
  void SetPos(int32_t x, int32_t y) {
    Left = x;
    Top = y;
  }

  bool Contains(int32_t x, int32_t y) const;
  void UpdateSizeFromImage();
  void MouseDown(int32_t x, int32_t y, int button);
  void MouseMove(int32_t x, int32_t y);
  void MouseUp(int32_t x, int32_t y);
  void MouseMoveRangeOn(int32_t x, int32_t y);
  void MouseMoveRangeOff(int32_t x, int32_t y);
  void DrawWithAlpha(int32_t alpha);
  void Draw() { DrawWithAlpha(255); }
  TButtonView View() const { return {Left, Top, Width, Height, Visible, Enabled}; }

 private:
  TOmegaImageList* OmgImgList;
  int16_t* cursor_;  // null: the shared image list
  bool hovered_ = false;
  bool pressed_ = false;
};
