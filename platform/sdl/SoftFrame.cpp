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

enum TFactor { kZero, kOne, kSrcAlpha, kInvSrcAlpha, kSrcColor, kInvSrcColor, kDstColor,
               kInvDstColor };

template <int F>
inline int Factor(int sc, int sa, int dc) {
  switch (F) {
    case kZero: return 0;
    case kOne: return 255;
    case kSrcAlpha: return sa;
    case kInvSrcAlpha: return 255 - sa;
    case kSrcColor: return sc;
    case kInvSrcColor: return 255 - sc;
    case kDstColor: return dc;
    default: return 255 - dc;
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
      const int sc = static_cast<int>((s >> shift) & 255), dc = static_cast<int>((d >> shift) & 255);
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
    const int v = static_cast<int>((d >> shift) & 255) +
                  Div255(static_cast<int>((s >> shift) & 255) * a);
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
  const int r = colour & 255, g = (colour >> 8) & 255, b = (colour >> 16) & 255,
            a = colour >> 24;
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
      half[k] = Div255x8(_mm_add_epi16(_mm_mullo_epi16(sk, a),
                                       _mm_mullo_epi16(dk, _mm_sub_epi16(full, a))));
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
    const __m128i added = _mm_packus_epi16(Div255x8(_mm_mullo_epi16(lo, alo)),
                                           Div255x8(_mm_mullo_epi16(hi, ahi)));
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

JW_AVX2 inline __m256i Div255x16(__m256i x) {
  x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}
JW_AVX2 inline __m256i AlphaLanes16(__m256i px16) {
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(px16, 0xFF), 0xFF);
}

template <bool kTinted>
JW_AVX2 void AlphaSpanAvx2(uint32_t* dst, const uint32_t* src, int n, int tint) {
  int i = 0;
  const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255);
  const __m256i tints = _mm256_set1_epi16(static_cast<int16_t>(tint));
  const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    if (_mm256_testz_si256(s, alpha)) continue;
    if (!kTinted && _mm256_testc_si256(s, alpha)) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
      continue;
    }
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    const __m256i slo = _mm256_unpacklo_epi8(s, zero), shi = _mm256_unpackhi_epi8(s, zero);
    const __m256i dlo = _mm256_unpacklo_epi8(d, zero), dhi = _mm256_unpackhi_epi8(d, zero);
    __m256i alo = AlphaLanes16(slo), ahi = AlphaLanes16(shi);
    if (kTinted) {
      alo = Div255x16(_mm256_mullo_epi16(alo, tints));
      ahi = Div255x16(_mm256_mullo_epi16(ahi, tints));
    }
    const __m256i lo = Div255x16(_mm256_add_epi16(
        _mm256_mullo_epi16(slo, alo), _mm256_mullo_epi16(dlo, _mm256_sub_epi16(full, alo))));
    const __m256i hi = Div255x16(_mm256_add_epi16(
        _mm256_mullo_epi16(shi, ahi), _mm256_mullo_epi16(dhi, _mm256_sub_epi16(full, ahi))));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                        _mm256_or_si256(_mm256_packus_epi16(lo, hi), alpha));
  }
  AlphaSpanPlain(dst + i, src + i, n - i, tint);
}

template <bool kTinted>
JW_AVX2 void AddSpanAvx2(uint32_t* dst, const uint32_t* src, int n, int tint) {
  int i = 0;
  const __m256i zero = _mm256_setzero_si256();
  const __m256i tints = _mm256_set1_epi16(static_cast<int16_t>(tint));
  const __m256i colour = _mm256_set1_epi32(0x00FFFFFF);
  const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    if (_mm256_testz_si256(s, alpha)) continue;
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    const __m256i lo = _mm256_unpacklo_epi8(s, zero), hi = _mm256_unpackhi_epi8(s, zero);
    __m256i alo = AlphaLanes16(lo), ahi = AlphaLanes16(hi);
    if (kTinted) {
      alo = Div255x16(_mm256_mullo_epi16(alo, tints));
      ahi = Div255x16(_mm256_mullo_epi16(ahi, tints));
    }
    const __m256i added = _mm256_packus_epi16(Div255x16(_mm256_mullo_epi16(lo, alo)),
                                              Div255x16(_mm256_mullo_epi16(hi, ahi)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                        _mm256_or_si256(_mm256_adds_epu8(d, _mm256_and_si256(added, colour)),
                                        alpha));
  }
  AddSpanPlain(dst + i, src + i, n - i, tint);
}

