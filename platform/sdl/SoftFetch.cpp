#include "platform/sdl/SoftFetch.h"

#include <algorithm>
#include <cstring>

namespace plat::soft {

namespace {

// The texel of a fixed-point coordinate, clamped to [0, hi].
int ClampedTexel(int64_t t, int hi) {
  const int64_t i = TexelOf(t);
  return static_cast<int>(i < 0 ? 0 : i > hi ? hi : i);
}

// A span along one row of texels (dv == 0); row: the picture's row it takes.
const uint32_t* FetchAlongRow(const TSoftPicture& p, const uint32_t* row, int64_t u, int64_t du,
                              int n, uint32_t* out, bool inside, bool shortcuts,
                              const TKernels& kernels) {
  const int w1 = p.Width - 1;
  if (inside && shortcuts && du == kHalfStep) {
    // Twice the size: each texel on two pixels, the first perhaps on one.
    const uint32_t* t = row + TexelOf(u);
    const int single = (u & kHalfStep) ? 1 : 0;
    if (single) out[0] = *t++;
    kernels.Double(t, n - single, out + single);
    return out;
  }
  if (inside && shortcuts && du > 0 && du <= kOneStep) {
    // Enlarged: neighbouring pixels share texels.
    kernels.MagnifyRow(row, w1, u, du, n, out);
    return out;
  }
  if (inside) {
    kernels.Gather(row, 0, u, 0, du, 0, n, out);
    return out;
  }
  for (int i = 0; i < n; ++i, u += du) out[i] = row[ClampedTexel(u, w1)];
  return out;
}

}  // namespace

const uint32_t* FetchSpan(const TSoftPicture& p, int64_t u, int64_t v, int64_t du, int64_t dv,
                          int n, uint32_t* out, bool direct, bool shortcuts,
                          const TKernels& kernels) {
  if (const uint32_t* plain = PlainRun(p, u, v, du, dv, n)) {
    if (direct && shortcuts) return plain;
    std::memcpy(out, plain, static_cast<size_t>(n) * 4);
    return out;
  }
  const int w1 = p.Width - 1, h1 = p.Height - 1;
  const int64_t ue = u + du * (n - 1), ve = v + dv * (n - 1);
  // The texels run in a straight line: inside at both ends, inside all along.
  const bool inside = std::min(u, ue) >= 0 && TexelOf(std::max(u, ue)) <= w1 &&
                      std::min(v, ve) >= 0 && TexelOf(std::max(v, ve)) <= h1;
  if (dv == 0)
    return FetchAlongRow(p, &p.Pixels[p.At(0, ClampedTexel(v, h1))], u, du, n, out, inside,
                         shortcuts, kernels);
  if (inside && shortcuts && std::abs(dv) < kOneStep / 16) {
    // Turned a little: the texels keep to one row of the picture for many pixels at a time,
    // fetched as a row each.
    for (int i = 0; i < n;) {
      const int64_t r = TexelOf(v + dv * i);
      const int j = dv > 0 ? FirstReaching(v, dv, (r + 1) << 32, i + 1, n)
                           : FirstReaching(-v, -dv, 1 - (r << 32), i + 1, n);
      FetchSpan(p, u + du * i, r << 32, du, 0, j - i, out + i, false, true, kernels);
      i = j;
    }
    return out;
  }
  const size_t pitch = static_cast<size_t>(p.Width);
  if (inside) {
    // The eight-at-once fetch takes 32-bit offsets.
    const bool small = static_cast<int64_t>(p.Width) * p.Height < (int64_t{1} << 31);
    (shortcuts && small ? kernels : PlainKernels())
        .Gather(p.Pixels.data(), pitch, u, v, du, dv, n, out);
    return out;
  }
  for (int i = 0; i < n; ++i, u += du, v += dv)
    out[i] = p.Pixels[p.At(ClampedTexel(u, w1), ClampedTexel(v, h1))];
  return out;
}

}  // namespace plat::soft
