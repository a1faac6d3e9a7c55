#include "platform/sdl/SoftFrame.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif
#include <utility>

namespace plat {

namespace {

// round(x / 255) for 0 <= x <= 65535.
inline int Div255(int x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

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
    const int sa = static_cast<int>(s >> 24);
    if (kSkipClear && sa == 0) continue;
    if (Fs == kSrcAlpha && Fd == kInvSrcAlpha && sa == 255) {
      dst[i] = s;
      continue;
    }
    const uint32_t d = dst[i];
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
      const int sc = static_cast<int>((s >> shift) & 255),
                dc = static_cast<int>((d >> shift) & 255);
      const int v = Div255(sc * Factor<Fs>(sc, sa, dc)) + Div255(dc * Factor<Fd>(sc, sa, dc));
      out |= static_cast<uint32_t>(v > 255 ? 255 : v) << shift;
    }
    dst[i] = out;
  }
}

#ifdef __SSE2__
// Four pixels at a time in 16-bit lanes: round(x / 255) of each lane (x <= 65025).
inline __m128i Div255x8(__m128i x) {
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}
// Each pixel's alpha in all four of its lanes.
inline __m128i AlphaLanes(__m128i px16) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xFF), 0xFF);
}
#endif

// The blends that a tint of white with some alpha reaches, that alpha folded in (255: none).
// Both leave the screen where the texel is clear, and normal blending copies an opaque one.
inline uint32_t AlphaPixel(uint32_t s, uint32_t d, int tint) {
  const int a = Div255(static_cast<int>(s >> 24) * tint);
  uint32_t out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const int sc = static_cast<int>((s >> shift) & 255), dc = static_cast<int>((d >> shift) & 255);
    out |= static_cast<uint32_t>(Div255(sc * a + dc * (255 - a))) << shift;
  }
  return out;
}

inline uint32_t AddPixel(uint32_t s, uint32_t d, int tint) {
  const int a = Div255(static_cast<int>(s >> 24) * tint);
  uint32_t out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const int v =
        static_cast<int>((d >> shift) & 255) + Div255(static_cast<int>((s >> shift) & 255) * a);
    out |= static_cast<uint32_t>(v > 255 ? 255 : v) << shift;
  }
  return out;
}

inline uint32_t ModulatePixel(uint32_t s, int r, int g, int b, int a) {
  return static_cast<uint32_t>(Div255(static_cast<int>(s & 255) * r)) |
         static_cast<uint32_t>(Div255(static_cast<int>((s >> 8) & 255) * g)) << 8 |
         static_cast<uint32_t>(Div255(static_cast<int>((s >> 16) & 255) * b)) << 16 |
         static_cast<uint32_t>(Div255(static_cast<int>(s >> 24) * a)) << 24;
}

// A pixel at a time; also the tails of the wider kernels.
void AlphaSpanPlain(uint32_t* dst, const uint32_t* src, int n, int tint) {
  for (int i = 0; i < n; ++i) dst[i] = AlphaPixel(src[i], dst[i], tint);
}
void AddSpanPlain(uint32_t* dst, const uint32_t* src, int n, int tint) {
  for (int i = 0; i < n; ++i) dst[i] = AddPixel(src[i], dst[i], tint);
}
void ModulatePlain(uint32_t* px, int n, uint32_t colour) {
  const int r = colour & 255, g = (colour >> 8) & 255, b = (colour >> 16) & 255, a = colour >> 24;
  for (int i = 0; i < n; ++i) px[i] = ModulatePixel(px[i], r, g, b, a);
}

using TTintSpanFn = void (*)(uint32_t*, const uint32_t*, int, int);
using TModulateFn = void (*)(uint32_t*, int, uint32_t);

template <bool kTinted>
void AlphaSpanSse(uint32_t* dst, const uint32_t* src, int n, int tint) {
  int i = 0;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
  const __m128i tints = _mm_set1_epi16(static_cast<int16_t>(tint));
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i sa = _mm_and_si128(s, alpha);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, zero)) == 0xFFFF) continue;
    if (!kTinted && _mm_movemask_epi8(_mm_cmpeq_epi32(sa, alpha)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
      continue;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i half[2];
    for (int k = 0; k < 2; ++k) {
      const __m128i sk = k ? _mm_unpackhi_epi8(s, zero) : _mm_unpacklo_epi8(s, zero);
      const __m128i dk = k ? _mm_unpackhi_epi8(d, zero) : _mm_unpacklo_epi8(d, zero);
      __m128i a = AlphaLanes(sk);
      if (kTinted) a = Div255x8(_mm_mullo_epi16(a, tints));
      half[k] = Div255x8(
          _mm_add_epi16(_mm_mullo_epi16(sk, a), _mm_mullo_epi16(dk, _mm_sub_epi16(full, a))));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                     _mm_or_si128(_mm_packus_epi16(half[0], half[1]), alpha));
  }
#endif
  AlphaSpanPlain(dst + i, src + i, n - i, tint);
}

template <bool kTinted>
void AddSpanSse(uint32_t* dst, const uint32_t* src, int n, int tint) {
  int i = 0;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128();
  const __m128i tints = _mm_set1_epi16(static_cast<int16_t>(tint));
  const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alpha), zero)) == 0xFFFF) continue;
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i lo = _mm_unpacklo_epi8(s, zero), hi = _mm_unpackhi_epi8(s, zero);
    __m128i alo = AlphaLanes(lo), ahi = AlphaLanes(hi);
    if (kTinted) {
      alo = Div255x8(_mm_mullo_epi16(alo, tints));
      ahi = Div255x8(_mm_mullo_epi16(ahi, tints));
    }
    const __m128i added =
        _mm_packus_epi16(Div255x8(_mm_mullo_epi16(lo, alo)), Div255x8(_mm_mullo_epi16(hi, ahi)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                     _mm_or_si128(_mm_adds_epu8(d, _mm_and_si128(added, colour)), alpha));
  }
#endif
  AddSpanPlain(dst + i, src + i, n - i, tint);
}

void ModulateSse(uint32_t* px, int n, uint32_t colour) {
  int i = 0;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128();
  const __m128i c16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + i));
    const __m128i lo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), c16));
    const __m128i hi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), c16));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(px + i), _mm_packus_epi16(lo, hi));
  }
#endif
  ModulatePlain(px + i, n - i, colour);
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same eight pixels at a time, where the processor has AVX2.
#define JW_AVX2 __attribute__((target("avx2")))

// round(x / 255) of each 16-bit lane (x <= 65025) in two steps: with t = x + 128,
// (t + (t >> 8)) >> 8 is (t * 257) >> 16.
JW_AVX2 inline __m256i Div255Hi(__m256i x) {
  return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}
// Each pixel's alpha in all four 16-bit lanes of its channels, straight from the packed
// pixels: the low two pixels of each 128-bit half, or (hi) the high two.
template <bool kHigh>
JW_AVX2 inline __m256i AlphaOf(__m256i px) {
  constexpr char z = -128, a = kHigh ? 11 : 3, b = kHigh ? 15 : 7;
  return _mm256_shuffle_epi8(px, _mm256_setr_epi8(a, z, a, z, a, z, a, z, b, z, b, z, b, z, b, z, a,
                                                  z, a, z, a, z, a, z, b, z, b, z, b, z, b, z));
}

// The last n < 8 pixels' lanes; the rest are clear.
JW_AVX2 inline __m256i TailMask(int n) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// Every eight pixels of a span through f(texels, screen), then the last few as one masked
// group (nothing past them is read). Groups whose texels are all clear stay as they are; with
// kCopyOpaque, groups whose texels are all opaque take them as they are.
template <bool kCopyOpaque, class TBlend>
JW_AVX2 inline void EachGroup(uint32_t* dst, const uint32_t* src, int n, TBlend f) {
  const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    if (_mm256_testz_si256(s, alpha)) continue;
    if (kCopyOpaque && _mm256_testc_si256(s, alpha)) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
      continue;
    }
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), f(s, d));
  }
  if (i == n) return;
  const __m256i mask = TailMask(n - i);
  const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), mask);
  if (_mm256_testz_si256(s, alpha)) return;
  int* at = reinterpret_cast<int*>(dst + i);
  _mm256_maskstore_epi32(at, mask, f(s, _mm256_maskload_epi32(at, mask)));
}

// The same for a span twice the size of its texels: f(four texels, eight pixels of screen),
// the texels on pixels 0-1, 2-3, 4-5 and 6-7.
template <bool kCopyOpaque, class TBlend>
JW_AVX2 inline void EachDoubledGroup(uint32_t* dst, const uint32_t* src, int n, TBlend f) {
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i pairs = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i / 2));
    if (_mm_testz_si128(q, alpha)) continue;
    if (kCopyOpaque && _mm_testc_si128(q, alpha)) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                          _mm256_permutevar8x32_epi32(_mm256_castsi128_si256(q), pairs));
      continue;
    }
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), f(q, d));
  }
  if (i == n) return;
  const __m256i mask = TailMask(n - i);
  const __m128i half = _mm_cmpgt_epi32(_mm_set1_epi32((n - i + 1) / 2), _mm_setr_epi32(0, 1, 2, 3));
  const __m128i q = _mm_maskload_epi32(reinterpret_cast<const int*>(src + i / 2), half);
  if (_mm_testz_si128(q, alpha)) return;
  int* at = reinterpret_cast<int*>(dst + i);
  _mm256_maskstore_epi32(at, mask, f(q, _mm256_maskload_epi32(at, mask)));
}

// Four texels' channels in 16-bit lanes (texels 0, 1 in the low 128-bit half, 2, 3 in the
// high), and each one's alpha in all four of its lanes. What depends on the texel alone is
// worked out on these once for its two pixels.
JW_AVX2 inline __m256i Channels16(__m128i q) {
  return _mm256_cvtepu8_epi16(q);
}
JW_AVX2 inline __m256i Alpha16(__m256i s) {
  constexpr char z = -128;
  return _mm256_shuffle_epi8(
      s, _mm256_setr_epi8(6, z, 6, z, 6, z, 6, z, 14, z, 14, z, 14, z, 14, z, 6, z, 6, z, 6, z, 6,
                          z, 14, z, 14, z, 14, z, 14, z));
}
// Per-texel 16-bit lanes spread over the screen's unpacked halves: the low halves hold
// pixels 0-1 and 4-5 (texels 0 and 2), the high halves 2-3 and 6-7 (texels 1 and 3).
JW_AVX2 inline __m256i OnLow(__m256i t) {
  return _mm256_unpacklo_epi64(t, t);
}
JW_AVX2 inline __m256i OnHigh(__m256i t) {
  return _mm256_unpackhi_epi64(t, t);
}
// Each texel's alpha in its four lanes, at the tint where kTinted.
template <bool kTinted>
JW_AVX2 inline __m256i TexelAlpha16(__m256i s, __m256i tints) {
  const __m256i a = Alpha16(s);
  return kTinted ? Div255Hi(_mm256_mullo_epi16(a, tints)) : a;
}
// Eight pixels of screen d under four texels, each on two pixels: sa the texels' channels
// times their alpha, ia 255 less that alpha.
JW_AVX2 inline __m256i BlendPairs(__m256i d, __m256i sa, __m256i ia) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lo = Div255Hi(
      _mm256_add_epi16(OnLow(sa), _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), OnLow(ia))));
  const __m256i hi = Div255Hi(
      _mm256_add_epi16(OnHigh(sa), _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), OnHigh(ia))));
  return _mm256_or_si256(_mm256_packus_epi16(lo, hi),
                         _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
}
// Per-texel 16-bit lanes (each at most 255) as the eight pixels' packed channels.
JW_AVX2 inline __m256i Spread8(__m256i t) {
  return _mm256_shuffle_epi32(_mm256_packus_epi16(t, t), _MM_SHUFFLE(1, 1, 0, 0));
}