JW_AVX2 void ModulateAvx2(uint32_t* px, int n, uint32_t colour) {
  int i = 0;
  const __m256i zero = _mm256_setzero_si256();
  const __m256i c16 = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(colour)), zero);
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(px + i));
    const __m256i lo = Div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), c16));
    const __m256i hi = Div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), c16));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(px + i), _mm256_packus_epi16(lo, hi));
  }
  ModulatePlain(px + i, n - i, colour);
}
#undef JW_AVX2
#endif

// The kernels for this processor, chosen once.
struct TKernels {
  TTintSpanFn Alpha, AlphaTinted, Add, AddTinted;
  TModulateFn Modulate;
};

// Without shortcuts, a pixel at a time.
const TKernels& Kernels(bool shortcuts) {
  static const TKernels kPlain{AlphaSpanPlain, AlphaSpanPlain, AddSpanPlain, AddSpanPlain,
                               ModulatePlain};
  static const TKernels kSse{AlphaSpanSse<false>, AlphaSpanSse<true>, AddSpanSse<false>,
                             AddSpanSse<true>, ModulateSse};
  if (!shortcuts) return kPlain;
#if defined(__x86_64__) && defined(__GNUC__)
  static const bool kHasAvx2 = __builtin_cpu_supports("avx2");
  static const TKernels kWide{AlphaSpanAvx2<false>, AlphaSpanAvx2<true>, AddSpanAvx2<false>,
                              AddSpanAvx2<true>, ModulateAvx2};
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
const TSpanFn kSpans[15] = {
    nullptr,                               BlendSpan<kOne, kOne>,
    nullptr,                               BlendSpan<kSrcColor, kInvSrcColor>,
    BlendSpan<kSrcColor, kOne>,            BlendSpan<kZero, kSrcColor>,
    BlendSpan<kZero, kSrcAlpha>,           BlendSpan<kZero, kInvSrcColor>,
    BlendSpan<kZero, kInvSrcAlpha>,        BlendSpan<kInvDstColor, kZero>,
    BlendSpan<kSrcColor, kSrcColor>,       BlendSpan<kDstColor, kDstColor>,
    BlendSpan<kInvSrcColor, kInvSrcColor>, BlendSpan<kInvDstColor, kInvDstColor>,
    CopySpan};

// Texels along one span, nearest to each pixel centre; u, v in 32.32 fixed point texels.
// Returns where they are: out, or (with direct, for a plain run of texels) the picture's row.
const uint32_t* FetchSpan(const TSoftFrame::TPicture& p, int64_t u, int64_t v, int64_t du,
                          int64_t dv, int n, uint32_t* out, bool direct, bool shortcuts) {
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
    constexpr int64_t kOne = int64_t{1} << 32;
    const int64_t first = u >> 32;
    if (inside && std::abs(du - kOne) < (kOne >> 16) && (ue >> 32) - first == n - 1) {
      if (direct && shortcuts) return row + first;
      std::memcpy(out, row + first, static_cast<size_t>(n) * 4);
      return out;
    }
    if (inside && shortcuts && du == kOne / 2) {
      // Twice the size: each texel on two pixels, the first perhaps on one.
      const uint32_t* t = row + first;
      int i = 0;
      if (u & (kOne / 2)) out[i++] = *t++;
      const int start = i;
#ifdef __SSE2__
      for (; i + 4 <= n; i += 4, t += 2) {
        const __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(t));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi32(two, two));
      }
#endif
      for (; i < n; ++i) out[i] = row[first + (start > 0) + ((i - start) >> 1)];
      return out;
    }
    if (inside) {
      for (int i = 0; i < n; ++i, u += du) out[i] = row[u >> 32];
      return out;
    }
    for (int i = 0; i < n; ++i, u += du) out[i] = row[clampTo(u, w1)];
    return out;
  }
  if (inside) {
    for (int i = 0; i < n; ++i, u += du, v += dv)
      out[i] = px[static_cast<size_t>(v >> 32) * pitch + static_cast<size_t>(u >> 32)];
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

// One thread draws while a frame's drawing stays under this; the frame interval is 30 ms,
// and the game's own update shares it.
constexpr double kOneThreadMs = 10.0;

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
  return p;
}

