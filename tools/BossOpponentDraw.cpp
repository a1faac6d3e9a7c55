// Drawing of the boss from its state and its appearance values.
#include <algorithm>
#include <string>

#include "board/BoardViewDraw.h"
#include "foundation/GeneralMethods.h"
#include "tools/BossLooks.h"
#include "tools/BossOpponentClass.h"

namespace {

void DrawTile(TOmegaImageList* list, const std::string& name, int32_t x, int32_t y, float angle,
              float cx, float cy, int32_t alpha, bool mirrored, int32_t frame, int32_t blend,
              uint32_t rgb = 0xFFFFFF) {
  if (TOmegaImageItem* item = LookupPicture(list, name)) {
    const uint32_t a = static_cast<uint32_t>(std::clamp(alpha, 0, 255));
    list->DrawAlt(item, x, y, angle, cx, cy, 1.0f, 1.0f, (a << 24) | rgb, false, mirrored, frame,
                  blend);
  }
}

}  // namespace

void TBossOpponent::Draw() {
  if (!Visible) return;
  const boss_looks::TBossLook& look = boss_looks::kLooks[c_.BossKind % 5];
  const int32_t ox = drawPos_.X + look.OriginX;
  const int32_t oy = drawPos_.Y + look.OriginY;
  // The shadow stays on the walking line, whatever the body does.
  DrawTile(OmgImgList, pictures_[4], ox, TopPos + look.OriginY, 0, 0.5f, 0.5f, ShadowAlpha, false,
           0, 0);

  switch (state_) {
    case bsWalking: {
      const bool right = direction_ == 1;
      // The recoil pushes the boss back against its walk; the tilt leans it backwards.
      const int32_t x =
          ox + (right ? RightDirViewAdjX : 0) + RoundHalfEven(right ? recoil_ : -recoil_);
      const int32_t y = oy + bob_.GetIntValue() + hitDown_;
      DrawTile(OmgImgList, pictures_[0], x, y, right ? -hitAngle_ : hitAngle_, 0.5f, 0.95f, 255,
               right, walkAnim_.GetFrame(), 0);
      break;
    }
    case bsFrontView:
    case bsAbsorbing: {
      const int32_t x = ox + FrontViewAdjX + (state_ == bsAbsorbing ? wobble_.GetIntValue() : 0);
      const int32_t y = oy + FrontViewAdjY + hitDown_ + RoundHalfEven(recoil_);
      const int32_t frame = walkAnim_.GetFrame();
      DrawTile(OmgImgList, pictures_[1], x, y, hitAngle_, 0.5f, 0.95f, 255, false, frame, 0);
      // Gathering power: a pulsing glow over the body while preparing and absorbing.
      if (phase_ == apPreparing || phase_ == apAbsorbing)
        DrawTile(OmgImgList, pictures_[1], x, y, hitAngle_, 0.5f, 0.95f,
                 RoundHalfEven(pulse_.Value * (phase_ == apAbsorbing ? 150.0 : 90.0)), false, frame,
                 2, 0xFFE8A0);
      break;
    }
    case bsKnockedOut: {
      DrawTile(OmgImgList, pictures_[2], ox, oy, 0, 0.5f, 0.5f, 255, false, koAnim_.GetFrame(), 0);
      // The six bits thrown off the body fade out as they reach their places.
      const int32_t ax = ox + look.TileW / 2 - boss_looks::kKOBitsTile / 2;
      const int32_t ay = oy + look.TileH * 2 / 3 - boss_looks::kKOBitsTile / 2;
      for (int i = 0; i < kKOBits; ++i) {
        const int32_t alpha = RoundHalfEven(255.0 * (1.0 - KOProgress(i)));
        if (alpha <= 0) continue;
        DrawTile(OmgImgList, pictures_[3], ax + RoundHalfEven(koOffset_[i].X),
                 ay + RoundHalfEven(koOffset_[i].Y), koAngle_[i], 0.5f, 0.5f, alpha, false, i, 0);
      }
      break;
    }
  }
}