// kDoubled: each texel of src on two pixels.
template <bool kTinted, bool kDoubled = false>
JW_AVX2 void AlphaSpanAvx2(uint32_t* dst, const uint32_t* src, int n, int tint) {
  const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255);
  const __m256i tints = _mm256_set1_epi16(static_cast<int16_t>(tint));
  const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  if constexpr (kDoubled) {
    const auto blend = [&](__m128i q, __m256i d) JW_AVX2 {
      const __m256i s = Channels16(q), a = TexelAlpha16<kTinted>(s, tints);
      return BlendPairs(d, _mm256_mullo_epi16(s, a), _mm256_sub_epi16(full, a));
    };
    EachDoubledGroup<!kTinted>(dst, src, n, blend);
  } else {
    const auto blend = [&](__m256i s, __m256i d) JW_AVX2 {
      const __m256i slo = _mm256_unpacklo_epi8(s, zero), shi = _mm256_unpackhi_epi8(s, zero);
      const __m256i dlo = _mm256_unpacklo_epi8(d, zero), dhi = _mm256_unpackhi_epi8(d, zero);
      __m256i alo = AlphaOf<false>(s), ahi = AlphaOf<true>(s);
      if (kTinted) {
        alo = Div255Hi(_mm256_mullo_epi16(alo, tints));
        ahi = Div255Hi(_mm256_mullo_epi16(ahi, tints));
      }
      const __m256i lo = Div255Hi(_mm256_add_epi16(
          _mm256_mullo_epi16(slo, alo), _mm256_mullo_epi16(dlo, _mm256_sub_epi16(full, alo))));
      const __m256i hi = Div255Hi(_mm256_add_epi16(
          _mm256_mullo_epi16(shi, ahi), _mm256_mullo_epi16(dhi, _mm256_sub_epi16(full, ahi))));
      return _mm256_or_si256(_mm256_packus_epi16(lo, hi), alpha);
    };
    EachGroup<!kTinted>(dst, src, n, blend);
  }
}

// kDoubled: each texel of src on two pixels.
template <bool kTinted, bool kDoubled = false>
JW_AVX2 void AddSpanAvx2(uint32_t* dst, const uint32_t* src, int n, int tint) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i tints = _mm256_set1_epi16(static_cast<int16_t>(tint));
  const __m256i colour = _mm256_set1_epi32(0x00FFFFFF);
  const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  if constexpr (kDoubled) {
    const auto add = [&](__m128i q, __m256i d) JW_AVX2 {
      const __m256i s = Channels16(q), a = TexelAlpha16<kTinted>(s, tints);
      const __m256i added = Spread8(Div255Hi(_mm256_mullo_epi16(s, a)));
      return _mm256_or_si256(_mm256_adds_epu8(d, _mm256_and_si256(added, colour)), alpha);
    };
    EachDoubledGroup<false>(dst, src, n, add);
  } else {
    const auto add = [&](__m256i s, __m256i d) JW_AVX2 {
      const __m256i lo = _mm256_unpacklo_epi8(s, zero), hi = _mm256_unpackhi_epi8(s, zero);
      __m256i alo = AlphaOf<false>(s), ahi = AlphaOf<true>(s);
      if (kTinted) {
        alo = Div255Hi(_mm256_mullo_epi16(alo, tints));
        ahi = Div255Hi(_mm256_mullo_epi16(ahi, tints));
      }
      const __m256i added = _mm256_packus_epi16(Div255Hi(_mm256_mullo_epi16(lo, alo)),
                                                Div255Hi(_mm256_mullo_epi16(hi, ahi)));
      return _mm256_or_si256(_mm256_adds_epu8(d, _mm256_and_si256(added, colour)), alpha);
    };
    EachGroup<false>(dst, src, n, add);
  }
}

// A picture added at one tint and then blended at another, over the same pixels, twice its
// size along the row: the two kernels' pixels in one pass.
JW_AVX2 void AddThenAlphaDoubledAvx2(uint32_t* dst, const uint32_t* src, int n, int addTint,
                                     int alphaTint) {
  const __m256i full = _mm256_set1_epi16(255);
  const __m256i tintA = _mm256_set1_epi16(static_cast<int16_t>(addTint));
  const __m256i tintB = _mm256_set1_epi16(static_cast<int16_t>(alphaTint));
  const auto both = [&](__m128i q, __m256i d) JW_AVX2 {
    const __m256i s = Channels16(q);
    // Added (saturating: each channel's sum at most 255), then blended over that.
    const __m256i added = Spread8(Div255Hi(_mm256_mullo_epi16(s, TexelAlpha16<true>(s, tintA))));
    const __m256i b = TexelAlpha16<true>(s, tintB);
    return BlendPairs(_mm256_adds_epu8(d, added), _mm256_mullo_epi16(s, b),
                      _mm256_sub_epi16(full, b));
  };
  EachDoubledGroup<false>(dst, src, n, both);
}

JW_AVX2 void ModulateAvx2(uint32_t* px, int n, uint32_t colour) {
  int i = 0;
  const __m256i zero = _mm256_setzero_si256();
  const __m256i c16 = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(colour)), zero);
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(px + i));
    const __m256i lo = Div255Hi(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), c16));
    const __m256i hi = Div255Hi(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), c16));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(px + i), _mm256_packus_epi16(lo, hi));
  }
  ModulatePlain(px + i, n - i, colour);
}
JW_AVX2 inline __m256i HighHalves(__m256i a, __m256i b) {
  return _mm256_castps_si256(
      _mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(3, 1, 3, 1)));
}

// Texels along a scaled or turned span, eight fetched at once: u, v in 32.32 fixed point,
// every one inside the picture.
JW_AVX2 void GatherAvx2(const uint32_t* px, size_t pitch, int64_t u, int64_t v, int64_t du,
                        int64_t dv, int n, uint32_t* out) {
  int i = 0;
  // Lanes hold texels 0, 1, 4, 5 and 2, 3, 6, 7, so that their high halves shuffle in order.
  __m256i u0 = _mm256_setr_epi64x(u, u + du, u + 4 * du, u + 5 * du);
  __m256i u1 = _mm256_setr_epi64x(u + 2 * du, u + 3 * du, u + 6 * du, u + 7 * du);
  __m256i v0 = _mm256_setr_epi64x(v, v + dv, v + 4 * dv, v + 5 * dv);
  __m256i v1 = _mm256_setr_epi64x(v + 2 * dv, v + 3 * dv, v + 6 * dv, v + 7 * dv);
  const __m256i ustep = _mm256_set1_epi64x(8 * du), vstep = _mm256_set1_epi64x(8 * dv);
  const __m256i pitches = _mm256_set1_epi32(static_cast<int>(pitch));
  const int* base = reinterpret_cast<const int*>(px);
  for (; i + 8 <= n; i += 8) {
    __m256i index = HighHalves(u0, u1);
    if (dv != 0) index = _mm256_add_epi32(index, _mm256_mullo_epi32(HighHalves(v0, v1), pitches));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                        _mm256_i32gather_epi32(base, index, 4));
    u0 = _mm256_add_epi64(u0, ustep);
    u1 = _mm256_add_epi64(u1, ustep);
    v0 = _mm256_add_epi64(v0, vstep);
    v1 = _mm256_add_epi64(v1, vstep);
  }
  u += du * i;
  v += dv * i;
  for (; i < n; ++i, u += du, v += dv)
    out[i] = px[static_cast<size_t>(v >> 32) * pitch + static_cast<size_t>(u >> 32)];
}
// Twice the size along a row: each of n / 2 texels on two pixels.
JW_AVX2 void DoubleAvx2(const uint32_t* t, int n, uint32_t* out) {
  int i = 0;
  const __m256i pairs = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
  for (; i + 8 <= n; i += 8, t += 4) {
    const __m256i four =
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                        _mm256_permutevar8x32_epi32(four, pairs));
  }
  for (; i < n; ++i) out[i] = t[(i & 7) >> 1];
}

// Texels along a row enlarged (0 < du <= 1 texel a pixel, u in 32.32 fixed point): eight
// pixels take at most eight neighbouring texels, picked out of one load. last: the last texel
// of the row that may be read.
JW_AVX2 void MagnifyRowAvx2(const uint32_t* row, int last, int64_t u, int64_t du, int n,
                            uint32_t* out) {
  int i = 0;
  __m256i u0 = _mm256_setr_epi64x(u, u + du, u + 4 * du, u + 5 * du);
  __m256i u1 = _mm256_setr_epi64x(u + 2 * du, u + 3 * du, u + 6 * du, u + 7 * du);
  const __m256i ustep = _mm256_set1_epi64x(8 * du);
  for (; i + 8 <= n; i += 8, u += 8 * du) {
    const int first = static_cast<int>(u >> 32);
    if (first + 7 > last) break;
    const __m256i index = _mm256_sub_epi32(HighHalves(u0, u1), _mm256_set1_epi32(first));
    const __m256i eight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + first));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                        _mm256_permutevar8x32_epi32(eight, index));
    u0 = _mm256_add_epi64(u0, ustep);
    u1 = _mm256_add_epi64(u1, ustep);
  }
  for (; i < n; ++i, u += du) out[i] = row[u >> 32];
}
#undef JW_AVX2
#endif

using TGatherFn = void (*)(const uint32_t*, size_t, int64_t, int64_t, int64_t, int64_t, int,
                           uint32_t*);

void GatherPlain(const uint32_t* px, size_t pitch, int64_t u, int64_t v, int64_t du, int64_t dv,
                 int n, uint32_t* out) {
  for (int i = 0; i < n; ++i, u += du, v += dv)
    out[i] = px[static_cast<size_t>(v >> 32) * pitch + static_cast<size_t>(u >> 32)];
}

using TDoubleFn = void (*)(const uint32_t*, int, uint32_t*);
using TMagnifyFn = void (*)(const uint32_t*, int, int64_t, int64_t, int, uint32_t*);

void DoublePlain(const uint32_t* t, int n, uint32_t* out) {
  int i = 0;
#ifdef __SSE2__
  for (; i + 4 <= n; i += 4) {
    const __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(t + i / 2));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi32(two, two));
  }
#endif
  for (; i < n; ++i) out[i] = t[i >> 1];
}

void MagnifyRowPlain(const uint32_t* row, int, int64_t u, int64_t du, int n, uint32_t* out) {
  for (int i = 0; i < n; ++i, u += du) out[i] = row[u >> 32];
}

// The kernels for this processor, chosen once.
struct TKernels {
  TTintSpanFn Alpha, AlphaTinted, Add, AddTinted;
  TModulateFn Modulate;
  TGatherFn Gather;
  TDoubleFn Double;
  TMagnifyFn MagnifyRow;
  // Normal and additive blending straight from twice-size texels (none: through Double).
  TTintSpanFn AlphaDoubled = nullptr, AlphaTintedDoubled = nullptr, AddDoubled = nullptr,
              AddTintedDoubled = nullptr;
  // Added at one tint, then blended at another (none: one after the other).
  void (*AddThenAlphaDoubled)(uint32_t*, const uint32_t*, int, int, int) = nullptr;
};

// Without shortcuts, a pixel at a time.
const TKernels& Kernels(bool shortcuts) {
  static const TKernels kPlain{AlphaSpanPlain, AlphaSpanPlain, AddSpanPlain, AddSpanPlain,
                               ModulatePlain,  GatherPlain,    DoublePlain,  MagnifyRowPlain};
  static const TKernels kSse{AlphaSpanSse<false>, AlphaSpanSse<true>, AddSpanSse<false>,
                             AddSpanSse<true>,    ModulateSse,        GatherPlain,
                             DoublePlain,         MagnifyRowPlain};
  if (!shortcuts) return kPlain;
#if defined(__x86_64__) && defined(__GNUC__)
  static const bool kHasAvx2 = __builtin_cpu_supports("avx2");
  static const TKernels kWide{AlphaSpanAvx2<false>,
                              AlphaSpanAvx2<true>,
                              AddSpanAvx2<false>,
                              AddSpanAvx2<true>,
                              ModulateAvx2,
                              GatherAvx2,
                              DoubleAvx2,
                              MagnifyRowAvx2,
                              AlphaSpanAvx2<false, true>,
                              AlphaSpanAvx2<true, true>,
                              AddSpanAvx2<false, true>,
                              AddSpanAvx2<true, true>,
                              AddThenAlphaDoubledAvx2};
  if (kHasAvx2) return kWide;
#endif
  return kSse;
}

void CopySpan(uint32_t* dst, const uint32_t* src, int n) {
  for (int i = 0; i < n; ++i) dst[i] = src[i] | 0xFF000000u;
}

using TSpanFn = void (*)(uint32_t*, const uint32_t*, int);