TSoftFrame::TSoftFrame(bool swapRedBlue, int threads, bool shortcuts)
    : swapRedBlue_(swapRedBlue), shortcuts_(shortcuts), pixels_(static_cast<size_t>(kWidth) * kHeight, 0xFF000000u) {
  const int hardware = static_cast<int>(std::thread::hardware_concurrency());
  chosen_ = threads <= 0;
  maxBands_ = std::clamp(threads > 0 ? threads : hardware, 1, kMaxBands);
  bands_ = chosen_ ? 1 : maxBands_;
  rows_.resize(static_cast<size_t>(maxBands_) * kWidth);
  tileHash_.assign(kTilesX * kTilesY, 0);
  lastTileHash_.assign(kTilesX * kTilesY, 0);
  tileDamaged_.assign(kTilesX * kTilesY, 1);
  const char* full = std::getenv("JW_FULL_REDRAW");
  fullRedraw_ = full && *full && *full != '0';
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
  if (!picture || picture->Width <= 0 || picture->Height <= 0 || blend < 0 || blend > kCopy)
    return;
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
  cmd.Picture = std::move(picture);
  commands_.push_back(std::move(cmd));
}

void TSoftFrame::FindDamage() {
  // Without a clear the frame builds on the last one: drawn whole, and nothing to compare next.
  const bool compare = cleared_ && !fullRedraw_ && lastValid_;
  if (cleared_) std::fill(tileHash_.begin(), tileHash_.end(), Mix(clearColour_ ^ 0x5EEDull));
  for (TCommand& cmd : commands_) {
    double x0 = cmd.V[0].X, x1 = x0, y0 = cmd.V[0].Y, y1 = y0;
    for (const TVertex& v : cmd.V) {
      x0 = std::min(x0, v.X);
      x1 = std::max(x1, v.X);
      y0 = std::min(y0, v.Y);
      y1 = std::max(y1, v.Y);
    }
    // A pixel is drawn when its centre is inside: a pixel's margin around the corners holds it.
    const auto tile = [](double p, int size, int count) {
      return static_cast<int>(std::clamp(std::floor(p / size), -1.0, double(count)));
    };
    cmd.Tx0 = std::max(tile(x0 - 1, kTileW, kTilesX), 0);
    cmd.Tx1 = std::min(tile(x1 + 1, kTileW, kTilesX), kTilesX - 1);
    cmd.Ty0 = std::max(tile(y0 - 1, kTileH, kTilesY), 0);
    cmd.Ty1 = std::min(tile(y1 + 1, kTileH, kTilesY), kTilesY - 1);
    if (!cleared_) continue;
    uint64_t h = Mix(cmd.Picture->Serial ^ (uint64_t{cmd.Colour} << 8) ^ uint64_t(cmd.Blend));
    for (const TVertex& v : cmd.V)
      h = Mix(h ^ Bits(v.X)) + Mix(Bits(v.Y) ^ 0x9E3779B97F4A7C15ull) +
          Mix(Bits(v.U) * 3 ^ Bits(v.V));
    for (int ty = cmd.Ty0; ty <= cmd.Ty1; ++ty)
      for (int tx = cmd.Tx0; tx <= cmd.Tx1; ++tx) {
        uint64_t& t = tileHash_[ty * kTilesX + tx];
        t = Mix(t ^ h);
      }
  }
  damagedTiles_ = 0;
  for (size_t i = 0; i < tileHash_.size(); ++i) {
    tileDamaged_[i] = !compare || tileHash_[i] != lastTileHash_[i];
    if (static_cast<int>(i) == forgetTile_ && tileDamaged_[i]) {
      tileDamaged_[i] = 0;
      forgetTile_ = -1;
    }
    damagedTiles_ += tileDamaged_[i];
  }
  std::swap(tileHash_, lastTileHash_);
  lastValid_ = cleared_;
  // Runs of tiles row by row, and the rectangles they make (alike runs of rows merged).
  runs_.clear();
  damage_.clear();
  size_t rowRects = 0;  // where the last row's rectangles begin
  for (int ty = 0; ty < kTilesY; ++ty) {
    runStart_[ty] = static_cast<int>(runs_.size());
    const size_t rectsBefore = damage_.size();
    for (int tx = 0; tx < kTilesX;) {
      if (!tileDamaged_[ty * kTilesX + tx]) {
        ++tx;
        continue;
      }
      const int from = tx;
      while (tx < kTilesX && tileDamaged_[ty * kTilesX + tx]) ++tx;
      const TRun run{from * kTileW, std::min(tx * kTileW, kWidth)};
      runs_.push_back(run);
      const int top = ty * kTileH, bottom = std::min(top + kTileH, kHeight);
      bool extended = false;
      for (size_t r = rowRects; r < rectsBefore && !extended; ++r)
        if (damage_[r].X0 == run.X0 && damage_[r].X1 == run.X1 && damage_[r].Y1 == top) {
          damage_[r].Y1 = bottom;
          extended = true;
        }
      if (!extended) damage_.push_back({run.X0, top, run.X1, bottom});
    }
    // The rectangles that reach this row stay open for the next.
    size_t keep = damage_.size();
    for (size_t r = rowRects; r < damage_.size(); ++r)
      if (damage_[r].Y1 == std::min((ty + 1) * kTileH, kHeight)) keep = std::min(keep, r);
    rowRects = keep;
  }
  runStart_[kTilesY] = static_cast<int>(runs_.size());
  for (TCommand& cmd : commands_) {
    cmd.Damaged = false;
    for (int ty = cmd.Ty0; ty <= cmd.Ty1 && !cmd.Damaged; ++ty)
      for (int tx = cmd.Tx0; tx <= cmd.Tx1; ++tx)
        if (tileDamaged_[ty * kTilesX + tx]) {
          cmd.Damaged = true;
          break;
        }
  }
}

