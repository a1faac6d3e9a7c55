/*
 * Runs one flash at a time: a start sets position, size and alpha, and each Draw changes size and
 * alpha before drawing, until the flash has shrunk to StartingSize and switches itself off.
 */
#include "effects/ShineEffectClass.h"

#include "board/BoardGeometry.h"
#include "effects/EffectFamily.h"
#include "foundation/BoardPlace.h"
#include "foundation/SharedGlobals.h"

void TShineEffect::StartAt(int32_t X, int32_t Y) {
  x_ = X;
  y_ = Y;
  size_ = StartingSize;
  growing_ = true;
  alpha_ = InitialAlpha;
  active_ = true;
}

void TShineEffect::StartAtTile(TPoint Tile) {
  StartAt(Place.Left + (Tile.X - 1) * 52, Place.Top + (Tile.Y - 1) * 52);
}

void TShineEffect::LocateImages() {
  LocateImageSize(OmgImgList, "ShineEffect", OrigShineWidth, OrigShineHeight);
}

void TShineEffect::Draw() {
  if (!Visible || !active_) return;
  if (growing_) {
    size_ += SizeIncrement;
    if (size_ >= MaxSize) {
      size_ = MaxSize;
      growing_ = false;
    }
  } else {
    size_ -= SizeDecrement;
    if (size_ <= StartingSize) {
      size_ = StartingSize;
      active_ = false;
    }
  }
  // Fading begins in the very frame the size peaks. With the defaults the sizes run 80, 140, 200,
  // 150, and the alphas drawn with them are 90, 90, 82, 74.
  if (!growing_) alpha_ -= AlphaDecrement;
  const int32_t h = size_ / 2;
  DrawEffectSprite(OmgImgList, "ShineEffect", x_ + PosAdjustX - h, y_ + PosAdjustY - h,
                   ScaleFor(size_, OrigShineWidth), ScaleFor(size_, OrigShineHeight), alpha_, 0);
}
