/*
 * Steps a black overlay's alpha once per Draw, so the fade speed follows the drawing rate. After a
 * fade out it stays active at alpha 0 until Stop.
 */
#include "foundation/ScreenDarkenerClass.h"

#include "foundation/GeneralMethods.h"

void TScreenDarkener::FadeIn() {
  // Repeating the call at full darkness must not restart the fade from MinAlpha.
  if (active_ && darkening_ && alpha_ >= MaxAlpha) return;
  active_ = true;
  darkening_ = true;
  alpha_ = MinAlpha;
}

void TScreenDarkener::FadeOut() {
  active_ = true;
  darkening_ = false;
}

void TScreenDarkener::DarkenNow() {
  active_ = true;
  darkening_ = true;
  alpha_ = MaxAlpha;
}

void TScreenDarkener::Draw() {
  if (!active_) return;
  if (darkening_) {
    alpha_ += AlphaStep;
    if (alpha_ > MaxAlpha) alpha_ = MaxAlpha;
  } else {
    alpha_ -= AlphaStep;
    if (alpha_ < 0) alpha_ = 0;
  }
  DrawImageWith(OmgImgList, "BlackRect", 0, 0, 0, 0, 0, 2, 2, 255, 255, 255, alpha_, 0, 0);
}
