/*
 * Turns mouse moves into a hover state and left presses into toggles; MouseMove has to come first,
 * because MouseDown ignores its coordinates and relies on that state.
 */
#include "shell/GameCheckBoxClass.h"

#include "foundation/GeneralMethods.h"
#include "shell/GameGlobals.h"

// ---- TGameCheckBox ----------------------------------------------------------------------

void TGameCheckBox::MouseMove(int32_t x, int32_t y) {
  hovered_ = x >= Left && x <= Left + Width && y >= Top && y <= Top + Height;
  if (hovered_ && cursor_) *cursor_ = crHandPoint;
}

void TGameCheckBox::MouseDown(int32_t, int32_t, int button) {
  if (button != mbLeft || !hovered_) return;
  // Flipped before OnClick, so handlers read the new state.
  Checked = !Checked;
  PlaySound("Click");
  if (OnClick) OnClick();
}

void TGameCheckBox::Draw() {
  DrawImageWith(OmgImgList, ImageName, Left, Top, 0, 0, 0, 1, 1, 255, 255, 255, 255, Frame(), 0);
}
