// The kernels' arithmetic a pixel at a time: the plain set's loops, and the last few pixels of
// the wider sets' spans, so that every set gives the same pixels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/sdl/SoftKernels.h"

namespace plat::soft {

// round(x / 255) for 0 <= x <= 65535.
inline int Div255(int x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

inline int Channel(uint32_t px, int shift) {
  return static_cast<int>((px >> shift) & 255u);
}

inline int AlphaOf(uint32_t px) {
  return static_cast<int>(px >> 24);
}

// Normal blending at a tint of white with some alpha, that alpha folded in (255: none).
// The screen stays where the texel is clear, and takes an opaque texel as it is.
inline uint32_t AlphaPixel(uint32_t s, uint32_t d, int tint) {
  const int a = Div255(AlphaOf(s) * tint);
  uint32_t out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8)
    out |= static_cast<uint32_t>(Div255(Channel(s, shift) * a + Channel(d, shift) * (255 - a)))
           << shift;
  return out;
}

// Additive blending at such a tint: the texel times its alpha added, saturated.
inline uint32_t AddPixel(uint32_t s, uint32_t d, int tint) {
  const int a = Div255(AlphaOf(s) * tint);
  uint32_t out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const int v = Channel(d, shift) + Div255(Channel(s, shift) * a);
    out |= static_cast<uint32_t>(v > 255 ? 255 : v) << shift;
  }
  return out;
}

inline uint32_t ModulatePixel(uint32_t s, int r, int g, int b, int a) {
  return static_cast<uint32_t>(Div255(Channel(s, 0) * r)) |
         static_cast<uint32_t>(Div255(Channel(s, 8) * g)) << 8 |
         static_cast<uint32_t>(Div255(Channel(s, 16) * b)) << 16 |
         static_cast<uint32_t>(Div255(AlphaOf(s) * a)) << 24;
}

inline void AlphaSpanPlain(uint32_t* dst, const uint32_t* src, int n, int tint) {
  for (int i = 0; i < n; ++i) dst[i] = AlphaPixel(src[i], dst[i], tint);
}

inline void AddSpanPlain(uint32_t* dst, const uint32_t* src, int n, int tint) {
  for (int i = 0; i < n; ++i) dst[i] = AddPixel(src[i], dst[i], tint);
}

inline void ModulatePlain(uint32_t* px, int n, uint32_t colour) {
  const int r = Channel(colour, 0), g = Channel(colour, 8), b = Channel(colour, 16),
            a = AlphaOf(colour);
  for (int i = 0; i < n; ++i) px[i] = ModulatePixel(px[i], r, g, b, a);
}

inline void GatherPlain(const uint32_t* px, size_t pitch, int64_t u, int64_t v, int64_t du,
                        int64_t dv, int n, uint32_t* out) {
  for (int i = 0; i < n; ++i, u += du, v += dv)
    out[i] = px[static_cast<size_t>(v >> 32) * pitch + static_cast<size_t>(u >> 32)];
}

inline void MagnifyRowPlain(const uint32_t* row, int, int64_t u, int64_t du, int n, uint32_t* out) {
  for (int i = 0; i < n; ++i, u += du) out[i] = row[u >> 32];
}

// The image list's blend modes by index, then the opaque copy (0 and 2: none), shared by
// every set.
extern const TSpanFn kModeSpans[kCopyBlend + 1];

}  // namespace plat::soft