// The image list's blend modes, by index, then the opaque copy.
// Normal (0) and additive (2) blending go through the kernels instead.
const TSpanFn kSpans[15] = {nullptr,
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

// The first step i in [lo, hi] at which u + du i reaches at (hi when none), du > 0.
inline int FirstReaching(int64_t u, int64_t du, int64_t at, int lo, int hi) {
  const double guess =
      std::ceil((static_cast<double>(at) - static_cast<double>(u)) / static_cast<double>(du));
  int i = static_cast<int>(std::clamp(guess, static_cast<double>(lo), static_cast<double>(hi)));
  while (i > lo && u + du * (i - 1) >= at) --i;
  while (i < hi && u + du * i < at) ++i;
  return i;
}

// The n texels of a span that takes one texel a pixel along a row of the picture, inside it,
// where they lie in the picture; otherwise none. A step a hair off one texel (a slow turn, a
// scale of 1.001) still takes each next texel along a short enough span: the texels found at
// both ends tell.
inline const uint32_t* PlainRun(const TSoftFrame::TPicture& p, int64_t u, int64_t v, int64_t du,
                                int64_t dv, int n) {
  constexpr int64_t kOne = int64_t{1} << 32;
  if (dv != 0 || std::abs(du - kOne) >= (kOne >> 8) || u < 0 || v < 0) return nullptr;
  const int64_t first = u >> 32, last = (u + du * (n - 1)) >> 32;
  if (last > p.Width - 1 || (v >> 32) > p.Height - 1 || last - first != n - 1) return nullptr;
  return p.Pixels.data() + static_cast<size_t>(v >> 32) * static_cast<size_t>(p.Width) +
         static_cast<size_t>(first);
}

// Texels along one span, nearest to each pixel centre; u, v in 32.32 fixed point texels.
// Returns where they are: out, or (with direct, for a plain run of texels) the picture's row.
const uint32_t* FetchSpan(const TSoftFrame::TPicture& p, int64_t u, int64_t v, int64_t du,
                          int64_t dv, int n, uint32_t* out, bool direct, bool shortcuts) {
  constexpr int64_t kOne = int64_t{1} << 32;
  if (const uint32_t* plain = PlainRun(p, u, v, du, dv, n)) {
    if (direct && shortcuts) return plain;
    std::memcpy(out, plain, static_cast<size_t>(n) * 4);
    return out;
  }
  const int w1 = p.Width - 1, h1 = p.Height - 1;
  const uint32_t* px = p.Pixels.data();
  const size_t pitch = static_cast<size_t>(p.Width);
  const auto clampTo = [](int64_t t, int hi) {
    const int64_t i = t >> 32;
    return static_cast<int>(i < 0 ? 0 : i > hi ? hi : i);
  };
  const int64_t ue = u + du * (n - 1), ve = v + dv * (n - 1);
  // The texels run in a straight line: inside at both ends, inside all along.
  const bool inside = std::min(u, ue) >= 0 && (std::max(u, ue) >> 32) <= w1 &&
                      std::min(v, ve) >= 0 && (std::max(v, ve) >> 32) <= h1;
  if (dv == 0) {
    const uint32_t* row = px + static_cast<size_t>(clampTo(v, h1)) * pitch;
    // One texel a pixel (up to rounding in the texture coordinates): a plain copy.
    const int64_t first = u >> 32;
    if (inside && shortcuts && du == kOne / 2) {
      // Twice the size: each texel on two pixels, the first perhaps on one.
      const uint32_t* t = row + first;
      const int single = (u & (kOne / 2)) ? 1 : 0;
      if (single) out[0] = *t++;
      Kernels(true).Double(t, n - single, out + single);
      return out;
    }
    if (inside && shortcuts && du > 0 && du <= kOne) {
      // Enlarged: neighbouring pixels share texels.
      Kernels(true).MagnifyRow(row, w1, u, du, n, out);
      return out;
    }
    if (inside) {
      Kernels(shortcuts).Gather(row, 0, u, 0, du, 0, n, out);
      return out;
    }
    for (int i = 0; i < n; ++i, u += du) out[i] = row[clampTo(u, w1)];
    return out;
  }
  if (inside && shortcuts && std::abs(dv) < kOne / 16) {
    // Turned a little: the texels keep to one row of the picture for many pixels at a time,
    // fetched as a row each.
    for (int i = 0; i < n;) {
      const int64_t r = (v + dv * i) >> 32;
      const int j = dv > 0 ? FirstReaching(v, dv, (r + 1) << 32, i + 1, n)
                           : FirstReaching(-v, -dv, 1 - (r << 32), i + 1, n);
      FetchSpan(p, u + du * i, r << 32, du, 0, j - i, out + i, false, true);
      i = j;
    }
    return out;
  }
  if (inside) {
    // The eight-at-once fetch takes 32-bit offsets.
    const bool small = static_cast<int64_t>(p.Width) * p.Height < (int64_t{1} << 31);
    Kernels(shortcuts && small).Gather(px, pitch, u, v, du, dv, n, out);
    return out;
  }
  for (int i = 0; i < n; ++i, u += du, v += dv)
    out[i] = px[static_cast<size_t>(clampTo(v, h1)) * pitch + clampTo(u, w1)];
  return out;
}

inline uint32_t SwapRedBlue(uint32_t px) {
  return (px & 0xFF00FF00u) | ((px & 255) << 16) | ((px >> 16) & 255);
}

// Fixed point with 32 fraction bits, for values well inside +-2^30.
constexpr double kFixOne = 4294967296.0;
constexpr double kFixLimit = 1073741824.0;

// One thread draws while a frame's drawing stays under this: one thread then holds the 30 ms
// frame interval with room for the game's own update. More threads cost more CPU for the same
// frame (their wake-ups and the rows they share), so they come in only past it.
constexpr double kOneThreadMs = 20.0;

// Half a texel in fixed point: a picture at twice its size.
constexpr int64_t kHalfStep = int64_t{1} << 31;

// A helper of a row's drawing, worth its place at each of its few calls.
#if defined(__GNUC__)
#define JW_INLINE __attribute__((always_inline))
#else
#define JW_INLINE
#endif

// The pieces [a, b) of the pixels [reach0, reach1) of a row in each run of tiles that takes
// the draw, less the hole [hole0, hole1) (none where empty), each with its ink: from the
// draw on (the first, then the second if any) or the second alone.
template <class TRuns, class TInkOf, class TPiece>
JW_INLINE inline void EachPiece(const TRuns& runs, int reach0, int reach1, int hole0, int hole1,
                                const TInkOf& first, const TInkOf* then, const TPiece& piece) {
  for (const auto& run : runs) {
    const int a = std::max(reach0, run.From * TSoftFrame::kTileW);
    const int b = std::min(reach1, run.To * TSoftFrame::kTileW);
    if (run.From * TSoftFrame::kTileW >= reach1) break;
    if (b <= a) continue;
    const TInkOf& ink = run.How == 2 ? first : *then;
    const TInkOf* two = run.How == 2 ? then : nullptr;
    if (hole1 > hole0) {
      piece(a, std::min(b, hole0), ink, two);
      piece(std::max(a, hole1), b, ink, two);
    } else {
      piece(a, b, ink, two);
    }
  }
}

// floor(t) for |t| < 2^63, without a call into the library.
inline int64_t FloorFixed(double t) {
  const int64_t i = static_cast<int64_t>(t);
  return static_cast<double>(i) > t ? i - 1 : i;
}

// A clear run left out of a span only when it covers this many pixels.
constexpr int kLeastRun = 16;

// A turned span cut to its picture's hull has its clear ends walked only when it is longer.
constexpr int kLongSpan = 128;
// A draw has the tiles of its box that its texels reach found only when the box holds more.
constexpr int kLeastSparse = 12;

inline uint64_t Mix(uint64_t x) {
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

inline uint64_t Bits(double d) {
  uint64_t b;
  std::memcpy(&b, &d, sizeof b);
  return b;
}

}  // namespace

// The kernels a draw's spans go through, by its blend and tint.
struct TSoftFrame::TInk {
  const TKernels* K = nullptr;
  TTintSpanFn Tinted = nullptr, Doubled = nullptr;
  TSpanFn Span = nullptr;
  int SpanTint = 255;
  bool Modulate = false;
  bool Runs = false;  // its rows' clear runs may be left out
};

// The map from the screen to a triangle's texels: u = Ux x + Uy y + U0, and the same for v.
struct TSoftFrame::TMap {
  double Ux = 0, Uy = 0, Vx = 0, Vy = 0, U0 = 0, V0 = 0;
  double StepU = 0, StepV = 0;  // along a row, in fixed point
  bool Valid = false;
};

// What a draw's rows share, worked out once a frame.
struct TSoftFrame::TPrepared {
  TInk Ink;
  TMap First, Second;    // its triangles (v0, v1, v2) and (v0, v2, v3)
  bool Aligned = false;  // upright, its texels along its rows and columns: First maps it all
  bool Whole = false;    // convex, First maps it all
  // Drawn along with the next command, where both apply: the same picture over the same quad,
  // added and then blended.
  bool FuseNext = false;
  // Where on each row from HullRow the centres fall whose texels may be not clear (a Whole
  // draw's, where its picture's hull is known; lo > hi: nowhere), else empty.
  int HullRow = 0;
  std::vector<std::pair<double, double>> HullSpans;
};

// Where a span's texel walk starts, and whether it runs in fixed point.
struct TSoftFrame::TWalk {
  double Us = 0, Vs = 0;
  bool Fixed = false;
  int64_t Fu = 0, Fv = 0;
};

TSoftFrame::TPictureRef TSoftFrame::MakePicture(const TImageData& rgba) const {
  static std::atomic<uint64_t> serials{0};
  auto p = std::make_shared<TPicture>();
  p->Serial = ++serials;
  p->Width = rgba.Width;
  p->Height = rgba.Height;
  p->Pixels.resize(static_cast<size_t>(rgba.Width) * rgba.Height);
  std::memcpy(p->Pixels.data(), rgba.Pixels.data(), p->Pixels.size() * 4);
  if (swapRedBlue_)
    for (uint32_t& px : p->Pixels) px = SwapRedBlue(px);
  p->First.assign(static_cast<size_t>(p->Height), p->Width);
  p->Last.assign(static_cast<size_t>(p->Height), -1);
  p->ClearFrom.assign(static_cast<size_t>(p->Height), 0);
  p->ClearTo.assign(static_cast<size_t>(p->Height), -1);
  for (int y = 0; y < p->Height; ++y) {
    const uint32_t* row = &p->Pixels[static_cast<size_t>(y) * p->Width];
    int x0 = 0, x1 = p->Width - 1;
    while (x0 <= x1 && (row[x0] >> 24) == 0) ++x0;
    while (x1 >= x0 && (row[x1] >> 24) == 0) --x1;
    p->First[y] = x0;
    p->Last[y] = x1;
    int from = 0, to = -1;
    for (int x = x0; x <= x1;) {
      if ((row[x] >> 24) != 0) {
        ++x;
        continue;
      }
      const int start = x;
      while (x <= x1 && (row[x] >> 24) == 0) ++x;
      if (x - start > to - from + 1) {
        from = start;
        to = x - 1;
      }
    }
    p->ClearFrom[y] = from;
    p->ClearTo[y] = to;
  }
  // Per block of texels, how many blocks away (along rows, columns or diagonals) the nearest
  // block is that holds a texel not clear: 0 for such a block itself.
  const int bw = (p->Width + kBlock - 1) / kBlock, bh = (p->Height + kBlock - 1) / kBlock;
  p->BlocksW = bw;
  p->BlocksH = bh;
  constexpr uint8_t kFar = 255;
  std::vector<uint8_t>& d = p->Blocks;
  d.assign(static_cast<size_t>(bw) * bh, kFar);
  for (int y = 0; y < p->Height; ++y)
    for (int x = p->First[y]; x <= p->Last[y]; ++x)
      if ((p->Pixels[static_cast<size_t>(y) * p->Width + x] >> 24) != 0)
        d[static_cast<size_t>(y / kBlock) * bw + x / kBlock] = 0;
  std::vector<int>& sums = p->BlockSums;
  sums.assign(static_cast<size_t>(bw + 1) * (bh + 1), 0);
  for (int by = 0; by < bh; ++by)
    for (int bx = 0; bx < bw; ++bx)
      sums[static_cast<size_t>(by + 1) * (bw + 1) + bx + 1] =
          (d[static_cast<size_t>(by) * bw + bx] == 0) +
          sums[static_cast<size_t>(by) * (bw + 1) + bx + 1] +
          sums[static_cast<size_t>(by + 1) * (bw + 1) + bx] -
          sums[static_cast<size_t>(by) * (bw + 1) + bx];
  const auto relax = [&](int bx, int by, int dx, int dy) {
    const int nx = bx + dx, ny = by + dy;
    if (nx < 0 || ny < 0 || nx >= bw || ny >= bh) return;
    uint8_t& here = d[static_cast<size_t>(by) * bw + bx];
    const uint8_t there = d[static_cast<size_t>(ny) * bw + nx];
    if (there < kFar && there + 1 < here) here = static_cast<uint8_t>(there + 1);
  };
  for (int by = 0; by < bh; ++by)
    for (int bx = 0; bx < bw; ++bx)
      for (const auto& [dx, dy] : {std::pair{-1, 0}, {-1, -1}, {0, -1}, {1, -1}})
        relax(bx, by, dx, dy);
  for (int by = bh - 1; by >= 0; --by)
    for (int bx = bw - 1; bx >= 0; --bx)
      for (const auto& [dx, dy] : {std::pair{1, 0}, {1, 1}, {0, 1}, {-1, 1}}) relax(bx, by, dx, dy);
  // The hull of the corners of each row's run from its first to its last texel not clear: at
  // each height v, the leftmost and the rightmost of the corners of rows v - 1 and v, in
  // order of height, then of x.
  std::vector<std::pair<double, double>> corners;
  for (int v = 0; v <= p->Height; ++v) {
    int lo = p->Width, hi = -1;
    for (const int y : {v - 1, v})
      if (y >= 0 && y < p->Height && p->First[y] <= p->Last[y]) {
        lo = std::min(lo, p->First[y]);
        hi = std::max(hi, p->Last[y] + 1);
      }
    if (hi < 0) continue;
    corners.push_back({double(v), double(lo)});
    corners.push_back({double(v), double(hi)});
  }
  const auto turn = [](const std::pair<double, double>& o, const std::pair<double, double>& a,
                       const std::pair<double, double>& b) {
    return (a.first - o.first) * (b.second - o.second) -
           (a.second - o.second) * (b.first - o.first);
  };
  std::vector<std::pair<double, double>>& hull = p->Hull;
  if (corners.size() >= 3) {
    hull.resize(2 * corners.size());
    size_t k = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
      while (k >= 2 && turn(hull[k - 2], hull[k - 1], corners[i]) <= 0) --k;
      hull[k++] = corners[i];
    }
    for (size_t i = corners.size() - 1, lower = k + 1; i-- > 0;) {
      while (k >= lower && turn(hull[k - 2], hull[k - 1], corners[i]) <= 0) --k;
      hull[k++] = corners[i];
    }
    hull.resize(k - 1);
    // Kept as (v, u): as (u, v), the other way round.
    for (auto& corner : hull) std::swap(corner.first, corner.second);
    std::reverse(hull.begin(), hull.end());
  }
  return p;
}

