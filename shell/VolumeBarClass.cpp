/*
 * Turns a volume of 0 to 100 into a fill width in pixels and draws that much of the fill under a
 * glass image. SetPosition moves just the target; Draw brings the shown width toward it, so the
 * bar animates only as it is drawn.
 */
#include "shell/VolumeBarClass.h"

#include "foundation/GeneralMethods.h"
#include "platform/OmegaImageList.h"
#include "shell/GameGlobals.h"

namespace {

TOmegaImageList* ListOr(TOmegaImageList* list) {
  return list ? list : SharedImageList();
}

}  // namespace

// ---- TVolumeBar -------------------------------------------------------------------------

void TVolumeBar::SetPosition(int32_t value) {
  position_ = value < 0 ? 0 : (value > 100 ? 100 : value);
  // At the default width of 123, position 50 gives 61.5, which rounds to 62.
  int32_t t = RoundHalfEven(static_cast<double>(position_) / 100.0 * FillWidth);
  if (t < 0) t = 0;
  if (t > FillWidth) t = FillWidth;
  target_ = t;
}

void TVolumeBar::SetPositionNow(int32_t value) {
  SetPosition(value);
  shown_ = target_;
}

void TVolumeBar::UpdateFillSize() {
  TOmegaImageList* list = ListOr(OmgImgList);
  const TOmegaImageItem* item = list ? list->Find("VolumeFill") : nullptr;
  if (!item) return;
  FillWidth = item->TileWidth;
  FillHeight = item->TileHeight / 2;
  // The old target was worked out from the old width, so it is computed again.
  SetPosition(position_);
}

void TVolumeBar::Draw() {
  ApproachInt(shown_, 2, target_);
  TOmegaImageList* list = ListOr(OmgImgList);
  if (list && shown_ > 0) {
    TOmegaImageItem* fill = list->Find("VolumeFill");
    if (fill) {
      TRectI src;
      src.Left = 0;
      src.Top = Enabled ? FillHeight : 0;
      src.Right = shown_;
      src.Bottom = src.Top + FillHeight;
      list->DrawRect(fill, src, Left, Top);
    }
  }
  DrawImageWith(OmgImgList, "VolumeGlass", Left - 1, Top, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0, 0);
}
