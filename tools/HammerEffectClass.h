// A hammer that swings down onto a board tile and reports the strike. One instance serves
// the hammer items on the board, another the hammer tool.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/GeneralDataClass.h"
#include "foundation/ValueUpDownClass.h"

class TOmegaImageList;
struct TBoardPlace;

using THammerHitEvent = std::function<void(TPoint HitTilePos)>;

class THammerEffect {
 public:
  THammerEffect(TOmegaImageList* images, const TBoardPlace& place);

  bool Visible = true;
  int32_t PointerAdjustX = -44, PointerAdjustY = -40;
  int32_t AlphaStep = 30;
  int32_t MinHammerAlpha = 60;
  int32_t StayAfterHitTime = 350;  // ms resting on the tile after the strike
  THammerHitEvent OnHit;

  // A start while active replaces the running swing.
  void Start(TPoint Tile);
  void Stop() { active_ = false; }
  void UpdateAndDraw();

  bool Active() const { return active_; }
  // Started and not struck yet: the tile is still to be hit.
  bool HitPending() const { return active_ && hitTimer_ < 0; }
  float Angle() const { return angle_.Value; }
  int32_t Alpha() const { return alpha_; }
  float Scale() const { return scale_; }

 private:
  TOmegaImageList* OmgImgList;
  const TBoardPlace& Place;
  bool active_ = false;
  TPoint tile_;
  int32_t x_ = 0, y_ = 0;
  int32_t alpha_ = 255;
  float scale_ = 0.2f;
  TValueUpDown angle_;
  int32_t hitTimer_ = -1;
};