void TSoftFrame::FindReach(TCommand& cmd) {
  double x0 = cmd.V[0].X, x1 = x0, y0 = cmd.V[0].Y, y1 = y0;
  for (const TVertex& v : cmd.V) {
    x0 = std::min(x0, v.X);
    x1 = std::max(x1, v.X);
    y0 = std::min(y0, v.Y);
    y1 = std::max(y1, v.Y);
  }
  // A pixel is drawn when its centre is inside: a pixel's margin around the corners holds it.
  const auto pixels = [](double from, double to, int size, int& a, int& b) {
    a = static_cast<int>(std::clamp(std::floor(from - 1), 0.0, double(size)));
    b = static_cast<int>(std::clamp(std::ceil(to + 1), 0.0, double(size)));
  };
  pixels(x0, x1, kWidth, cmd.X0, cmd.X1);
  pixels(y0, y1, kHeight, cmd.Y0, cmd.Y1);
  cmd.Boxed = false;
  // Normal and additive blending leave the screen as it is under a clear texel: the draw
  // reaches only where its texels inside the box of the picture's others map to. Worked out
  // for a parallelogram mapped onto a parallelogram, one map for both triangles, with a texel
  // and a pixel to spare against rounding.
  const TPicture& p = *cmd.Picture;
  if (!shortcuts_ || (cmd.Blend != 0 && cmd.Blend != 2) || p.First.size() != size_t(p.Height))
    return;
  const TVertex* v = cmd.V;
  double u0 = v[0].U, u1 = u0, t0 = v[0].V, t1 = t0;
  for (int i = 1; i < 4; ++i) {
    u0 = std::min(u0, v[i].U);
    u1 = std::max(u1, v[i].U);
    t0 = std::min(t0, v[i].V);
    t1 = std::max(t1, v[i].V);
  }
  // The rows of texels the draw may fetch (clamped to the picture), and what is not clear in
  // them, across the columns it may fetch.
  const int r0 = std::clamp(static_cast<int>(std::floor(t0)) - 1, 0, p.Height - 1);
  const int r1 = std::clamp(static_cast<int>(std::floor(t1)) + 1, 0, p.Height - 1);
  const int c0 = std::clamp(static_cast<int>(std::floor(u0)) - 1, 0, p.Width - 1);
  const int c1 = std::clamp(static_cast<int>(std::floor(u1)) + 1, 0, p.Width - 1);
  // The same part of a picture is drawn again and again (a frame of a sheet, a still layer):
  // its box is looked at once.
  if (boxesOf_.size() > kMostBoxes) boxesOf_.clear();
  const auto [at, fresh] = boxesOf_.try_emplace({p.Serial, r0, r1, c0, c1});
  if (fresh) {
    int bx0 = p.Width, bx1 = -1, by0 = p.Height, by1 = -1;
    for (int r = r0; r <= r1; ++r) {
      const int a = std::max(p.First[r], c0), b = std::min(p.Last[r], c1);
      if (a > b) continue;
      bx0 = std::min(bx0, a);
      bx1 = std::max(bx1, b);
      by0 = std::min(by0, r);
      by1 = std::max(by1, r);
    }
    at->second = {bx0, bx1, by0, by1};
  }
  const auto [bx0, bx1, by0, by1] = at->second;
  if (bx0 > bx1) {
    cmd.X1 = cmd.X0;  // every texel it may fetch is clear
    cmd.Y1 = cmd.Y0;
    return;
  }
  // The box in texel space, one texel to spare; a side at the picture's edge takes in the
  // texels clamped to it, out to the draw's own.
  double bu0 = bx0 - 1.0, bu1 = bx1 + 2.0, bv0 = by0 - 1.0, bv1 = by1 + 2.0;
  if (bx0 == 0) bu0 = std::min(bu0, u0 - 2);
  if (bx1 == p.Width - 1) bu1 = std::max(bu1, u1 + 2);
  if (by0 == 0) bv0 = std::min(bv0, t0 - 2);
  if (by1 == p.Height - 1) bv1 = std::max(bv1, t1 + 2);
  // Each row of each triangle is cut to where its texels fall in the box, unless the box
  // holds every texel the draw may fetch.
  cmd.Boxed = bu0 > u0 - 1 || bu1 < u1 + 1 || bv0 > t0 - 1 || bv1 < t1 + 1;
  cmd.Box[0] = bu0;
  cmd.Box[1] = bu1;
  cmd.Box[2] = bv0;
  cmd.Box[3] = bv1;
  const auto same = [](double a, double b) { return std::abs(a - b) <= 1e-9 * (1 + std::abs(a)); };
  if (!same(v[0].X + v[2].X, v[1].X + v[3].X) || !same(v[0].Y + v[2].Y, v[1].Y + v[3].Y) ||
      !same(v[0].U + v[2].U, v[1].U + v[3].U) || !same(v[0].V + v[2].V, v[1].V + v[3].V))
    return;
  // The map from texels to the screen: the corner v[0] plus the edges towards v[1] and v[3].
  const double ex = v[1].X - v[0].X, ey = v[1].Y - v[0].Y, fx = v[3].X - v[0].X,
               fy = v[3].Y - v[0].Y;
  const double eu = v[1].U - v[0].U, ev = v[1].V - v[0].V, fu = v[3].U - v[0].U,
               fv = v[3].V - v[0].V;
  const double det = eu * fv - fu * ev;
  if (det == 0 || !std::isfinite(det)) return;
  double sx0 = 1e300, sx1 = -1e300, sy0 = 1e300, sy1 = -1e300;
  for (int k = 0; k < 4; ++k) {
    const double du = (k & 1 ? bu1 : bu0) - v[0].U, dv = (k & 2 ? bv1 : bv0) - v[0].V;
    // Texel offset (du, dv) = a (eu, ev) + b (fu, fv).
    const double a = (du * fv - fu * dv) / det, b = (eu * dv - du * ev) / det;
    const double x = v[0].X + a * ex + b * fx, y = v[0].Y + a * ey + b * fy;
    sx0 = std::min(sx0, x);
    sx1 = std::max(sx1, x);
    sy0 = std::min(sy0, y);
    sy1 = std::max(sy1, y);
  }
  if (!std::isfinite(sx0 + sx1 + sy0 + sy1)) return;
  int ax0, ax1, ay0, ay1;
  pixels(sx0, sx1, kWidth, ax0, ax1);
  pixels(sy0, sy1, kHeight, ay0, ay1);
  cmd.X0 = std::max(cmd.X0, ax0);
  cmd.X1 = std::max(cmd.X0, std::min(cmd.X1, ax1));
  cmd.Y0 = std::max(cmd.Y0, ay0);
  cmd.Y1 = std::max(cmd.Y0, std::min(cmd.Y1, ay1));
}

TSoftFrame::TSoftFrame(bool swapRedBlue, int threads, bool shortcuts)
    : swapRedBlue_(swapRedBlue),
      shortcuts_(shortcuts),
      pixels_(static_cast<size_t>(kWidth) * kHeight, 0xFF000000u),
      px_(pixels_.data()) {
  const int hardware = static_cast<int>(std::thread::hardware_concurrency());
  chosen_ = threads <= 0;
  maxBands_ = std::clamp(threads > 0 ? threads : hardware, 1, kMaxBands);
  bands_ = chosen_ ? 1 : maxBands_;
  rows_.resize(static_cast<size_t>(maxBands_) * kWidth);
  constexpr int kTiles = kTilesX * kTilesY;
  seqStart_.assign(kTiles + 1, 0);
  lastSeqStart_.assign(kTiles + 1, 0);
  tileDamaged_.assign(kTiles, 1);
  tileStart_.assign(kTiles, 1);
  firstDraw_.assign(kTiles, 0);
  copyAt_.assign(kTiles, -1);
  copyLength_.assign(kTiles, 0);
  lastSame_.assign(static_cast<size_t>(kTiles) * kHeld, 0);
  copies_.assign(pixels_.size(), 0);
  const char* full = std::getenv("JW_FULL_REDRAW");
  fullRedraw_ = full && *full && *full != '0';
}

void TSoftFrame::DrawInto(uint32_t* target) {
  if (!target) target = pixels_.data();
  if (target == px_) return;
  // Out of its own memory the frame goes along; memory handed over before may be gone.
  if (px_ == pixels_.data())
    std::memcpy(target, px_, pixels_.size() * 4);
  else
    lastValid_ = false;
  px_ = target;
}

void TSoftFrame::SetFullRedraw(bool full) {
  fullRedraw_ = full;
  lastValid_ = false;
}

double TSoftFrame::DamagedShare() const {
  return static_cast<double>(damagedTiles_) / (kTilesX * kTilesY);
}

TSoftFrame::~TSoftFrame() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  startCv_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void TSoftFrame::Clear(uint32_t argb) {
  // A clear covers whatever came before it.
  commands_.clear();
  cleared_ = true;
  clearColour_ = Native(argb);
}

uint32_t TSoftFrame::Native(uint32_t argb) const {
  const uint32_t abgr =
      ((argb >> 16) & 255) | (argb & 0xFF00u) | ((argb & 255) << 16) | 0xFF000000u;
  return swapRedBlue_ ? SwapRedBlue(abgr) : abgr;
}

void TSoftFrame::Draw(TPictureRef picture, const TQuad& quad, int blend) {
  if (!picture || picture->Width <= 0 || picture->Height <= 0 || blend < 0 || blend > kCopy) return;
  TCommand cmd;
  for (int i = 0; i < 4; ++i) {
    const TQuadVertex& c = quad.Corners[i];
    if (!std::isfinite(c.X) || !std::isfinite(c.Y) || !std::isfinite(c.U) || !std::isfinite(c.V))
      return;
    cmd.V[i] = {c.X, c.Y, double(c.U) * picture->Width, double(c.V) * picture->Height};
  }
  const uint32_t colour = uint32_t{quad.Red} | uint32_t{quad.Green} << 8 |
                          uint32_t{quad.Blue} << 16 | uint32_t{quad.Alpha} << 24;
  cmd.Colour = swapRedBlue_ ? SwapRedBlue(colour) : colour;
  cmd.Blend = blend;
  const TVertex* v = cmd.V;
  cmd.Upright = v[0].Y == v[1].Y && v[2].Y == v[3].Y && v[1].X == v[2].X && v[3].X == v[0].X &&
                v[0].X != v[1].X && v[0].Y != v[3].Y;
  cmd.Picture = std::move(picture);
  commands_.push_back(std::move(cmd));
}

