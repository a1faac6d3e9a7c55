// The ray bundle of the ray shines: rotating light rays whose alphas pulse between two
// bounds, drawn additively around one point.
#pragma once

#include <cstdint>

struct TShineRay {
  double Angle = 0;  // degrees
  double Spin = 0;   // degrees per frame
  int32_t Alpha = 0;
  int32_t AlphaStep = 0;
  bool Rising = false;
  double Size = 0;  // pixels, or a scale where the member says so
};

// Ray i (1-based) as the constructors set it; the size is the member's.
// Draws in order: angle, spin, alpha, alpha step, rising.
void InitShineRay(TShineRay& ray, int i);
// One frame of the ray: turn, then the pulse between MinAlpha and MaxAlpha.
void StepShineRay(TShineRay& ray, int32_t minAlpha, int32_t maxAlpha);