void TSoftFrame::ChooseBands(double workMs) {
  // Up at once when the work grows, down slowly, so that a busy scene keeps its threads.
  workMs_ = workMs > workMs_ ? workMs : workMs_ * 0.9 + workMs * 0.1;
  bands_ = std::clamp(static_cast<int>(std::ceil(workMs_ / kOneThreadMs)), 1, maxBands_);
}

void TSoftFrame::Finish() {
  FindDamage();
  const int bands = bands_;
  while (static_cast<int>(workers_.size()) + 1 < bands) {
    const int band = static_cast<int>(workers_.size()) + 1;
    workers_.emplace_back([this, band] { Work(band); });
  }
  if (bands > 1) {
    std::lock_guard<std::mutex> lock(mutex_);
    ++generation_;
    pending_ = bands - 1;
  }
  if (bands > 1) startCv_.notify_all();
  const auto t0 = std::chrono::steady_clock::now();
  DrawBand(0);
  bandMs_[0] =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  double work = bandMs_[0];
  if (bands > 1) {
    std::unique_lock<std::mutex> lock(mutex_);
    doneCv_.wait(lock, [this] { return pending_ == 0; });
    for (int b = 1; b < bands; ++b) work += bandMs_[b];
  }
  if (chosen_) ChooseBands(work);
  commands_.clear();
  cleared_ = false;
}

