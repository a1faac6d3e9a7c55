// The fixed game screen every part draws on, whatever the display mode.
#pragma once

#include <cstdint>

constexpr int32_t kGameScreenWidth = 1366;
constexpr int32_t kGameScreenHeight = 768;

// Where a widget waits, out of sight, until its window or panel places it.
constexpr int32_t kOffScreen = -999;
