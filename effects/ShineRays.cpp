/*
 * Seeds a ray with random values and then advances it frame by frame; the parity of i picks the
 * turning direction, so neighbouring rays turn opposite ways.
 */
#include "effects/ShineRays.h"

#include "foundation/GeneralMethods.h"

void InitShineRay(TShineRay& ray, int i) {
  ray.Angle = 10 * R(20);
  if (i % 2 == 0)
    ray.Spin = 0.5 + 0.4 * R(3);
  else
    ray.Spin = -(0.1 + 0.2 * R(4));
  ray.Alpha = 10 + R(10);
  ray.AlphaStep = i % 2 == 0 ? 1 + R(3) : 1 + R(2);
  ray.Rising = R(2) == 0;
}

void StepShineRay(TShineRay& ray, int32_t minAlpha, int32_t maxAlpha) {
  ray.Angle += ray.Spin;
  if (ray.Angle >= 360)
    ray.Angle -= 360;
  else if (ray.Angle < 0)
    ray.Angle += 360;
  if (ray.Rising) {
    ray.Alpha += ray.AlphaStep;
    if (ray.Alpha >= maxAlpha) {
      ray.Alpha = maxAlpha;
      ray.Rising = false;
    }
  } else {
    ray.Alpha -= ray.AlphaStep;
    // A falling ray seeded below minAlpha jumps up to it on its first step: alpha 15 with bounds
    // 70 and 90 becomes 70 at once.
    if (ray.Alpha <= minAlpha) {
      ray.Alpha = minAlpha;
      ray.Rising = true;
    }
  }
}
