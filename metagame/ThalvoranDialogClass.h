// The sage as an animated puppet beside the conversation balloons: breathing body, swinging
// arms and fan, and a nodding, blinking head.
#pragma once

#include <cstdint>

#include "foundation/AnimDataClass.h"
#include "foundation/ValueUpDownClass.h"

class TOmegaImageList;

class TThalvoranDialog {
 public:
  explicit TThalvoranDialog(TOmegaImageList* images);

  int32_t Left = 0;
  int32_t Top = 0;

  // Draws with alpha Round(fade x 255); with fade 0 or below nothing moves or draws.
  void Draw(double fade);

  const TValueUpDown& Breath() const { return breath_; }
  const TAnimData& Head() const { return head_; }
  // The head sequence of 254 steps.
  static const char* HeadSequence();

 private:
  TOmegaImageList* OmgImgList;
  TValueUpDown breath_, wobble_, nod_, fan_;
  TAnimData head_;
};
