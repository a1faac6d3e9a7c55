// The rasteriser's kernels: the loops that blend a span of texels over the screen and fetch
// the texels of a scaled or turned span. One table per instruction set (plain C++, SSE2,
// AVX2), each giving the same pixels bit for bit; the set a frame draws with is chosen once at
// start, the widest the processor runs, or the one JW_KERNELS names (plain, sse2, avx2).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat::soft {

// dst = src blended over it, n pixels; tint 0..255 scales the texels' alpha.
using TTintSpanFn = void (*)(uint32_t* dst, const uint32_t* src, int n, int tint);
using TSpanFn = void (*)(uint32_t* dst, const uint32_t* src, int n);
// Each channel of px times the colour's, over 255.
using TModulateFn = void (*)(uint32_t* px, int n, uint32_t colour);
// Texels along a span, u, v in 32.32 fixed point (every one inside the picture).
using TGatherFn = void (*)(const uint32_t* px, size_t pitch, int64_t u, int64_t v, int64_t du,
                           int64_t dv, int n, uint32_t* out);
// Twice the size along a row: each of n / 2 texels on two pixels.
using TDoubleFn = void (*)(const uint32_t* texels, int n, uint32_t* out);
// Texels along a row enlarged (0 < du <= 1 texel a pixel); last: the last texel it may read.
using TMagnifyFn = void (*)(const uint32_t* row, int last, int64_t u, int64_t du, int n,
                            uint32_t* out);
// Added at one tint and then blended at another, each texel on two pixels.
using TAddThenAlphaFn = void (*)(uint32_t* dst, const uint32_t* src, int n, int addTint,
                                 int alphaTint);

enum class TKernelSet { Plain, Sse2, Avx2 };

// The blend index of an opaque copy, after the image list's 14 modes.
constexpr int kCopyBlend = 14;

struct TKernels {
  TKernelSet Set;
  const char* Name;
  // Normal (mode 0) and additive (mode 2) blending, untinted and tinted.
  TTintSpanFn Alpha, AlphaTinted, Add, AddTinted;
  TModulateFn Modulate;
  TGatherFn Gather;
  TDoubleFn Double;
  TMagnifyFn MagnifyRow;
  // Normal and additive blending straight from twice-size texels (none: through Double).
  TTintSpanFn AlphaDoubled, AlphaTintedDoubled, AddDoubled, AddTintedDoubled;
  TAddThenAlphaFn AddThenAlphaDoubled;  // none: one after the other
  // The blend modes by index, then the opaque copy; normal and additive blending go through
  // the tinted kernels instead (none here).
  const TSpanFn* Spans;
};

// The tables; a set the processor cannot run is never handed out (see KernelsOf).
const TKernels& PlainKernels();
#ifdef __SSE2__
const TKernels& Sse2Kernels();
#endif
#if defined(__x86_64__) && defined(__GNUC__)
const TKernels& Avx2Kernels();
#endif

const char* NameOf(TKernelSet set);
// Whether this processor (and this build) runs the set.
bool CanRun(TKernelSet set);
// Every set this processor runs, plain first.
std::vector<TKernelSet> RunnableSets();
// The set's table; one it cannot run: the widest it can.
const TKernels& KernelsOf(TKernelSet set);
// The set that `asked` names (null or empty: none) where it runs, else the widest that does.
// warning: one line for the user when the one asked for is unknown or cannot run, else empty.
TKernelSet ChooseKernelSet(const char* asked, bool canSse2, bool canAvx2, std::string& warning);
// The set chosen once, at the first call, from JW_KERNELS and the processor (its warning on
// stderr).
const TKernels& ChosenKernels();

}  // namespace plat::soft
