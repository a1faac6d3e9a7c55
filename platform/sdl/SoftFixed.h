// Texel walks in fixed point (32 fraction bits), as the rasteriser's parts share them.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace plat::soft {

constexpr double kFixOne = 4294967296.0;
// Fixed point holds values well inside +-2^30.
constexpr double kFixLimit = 1073741824.0;
// One texel, and half a texel (a picture at twice its size).
constexpr int64_t kOneStep = int64_t{1} << 32;
constexpr int64_t kHalfStep = int64_t{1} << 31;

// floor(t) for |t| < 2^63, without a call into the library.
inline int64_t FloorFixed(double t) {
  const int64_t i = static_cast<int64_t>(t);
  return static_cast<double>(i) > t ? i - 1 : i;
}

// The texel a fixed-point coordinate falls in.
inline int64_t TexelOf(int64_t fixed) {
  return fixed >> 32;
}

// The first step i in [lo, hi] at which u + du i reaches at (hi when none), du > 0.
inline int FirstReaching(int64_t u, int64_t du, int64_t at, int lo, int hi) {
  const double guess =
      std::ceil((static_cast<double>(at) - static_cast<double>(u)) / static_cast<double>(du));
  int i = static_cast<int>(std::clamp(guess, static_cast<double>(lo), static_cast<double>(hi)));
  while (i > lo && u + du * (i - 1) >= at) --i;
  while (i < hi && u + du * i < at) ++i;
  return i;
}

}  // namespace plat::soft
