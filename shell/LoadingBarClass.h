// The progress bar of the start-up picture load; slides away once loading is done.
#pragma once

#include <cstdint>

#include "foundation/ValueUpDownClass.h"

class TOmegaImageList;

class TLoadingBar {
 public:
  explicit TLoadingBar(TOmegaImageList* images);

  int32_t ImageCountToLoad = 0;
  int32_t FillWidth = 0;
  int32_t FillHeight = 0;

  int32_t Left() const { return left_; }
  int32_t Top() const { return top_; }
  void SetLeft(int32_t v) { left_ = drawX_ = v; }
  void SetTop(int32_t v) { top_ = drawY_ = v; }

  bool LoadingFinished() const { return finished_; }
  bool LoadingMinusOneFinished() const { return minusOneFinished_; }
  int32_t LoadedCount() const { return loaded_; }
  int32_t DrawnY() const { return drawY_; }
  int32_t FillPixels() const;  // the width of the fill drawn now

  void UpdateFillSize();
  void ImageLoaded();
  void StartSlide();
  void Draw();

 private:
  TOmegaImageList* OmgImgList;
  int32_t left_ = 685, top_ = 682;
  int32_t drawX_ = 685, drawY_ = 682;
  int32_t loaded_ = 0;
  bool finished_ = false;
  bool minusOneFinished_ = false;
  int slide_ = 0;  // 0 resting, 1 sliding, 2 slid
  TValueUpDown loadingPulse_, finishedPulse_;
};
