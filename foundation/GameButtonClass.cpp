/*
 * Turns mouse events into hover, press and click state for one rectangular image button. A click
 * needs a left press inside followed by a release inside, with hovered_ and pressed_ carrying the
 * state between calls and choosing the drawn size and highlight.
 */
#include "foundation/GameButtonClass.h"

#include "foundation/GeneralMethods.h"
#include "foundation/SharedGlobals.h"
#include "platform/OmegaImageList.h"

namespace {

TOmegaImageList* ListOr(TOmegaImageList* list) {
  return list ? list : SharedImageList();
}

}  // namespace

// ---- TGameButton ------------------------------------------------------------------------

bool TGameButton::Contains(int32_t x, int32_t y) const {
  // Both edges count: Left 10 with Width 100 accepts x from 10 to 110.
  return x >= Left && x <= Left + Width && y >= Top && y <= Top + Height;
}

void TGameButton::UpdateSizeFromImage() {
  int32_t w = 0, h = 0;
  TOmegaImageList* list = ListOr(OmgImgList);
  const TOmegaImageItem* item = list ? list->Find(ImageName) : nullptr;
  if (item) {
    w = item->TileWidth;
    h = item->TileHeight;
  }
  // Without a list or a matching image the size becomes 0 x 0, replacing the default rectangle.
  Width = w;
  Height = h;
}

void TGameButton::MouseDown(int32_t x, int32_t y, int button) {
  if (!Visible || !Enabled || button != mbLeft) return;
  pressed_ = false;
  hovered_ = Contains(x, y);
  if (hovered_) {
    pressed_ = true;
    PlaySound("Click");
  }
}

void TGameButton::MouseMove(int32_t x, int32_t y) {
  if (!Visible || !Enabled) return;
  bool inside = Contains(x, y);
  bool was = hovered_;
  hovered_ = inside;
  if (inside && !was) {
    PlaySound("MouseOver");
    if (OnActivate) OnActivate();
  } else if (!inside && was) {
    if (OnDeactivate) OnDeactivate();
  }
  // Set again on every move inside, not just on entry.
  if (hovered_ && cursor_) *cursor_ = crHandPoint;
}

void TGameButton::MouseUp(int32_t x, int32_t y) {
  if (!Visible || !Enabled) return;
  hovered_ = Contains(x, y);
  bool click = hovered_ && pressed_;
  // Cleared even when the release is outside, so a press cannot complete a click later.
  pressed_ = false;
  if (click) {
    // Dropped before the handler runs; the next move inside counts as a new entry, with sound and
    // OnActivate.
    hovered_ = false;
    if (OnClick) OnClick();
  }
}

void TGameButton::MouseMoveRangeOn(int32_t x, int32_t y) {
  // Fires on every move inside, even when disabled, unlike OnActivate.
  if (Visible && Contains(x, y) && OnMouseRangeOn) OnMouseRangeOn();
}

void TGameButton::MouseMoveRangeOff(int32_t x, int32_t y) {
  if (Visible && !Contains(x, y) && OnMouseRangeOff) OnMouseRangeOff();
}

void TGameButton::DrawWithAlpha(int32_t alpha) {
  if (!Visible) return;
  int32_t frame = Enabled ? 0 : 1;
  float scale = (hovered_ && pressed_) ? static_cast<float>(PushedSizeRatio) : 1.0f;
  DrawImageWith(OmgImgList, ImageName, Left, Top, 0, 0.5f, 0.5f, scale, scale, 255, 255, 255, alpha,
                frame, 0);
  if (hovered_) {
    // The hover pass uses HighlightAlpha, not the caller's alpha.
    DrawImageWith(OmgImgList, ImageName, Left, Top, 0, 0.5f, 0.5f, scale, scale, 255, 255, 0,
                  HighlightAlpha, frame, 2);
  }
}
