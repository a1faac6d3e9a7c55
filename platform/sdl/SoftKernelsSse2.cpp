// The SSE2 set: four pixels at a time in 16-bit lanes.
#include "platform/sdl/SoftKernelsPlain.h"

#ifdef __SSE2__
#include <emmintrin.h>

namespace plat::soft {

namespace {

// round(x / 255) of each 16-bit lane (x <= 65025).
inline __m128i Div255x8(__m128i x) {
  // The added 128 rounds to the nearest instead of down. At the top of the range 65025 + 128 =
  // 65153, and adding its high byte, 254, gives 65407, which still fits an unsigned 16-bit lane
  // and shifts down to 255.
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Each pixel's alpha in all four of its lanes.
inline __m128i AlphaLanes(__m128i px16) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xFF), 0xFF);
}

inline __m128i Load(const uint32_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

inline void Store(uint32_t* p, __m128i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

template <bool kTinted>
void AlphaSpanSse2(uint32_t* dst, const uint32_t* src, int n, int tint) {
  int i = 0;
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
  const __m128i tints = _mm_set1_epi16(static_cast<int16_t>(tint));
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  for (; i + 4 <= n; i += 4) {
    const __m128i s = Load(src + i);
    const __m128i sa = _mm_and_si128(s, alpha);
    // All four texels clear: dst stays as it is, so it is neither read nor written.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, zero)) == 0xFFFF) continue;
    // All four opaque: the blend would give the source back, so it is stored without reading dst.
    // A tint scales the alpha first, so the tinted form can't take this path.
    if (!kTinted && _mm_movemask_epi8(_mm_cmpeq_epi32(sa, alpha)) == 0xFFFF) {
      Store(dst + i, s);
      continue;
    }
    const __m128i d = Load(dst + i);
    __m128i half[2];
    for (int k = 0; k < 2; ++k) {
      const __m128i sk = k ? _mm_unpackhi_epi8(s, zero) : _mm_unpacklo_epi8(s, zero);
      const __m128i dk = k ? _mm_unpackhi_epi8(d, zero) : _mm_unpacklo_epi8(d, zero);
      __m128i a = AlphaLanes(sk);
      if (kTinted) a = Div255x8(_mm_mullo_epi16(a, tints));
      // The two weights add up to 255, so each sum is at most 255 x 255 = 65025, the limit of
      // Div255x8. Source 200 over 100 with alpha 128: 25600 + 12700 = 38300, which gives 150.
      half[k] = Div255x8(
          _mm_add_epi16(_mm_mullo_epi16(sk, a), _mm_mullo_epi16(dk, _mm_sub_epi16(full, a))));
    }
    Store(dst + i, _mm_or_si128(_mm_packus_epi16(half[0], half[1]), alpha));
  }
  AlphaSpanPlain(dst + i, src + i, n - i, tint);
}

template <bool kTinted>
void AddSpanSse2(uint32_t* dst, const uint32_t* src, int n, int tint) {
  int i = 0;
  const __m128i zero = _mm_setzero_si128();
  const __m128i tints = _mm_set1_epi16(static_cast<int16_t>(tint));
  const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  for (; i + 4 <= n; i += 4) {
    const __m128i s = Load(src + i);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alpha), zero)) == 0xFFFF) continue;
    const __m128i d = Load(dst + i);
    const __m128i lo = _mm_unpacklo_epi8(s, zero), hi = _mm_unpackhi_epi8(s, zero);
    __m128i alo = AlphaLanes(lo), ahi = AlphaLanes(hi);
    if (kTinted) {
      alo = Div255x8(_mm_mullo_epi16(alo, tints));
      ahi = Div255x8(_mm_mullo_epi16(ahi, tints));
    }
    // The alpha lanes are multiplied by alpha here too; that product is masked off before the add.
    const __m128i added =
        _mm_packus_epi16(Div255x8(_mm_mullo_epi16(lo, alo)), Div255x8(_mm_mullo_epi16(hi, ahi)));
    // The byte add saturates, so 200 + 100 stops at 255 instead of wrapping to 44, and alpha is
    // set to 255 whatever dst held.
    Store(dst + i, _mm_or_si128(_mm_adds_epu8(d, _mm_and_si128(added, colour)), alpha));
  }
  AddSpanPlain(dst + i, src + i, n - i, tint);
}

void ModulateSse2(uint32_t* px, int n, uint32_t colour) {
  int i = 0;
  const __m128i zero = _mm_setzero_si128();
  // Two copies of the colour in 16-bit lanes, enough to multiply either half of a group. All four
  // channels are scaled, alpha included.
  const __m128i c16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);
  for (; i + 4 <= n; i += 4) {
    const __m128i s = Load(px + i);
    const __m128i lo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), c16));
    const __m128i hi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), c16));
    Store(px + i, _mm_packus_epi16(lo, hi));
  }
  ModulatePlain(px + i, n - i, colour);
}

void DoubleSse2(const uint32_t* texels, int n, uint32_t* out) {
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    // Loads just the two texels that four pixels need, so nothing past them is read: i = 4 takes
    // texels 2 and 3 for pixels 4 to 7.
    const __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texels + i / 2));
    Store(out + i, _mm_unpacklo_epi32(two, two));
  }
  for (; i < n; ++i) out[i] = texels[i >> 1];
}

}  // namespace

// Built on the first call and shared after it; slots without an SSE2 version hold a plain kernel
// or null.
const TKernels& Sse2Kernels() {
  static const TKernels kSse2{TKernelSet::Sse2,
                              "sse2",
                              AlphaSpanSse2<false>,
                              AlphaSpanSse2<true>,
                              AddSpanSse2<false>,
                              AddSpanSse2<true>,
                              ModulateSse2,
                              GatherPlain,
                              DoubleSse2,
                              MagnifyRowPlain,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr,
                              kModeSpans};
  return kSse2;
}

}  // namespace plat::soft

#endif
