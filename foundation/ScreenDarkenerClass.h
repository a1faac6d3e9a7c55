// A full-screen black overlay that fades in and out under the dialogs.
#pragma once

#include <cstdint>

class TOmegaImageList;

class TScreenDarkener {
 public:
  explicit TScreenDarkener(TOmegaImageList* images) : OmgImgList(images) {}

  int32_t AlphaStep = 20;
  int32_t MinAlpha = 20;
  int32_t MaxAlpha = 140;

  void FadeIn();
  void FadeOut();
  void DarkenNow();
  void Stop() { active_ = false; }
  void Draw();

  bool Active() const { return active_; }
  bool Darkening() const { return darkening_; }
  int32_t Alpha() const { return alpha_; }

 private:
  TOmegaImageList* OmgImgList;
  bool active_ = false;
  bool darkening_ = true;
  int32_t alpha_ = 0;
};
