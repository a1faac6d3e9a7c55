// The old-film look over the stories: two flickering scratches that come and go at random
// places, one of them drifting in from the side, and a pulsing additive mask.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/ValueUpDownClass.h"

class TOmegaImageList;

class TOldMovieEffect {
 public:
  struct TScratch {
    int32_t Frame = 0;
    bool Drifting = false;
    int32_t X = 0, Drift = 0, Y = 0;
    int32_t FlickerTimer = 0, FlickerPeriod = 0;
    bool Shown = false;
    int32_t ShownTimer = 0, ShownSpan = 0;
    int32_t HiddenTimer = 0, HiddenSpan = 0;
  };

  // Re-seeds the shared random source from the clock.
  explicit TOldMovieEffect(TOmegaImageList* images);

  bool Visible = true;
  int32_t Top = 0;

  void Draw();

  const TScratch& Scratch(int i) const { return scratches_[i & 1]; }  // 0 or 1
  float MaskAlpha() const { return mask_.Value; }
  float ScratchAlpha() const { return scratchPulse_.Value; }

 private:
  TOmegaImageList* OmgImgList;  // null: the shared image list
  void StepScratch(TScratch& s);

  TValueUpDown mask_;
  TValueUpDown scratchPulse_;
  std::array<TScratch, 2> scratches_;
};