void TSoftFrame::FindDamage() {
  constexpr int kTiles = kTilesX * kTilesY;
  const int n = static_cast<int>(commands_.size());
  // Without a clear the frame builds on the last one: drawn whole, and nothing to compare next.
  const bool compare = cleared_ && !fullRedraw_ && lastValid_;
  std::vector<int>& counts = copyStart_;  // first the entries of each tile
  counts.assign(kTiles + 1, 0);
  std::swap(reached_, lastReached_);
  std::swap(sparse_, lastSparse_);
  reached_.clear();
  sparse_.clear();
  for (TCommand& cmd : commands_) {
    FindReach(cmd);
    cmd.Tx0 = cmd.X0 / kTileW;
    cmd.Tx1 = cmd.X1 > cmd.X0 ? (cmd.X1 - 1) / kTileW : -1;
    cmd.Ty0 = cmd.Y0 / kTileH;
    cmd.Ty1 = cmd.Y1 > cmd.Y0 ? (cmd.Y1 - 1) / kTileH : -1;
    // The picture, the blend and the corners: what decides the tiles it reaches.
    cmd.Where = Mix(cmd.Picture->Serial ^ uint64_t(cmd.Blend));
    for (const TVertex& v : cmd.V)
      cmd.Where = Mix(cmd.Where ^ Bits(v.X)) + Mix(Bits(v.Y) ^ 0x9E3779B97F4A7C15ull) +
                  Mix(Bits(v.U) * 3 ^ Bits(v.V));
    FindTilesReached(cmd);
    for (int ty = cmd.Ty0; ty <= cmd.Ty1; ++ty)
      for (int tx = cmd.Tx0; tx <= cmd.Tx1; ++tx)
        if (cmd.Reaches(tx, ty, reached_)) ++counts[ty * kTilesX + tx];
  }
  std::sort(sparse_.begin(), sparse_.end(),
            [](const TSparse& a, const TSparse& b) { return a.Where < b.Where; });
  // Each tile's list: its clear colour, then a hash of each draw that may touch it.
  seqStart_[0] = 0;
  for (int t = 0; t < kTiles; ++t) seqStart_[t + 1] = seqStart_[t] + 1 + counts[t];
  seq_.resize(static_cast<size_t>(seqStart_[kTiles]));
  seqCommand_.resize(seq_.size());
  std::vector<int>& fill = counts;
  const uint64_t clearHash = Mix(clearColour_ ^ (cleared_ ? 0x5EEDull : 0x5EEEull));
  for (int t = 0; t < kTiles; ++t) {
    seq_[seqStart_[t]] = clearHash;
    seqCommand_[seqStart_[t]] = -1;
    fill[t] = seqStart_[t] + 1;
  }
  for (int i = 0; i < n; ++i) {
    const TCommand& cmd = commands_[i];
    const uint64_t h = Mix(cmd.Where ^ (uint64_t{cmd.Colour} << 8));
    for (int ty = cmd.Ty0; ty <= cmd.Ty1; ++ty)
      for (int tx = cmd.Tx0; tx <= cmd.Tx1; ++tx) {
        if (!cmd.Reaches(tx, ty, reached_)) continue;
        const int at = fill[ty * kTilesX + tx]++;
        seq_[at] = h;
        seqCommand_[at] = i;
      }
  }
  // How each tile starts, what it draws, and where its copy is taken.
  damagedTiles_ = 0;
  std::vector<int>& copyCounts = counts;
  copyCounts.assign(n + 2, 0);
  for (int t = 0; t < kTiles; ++t) {
    const int from = seqStart_[t], length = seqStart_[t + 1] - from;
    int same = 0;  // the entries this list shares with the last frame's, from the start
    if (compare) {
      const int lastFrom = lastSeqStart_[t], lastLength = lastSeqStart_[t + 1] - lastFrom;
      const int most = std::min(length, lastLength);
      while (same < most && seq_[from + same] == lastSeq_[lastFrom + same]) ++same;
      if (same == length && length == lastLength) same = -1;  // all of it
    }
    if (same < 0 || (t == forgetTile_ && (forgetTile_ = -1, true))) {
      HeldSame(t, length);
      tileDamaged_[t] = 0;
      tileStart_[t] = 0;
      firstDraw_[t] = n;
      copyAt_[t] = -1;
      continue;
    }
    tileDamaged_[t] = 1;
    ++damagedTiles_;
    // Without a clear the tile keeps its pixels and takes every draw.
    int start = 1;
    tileStart_[t] = cleared_ ? 1 : 0;
    if (copyLength_[t] > 1 && copyLength_[t] <= same) {
      start = copyLength_[t];
      tileStart_[t] = 2;
    } else {
      copyLength_[t] = 0;
    }
    firstDraw_[t] = start < length ? seqCommand_[from + start] : n;
    copyAt_[t] = -1;
    // A tile without a copy takes one at once. One with a copy moves it on only over entries
    // that stayed the same for the last few frames: a draw that changes every frame or two (a
    // slow pulse) would otherwise, on the odd frames it holds, take the copy past itself and
    // lose it on the next.
    const int held = HeldSame(t, same);
    const int keep = tileStart_[t] == 2 ? held : same;
    if (keep > start && keep > 1 && cleared_) {
      copyAt_[t] = keep < length ? seqCommand_[from + keep] : n;
      copyLength_[t] = keep;
      ++copyCounts[copyAt_[t]];
    }
  }
  // The tiles to copy before each command (and at the end, after the last).
  copyStart_.resize(n + 2);
  int total = 0;
  for (int i = 0; i <= n; ++i) {
    const int c = copyCounts[i];
    copyStart_[i] = total;
    total += c;
  }
  copyStart_[n + 1] = total;
  copyTiles_.resize(total);
  std::vector<int> at(copyStart_.begin(), copyStart_.end() - 1);
  for (int t = 0; t < kTiles; ++t)
    if (tileDamaged_[t] && copyAt_[t] >= 0) copyTiles_[at[copyAt_[t]]++] = t;
  std::swap(seq_, lastSeq_);
  std::swap(seqStart_, lastSeqStart_);
  lastValid_ = cleared_;
  // The damaged tiles as rectangles: runs along each row of tiles, alike runs of rows merged.
  damage_.clear();
  size_t rowRects = 0;  // where the last row's rectangles begin
  for (int ty = 0; ty < kTilesY; ++ty) {
    const size_t rectsBefore = damage_.size();
    for (int tx = 0; tx < kTilesX;) {
      if (!tileDamaged_[ty * kTilesX + tx]) {
        ++tx;
        continue;
      }
      const int fromTile = tx;
      while (tx < kTilesX && tileDamaged_[ty * kTilesX + tx]) ++tx;
      const int x0 = fromTile * kTileW, x1 = std::min(tx * kTileW, kWidth);
      const int top = ty * kTileH, bottom = std::min(top + kTileH, kHeight);
      bool extended = false;
      for (size_t r = rowRects; r < rectsBefore && !extended; ++r)
        if (damage_[r].X0 == x0 && damage_[r].X1 == x1 && damage_[r].Y1 == top) {
          damage_[r].Y1 = bottom;
          extended = true;
        }
      if (!extended) damage_.push_back({x0, top, x1, bottom});
    }
    // The rectangles that reach this row stay open for the next.
    size_t keep = damage_.size();
    for (size_t r = rowRects; r < damage_.size(); ++r)
      if (damage_[r].Y1 == std::min((ty + 1) * kTileH, kHeight)) keep = std::min(keep, r);
    rowRects = keep;
  }
  for (int i = 0; i < n; ++i) {
    TCommand& cmd = commands_[i];
    cmd.Damaged = false;
    for (int ty = cmd.Ty0; ty <= cmd.Ty1 && !cmd.Damaged; ++ty)
      for (int tx = cmd.Tx0; tx <= cmd.Tx1; ++tx)
        if (firstDraw_[ty * kTilesX + tx] <= i && cmd.Reaches(tx, ty, reached_)) {
          cmd.Damaged = true;
          break;
        }
  }
}

void TSoftFrame::FindTilesReached(TCommand& cmd) {
  const uint64_t where = cmd.Where;
  cmd.Sparse = false;
  const TPicture& p = *cmd.Picture;
  const int w = cmd.Tx1 - cmd.Tx0 + 1, h = cmd.Ty1 - cmd.Ty0 + 1;
  // Normal and additive blending leave the screen as it is under clear texels (see FindReach).
  if (!shortcuts_ || (cmd.Blend != 0 && cmd.Blend != 2) || p.BlockSums.empty() || w <= 0 ||
      h <= 0 || w * h < kLeastSparse)
    return;
  cmd.Reach = reached_.size();
  const TSparse here{where, cmd.Reach, cmd.Tx0, cmd.Ty0, cmd.Tx1, cmd.Ty1};
  const auto last =
      std::lower_bound(lastSparse_.begin(), lastSparse_.end(), here,
                       [](const TSparse& a, const TSparse& b) { return a.Where < b.Where; });
  if (last != lastSparse_.end() && last->Where == where && last->Tx0 == cmd.Tx0 &&
      last->Ty0 == cmd.Ty0 && last->Tx1 == cmd.Tx1 && last->Ty1 == cmd.Ty1) {
    // Drawn at the same corners last frame: the same tiles.
    cmd.Sparse = true;
    const auto from = lastReached_.begin() + static_cast<std::ptrdiff_t>(last->Reach);
    reached_.insert(reached_.end(), from, from + w * h);
    sparse_.push_back(here);
    return;
  }
  const TMap f = MapOf(cmd.V[0], cmd.V[1], cmd.V[2]), g = MapOf(cmd.V[0], cmd.V[2], cmd.V[3]);
  if (!f.Valid || !g.Valid) return;
  // One map where the first puts the second's far corner within a hundredth of a texel (the
  // texel to spare takes that in).
  const TVertex& far = cmd.V[3];
  const bool one = std::abs(f.Ux * far.X + f.Uy * far.Y + f.U0 - far.U) < 0.01 &&
                   std::abs(f.Vx * far.X + f.Vy * far.Y + f.V0 - far.V) < 0.01;
  const TMap* const maps[2] = {&f, &g};
  const int bw = p.BlocksW + 1;
  bool all = true;
  for (int ty = cmd.Ty0; ty <= cmd.Ty1; ++ty)
    for (int tx = cmd.Tx0; tx <= cmd.Tx1; ++tx) {
      // Where the centres of the tile's pixels fall in the picture under either triangle's
      // map, a texel to spare against rounding; texels past its edges are clamped to them.
      const double xs[2] = {tx * kTileW + 0.5, std::min((tx + 1) * kTileW, kWidth) - 0.5};
      const double ys[2] = {ty * kTileH + 0.5, std::min((ty + 1) * kTileH, kHeight) - 0.5};
      double u0 = 1e300, u1 = -1e300, v0 = 1e300, v1 = -1e300;
      for (int k = 0; k < (one ? 1 : 2); ++k)
        for (const double x : xs)
          for (const double y : ys) {
            const TMap& m = *maps[k];
            const double u = m.Ux * x + m.Uy * y + m.U0, v = m.Vx * x + m.Vy * y + m.V0;
            u0 = std::min(u0, u);
            u1 = std::max(u1, u);
            v0 = std::min(v0, v);
            v1 = std::max(v1, v);
          }
      bool in = true;
      if (std::isfinite(u0 + u1 + v0 + v1)) {
        // Clamped first, the texel is never below 0: its floor is where it is cut.
        const auto block = [](double t, int size) {
          return static_cast<int>(std::clamp(t, 0.0, size - 1.0)) / kBlock;
        };
        const int bx0 = block(u0 - 1, p.Width), bx1 = block(u1 + 1, p.Width) + 1;
        const int by0 = block(v0 - 1, p.Height), by1 = block(v1 + 1, p.Height) + 1;
        const int* s = p.BlockSums.data();
        in = s[by1 * bw + bx1] - s[by0 * bw + bx1] - s[by1 * bw + bx0] + s[by0 * bw + bx0] > 0;
      }
      all = all && in;
      reached_.push_back(in);
    }
  if (all) {
    reached_.resize(cmd.Reach);
    return;
  }
  cmd.Sparse = true;
  sparse_.push_back(here);
}

int TSoftFrame::HeldSame(int tile, int same) {
  int* held = &lastSame_[static_cast<size_t>(tile) * kHeld];
  int least = same;
  for (int k = 0; k < kHeld; ++k) least = std::min(least, held[k]);
  for (int k = kHeld - 1; k > 0; --k) held[k] = held[k - 1];
  held[0] = same;
  return least;
}

