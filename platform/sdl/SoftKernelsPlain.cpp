// The plain set: a pixel at a time, in C++ alone; and the blend modes other than normal and
// additive, which every set takes from here.
#include "platform/sdl/SoftKernelsPlain.h"

namespace plat::soft {

namespace {

enum TFactor {
  kZero,
  kOne,
  kSrcAlpha,
  kInvSrcAlpha,
  kSrcColor,
  kInvSrcColor,
  kDstColor,
  kInvDstColor
};

template <int F>
inline int Factor(int sc, int sa, int dc) {
  switch (F) {
    case kZero:
      return 0;
    case kOne:
      return 255;
    case kSrcAlpha:
      return sa;
    case kInvSrcAlpha:
      return 255 - sa;
    case kSrcColor:
      return sc;
    case kInvSrcColor:
      return 255 - sc;
    case kDstColor:
      return dc;
    default:
      return 255 - dc;
  }
}

// dst = src * Fs + dst * Fd on each colour channel, saturated.
template <int Fs, int Fd>
void BlendSpan(uint32_t* dst, const uint32_t* src, int n) {
  // Where the source factors all depend on its alpha and the destination keeps its colour
  // at zero alpha, a transparent texel changes nothing.
  constexpr bool kSkipClear = Fs == kSrcAlpha && (Fd == kInvSrcAlpha || Fd == kOne);
  for (int i = 0; i < n; ++i) {
    const uint32_t s = src[i];
    const int sa = AlphaOf(s);
    if (kSkipClear && sa == 0) continue;
    if (Fs == kSrcAlpha && Fd == kInvSrcAlpha && sa == 255) {
      dst[i] = s;
      continue;
    }
    const uint32_t d = dst[i];
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
      const int sc = Channel(s, shift), dc = Channel(d, shift);
      const int v = Div255(sc * Factor<Fs>(sc, sa, dc)) + Div255(dc * Factor<Fd>(sc, sa, dc));
      out |= static_cast<uint32_t>(v > 255 ? 255 : v) << shift;
    }
    dst[i] = out;
  }
}

void CopySpan(uint32_t* dst, const uint32_t* src, int n) {
  for (int i = 0; i < n; ++i) dst[i] = src[i] | 0xFF000000u;
}

void DoublePlain(const uint32_t* texels, int n, uint32_t* out) {
  for (int i = 0; i < n; ++i) out[i] = texels[i >> 1];
}

}  // namespace

const TSpanFn kModeSpans[kCopyBlend + 1] = {nullptr,
                                            BlendSpan<kOne, kOne>,
                                            nullptr,
                                            BlendSpan<kSrcColor, kInvSrcColor>,
                                            BlendSpan<kSrcColor, kOne>,
                                            BlendSpan<kZero, kSrcColor>,
                                            BlendSpan<kZero, kSrcAlpha>,
                                            BlendSpan<kZero, kInvSrcColor>,
                                            BlendSpan<kZero, kInvSrcAlpha>,
                                            BlendSpan<kInvDstColor, kZero>,
                                            BlendSpan<kSrcColor, kSrcColor>,
                                            BlendSpan<kDstColor, kDstColor>,
                                            BlendSpan<kInvSrcColor, kInvSrcColor>,
                                            BlendSpan<kInvDstColor, kInvDstColor>,
                                            CopySpan};

const TKernels& PlainKernels() {
  static const TKernels kPlain{TKernelSet::Plain, "plain",         AlphaSpanPlain, AlphaSpanPlain,
                               AddSpanPlain,      AddSpanPlain,    ModulatePlain,  GatherPlain,
                               DoublePlain,       MagnifyRowPlain, nullptr,        nullptr,
                               nullptr,           nullptr,         nullptr,        kModeSpans};
  return kPlain;
}

}  // namespace plat::soft
