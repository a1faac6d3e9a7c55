/*
 * Swings a hammer from a raised angle down to the minimum while growing it to full size, then
 * strikes once, rests and fades out.
 */
#include "tools/HammerEffectClass.h"

#include <algorithm>

#include "board/BoardGeometry.h"
#include "board/BoardViewDraw.h"
#include "foundation/BoardPlace.h"
#include "foundation/GeneralMethods.h"
#include "foundation/SharedGlobals.h"

THammerEffect::THammerEffect(TOmegaImageList* images, const TBoardPlace& place)
    : OmgImgList(images), Place(place) {
  angle_.Init(0, 90, 8, 24);
}

void THammerEffect::Start(TPoint Tile) {
  tile_ = Tile;
  x_ = Place.Left + Tile.X * 52 + PointerAdjustX - 27;
  y_ = Place.Top + Tile.Y * 52 + PointerAdjustY - 82;
  angle_.Reset();
  // UpdateAndDraw steps only above Min and takes Min as the strike, so the swing must be off Min
  // before the first frame.
  angle_.Step();
  hitTimer_ = -1;
  alpha_ = 255;
  scale_ = 0.2f;
  active_ = true;
}

void THammerEffect::UpdateAndDraw() {
  if (!Visible || !active_) return;
  if (angle_.Value > angle_.Min) angle_.Step();
  scale_ = std::min(scale_ + 0.1f, 1.0f);
  DrawFrameEx(OmgImgList, "HammerHitting", x_, y_, angle_.Value, 0.8f, 0.4f, scale_, scale_, 255,
              255, 255, alpha_, 0);
  if (angle_.Value == angle_.Min && hitTimer_ == -1) {
    PlaySound("Hammer");
    hitTimer_ = 0;
    if (OnHit) OnHit(tile_);
  }
  if (hitTimer_ >= 0 && IncTimer(hitTimer_, StayAfterHitTime)) {
    // Clamping makes the equality test below work: by default 255 falls to 75, then to 60 instead
    // of 45.
    alpha_ = std::max(alpha_ - AlphaStep, MinHammerAlpha);
    if (alpha_ == MinHammerAlpha) active_ = false;
  }
}
