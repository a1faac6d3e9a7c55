// The shared pop: a sprite grows past its size, settles back, then fades and may float away.
// It keeps numbers only; its owner draws at Position with Ratio and Alpha.
#pragma once

#include <cstdint>

#include "foundation/GeneralDataClass.h"

enum TPopperFloatType : uint8_t { ftNone, ftRightAway, ftAfterPop };

class TSpritePopper {
 public:
  TSpritePopper() { Reset(); }

  double MinRatio = 1.0;
  double MaxRatio = 1.2;
  double NormalRatio = 1.0;
  double UpStep = 0.01;
  double DownStep = 0.01;
  TPopperFloatType FloatType = ftNone;
  int32_t FloatStep = 1;
  int32_t FloatEndAlpha = 60;
  int32_t FloatAlphaStep = 8;
  TNotifyEvent OnDelayedPopHappens;

  // State read by the owner: 0 idle, 1 growing, 2 shrinking, 3 settled.
  int32_t State = 0;
  bool Started = false;
  TPoint Position;
  double Ratio = 1.0;
  int32_t Alpha = 255;
  double Opacity = 1.0;
  bool Finished = false;
  bool Delayed = false;
  int32_t Delay = 0;
  int32_t DelayTimer = 0;

  void Reset();
  void SetRatios(double minRatio, double normalRatio, double maxRatio, double upStep,
                 double downStep);
  void SetFloat(TPopperFloatType floatType, int32_t floatStep, int32_t floatEndAlpha,
                int32_t floatAlphaStep);
  void SetOpacity(double opacity) { Opacity = opacity; }
  void PopAt(TPoint p);
  void Pop() { PopAt(TPoint{0, 0}); }
  void PopDelayedAt(TPoint p, int32_t delay);
  void PopDelayed(int32_t delay) { PopDelayedAt(TPoint{0, 0}, delay); }
  void Update();
  bool IsActive() const { return State != 0; }
};