void TSoftFrame::Work(int band) {
  uint64_t seen = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    startCv_.wait(lock, [&] { return stopping_ || generation_ != seen; });
    if (stopping_) return;
    seen = generation_;
    if (band >= bands_) continue;  // not needed for this frame
    lock.unlock();
    const auto t0 = std::chrono::steady_clock::now();
    DrawBand(band);
    bandMs_[band] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    lock.lock();
    if (--pending_ == 0) doneCv_.notify_one();
  }
}

void TSoftFrame::DrawBand(int band) {
  uint32_t* row = &rows_[static_cast<size_t>(band) * kWidth];
  if (cleared_)
    for (int y = 0; y < kHeight; ++y) {
      if (!OwnsRow(y, band)) continue;
      const int ty = y / kTileH;
      for (int r = runStart_[ty]; r < runStart_[ty + 1]; ++r)
        std::fill(&pixels_[static_cast<size_t>(y) * kWidth + runs_[r].X0],
                  &pixels_[static_cast<size_t>(y) * kWidth + runs_[r].X1], clearColour_);
    }
  for (const TCommand& cmd : commands_) {
    if (!cmd.Damaged) continue;
    DrawTriangle(*cmd.Picture, cmd.V[0], cmd.V[1], cmd.V[2], cmd.Colour, cmd.Blend, band, row);
    DrawTriangle(*cmd.Picture, cmd.V[0], cmd.V[2], cmd.V[3], cmd.Colour, cmd.Blend, band, row);
  }
}

void TSoftFrame::ReadRgba(std::vector<uint8_t>& out) const {
  out.resize(pixels_.size() * 4);
  if (!swapRedBlue_) {
    std::memcpy(out.data(), pixels_.data(), out.size());
    return;
  }
  for (size_t i = 0; i < pixels_.size(); ++i) {
    const uint32_t px = SwapRedBlue(pixels_[i]);
    std::memcpy(&out[i * 4], &px, 4);
  }
}

