/*
 * Draws a puppet from five pictures whose angles and height come from four oscillators stepped
 * once per draw. The breathing value drives the body, both arms and the fan together, so they stay
 * in time. The arms are drawn before the body and the head last, so later parts cover the joints
 * of earlier ones.
 */
#include "metagame/ThalvoranDialogClass.h"

#include <string>

#include "foundation/GeneralMethods.h"

const char* TThalvoranDialog::HeadSequence() {
  // Built once and kept for the program's life, so the returned pointer stays valid.
  static const std::string kSeq = [] {
    static const struct {
      char ch;
      int count;
    } kRuns[] = {{'1', 51}, {'2', 2}, {'3', 2},  {'4', 2}, {'5', 4}, {'4', 2},
                 {'3', 2},  {'2', 2}, {'1', 82}, {'2', 2}, {'3', 2}, {'4', 2},
                 {'5', 55}, {'4', 3}, {'3', 2},  {'2', 2}, {'1', 37}};
    std::string s;
    for (const auto& r : kRuns) s.append(size_t(r.count), r.ch);
    return s;
  }();
  return kSeq.c_str();
}

TThalvoranDialog::TThalvoranDialog(TOmegaImageList* images) : OmgImgList(images) {
  breath_.Init(1.0f, 1.004f, 0.000079f, 0.00011f);
  wobble_.Init(-0.5f, 0.5f, 0.02f, 0.02f);
  nod_.Init(-25.0f, 18.0f, 0.16f, 0.14f);
  nod_.SetRangeMin(-1.0f);
  nod_.SetRangeMax(1.0f);
  fan_.Init(-21.0f, 29.0f, 0.09f, 0.08f);
  fan_.SetRangeMin(-1.6f);
  fan_.SetRangeMax(1.3f);
  head_.SetSeq(HeadSequence());
  head_.Looped = true;
}

void TThalvoranDialog::Draw(double fade) {
  // Returning before the steps freezes the pose while the puppet is hidden; a NaN fade stops here
  // too.
  if (!(fade > 0)) return;
  breath_.Step();
  wobble_.Step();
  nod_.Step();
  fan_.Step();
  head_.NextFrame();
  const int32_t alpha = RoundHalfEven(fade * 255);
  // At 1.004 the right arm turns by about -0.84, the left by 0.5, and the fan adds 1.24 to its own
  // swing.
  const double b = breath_.Value;
  DrawImageWith(OmgImgList, "ThalvoranRightArm", Left - 34, Top + 84,
                static_cast<float>(-(b - 1) * 210), 0.7119f, 0.1637f, 1, 1, 255, 255, 255, alpha, 0,
                0);
  DrawImageWith(OmgImgList, "ThalvoranLeftArm", Left + 208, Top + 80,
                static_cast<float>((b - 1) * 125), 0.3509f, 0.1455f, 1, 1, 255, 255, 255, alpha, 0,
                0);
  DrawImageWith(OmgImgList, "ThalvoranBody", Left, Top, 0, 0.5053f, 0.9930f, 1,
                static_cast<float>(b), 255, 255, 255, alpha, 0, 0);
  DrawImageWith(OmgImgList, "ThalvoranHandFan", Left - 37, Top + 143,
                static_cast<float>((b - 1) * 310 + fan_.Value), 0.1003f, 0.4491f, 1, 1, 255, 255,
                255, alpha, 0, 0);
  DrawImageWith(OmgImgList, "ThalvoranHead", Left + 80, Top - 138, nod_.Value + wobble_.Value,
                0.5630f, 0.8524f, 1, 1, 255, 255, 255, alpha, head_.GetFrame(), 0);
}
