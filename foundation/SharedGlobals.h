// The frame step every game timer adds, the reduced-effects switch that many components read
// to skip decorative effects, and the cursor identifiers.
#pragma once

#include <cstdint>

// The milliseconds every game timer adds once per frame.
constexpr int32_t FrameInterval = 30;

// Set once at start-up by the main window; true skips decorative effects, doubles some
// movement steps and picks the "W10" picture folders.
extern bool ReducedEffects;

// Cursor identifiers: the widgets under the mouse ask for theirs through the cursor they are
// given when they are made (the game context's), and the main window shows it after each move.
constexpr int16_t crDefault = 0;
constexpr int16_t crHandPoint = -21;
constexpr int16_t crNone = -1;