void TSoftFrame::DrawTriangle(const TPicture& picture, const TVertex& a, const TVertex& b,
                              const TVertex& c, uint32_t colour, int blend, int band,
                              uint32_t* rowBuffer) {
  const double det = (b.X - a.X) * (c.Y - a.Y) - (c.X - a.X) * (b.Y - a.Y);
  if (det == 0 || !std::isfinite(det)) return;
  // The texel under a screen point: u = ux x + uy y + u0, and the same for v.
  const double ux = ((b.U - a.U) * (c.Y - a.Y) - (c.U - a.U) * (b.Y - a.Y)) / det;
  const double uy = ((c.U - a.U) * (b.X - a.X) - (b.U - a.U) * (c.X - a.X)) / det;
  const double vx = ((b.V - a.V) * (c.Y - a.Y) - (c.V - a.V) * (b.Y - a.Y)) / det;
  const double vy = ((c.V - a.V) * (b.X - a.X) - (b.V - a.V) * (c.X - a.X)) / det;
  const double u0 = a.U - ux * a.X - uy * a.Y, v0 = a.V - vx * a.X - vy * a.Y;

  // Each edge runs downwards, worked out the same way in every triangle that has it.
  struct TEdge {
    double X0, Y0, Y1, Slope;
  };
  TEdge edges[3];
  int count = 0;
  const TVertex* corners[3] = {&a, &b, &c};
  for (int i = 0; i < 3; ++i) {
    const TVertex* p = corners[i];
    const TVertex* q = corners[(i + 1) % 3];
    if (p->Y == q->Y) continue;
    if (q->Y < p->Y) std::swap(p, q);
    edges[count++] = {p->X, p->Y, q->Y, (q->X - p->X) / (q->Y - p->Y)};
  }
  const double top = std::min({a.Y, b.Y, c.Y}), bottom = std::max({a.Y, b.Y, c.Y});
  const int y0 = static_cast<int>(std::max(0.0, std::ceil(top - 0.5)));
  const int y1 = static_cast<int>(std::min<double>(kHeight, std::ceil(bottom - 0.5)));
  // A tint of white only scales the texels' alpha: normal and additive blending take it in.
  const TKernels& k = Kernels(shortcuts_);
  const int tint = static_cast<int>(colour >> 24);
  const bool folded =
      shortcuts_ && (colour & 0x00FFFFFFu) == 0x00FFFFFFu && (blend == 0 || blend == 2);
  const bool modulate = colour != 0xFFFFFFFFu && !folded;
  const TTintSpanFn tinted = blend == 0   ? (tint < 255 && folded ? k.AlphaTinted : k.Alpha)
                             : blend == 2 ? (tint < 255 && folded ? k.AddTinted : k.Add)
                                          : nullptr;
  const int spanTint = folded ? tint : 255;
  const TSpanFn span = kSpans[blend];
  for (int y = y0; y < y1; ++y) {
    if (!OwnsRow(y, band)) continue;
    const int ty = y / kTileH;
    const int firstRun = runStart_[ty], endRun = runStart_[ty + 1];
    if (firstRun == endRun) continue;
    const double yc = y + 0.5;
    double xs[2];
    int found = 0;
    for (int i = 0; i < count && found < 2; ++i)
      if (yc >= edges[i].Y0 && yc < edges[i].Y1)
        xs[found++] = edges[i].X0 + (yc - edges[i].Y0) * edges[i].Slope;
    if (found < 2) continue;
    if (xs[1] < xs[0]) std::swap(xs[0], xs[1]);
    const int x0 = static_cast<int>(std::max(0.0, std::ceil(xs[0] - 0.5)));
    const int x1 = static_cast<int>(std::min<double>(kWidth, std::ceil(xs[1] - 0.5)));
    if (x1 <= x0) continue;
    // The whole span's texel walk, then the parts of it in the tiles drawn this frame: each
    // part starts where the whole walk would be at its first pixel.
    const int n = x1 - x0;
    const double xc = x0 + 0.5;
    const double us = ux * xc + uy * yc + u0, vs = vx * xc + vy * yc + v0;
    const double ue = us + ux * (n - 1), ve = vs + vx * (n - 1);
    const bool fixed = std::max({std::abs(us), std::abs(ue), std::abs(vs), std::abs(ve)}) < kFixLimit;
    const int64_t fu = fixed ? static_cast<int64_t>(std::floor(us * kFixOne)) : 0;
    const int64_t fv = fixed ? static_cast<int64_t>(std::floor(vs * kFixOne)) : 0;
    const int64_t fdu = fixed ? static_cast<int64_t>(std::floor(ux * kFixOne)) : 0;
    const int64_t fdv = fixed ? static_cast<int64_t>(std::floor(vx * kFixOne)) : 0;
    for (int r = firstRun; r < endRun; ++r) {
      const int a = std::max(x0, runs_[r].X0), b = std::min(x1, runs_[r].X1);
      if (b <= a) continue;
      const int skip = a - x0, m = b - a;
      uint32_t* out = rowBuffer;
      const uint32_t* texels = out;
      if (fixed) {
        texels = FetchSpan(picture, fu + fdu * skip, fv + fdv * skip, fdu, fdv, m, out,
                           !modulate, shortcuts_);
      } else {
        // Far beyond the picture: each texel found on its own, clamped to the edge.
        for (int i = 0; i < m; ++i) {
          const double u = std::clamp(us + ux * (i + skip), 0.0, picture.Width - 1.0);
          const double v = std::clamp(vs + vx * (i + skip), 0.0, picture.Height - 1.0);
          out[i] = picture.Pixels[static_cast<size_t>(v) * picture.Width + static_cast<size_t>(u)];
        }
      }
      if (modulate) k.Modulate(out, m, colour);
      uint32_t* dst = &pixels_[static_cast<size_t>(y) * kWidth + a];
      if (tinted) tinted(dst, texels, m, spanTint);
      else span(dst, texels, m);
    }
  }
}

}  // namespace plat
