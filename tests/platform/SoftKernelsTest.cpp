// The kernels of each instruction set the processor runs against the plain set's, a pixel at a
// time: spans of every length up to a few groups of eight (so that every tail shows), at every
// alignment, over clear, opaque and mixed texels and every kind of tint. The same pixels, bit
// for bit, and nothing written past a span. Then the choice of the set at start.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/sdl/SoftFrame.h"
#include "platform/sdl/SoftKernels.h"

namespace {

namespace soft = plat::soft;
using soft::TKernelSet;

constexpr uint32_t kSentinel = 0x5A5A5A5Au;
constexpr int kMostPixels = 41;

// Texels in runs of eight, each run clear, opaque or mixed (so that whole groups of either
// kind show), colours random.
std::vector<uint32_t> Texels(std::mt19937& rng, size_t n) {
  std::vector<uint32_t> t(n);
  for (size_t i = 0; i < n; ++i) {
    const uint32_t kind = static_cast<uint32_t>(i / 8 * 2654435761u) >> 30;
    const uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : rng() & 255u;
    t[i] = alpha << 24 | (rng() & 0xFFFFFFu);
  }
  return t;
}

std::vector<uint32_t> Screen(std::mt19937& rng, size_t n) {
  std::vector<uint32_t> s(n);
  for (uint32_t& px : s) px = 0xFF000000u | (rng() & 0xFFFFFFu);
  return s;
}

class SoftKernelsTest : public ::testing::TestWithParam<TKernelSet> {
 protected:
  const soft::TKernels& Mine() const { return soft::KernelsOf(GetParam()); }
  const soft::TKernels& Plain() const { return soft::PlainKernels(); }

