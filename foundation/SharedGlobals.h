// The frame step every game timer adds, the reduced-effects switch that many components read
// to skip decorative effects, and the cursor the widgets and tools ask for.
#pragma once

#include <cstdint>

// The milliseconds every game timer adds once per frame.
constexpr int32_t FrameInterval = 30;

// Set once at start-up by the main window; true skips decorative effects, doubles some
// movement steps and picks the "W10" picture folders.
extern bool ReducedEffects;

// Cursor identifiers of CurrentCursor.
constexpr int16_t crDefault = 0;
constexpr int16_t crHandPoint = -21;
constexpr int16_t crNone = -1;
// The cursor the main window shows after each mouse move.
extern int16_t CurrentCursor;
