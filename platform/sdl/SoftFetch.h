// The texels of a span: nearest to each pixel centre, u, v in 32.32 fixed point texels.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "platform/sdl/SoftFixed.h"
#include "platform/sdl/SoftKernels.h"
#include "platform/sdl/SoftPicture.h"

namespace plat::soft {

// The n texels of a span that takes one texel a pixel along a row of the picture, inside it,
// where they lie in the picture; otherwise none. A step a hair off one texel (a slow turn, a
// scale of 1.001) still takes each next texel along a short enough span: the texels found at
// both ends tell.
inline const uint32_t* PlainRun(const TSoftPicture& p, int64_t u, int64_t v, int64_t du, int64_t dv,
                                int n) {
  if (dv != 0 || std::abs(du - kOneStep) >= (kOneStep >> 8) || u < 0 || v < 0) return nullptr;
  const int64_t first = TexelOf(u), last = TexelOf(u + du * (n - 1));
  if (last > p.Width - 1 || TexelOf(v) > p.Height - 1 || last - first != n - 1) return nullptr;
  return &p.Pixels[p.At(static_cast<int>(first), static_cast<int>(TexelOf(v)))];
}

// The span's texels in out; or (with direct, for a plain run of texels) where they lie in the
// picture. Without shortcuts, a texel at a time.
const uint32_t* FetchSpan(const TSoftPicture& p, int64_t u, int64_t v, int64_t du, int64_t dv,
                          int n, uint32_t* out, bool direct, bool shortcuts,
                          const TKernels& kernels);

}  // namespace plat::soft