void TSoftFrame::CopyTile(int tile, int band, bool toCopies) {
  const int x0 = tile % kTilesX * kTileW, y0 = tile / kTilesX * kTileH;
  const int w = std::min(kTileW, kWidth - x0), y1 = std::min(y0 + kTileH, kHeight);
  for (int y = y0; y < y1; ++y) {
    if (!OwnsRow(y, band)) continue;
    const size_t at = static_cast<size_t>(y) * kWidth + x0;
    if (toCopies)
      std::memcpy(&copies_[at], &px_[at], static_cast<size_t>(w) * 4);
    else
      std::memcpy(&px_[at], &copies_[at], static_cast<size_t>(w) * 4);
  }
}

void TSoftFrame::ChooseBands(double workMs) {
  // Up at once when the work grows, down slowly, so that a busy scene keeps its threads.
  workMs_ = workMs > workMs_ ? workMs : workMs_ * 0.9 + workMs * 0.1;
  bands_ = std::clamp(static_cast<int>(std::ceil(workMs_ / kOneThreadMs)), 1, maxBands_);
}

void TSoftFrame::Finish() {
  FindDamage();
  PlanStrips();
  const int bands = bands_;
  while (static_cast<int>(workers_.size()) + 1 < bands) {
    const int band = static_cast<int>(workers_.size()) + 1;
    // It waits for the next hand-over: this frame's, not one already gone.
    workers_.emplace_back([this, band, seen = generation_] { Work(band, seen); });
  }
  if (bands > 1) {
    std::lock_guard<std::mutex> lock(mutex_);
    ++generation_;
    pending_ = bands - 1;
    frameBands_ = bands;
  }
  if (bands > 1) startCv_.notify_all();
  const auto t0 = std::chrono::steady_clock::now();
  DrawBand(0);
  bandMs_[0] =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  double work = bandMs_[0];
  drawnPixels_ = bandPixels_[0];
  if (bands > 1) {
    std::unique_lock<std::mutex> lock(mutex_);
    doneCv_.wait(lock, [this] { return pending_ == 0; });
    for (int b = 1; b < bands; ++b) {
      work += bandMs_[b];
      drawnPixels_ += bandPixels_[b];
    }
  }
  if (chosen_) ChooseBands(work);
  if (bandsOnce_ > 0) bands_ = std::clamp(bandsOnce_, 1, maxBands_);
  bandsOnce_ = 0;
  commands_.clear();
  cleared_ = false;
}

void TSoftFrame::Work(int band, uint64_t seen) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    startCv_.wait(lock, [&] { return stopping_ || generation_ != seen; });
    if (stopping_) return;
    seen = generation_;
    // Not needed for this hand-over (bands_ itself may change before a late worker wakes).
    if (band >= frameBands_) continue;
    lock.unlock();
    const auto t0 = std::chrono::steady_clock::now();
    DrawBand(band);
    bandMs_[band] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    lock.lock();
    if (--pending_ == 0) doneCv_.notify_one();
  }
}

void TSoftFrame::PlanStrips() {
  const int n = static_cast<int>(commands_.size());
  prepared_.resize(commands_.size());
  for (std::vector<int>& strip : stripDraws_) strip.clear();
  for (std::vector<std::pair<int, int>>& strip : stripCopies_) strip.clear();
  for (int i = 0; i < n; ++i) {
    const TCommand& cmd = commands_[i];
    prepared_[i].FuseNext = false;
    if (!cmd.Damaged || cmd.X1 <= cmd.X0 || cmd.Y1 <= cmd.Y0) continue;
    TPrepared& p = prepared_[i];
    p.Ink = InkOf(cmd);
    p.First = MapOf(cmd.V[0], cmd.V[1], cmd.V[2]);
    p.Second = MapOf(cmd.V[0], cmd.V[2], cmd.V[3]);
    // Both triangles one map: each maps the other's far corner where it is, to within a
    // thousandth of a texel (corners worked out in floats, turned, miss by a little more than
    // the rounding of doubles). Two affine maps that agree at the corners agree all over.
    const auto lands = [](const TMap& m, const TVertex& c) {
      constexpr double kNear = 1e-3;
      return std::abs(m.Ux * c.X + m.Uy * c.Y + m.U0 - c.U) <= kNear &&
             std::abs(m.Vx * c.X + m.Vy * c.Y + m.V0 - c.V) <= kNear;
    };
    const TMap &f = p.First, &g = p.Second;
    const bool oneMap = f.Valid && g.Valid && lands(f, cmd.V[3]) && lands(g, cmd.V[1]);
    p.Aligned =
        oneMap && cmd.Upright && f.Uy == 0 && f.Vx == 0 && g.Uy == 0 && g.Vx == 0 && f.Ux != 0;
    // Or one map over a convex quad (a turned picture): a span a row.
    const TVertex* v = cmd.V;
    double turns[4];
    for (int k = 0; k < 4; ++k) {
      const TVertex &a = v[k], &b = v[(k + 1) % 4], &c = v[(k + 2) % 4];
      turns[k] = (b.X - a.X) * (c.Y - b.Y) - (b.Y - a.Y) * (c.X - b.X);
    }
    p.Whole = oneMap && !p.Aligned &&
              ((turns[0] > 0 && turns[1] > 0 && turns[2] > 0 && turns[3] > 0) ||
               (turns[0] < 0 && turns[1] < 0 && turns[2] < 0 && turns[3] < 0));
    p.HullSpans.clear();
    if (p.Whole && p.Ink.Runs) HullRows(cmd, p);
    // Each row of tiles where some tile it may change is drawn this frame from it on.
    for (int ty = std::max(cmd.Ty0, 0); ty <= std::min(cmd.Ty1, kTilesY - 1); ++ty)
      for (int tx = cmd.Tx0; tx <= cmd.Tx1; ++tx)
        if (firstDraw_[ty * kTilesX + tx] <= i && cmd.Reaches(tx, ty, reached_)) {
          stripDraws_[ty].push_back(i);
          break;
        }
  }
  for (int i = 0; i <= n; ++i)
    for (int c = copyStart_[i]; c < copyStart_[i + 1]; ++c)
      stripCopies_[copyTiles_[c] / kTilesX].push_back({i, copyTiles_[c]});
  // A picture added and then blended over the same quad: both in one pass.
  for (int i = 0; i + 1 < n; ++i) {
    const TCommand &a = commands_[i], &b = commands_[i + 1];
    const TPrepared &p = prepared_[i], &q = prepared_[i + 1];
    const auto plain = [](const TInk& k) { return k.Doubled && k.Tinted && !k.Modulate; };
    const auto sameQuad = [&] {
      for (int k = 0; k < 4; ++k)
        if (a.V[k].X != b.V[k].X || a.V[k].Y != b.V[k].Y || a.V[k].U != b.V[k].U ||
            a.V[k].V != b.V[k].V)
          return false;
      return true;
    };
    prepared_[i].FuseNext = a.Damaged && b.Damaged && a.X1 > a.X0 && a.Y1 > a.Y0 && p.Aligned &&
                            q.Aligned && a.Blend == 2 && b.Blend == 0 && a.Picture == b.Picture &&
                            plain(p.Ink) && plain(q.Ink) && p.Ink.K->AddThenAlphaDoubled &&
                            p.Ink.Runs == q.Ink.Runs && sameQuad();
  }
}

// The hull of the picture's texels that are not clear, on the screen: on each row of the
// draw, where its centres fall inside. Only for a draw whose texels all lie in the picture,
// none clamped to its edge (a clamped texel may lie outside the hull).
void TSoftFrame::HullRows(const TCommand& cmd, TPrepared& p) {
  const TPicture& picture = *cmd.Picture;
  const TMap& m = p.First;
  if (picture.Hull.size() < 3 || cmd.Y1 <= cmd.Y0) return;
  for (const TVertex& v : cmd.V)
    if (v.U < 0 || v.V < 0 || v.U > picture.Width || v.V > picture.Height) return;
  const double det = m.Ux * m.Vy - m.Uy * m.Vx;
  if (det == 0 || !std::isfinite(det)) return;
  p.HullRow = cmd.Y0;
  p.HullSpans.assign(static_cast<size_t>(cmd.Y1 - cmd.Y0), {1e300, -1e300});
  const size_t n = picture.Hull.size();
  double top = 1e300, bottom = -1e300, left = 1e300, right = -1e300;
  const auto screen = [&](const std::pair<double, double>& t) {
    const double du = t.first - m.U0, dv = t.second - m.V0;
    return std::pair{(du * m.Vy - m.Uy * dv) / det, (m.Ux * dv - m.Vx * du) / det};
  };
  std::pair<double, double> a = screen(picture.Hull[n - 1]);
  for (size_t i = 0; i < n; ++i) {
    const std::pair<double, double> b = screen(picture.Hull[i]);
    top = std::min(top, b.second);
    bottom = std::max(bottom, b.second);
    left = std::min(left, b.first);
    right = std::max(right, b.first);
    // The rows whose centres this side crosses.
    const auto& [hi, lo] = a.second < b.second ? std::pair{b, a} : std::pair{a, b};
    if (hi.second > lo.second) {
      const int y0 = std::max(cmd.Y0, static_cast<int>(std::ceil(lo.second - 0.5)));
      const int y1 = std::min(cmd.Y1, static_cast<int>(std::ceil(hi.second - 0.5)));
      const double slope = (hi.first - lo.first) / (hi.second - lo.second);
      for (int y = y0; y < y1; ++y) {
        const double x = lo.first + (y + 0.5 - lo.second) * slope;
        auto& span = p.HullSpans[static_cast<size_t>(y - cmd.Y0)];
        span.first = std::min(span.first, x);
        span.second = std::max(span.second, x);
      }
    }
    a = b;
  }
  if (!std::isfinite(top + bottom + left + right)) {
    p.HullSpans.clear();
    return;
  }
  // A row just past the top or the bottom (rounding) takes the hull's whole width.
  for (int y = cmd.Y0; y < cmd.Y1; ++y) {
    auto& span = p.HullSpans[static_cast<size_t>(y - cmd.Y0)];
    if (span.first > span.second && y + 1.5 > top && y - 0.5 < bottom) span = {left, right};
  }
}

void TSoftFrame::FindTileRuns(const TCommand& cmd, int command, int ty, bool withNext, int band) {
  std::vector<TTileRun>& runs = tileRuns_[band];
  runs.clear();
  const int* firstDraw = &firstDraw_[static_cast<size_t>(ty) * kTilesX];
  // Per tile: drawn from this command on (both inks), from the next one (the second only), or
  // kept.
  const auto mode = [&](int tx) {
    if (!cmd.Reaches(tx, ty, reached_)) return 0;
    return firstDraw[tx] <= command ? 2 : withNext && firstDraw[tx] == command + 1 ? 1 : 0;
  };
  for (int tx = std::max(cmd.Tx0, 0), last = std::min(cmd.Tx1, kTilesX - 1); tx <= last;) {
    const int how = mode(tx), from = tx;
    while (tx <= last && mode(tx) == how) ++tx;
    if (how != 0) runs.push_back({from, tx, how});
  }
}

void TSoftFrame::DrawBand(int band) {
  uint32_t* row = &rows_[static_cast<size_t>(band) * kWidth];
  bandPixels_[band] = 0;
  // A row of tiles at a time, each with every draw over it in turn: the pixels stay in the
  // cache from one draw to the next.
  std::vector<TTileRun>& starts = startRuns_[band];
  for (int ty = 0; ty < kTilesY; ++ty) {
    const int ya = ty * kTileH, yb = std::min(ya + kTileH, kHeight);
    // The runs of tiles along the strip that start cleared or from their copies, alike on
    // every row.
    starts.clear();
    const uint8_t* damaged = &tileDamaged_[static_cast<size_t>(ty) * kTilesX];
    const uint8_t* start = &tileStart_[static_cast<size_t>(ty) * kTilesX];
    for (int tx = 0; tx < kTilesX;) {
      const int how = damaged[tx] ? start[tx] : 0, from = tx;
      while (tx < kTilesX && (damaged[tx] ? start[tx] : 0) == how) ++tx;
      if (how != 0) starts.push_back({from * kTileW, std::min(tx * kTileW, kWidth), how});
    }
    for (int y = ya; y < yb && !starts.empty(); ++y) {
      if (!OwnsRow(y, band)) continue;
      uint32_t* line = &px_[static_cast<size_t>(y) * kWidth];
      for (const TTileRun& run : starts) {
        if (run.How == 1) std::fill(line + run.From, line + run.To, clearColour_);
        if (run.How == 2)
          std::memcpy(line + run.From, &copies_[static_cast<size_t>(y) * kWidth + run.From],
                      static_cast<size_t>(run.To - run.From) * 4);
      }
    }
    const std::vector<std::pair<int, int>>& copies = stripCopies_[ty];
    const std::vector<int>& draws = stripDraws_[ty];
    size_t c = 0;
    int drawn = -1;  // drawn along with the one before
    for (size_t k = 0; k < draws.size(); ++k) {
      const int i = draws[k];
      for (; c < copies.size() && copies[c].first <= i; ++c) CopyTile(copies[c].second, band, true);
      if (i == drawn) continue;
      const TCommand& cmd = commands_[i];
      const TPrepared& p = prepared_[i];
      // Not where a tile's copy is taken between the two.
      const bool fuse = p.Aligned && p.FuseNext && k + 1 < draws.size() && draws[k + 1] == i + 1 &&
                        !(c < copies.size() && copies[c].first == i + 1);
      FindTileRuns(cmd, i, ty, fuse, band);
      if (tileRuns_[band].empty()) continue;
      if (p.Aligned) {
        DrawAligned(cmd, p, band, row, i, ya, yb, fuse);
        if (fuse) drawn = i + 1;
        continue;
      }
      if (p.Whole) {
        DrawWhole(cmd, p, band, row, ya, yb);
        continue;
      }
      DrawTriangle(cmd, p.Ink, p.First, cmd.V[0], cmd.V[1], cmd.V[2], band, row, ya, yb);
      DrawTriangle(cmd, p.Ink, p.Second, cmd.V[0], cmd.V[2], cmd.V[3], band, row, ya, yb);
    }
    for (; c < copies.size(); ++c) CopyTile(copies[c].second, band, true);
  }
}

