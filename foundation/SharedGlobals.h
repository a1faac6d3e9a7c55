// The frame step every game timer adds, and the reduced-effects switch that many components
// read to skip decorative effects.
#pragma once

#include <cstdint>

// The milliseconds every game timer adds once per frame.
constexpr int32_t FrameInterval = 30;

// Set once at start-up by the main window; true skips decorative effects, doubles some
// movement steps and picks the "W10" picture folders.
extern bool ReducedEffects;
