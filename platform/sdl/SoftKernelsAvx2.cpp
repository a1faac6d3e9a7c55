// The AVX2 set: eight pixels at a time, compiled for AVX2 function by function (the rest of
// the program runs on any x86-64 processor) and chosen only where the processor has it.
#include "platform/sdl/SoftKernelsPlain.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>

#define JW_AVX2 __attribute__((target("avx2")))

namespace plat::soft {

namespace {

// round(x / 255) of each 16-bit lane (x <= 65025) in two steps: with t = x + 128,
// (t + (t >> 8)) >> 8 is (t * 257) >> 16.
JW_AVX2 inline __m256i Div255Hi(__m256i x) {
  return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}
// Each pixel's alpha in all four 16-bit lanes of its channels, straight from the packed
// pixels: the low two pixels of each 128-bit half, or (hi) the high two.
template <bool kHigh>
JW_AVX2 inline __m256i AlphaLanes(__m256i px) {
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
      __m256i alo = AlphaLanes<false>(s), ahi = AlphaLanes<true>(s);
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
      __m256i alo = AlphaLanes<false>(s), ahi = AlphaLanes<true>(s);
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
  // Along one row of texels, the row is found once.
  const int* base =
      reinterpret_cast<const int*>(dv != 0 ? px : px + static_cast<size_t>(v >> 32) * pitch);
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

}  // namespace

const TKernels& Avx2Kernels() {
  static const TKernels kAvx2{TKernelSet::Avx2,
                              "avx2",
                              AlphaSpanAvx2<false>,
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
                              AddThenAlphaDoubledAvx2,
                              kModeSpans};
  return kAvx2;
}

}  // namespace plat::soft

#undef JW_AVX2
#endif