void TSoftFrame::ReadRgba(std::vector<uint8_t>& out) const {
  out.resize(pixels_.size() * 4);
  if (!swapRedBlue_) {
    std::memcpy(out.data(), px_, out.size());
    return;
  }
  for (size_t i = 0; i < pixels_.size(); ++i) {
    const uint32_t px = SwapRedBlue(px_[i]);
    std::memcpy(&out[i * 4], &px, 4);
  }
}

TSoftFrame::TInk TSoftFrame::InkOf(const TCommand& cmd) const {
  TInk ink;
  const uint32_t colour = cmd.Colour;
  const int blend = cmd.Blend;
  // A tint of white only scales the texels' alpha: normal and additive blending take it in.
  const TKernels& k = Kernels(shortcuts_);
  const int tint = static_cast<int>(colour >> 24);
  const bool folded =
      shortcuts_ && (colour & 0x00FFFFFFu) == 0x00FFFFFFu && (blend == 0 || blend == 2);
  ink.K = &k;
  ink.Modulate = colour != 0xFFFFFFFFu && !folded;
  ink.Tinted = blend == 0   ? (tint < 255 && folded ? k.AlphaTinted : k.Alpha)
               : blend == 2 ? (tint < 255 && folded ? k.AddTinted : k.Add)
                            : nullptr;
  ink.SpanTint = folded ? tint : 255;
  ink.Doubled = ink.Modulate ? nullptr
                : blend == 0 ? (tint < 255 && folded ? k.AlphaTintedDoubled : k.AlphaDoubled)
                : blend == 2 ? (tint < 255 && folded ? k.AddTintedDoubled : k.AddDoubled)
                             : nullptr;
  ink.Span = kSpans[blend];
  const TPicture& picture = *cmd.Picture;
  ink.Runs = shortcuts_ && (blend == 0 || blend == 2) &&
             picture.ClearFrom.size() == static_cast<size_t>(picture.Height);
  return ink;
}

TSoftFrame::TMap TSoftFrame::MapOf(const TVertex& a, const TVertex& b, const TVertex& c) {
  TMap m;
  const double det = (b.X - a.X) * (c.Y - a.Y) - (c.X - a.X) * (b.Y - a.Y);
  if (det == 0 || !std::isfinite(det)) return m;
  m.Ux = ((b.U - a.U) * (c.Y - a.Y) - (c.U - a.U) * (b.Y - a.Y)) / det;
  m.Uy = ((c.U - a.U) * (b.X - a.X) - (b.U - a.U) * (c.X - a.X)) / det;
  m.Vx = ((b.V - a.V) * (c.Y - a.Y) - (c.V - a.V) * (b.Y - a.Y)) / det;
  m.Vy = ((c.V - a.V) * (b.X - a.X) - (b.V - a.V) * (c.X - a.X)) / det;
  m.U0 = a.U - m.Ux * a.X - m.Uy * a.Y;
  m.V0 = a.V - m.Vx * a.X - m.Vy * a.Y;
  // The steps along a row in fixed point, the same on every row.
  m.StepU = std::floor(m.Ux * kFixOne);
  m.StepV = std::floor(m.Vx * kFixOne);
  m.Valid = true;
  return m;
}

TSoftFrame::TWalk TSoftFrame::WalkOf(const TMap& m, int x0, int n, double yc) {
  TWalk w;
  const double xc = x0 + 0.5;
  w.Us = m.Ux * xc + m.Uy * yc + m.U0;
  w.Vs = m.Vx * xc + m.Vy * yc + m.V0;
  const double ue = w.Us + m.Ux * (n - 1), ve = w.Vs + m.Vx * (n - 1);
  w.Fixed = std::max({std::abs(w.Us), std::abs(ue), std::abs(w.Vs), std::abs(ve)}) < kFixLimit;
  w.Fu = w.Fixed ? FloorFixed(w.Us * kFixOne) : 0;
  w.Fv = w.Fixed ? FloorFixed(w.Vs * kFixOne) : 0;
  return w;
}

// Along a row of texels, the pixels whose texels are in that row's longest clear run (steps
// hole0 to hole1 of the walk, from the steps first to last) change nothing either.
inline void TSoftFrame::HoleOf(const TInk& ink, const TPicture& picture, const TWalk& w,
                               int64_t fdu, int64_t fdv, int first, int last, int& hole0,
                               int& hole1) const {
  hole0 = hole1 = 0;
  if (!ink.Runs || !w.Fixed || fdv != 0 || fdu <= 0 || last - first < kLeastRun) return;
  const size_t r = static_cast<size_t>(std::clamp<int64_t>(w.Fv >> 32, 0, picture.Height - 1));
  const int from = picture.ClearFrom[r], to = picture.ClearTo[r] + stretchRuns_;
  // The run must lie across the texels the steps walk over.
  if (to < from || to < ((w.Fu + fdu * first) >> 32) || from > ((w.Fu + fdu * (last - 1)) >> 32))
    return;
  if ((to - from + 1) * kFixOne >= kLeastRun * static_cast<double>(fdu)) {
    hole0 = FirstReaching(w.Fu, fdu, int64_t{from} << 32, first, last);
    hole1 = FirstReaching(w.Fu, fdu, int64_t{to + 1} << 32, hole0, last);
    if (hole1 - hole0 < kLeastRun) hole0 = hole1 = 0;
  }
}

void TSoftFrame::DrawTriangle(const TCommand& cmd, const TInk& ink, const TMap& map,
                              const TVertex& a, const TVertex& b, const TVertex& c, int band,
                              uint32_t* rowBuffer, int ya, int yb) {
  if (!map.Valid) return;
  // Each edge runs downwards, worked out the same way in every triangle that has it.
  TEdge edges[3];
  int count = 0;
  const TVertex* corners[3] = {&a, &b, &c};
  for (int i = 0; i < 3; ++i)
    if (corners[i]->Y != corners[(i + 1) % 3]->Y)
      edges[count++] = EdgeOf(*corners[i], *corners[(i + 1) % 3]);
  const double top = std::min({a.Y, b.Y, c.Y}), bottom = std::max({a.Y, b.Y, c.Y});
  int y0 = 0, y1 = 0;
  RowsOf(cmd, top, bottom, ya, yb, y0, y1);
  for (int y = y0; y < y1; ++y) {
    if (!OwnsRow(y, band)) continue;
    const double yc = y + 0.5;
    double xs[2];
    int found = 0;
    for (int i = 0; i < count && found < 2; ++i)
      if (yc >= edges[i].Y0 && yc < edges[i].Y1) xs[found++] = edges[i].At(yc);
    if (found < 2) continue;
    int x0 = 0, x1 = 0;
    if (!SpanOf(xs[0], xs[1], x0, x1)) continue;
    DrawSpan(cmd, ink, map, WalkOf(map, x0, x1 - x0, yc), y, yc, x0, x1, band, rowBuffer);
  }
}

// A convex quad with one map for both its triangles (a turned picture): one span a row, between
// the sides it crosses, with one texel walk.
void TSoftFrame::DrawWhole(const TCommand& cmd, const TPrepared& p, int band, uint32_t* rowBuffer,
                           int ya, int yb) {
  TEdge edges[4];
  int count = 0;
  double top = cmd.V[0].Y, bottom = top;
  for (int k = 0; k < 4; ++k) {
    const TVertex &a = cmd.V[k], &b = cmd.V[(k + 1) % 4];
    top = std::min(top, a.Y);
    bottom = std::max(bottom, a.Y);
    if (a.Y != b.Y) edges[count++] = EdgeOf(a, b);
  }
  int y0 = 0, y1 = 0;
  RowsOf(cmd, top, bottom, ya, yb, y0, y1);
  for (int y = y0; y < y1; ++y) {
    if (!OwnsRow(y, band)) continue;
    const double yc = y + 0.5;
    double lo = 1e300, hi = -1e300;
    for (int i = 0; i < count; ++i)
      if (yc >= edges[i].Y0 && yc < edges[i].Y1) {
        const double x = edges[i].At(yc);
        lo = std::min(lo, x);
        hi = std::max(hi, x);
      }
    int x0 = 0, x1 = 0;
    if (!(lo < hi) || !SpanOf(lo, hi, x0, x1)) continue;
    double from = -1e300, to = 1e300;
    if (!p.HullSpans.empty()) {
      const auto& span = p.HullSpans[static_cast<size_t>(y - p.HullRow)];
      if (span.first > span.second) continue;
      from = span.first;
      to = span.second;
    }
    DrawSpan(cmd, p.Ink, p.First, WalkOf(p.First, x0, x1 - x0, yc), y, yc, x0, x1, band, rowBuffer,
             from, to);
  }
}

// An upright quad whose texels run along its rows and columns (u follows x, v follows y): one
// texel walk along each row from its left side, the same on every row but for the row of
// texels; what stays the same from row to row is worked out once.
void TSoftFrame::DrawAligned(const TCommand& cmd, const TPrepared& p, int band, uint32_t* rowBuffer,
                             int command, int ya, int yb, bool withNext) {
  const TInk* then = withNext ? &prepared_[static_cast<size_t>(command) + 1].Ink : nullptr;
  const TMap& m = p.First;
  const TPicture& picture = *cmd.Picture;
  int y0 = 0, y1 = 0;
  RowsOf(cmd, std::min(cmd.V[0].Y, cmd.V[2].Y), std::max(cmd.V[0].Y, cmd.V[2].Y), ya, yb, y0, y1);
  int x0 = 0, x1 = 0;
  if (y1 <= y0 || !SpanOf(cmd.V[0].X, cmd.V[1].X, x0, x1)) return;
  const int n = x1 - x0;
  const double us = m.Ux * (x0 + 0.5) + m.U0, ue = us + m.Ux * (n - 1);
  const bool fixedU = std::max(std::abs(us), std::abs(ue)) < kFixLimit;
  int reach0 = std::max(x0, cmd.X0), reach1 = std::min(x1, cmd.X1);
  if (cmd.Boxed) {
    // The pixel centres whose texels fall in the box's columns, a pixel to spare (its rows
    // are looked at row by row).
    const double a = (cmd.Box[0] - m.U0) / m.Ux, b = (cmd.Box[1] - m.U0) / m.Ux;
    const double lo = std::clamp(std::min(a, b), -1e6, 1e6);
    const double hi = std::clamp(std::max(a, b), -1e6, 1e6);
    if (!(lo <= hi)) return;
    reach0 = std::max(reach0, static_cast<int>(std::floor(lo - 0.5)) - 1);
    reach1 = std::min(reach1, static_cast<int>(std::ceil(hi - 0.5)) + 2);
  }
  if (reach1 <= reach0) return;
  TWalk w;
  w.Us = us;
  const int64_t fu = fixedU ? FloorFixed(us * kFixOne) : 0;  // the same on every row
  const int64_t fdu = static_cast<int64_t>(m.StepU);
  const bool plain =
      fixedU && shortcuts_ && m.StepV == 0 && !p.Ink.Modulate && (!then || !then->Modulate);
  int64_t lastRow = -1;
  int hole0 = 0, hole1 = 0;
  for (int y = y0; y < y1; ++y) {
    if (!OwnsRow(y, band)) continue;
    const double vs = m.Vy * (y + 0.5) + m.V0;
    if (cmd.Boxed && (vs < cmd.Box[2] || vs > cmd.Box[3])) continue;
    w.Vs = vs;
    w.Fixed = fixedU && std::abs(vs) < kFixLimit;
    w.Fu = w.Fixed ? fu : 0;
    w.Fv = w.Fixed ? FloorFixed(vs * kFixOne) : 0;
    // The hole is the same along every row on one row of texels.
    if (!w.Fixed || (w.Fv >> 32) != lastRow) {
      HoleOf(p.Ink, picture, w, w.Fixed ? static_cast<int64_t>(m.StepU) : 0, 0, reach0 - x0,
             reach1 - x0, hole0, hole1);
      lastRow = w.Fixed ? w.Fv >> 32 : -1;
    }
    // One texel a pixel along a row of the picture (a frame of a sheet, a panel), the
    // commonest of all: blended straight from the picture's row, run by run.
    const uint32_t* texels = plain && w.Fixed ? PlainRun(picture, fu + fdu * (reach0 - x0), w.Fv,
                                                         fdu, 0, reach1 - reach0)
                                              : nullptr;
    if (!texels) {
      DrawRun(cmd, p.Ink, m, w, y, x0, reach0, reach1, hole0, hole1, band, rowBuffer, then);
      continue;
    }
    uint32_t* line = &px_[static_cast<size_t>(y) * kWidth];
    const auto piece = [&](int a, int b, const TInk& ink, const TInk* two) JW_INLINE {
      if (b <= a) return;
      bandPixels_[band] += static_cast<uint64_t>(two ? 2 * (b - a) : b - a);
      Blend(ink, two, line + a, texels + (a - reach0), b - a);
    };
    EachPiece(tileRuns_[band], reach0, reach1, x0 + hole0, x0 + hole1, p.Ink, then, piece);
  }
}

