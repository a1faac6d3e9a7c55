// An animated lightning band over the used part of a row or a column; it reports once, at
// its peak, that the board must take the line.
#pragma once

#include <cstdint>
#include <functional>

#include "board/BoardDataClass.h"
#include "foundation/AnimDataClass.h"
#include "foundation/GeneralDataClass.h"

class TOmegaImageList;

using TLightningFullEffect = std::function<void(TPoint HitTilePos, TLightningType ALightningType)>;

class TLightningEffect {
 public:
  static constexpr int32_t kStripHeight = 128;

  explicit TLightningEffect(TOmegaImageList* images);

  bool Visible = true;
  TLightningFullEffect OnFullEffect;

  // Extent is the board's line extent of the tile; one that leaves the board (a line
  // without content gives 0) starts nothing.
  void Start(int32_t BoardX, int32_t BoardY, TPoint Tile, const TLineExtent& Extent,
             TLightningType Kind);
  void Reset();
  void UpdateAndDraw();

  bool Active() const { return active_; }
  // Started and not at its peak yet: the board has still to take the line.
  bool HitPending() const { return active_ && !fired_; }
  int32_t BandX() const { return x_; }
  int32_t BandY() const { return y_; }
  int32_t Length() const { return length_; }

 private:
  TOmegaImageList* OmgImgList;
  bool active_ = false;
  bool fired_ = false;
  TPoint tile_;
  TLightningType kind_ = ltHorizontal;
  int32_t x_ = -999, y_ = -999;
  int32_t length_ = 0;
  TAnimData seq_;
};
