// The frame step every game timer adds, the full-effects setting of the components that are
// made without the game's reduced-effects switch, and the cursor identifiers.
#pragma once

#include <cstdint>

// The milliseconds every game timer adds once per frame.
constexpr int32_t FrameInterval = 30;

// What a component made without the game context's ReducedEffects reads: full effects.
inline constexpr bool kFullEffects = false;

// Cursor identifiers: the widgets under the mouse ask for theirs through the cursor they are
// given when they are made (the game context's), and the main window shows it after each move.
constexpr int16_t crDefault = 0;
constexpr int16_t crHandPoint = -21;
constexpr int16_t crNone = -1;
