/*
 * Draws a lightning band by stepping through a frame sequence, one frame per UpdateAndDraw. Start
 * places the band over the line's used part and rewinds the sequence; OnFullEffect fires once at
 * the peak, and the last frame ends the effect.
 */
#include "tools/LightningEffectClass.h"

#include "board/BoardViewDraw.h"
#include "foundation/GeneralMethods.h"

namespace {
const char kBandFrames[] = "112233445566778877665544332211";
constexpr int kPeakPosition = 9;
}  // namespace

TLightningEffect::TLightningEffect(TOmegaImageList* images) : OmgImgList(images) {
  seq_.SetSeq(kBandFrames);
  seq_.Looped = false;
}

void TLightningEffect::Reset() {
  active_ = false;
  fired_ = false;
  seq_.Reset();
}

void TLightningEffect::Start(int32_t BoardX, int32_t BoardY, TPoint Tile, const TLineExtent& Extent,
                             TLightningType Kind) {
  // Tested before anything is changed, so a refused start leaves a running band as it is.
  if (Extent.FirstCol < 1 || Extent.LastCol > kBoardCols || Extent.FirstRow < 1 ||
      Extent.LastRow > kBoardRows)
    return;
  tile_ = Tile;
  kind_ = Kind;
  Reset();
  if (Kind == ltHorizontal) {
    // Columns 3 to 6 give x = BoardX + 104 and a length of 4 * 52 = 208.
    x_ = BoardX + (Extent.FirstCol - 1) * 52;
    y_ = BoardY + (Tile.Y - 1) * 52 - 44;
    length_ = (Extent.LastCol - Extent.FirstCol + 1) * 52;
  } else {
    x_ = BoardX + (Tile.X - 1) * 52 - 40;
    y_ = BoardY + (Extent.FirstRow - 1) * 52 - 129;
    length_ = (Extent.LastRow - Extent.FirstRow + 1) * 52;
  }
  fired_ = false;
  active_ = true;
  PlaySound("Lightning");
}

void TLightningEffect::UpdateAndDraw() {
  if (!Visible || !active_) return;
  seq_.NextFrame();
  const int32_t f = seq_.GetFrame();
  if (TOmegaImageItem* item = LookupPicture(OmgImgList, "LightningEffect")) {
    const TRectI src{0, f * kStripHeight, length_, (f + 1) * kStripHeight};
    if (kind_ == ltHorizontal)
      OmgImgList->DrawRectEx(item, src, x_, y_, 0, 0, 0, 1, 1, 0, 185, 255, 185, 2);
    else
      OmgImgList->DrawRectEx(item, src, x_, y_, 90, 0, 1.0f, 1, 1, 185, 255, 0, 185, 2);
  }
  if (seq_.Position() == kPeakPosition && !fired_) {
    // Set before the event, so a Start made by its handler is not marked as fired.
    fired_ = true;
    if (OnFullEffect) OnFullEffect(tile_, kind_);
  }
  if (seq_.IsLastFrame()) active_ = false;
}
