/*
 * Turns a count of loaded pictures into a bar that fills from the left under a glass picture, with
 * a pulsing caption on top. ImageCountToLoad must be set before the first ImageLoaded, or that
 * call already finishes the load. Draw also advances the slide and the pulse, so both move one
 * step per call.
 */
#include "shell/LoadingBarClass.h"

#include "foundation/GeneralMethods.h"
#include "platform/OmegaImageList.h"

TLoadingBar::TLoadingBar(TOmegaImageList* images) : OmgImgList(images) {
  loadingPulse_.Init(120, 255, 8, 8);
  finishedPulse_.Init(40, 255, 15, 12);
}

void TLoadingBar::UpdateFillSize() {
  TOmegaImageList* list = OmgImgList ? OmgImgList : SharedImageList();
  const TOmegaImageItem* item = list ? list->Find("LoadingBarFill") : nullptr;
  // Without the picture the sizes keep their values; at their initial 0 Draw leaves the fill out.
  if (!item) return;
  FillWidth = item->TileWidth;
  FillHeight = item->TileHeight;
}

void TLoadingBar::ImageLoaded() {
  if (finished_) return;
  ++loaded_;
  // With 10 pictures this is raised at the 9th and stays raised.
  if (loaded_ == ImageCountToLoad - 1) minusOneFinished_ = true;
  if (loaded_ >= ImageCountToLoad) {
    loaded_ = ImageCountToLoad;
    finished_ = true;
  }
}

void TLoadingBar::StartSlide() {
  // Starts from rest only, so a repeated call cannot restart a slide.
  if (slide_ == 0) slide_ = 1;
}

int32_t TLoadingBar::FillPixels() const {
  if (ImageCountToLoad <= 0) return 0;
  // The cast keeps the fraction that integer division would lose: 30 of 120 pictures at a width of
  // 400 give 100 pixels.
  return RoundHalfEven(static_cast<double>(loaded_) / ImageCountToLoad * FillWidth);
}

void TLoadingBar::Draw() {
  if (slide_ == 1) {
    ++drawY_;
    // From a top of 682 the bar stops at 692, on the tenth draw.
    if (drawY_ >= top_ + 10) slide_ = 2;
  }
  DrawImageWith(OmgImgList, "LoadingBarBG", drawX_, drawY_, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0,
                0);
  TOmegaImageList* list = OmgImgList ? OmgImgList : SharedImageList();
  int32_t fill = FillPixels();
  if (list && fill > 0 && FillHeight > 0) {
    if (TOmegaImageItem* item = list->Find("LoadingBarFill")) {
      // Cuts the picture to the filled width instead of squeezing it.
      TRectI src{0, 0, fill, FillHeight};
      list->DrawRect(item, src, drawX_ + 22, drawY_ + 22);
    }
  }
  DrawImageWith(OmgImgList, "LoadingBarGlass", drawX_ + 23, drawY_ + 22, 0, 0, 0, 1, 1, 255, 255,
                255, 255, 0, 0);
  TValueUpDown& pulse = finished_ ? finishedPulse_ : loadingPulse_;
  pulse.Step();
  DrawImageWith(OmgImgList, "LoadingBarText", drawX_ + 93, drawY_ + 23, 0, 0, 0, 1, 1, 255, 255,
                255, pulse.GetIntValue(), finished_ ? 1 : 0, 0);
}
