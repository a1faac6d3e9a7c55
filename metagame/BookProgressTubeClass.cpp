/*
 * Turns a completion percentage into a filling bar and a status number. SetPosition only sets a
 * target, which Draw approaches frame by frame, while SetPositionNow moves target and shown value
 * together. A new status from SetPosition arms a delayed pop, and the popper's callback then plays
 * the sound and reports the status. Draw also updates that popper, so it has to be called
 * regularly.
 */
#include "metagame/BookProgressTubeClass.h"

#include <algorithm>

#include "foundation/GeneralMethods.h"
#include "platform/OmegaImageList.h"

TBookProgressTube::TBookProgressTube(TOmegaImageList* images) : OmgImgList(images) {
  popper_.OnDelayedPopHappens = [this] {
    PlaySound("NotifyLow");
    if (pending_) {
      pending_ = false;
      if (OnStatusChange) OnStatusChange(status_);
    }
  };
}

// Counts the band starts that the rounded percentage has reached. For example 20 passes 2, 8, 12
// and 19, so the result is 5, while 0.4 rounds to 0, passes none and gives 1.
uint8_t TBookProgressTube::StatusOf(double p) {
  if (p == 0) return 0;
  const int32_t r = std::min(RoundHalfEven(p), 100);
  static const int32_t kBandStarts[] = {2, 8, 12, 19, 23, 33, 41, 55, 70, 100};
  uint8_t band = 0;
  for (int32_t start : kBandStarts)
    if (r >= start) ++band;
  return uint8_t(1 + band);
}

void TBookProgressTube::SetPosition(double value) {
  position_ = std::min(value, 100.0);
  const uint8_t s = StatusOf(position_);
  // The comparison is for any difference, so falling back to a lower band of 2 or more is
  // announced too.
  if (s != status_ && s >= 2) {
    status_ = s;
    popper_.PopDelayed(3000);
    pending_ = true;
  }
}

void TBookProgressTube::SetPositionNow(double value) {
  position_ = std::min(value, 100.0);
  shown_ = position_;
  status_ = StatusOf(position_);
}

void TBookProgressTube::Reset() {
  position_ = shown_ = 0;
  status_ = 0;
  // The popper is left as it is; with this flag down, a pop still due reports no status.
  pending_ = false;
}

void TBookProgressTube::ReadFillSize() {
  TOmegaImageList* list = OmgImgList ? OmgImgList : SharedImageList();
  const TOmegaImageItem* item = list ? list->Find("BookProgressTubeFill") : nullptr;
  if (!item) return;
  FillWidth = item->TileWidth;
  FillHeight = item->TileHeight;
}

void TBookProgressTube::Draw() {
  popper_.Update();
  ApproachDouble(shown_, 0.33, position_);
  // At 50 percent a width of 251 gives 125.5, which rounds half to even to 126 pixels.
  const int32_t fill = shown_ > 0 ? RoundHalfEven(shown_ / 100 * FillWidth) : 0;
  DrawImageWith(OmgImgList, "BookProgressTube", Left, Top, 0, 0, 0, 1, 1, 255, 255, 255, 255, 1, 0);
  TOmegaImageList* list = OmgImgList ? OmgImgList : SharedImageList();
  if (list && fill > 0) {
    TRectI source;
    source.Right = fill;
    source.Bottom = FillHeight;
    list->DrawRect(list->Find("BookProgressTubeFill"), source, Left + 24, Top + 11);
  }
  // Frames 0 and 2 go over the fill, whereas frame 1 was drawn under it.
  DrawImageWith(OmgImgList, "BookProgressTube", Left, Top, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0, 0);
  DrawImageWith(OmgImgList, "BookProgressTube", Left, Top, 0, 0, 0, 1, 1, 255, 255, 255, 255, 2, 0);
}
