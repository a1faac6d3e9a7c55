// A stamp-in animation: a picture drops onto its place from a larger size, lands with a
// stamping sound and a short shine, holds, and (unless the hold time is 0) fades out while
// growing. The stage result panel uses one as its trophy stamp.
#pragma once

#include <cstdint>
#include <string>

class TOmegaImageList;

class TPlusOneBigHeart {
 public:
  explicit TPlusOneBigHeart(TOmegaImageList* images);

  std::string PlusOneBigHeartImg;  // at most 255 characters
  int32_t Left = 0, Top = 0;
  int32_t MainFrameIdx = 0;
  int32_t ShineFrameIdx = 1;
  int32_t StartAlpha = 120, StartAlphaStep = 25;
  int32_t AttachedAlpha = 255;
  int32_t EndAlpha = 30, EndAlphaStep = 20;
  double StartSize = 3.0, StartSizeStep = 0.225;
  double AttachedSize = 1.0;
  double EndSizeStep = 0.03;
  int32_t ShineStartAlpha = 120, ShineAlphaStep = 6, ShineEndAlpha = 20;
  double ShineStartSize = 1.0, ShineSizeStep = 0.12;
  int32_t AttachedTime = 250;  // ms held after landing; 0 holds for ever

  void SetImage(const std::string& Name) { PlusOneBigHeartImg = Name.substr(0, 255); }
  // The stamp starts Delay ms later (a stamp being shown restarts from StartSize then).
  void StartAfter(int32_t Delay);
  // Every drawn alpha is multiplied by AlphaFactor and rounded.
  void UpdateAndDraw(double AlphaFactor);
  void Reset();

  int Phase() const { return phase_; }  // 0 idle, 1 dropping, 2 landed, 3 fading out
  int32_t Alpha() const { return alpha_; }
  double Scale() const { return scale_; }
  bool ShineActive() const { return shine_; }
  bool StartPending() const { return pending_; }

 private:
  TOmegaImageList* OmgImgList;
  int phase_ = 0;
  int32_t alpha_ = 0;
  double scale_ = 0;
  int32_t holdTimer_ = 0;
  bool shine_ = false;
  int32_t shineAlpha_ = 0;
  double shineScale_ = 0;
  bool pending_ = false;
  int32_t delayTimer_ = 0, delay_ = 0;
};