  // blend(dst, src, n) on both sets' screens, at every length and alignment: the same screen,
  // and the pixels past the span untouched.
  template <class TMine, class TPlain>
  void ExpectSameSpans(const std::string& what, int texelsPerPixel, TMine mine, TPlain plain) {
    std::mt19937 rng(7);
    for (int n = 0; n <= kMostPixels; ++n)
      for (int offset = 0; offset < 4; ++offset) {
        const size_t texels = static_cast<size_t>((n + texelsPerPixel - 1) / texelsPerPixel + 1);
        // The texels end where their memory does.
        const std::vector<uint32_t> src = Texels(rng, texels + static_cast<size_t>(offset));
        std::vector<uint32_t> a = Screen(rng, static_cast<size_t>(offset + n + 8));
        for (size_t i = static_cast<size_t>(offset + n); i < a.size(); ++i) a[i] = kSentinel;
        std::vector<uint32_t> b = a;
        mine(a.data() + offset, src.data() + offset, n);
        plain(b.data() + offset, src.data() + offset, n);
        ASSERT_EQ(a, b) << what << ", " << n << " pixels at offset " << offset;
      }
  }
};

TEST_P(SoftKernelsTest, EachSetIsItsOwn) {
  EXPECT_EQ(Mine().Set, GetParam());
  EXPECT_STREQ(Mine().Name, soft::NameOf(GetParam()));
  if (GetParam() != TKernelSet::Plain) {
    EXPECT_NE(Mine().Alpha, Plain().Alpha);
  }
}

TEST_P(SoftKernelsTest, NormalAndAdditiveBlendsGiveThePlainPixels) {
  const soft::TKernels &k = Mine(), &p = Plain();
  // The untinted kernels are only ever handed a tint of 255.
  ExpectSameSpans(
      "normal", 1, [&](uint32_t* d, const uint32_t* s, int n) { k.Alpha(d, s, n, 255); },
      [&](uint32_t* d, const uint32_t* s, int n) { p.Alpha(d, s, n, 255); });
  ExpectSameSpans(
      "additive", 1, [&](uint32_t* d, const uint32_t* s, int n) { k.Add(d, s, n, 255); },
      [&](uint32_t* d, const uint32_t* s, int n) { p.Add(d, s, n, 255); });
  for (const int tint : {0, 1, 77, 128, 200, 254, 255}) {
    const std::string at = " at tint " + std::to_string(tint);
    ExpectSameSpans(
        "normal" + at, 1,
        [&](uint32_t* d, const uint32_t* s, int n) { k.AlphaTinted(d, s, n, tint); },
        [&](uint32_t* d, const uint32_t* s, int n) { p.AlphaTinted(d, s, n, tint); });
    ExpectSameSpans(
        "additive" + at, 1,
        [&](uint32_t* d, const uint32_t* s, int n) { k.AddTinted(d, s, n, tint); },
        [&](uint32_t* d, const uint32_t* s, int n) { p.AddTinted(d, s, n, tint); });
  }
}

TEST_P(SoftKernelsTest, ModulatingGivesThePlainPixels) {
  const soft::TKernels &k = Mine(), &p = Plain();
  for (const uint32_t colour : {0xFFFFFFFFu, 0x80C0FF20u, 0x00000000u, 0x7F01FE80u}) {
    std::mt19937 rng(11);
    for (int n = 0; n <= kMostPixels; ++n) {
      std::vector<uint32_t> a = Texels(rng, static_cast<size_t>(n) + 8);
      for (size_t i = static_cast<size_t>(n); i < a.size(); ++i) a[i] = kSentinel;
      std::vector<uint32_t> b = a;
      k.Modulate(a.data(), n, colour);
      p.Modulate(b.data(), n, colour);
      ASSERT_EQ(a, b) << "colour " << std::hex << colour << std::dec << ", " << n << " pixels";
    }
  }
}

TEST_P(SoftKernelsTest, TwiceSizeBlendsGiveThoseOfTheDoubledTexels) {
  const soft::TKernels &k = Mine(), &p = Plain();
  // Each texel on two pixels, then blended: the plain set's two steps.
  const auto doubledThen = [&](soft::TTintSpanFn blend, int tint) {
    return [&p, blend, tint](uint32_t* d, const uint32_t* s, int n) {
      std::vector<uint32_t> twice(static_cast<size_t>(n));
      p.Double(s, n, twice.data());
      blend(d, twice.data(), n, tint);
    };
  };
  ExpectSameSpans(
      "doubled", 2, [&](uint32_t* out, const uint32_t* s, int n) { k.Double(s, n, out); },
      [&](uint32_t* out, const uint32_t* s, int n) { p.Double(s, n, out); });
  if (!k.AlphaDoubled) return;  // the set blends twice-size texels through Double
  for (const int tint : {0, 90, 255}) {
    const std::string at = " at tint " + std::to_string(tint);
    if (tint == 255) {
      ExpectSameSpans(
          "normal doubled", 2,
          [&](uint32_t* d, const uint32_t* s, int n) { k.AlphaDoubled(d, s, n, 255); },
          doubledThen(p.Alpha, 255));
      ExpectSameSpans(
          "additive doubled", 2,
          [&](uint32_t* d, const uint32_t* s, int n) { k.AddDoubled(d, s, n, 255); },
          doubledThen(p.Add, 255));
    }
    ExpectSameSpans(
        "normal doubled" + at, 2,
        [&](uint32_t* d, const uint32_t* s, int n) { k.AlphaTintedDoubled(d, s, n, tint); },
        doubledThen(p.AlphaTinted, tint));
    ExpectSameSpans(
        "additive doubled" + at, 2,
        [&](uint32_t* d, const uint32_t* s, int n) { k.AddTintedDoubled(d, s, n, tint); },
        doubledThen(p.AddTinted, tint));
    ExpectSameSpans(
        "added then blended" + at, 2,
        [&](uint32_t* d, const uint32_t* s, int n) {
          k.AddThenAlphaDoubled(d, s, n, tint, 255 - tint / 2);
        },
        [&](uint32_t* d, const uint32_t* s, int n) {
          doubledThen(p.AddTinted, tint)(d, s, n);
          doubledThen(p.AlphaTinted, 255 - tint / 2)(d, s, n);
        });
  }
}

TEST_P(SoftKernelsTest, FetchesTakeThePlainTexels) {
  const soft::TKernels &k = Mine(), &p = Plain();
  std::mt19937 rng(13);
  constexpr int kW = 97, kH = 61;
  const std::vector<uint32_t> picture = Texels(rng, size_t{kW} * kH);
  std::uniform_real_distribution<double> step(-1.7, 1.7), enlarge(0.05, 1.0);
  constexpr double kOne = 4294967296.0;
  for (int trial = 0; trial < 400; ++trial) {
    const int n = trial % (kMostPixels + 1);
    // A walk that stays inside the picture: it starts at the middle of its span's reach.
    const double du = step(rng), dv = trial % 3 == 0 ? 0.0 : step(rng) / 3;
    const double u = kW / 2.0 - du * n / 2, v = kH / 2.0 - dv * n / 2;
    const int64_t fu = static_cast<int64_t>(u * kOne), fv = static_cast<int64_t>(v * kOne);
    const int64_t fdu = static_cast<int64_t>(du * kOne), fdv = static_cast<int64_t>(dv * kOne);
    std::vector<uint32_t> a(static_cast<size_t>(n) + 8, kSentinel), b = a;
    k.Gather(picture.data(), kW, fu, fv, fdu, fdv, n, a.data());
    p.Gather(picture.data(), kW, fu, fv, fdu, fdv, n, b.data());
    ASSERT_EQ(a, b) << "gathered, trial " << trial;
    // Along one row (the row handed over, no pitch), and enlarged.
    const uint32_t* row = &picture[static_cast<size_t>(kW) * static_cast<size_t>(trial % kH)];
    k.Gather(row, 0, fu, 0, fdu, 0, n, a.data());
    p.Gather(row, 0, fu, 0, fdu, 0, n, b.data());
    ASSERT_EQ(a, b) << "along a row, trial " << trial;
    const int64_t fe = static_cast<int64_t>(enlarge(rng) * kOne);
    const int64_t from = static_cast<int64_t>((kW - 1 - (fe * n >> 32)) * kOne) * trial / 400;
    k.MagnifyRow(row, kW - 1, from, fe, n, a.data());
    p.MagnifyRow(row, kW - 1, from, fe, n, b.data());
    ASSERT_EQ(a, b) << "enlarged, trial " << trial;
  }
}

INSTANTIATE_TEST_SUITE_P(EachKernelSet, SoftKernelsTest, ::testing::ValuesIn(soft::RunnableSets()),
                         [](const auto& info) { return std::string(soft::NameOf(info.param)); });

TEST(SoftKernelChoice, TheSetNamedIsTakenWhereTheProcessorRunsIt) {
  struct TCase {
    const char* Asked;
    bool Sse2, Avx2;
    TKernelSet Chosen;
    const char* Warning;  // a part of it; null: none
  };
  const TCase cases[] = {
      {nullptr, true, true, TKernelSet::Avx2, nullptr},
      {"", true, false, TKernelSet::Sse2, nullptr},
      {nullptr, false, false, TKernelSet::Plain, nullptr},
      {"plain", true, true, TKernelSet::Plain, nullptr},
      {"sse2", true, true, TKernelSet::Sse2, nullptr},
      {"avx2", true, true, TKernelSet::Avx2, nullptr},
      {"avx2", true, false, TKernelSet::Sse2, "JW_KERNELS=avx2: this processor cannot run"},
      {"sse2", false, false, TKernelSet::Plain, "drawing with plain"},
      {"AVX2", true, true, TKernelSet::Avx2, "JW_KERNELS=AVX2 is none of plain, sse2, avx2"},
      {"neon", true, false, TKernelSet::Sse2, "drawing with sse2"},
  };
  for (const TCase& c : cases) {
    std::string warning = "stale";
    const std::string asked = c.Asked ? c.Asked : "(unset)";
    EXPECT_EQ(soft::ChooseKernelSet(c.Asked, c.Sse2, c.Avx2, warning), c.Chosen) << asked;
    if (!c.Warning) {
      EXPECT_EQ(warning, "") << asked;
      continue;
    }
    EXPECT_NE(warning.find(c.Warning), std::string::npos) << asked << ": " << warning;
    EXPECT_EQ(warning.find('\n'), std::string::npos) << "one line: " << warning;
  }
}

void SetKernelsVariable(const char* value) {
#ifdef _WIN32
  _putenv_s("JW_KERNELS", value);
#else
  setenv("JW_KERNELS", value, 1);
#endif
}

// A fresh process each: the set is chosen once, at the first frame.
TEST(SoftKernelChoiceDeathTest, TheEnvironmentChoosesTheSetOnceAtStart) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto choose = [](const char* asked, TKernelSet want) {
    SetKernelsVariable(asked);
    const plat::TSoftFrame frame(false, 1);
    SetKernelsVariable("plain");  // too late: chosen
    const bool once = plat::TSoftFrame(false, 1).Kernels().Set == want;
    std::fprintf(stderr, "drew with %s\n", frame.Kernels().Name);
    std::exit(frame.Kernels().Set == want && once ? 0 : 1);
  };
  const TKernelSet widest = soft::RunnableSets().back();
  EXPECT_EXIT(choose("plain", TKernelSet::Plain), ::testing::ExitedWithCode(0), "drew with plain");
  const std::string name = soft::NameOf(widest);
  EXPECT_EXIT(
      choose("mmx", widest), ::testing::ExitedWithCode(0),
      "JW_KERNELS=mmx is none of plain, sse2, avx2; drawing with " + name + "\ndrew with " + name);
}

}  // namespace