TSoftFrame::TEdge TSoftFrame::EdgeOf(const TVertex& from, const TVertex& to) {
  const TVertex* p = &from;
  const TVertex* q = &to;
  if (q->Y < p->Y) std::swap(p, q);
  return {p->X, p->Y, q->Y, (q->X - p->X) / (q->Y - p->Y)};
}

void TSoftFrame::RowsOf(const TCommand& cmd, double top, double bottom, int ya, int yb, int& y0,
                        int& y1) {
  // Rows and pixels outside the draw's reach stay as they are: left out.
  y0 = std::max(cmd.Y0, static_cast<int>(std::max(0.0, std::ceil(top - 0.5))));
  y1 = std::min(cmd.Y1, static_cast<int>(std::min<double>(kHeight, std::ceil(bottom - 0.5))));
  y0 = std::max(y0, ya);
  y1 = std::min(y1, yb);
}

bool TSoftFrame::SpanOf(double xa, double xb, int& x0, int& x1) {
  if (xb < xa) std::swap(xa, xb);
  x0 = static_cast<int>(std::max(0.0, std::ceil(xa - 0.5)));
  x1 = static_cast<int>(std::min<double>(kWidth, std::ceil(xb - 0.5)));
  return x1 > x0;
}

void TSoftFrame::DrawSpan(const TCommand& cmd, const TInk& ink, const TMap& m, const TWalk& w,
                          int y, double yc, int x0, int x1, int band, uint32_t* rowBuffer,
                          double lo, double hi) {
  const TPicture& picture = *cmd.Picture;
  // The whole span's texel walk, then the parts of it in the tiles drawn this frame: each
  // part starts where the whole walk would be at its first pixel.
  const int64_t fdu = w.Fixed ? static_cast<int64_t>(m.StepU) : 0;
  const int64_t fdv = w.Fixed ? static_cast<int64_t>(m.StepV) : 0;
  // The runs of tiles that take this draw.
  int reach0 = std::max(x0, cmd.X0), reach1 = std::min(x1, cmd.X1);
  // Within the hull (inside the box of texels not clear), or within the box.
  const bool hull = lo > -1e6 || hi < 1e6;
  if (lo > -1e6) reach0 = std::max(reach0, static_cast<int>(std::floor(lo - 0.5)) - 1);
  if (hi < 1e6) reach1 = std::min(reach1, static_cast<int>(std::ceil(hi - 0.5)) + 2);
  if (cmd.Boxed && !hull) {
    // The pixel centres whose texels fall in the box (u and v run straight along the row),
    // a pixel to spare.
    double lo = -1e300, hi = 1e300;
    const auto cut = [&](double d, double at, double from, double to) {
      if (d == 0) {
        if (at < from || at > to) hi = -1e300;
        return;
      }
      const double p = (from - at) / d, q = (to - at) / d;
      lo = std::max(lo, std::min(p, q));
      hi = std::min(hi, std::max(p, q));
    };
    cut(m.Ux, m.Uy * yc + m.U0, cmd.Box[0], cmd.Box[1]);
    cut(m.Vx, m.Vy * yc + m.V0, cmd.Box[2], cmd.Box[3]);
    if (!(lo <= hi)) return;
    lo = std::clamp(lo, -1e6, 1e6);
    hi = std::clamp(hi, -1e6, 1e6);
    reach0 = std::max(reach0, static_cast<int>(std::floor(lo - 0.5)) - 1);
    reach1 = std::min(reach1, static_cast<int>(std::ceil(hi - 0.5)) + 2);
  }
  // Within the hull, a short span's clear ends cost more to walk than to draw; a long one's
  // may be long (a picture that is not convex). A long span is walked from both ends of each
  // half, which leaves out a clear middle too (a ring's).
  int hole0 = 0, hole1 = 0;
  if (ink.Runs && w.Fixed && fdv != 0 && reach1 - reach0 > kLongSpan) {
    int a0 = reach0, a1 = (reach0 + reach1) / 2, b0 = a1, b1 = reach1;
    TrimClear(picture, w, fdu, fdv, x0, a0, a1);
    TrimClear(picture, w, fdu, fdv, x0, b0, b1);
    reach0 = a1 > a0 ? a0 : b0;
    reach1 = b1 > b0 ? b1 : a1;
    if (a1 > a0 && b1 > b0 && b0 - a1 >= kLeastRun) {
      hole0 = a1 - x0;
      hole1 = b0 - x0;
    }
    if (reach1 <= reach0) return;
  } else {
    if (ink.Runs && w.Fixed && fdv != 0 && !hull)
      TrimClear(picture, w, fdu, fdv, x0, reach0, reach1);
    if (reach1 <= reach0) return;
    HoleOf(ink, picture, w, fdu, fdv, reach0 - x0, reach1 - x0, hole0, hole1);
  }
  DrawRun(cmd, ink, m, w, y, x0, reach0, reach1, hole0, hole1, band, rowBuffer);
}

// A span across rows of texels (a turned picture) loses the pixels at either end whose texels
// lie in blocks of clear texels: around a block n blocks from one that holds a texel not
// clear, the square of blocks within n - 1 of it holds none, and the walk is followed until it
// leaves that square (a square reaching the picture's edge takes in the texels clamped to it).
void TSoftFrame::TrimClear(const TPicture& picture, const TWalk& w, int64_t fdu, int64_t fdv,
                           int x0, int& reach0, int& reach1) {
  if (picture.Blocks.empty()) return;
  // The steps (each of dir pixels) from pixel x on whose texels surely are clear.
  const auto clearFor = [&](int x, int dir, int most) {
    const int64_t k = x - x0, fu = w.Fu + fdu * k, fv = w.Fv + fdv * k;
    const int u = static_cast<int>(std::clamp<int64_t>(fu >> 32, 0, picture.Width - 1));
    const int v = static_cast<int>(std::clamp<int64_t>(fv >> 32, 0, picture.Height - 1));
    const int bx = u / kBlock, by = v / kBlock;
    const int n = picture.Blocks[static_cast<size_t>(by) * picture.BlocksW + bx];
    if (n == 0) return 0;
    // The steps until the walk along one axis leaves [lo, hi) texels (unbounded at the edge).
    const auto inside = [&](int64_t f, int64_t step, int b, int blocks) {
      if (step > 0 && b + n < blocks)
        return FirstReaching(f, step, int64_t{(b + n) * kBlock} << 32, 0, most);
      if (step < 0 && b - n + 1 > 0)
        return FirstReaching(-f, -step, 1 - (int64_t{(b - n + 1) * kBlock} << 32), 0, most);
      return most;
    };
    return std::min(inside(fu, fdu * dir, bx, picture.BlocksW),
                    inside(fv, fdv * dir, by, picture.BlocksH));
  };
  while (reach1 > reach0) {
    const int n = clearFor(reach0, 1, reach1 - reach0);
    if (n <= 0) break;
    reach0 += n;
  }
  while (reach1 > reach0) {
    const int n = clearFor(reach1 - 1, -1, reach1 - reach0);
    if (n <= 0) break;
    reach1 -= n;
  }
}

// The pixels [reach0, reach1) of row y in the tiles drawn this frame from the command on, but
// for the hole; the walk w starts at x0.
JW_INLINE inline void TSoftFrame::DrawRun(const TCommand& cmd, const TInk& first, const TMap& m,
                                          const TWalk& w, int y, int x0, int reach0, int reach1,
                                          int hole0, int hole1, int band, uint32_t* rowBuffer,
                                          const TInk* then) {
  const TPicture& picture = *cmd.Picture;
  const bool fixed = w.Fixed;
  const int64_t fu = w.Fu, fv = w.Fv;
  const int64_t fdu = fixed ? static_cast<int64_t>(m.StepU) : 0;
  const int64_t fdv = fixed ? static_cast<int64_t>(m.StepV) : 0;
  const uint32_t colour = cmd.Colour;
  // The pixels [a, b) with the ink, and then (two: the next command's, the same picture over
  // the same quad) with the second.
  const auto draw = [&](int a, int b, const TInk& ink, const TInk* two) JW_INLINE {
    if (b <= a) return;
    const int skip = a - x0, n = b - a;
    bandPixels_[band] += static_cast<uint64_t>(two ? 2 * n : n);
    uint32_t* out = rowBuffer;
    const uint32_t* texels = out;
    uint32_t* dst = &px_[static_cast<size_t>(y) * kWidth + a];
    if (ink.Doubled && fixed && fdv == 0 && fdu == kHalfStep) {
      // Twice the size along a row of texels: blended from the picture's row (the first
      // pixel perhaps on its own), as the fetch would give them.
      const int64_t u = fu + fdu * skip, ue = u + fdu * (n - 1);
      if (u >= 0 && (ue >> 32) < picture.Width && fv >= 0 && (fv >> 32) < picture.Height) {
        const uint32_t* t = &picture.Pixels[static_cast<size_t>(fv >> 32) * picture.Width +
                                            static_cast<size_t>(u >> 32)];
        int single = 0;
        if (u & kHalfStep) {
          ink.Tinted(dst, t, 1, ink.SpanTint);
          if (two) two->Tinted(dst, t, 1, two->SpanTint);
          ++t;
          single = 1;
        }
        if (two)
          ink.K->AddThenAlphaDoubled(dst + single, t, n - single, ink.SpanTint, two->SpanTint);
        else
          ink.Doubled(dst + single, t, n - single, ink.SpanTint);
        return;
      }
    }
    if (fixed) {
      const int64_t u = fu + fdu * skip, v = fv + fdv * skip;
      const uint32_t* plain =
          ink.Modulate || !shortcuts_ ? nullptr : PlainRun(picture, u, v, fdu, fdv, n);
      texels =
          plain ? plain : FetchSpan(picture, u, v, fdu, fdv, n, out, !ink.Modulate, shortcuts_);
    } else {
      // Far beyond the picture: each texel found on its own, clamped to the edge.
      for (int i = 0; i < n; ++i) {
        const double u = std::clamp(w.Us + m.Ux * (i + skip), 0.0, picture.Width - 1.0);
        const double v = std::clamp(w.Vs + m.Vx * (i + skip), 0.0, picture.Height - 1.0);
        out[i] = picture.Pixels[static_cast<size_t>(v) * picture.Width + static_cast<size_t>(u)];
      }
    }
    if (ink.Modulate) ink.K->Modulate(out, n, colour);
    Blend(ink, two, dst, texels, n);
  };
  EachPiece(tileRuns_[band], reach0, reach1, x0 + hole0, x0 + hole1, first, then, draw);
}

void TSoftFrame::Blend(const TInk& ink, const TInk* two, uint32_t* dst, const uint32_t* texels,
                       int n) {
  for (const TInk* k : {&ink, two}) {
    if (!k) continue;
    if (k->Tinted)
      k->Tinted(dst, texels, n, k->SpanTint);
    else
      k->Span(dst, texels, n);
  }
}

}  // namespace plat
