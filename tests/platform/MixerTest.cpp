// The mixer over real Ogg Vorbis files written by the test: volume, looping, stopping,
// restarting, resampling, streamed files, and the SDL audio device feeding it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "OggTestFile.h"
#include "platform/Files.h"
#include "platform/Mixer.h"
#include "platform/sdl/SdlPlatform.h"
#include "tests/common/TempDir.h"

namespace {

constexpr int kBlock = 1024;

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tone = dir.File("tone.ogg");  // 0.5 s of 440 Hz at half scale, stereo 44.1 kHz
    ASSERT_TRUE(WriteToneOgg(tone, 0.5, 44100, 2, 440, 0.5));
    quiet = dir.File("quiet.ogg");  // the same at a quarter of full scale
    ASSERT_TRUE(WriteToneOgg(quiet, 0.5, 44100, 2, 440, 0.25));
    low = dir.File("low.ogg");  // 1 s mono at 22.05 kHz
    ASSERT_TRUE(WriteToneOgg(low, 1.0, 22050, 1, 440, 0.5));
  }
  static plat::TMixer::Options Manual(double maxMemorySeconds = 8) {
    plat::TMixer::Options o;
    o.DecoderThread = false;
    o.MaxMemorySeconds = maxMemorySeconds;
    return o;
  }
  // Mixes whole blocks for about `seconds`; the decoder is serviced before each block.
  static std::vector<float> Run(plat::TMixer& m, double seconds) {
    const int blocks = static_cast<int>(std::ceil(seconds * 44100 / kBlock));
    std::vector<float> out(static_cast<size_t>(blocks) * kBlock * 2);
    for (int b = 0; b < blocks; ++b) {
      m.ServiceDecoder();
      m.Mix(out.data() + static_cast<size_t>(b) * kBlock * 2, kBlock);
    }
    return out;
  }
  static float Peak(const std::vector<float>& s, double from, double to) {
    float peak = 0;
    const size_t a = static_cast<size_t>(from * 44100) * 2;
    const size_t b = std::min(s.size(), static_cast<size_t>(to * 44100) * 2);
    for (size_t i = a; i < b; ++i) peak = std::max(peak, std::fabs(s[i]));
    return peak;
  }

  TTempDir dir;
  std::string tone, quiet, low;
};

}  // namespace

TEST_F(MixerTest, VolumeScalesTheOutput) {
  for (bool streamed : {false, true}) {
    plat::TMixer m(Manual(streamed ? 0.1 : 8));
    const plat::HSTREAM h = m.Open(tone, true);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(m.IsStreamed(h), streamed);
    ASSERT_TRUE(m.Play(h, true));
    const float full = Peak(Run(m, 0.3), 0.05, 0.3);
    EXPECT_NEAR(full, 0.5f, 0.06f) << streamed;
    // Each change ramps across the first block (23 ms) after it.
    ASSERT_TRUE(m.SetVolume(h, 50));
    EXPECT_NEAR(Peak(Run(m, 0.1), 0.025, 0.1), full / 2, 0.02f) << streamed;
    ASSERT_TRUE(m.SetVolume(h, 0));
    EXPECT_EQ(Peak(Run(m, 0.08), 0.025, 0.08), 0.0f);
    ASSERT_TRUE(m.SetVolume(h, 250));  // clamped to 100
    EXPECT_NEAR(Peak(Run(m, 0.08), 0.025, 0.08), full, 0.06f);
  }
}

TEST_F(MixerTest, OnceEndsLoopGoesOnStopSilences) {
  for (bool streamed : {false, true}) {
    plat::TMixer m(Manual(streamed ? 0.1 : 8));
    const plat::HSTREAM once = m.Open(tone, false);
    const plat::HSTREAM loop = m.Open(tone, true);
    ASSERT_TRUE(once && loop);
    m.Play(once, true);
    const std::vector<float> a = Run(m, 0.8);
    EXPECT_GT(Peak(a, 0.1, 0.4), 0.4f);
    EXPECT_EQ(Peak(a, 0.55, 0.8), 0.0f) << streamed;
    EXPECT_FALSE(m.IsActive(once));

    m.Play(loop, true);
    const std::vector<float> b = Run(m, 1.6);
    EXPECT_GT(Peak(b, 1.2, 1.6), 0.4f) << streamed;  // third time round
    EXPECT_TRUE(m.IsActive(loop));
    m.Stop(loop);
    EXPECT_FALSE(m.IsActive(loop));
    EXPECT_EQ(Peak(Run(m, 0.1), 0, 0.1), 0.0f);
  }
}

TEST_F(MixerTest, RestartPlaysFromTheStartAndStreamsAdd) {
  for (bool streamed : {false, true}) {
    plat::TMixer m(Manual(streamed ? 0.1 : 8));
    const plat::HSTREAM h = m.Open(tone, false);
    m.Play(h, true);
    const std::vector<float> first = Run(m, 0.05);
    Run(m, 0.2);
    m.Play(h, false);  // already playing: goes on
    EXPECT_NE(Run(m, 0.05), first);
    m.Play(h, true);
    EXPECT_EQ(Run(m, 0.05), first) << streamed;

    // Two streams of a quieter file, started together, double every sample.
    plat::TMixer q(Manual(streamed ? 0.1 : 8));
    const plat::HSTREAM one = q.Open(quiet, false), other = q.Open(quiet, false);
    q.Play(one, true);
    const std::vector<float> alone = Run(q, 0.05);
    q.Play(one, true);
    q.Play(other, true);
    const std::vector<float> both = Run(q, 0.05);
    ASSERT_EQ(both.size(), alone.size());
    for (size_t i = 0; i < both.size(); i += 97) EXPECT_NEAR(both[i], 2 * alone[i], 1e-5f);
  }
}

TEST_F(MixerTest, OtherRatesAreResampledToTheDeviceRate) {
  plat::TMixer m(Manual());
  const plat::HSTREAM h = m.Open(low, false);
  ASSERT_NE(h, 0u);
  m.Play(h, true);
  const std::vector<float> s = Run(m, 1.0);
  int crossings = 0;
  for (size_t i = 2; i < 44100 * 2; i += 2)
    if ((s[i - 2] < 0) != (s[i] < 0)) ++crossings;
  EXPECT_NEAR(crossings, 880, 20);  // 440 Hz: two crossings per period
  for (size_t i = 0; i < 44100 * 2; i += 2) ASSERT_EQ(s[i], s[i + 1]);  // mono on both sides
  EXPECT_NEAR(Peak(s, 0.1, 0.9), 0.5f, 0.06f);
}

TEST_F(MixerTest, BadFilesOpenNoStreamAndFreedHandlesAreDead) {
  plat::TMixer m(Manual());
  ASSERT_TRUE(plat::WriteFileAtomic(dir.File("stub.ogg"), "OggS", 4));
  std::vector<uint8_t> cut;
  ASSERT_TRUE(plat::ReadFile(tone, cut));
  cut.resize(cut.size() / 3);
  ASSERT_TRUE(plat::WriteFileAtomic(dir.File("cut.ogg"), cut));
  EXPECT_EQ(m.Open(dir.File("stub.ogg"), false), 0u);
  EXPECT_EQ(m.Open(dir.File("missing.ogg"), false), 0u);
  EXPECT_EQ(m.Open(dir.Path(), false), 0u);
  // A truncated file still plays what it holds, then ends.
  const plat::HSTREAM c = m.Open(dir.File("cut.ogg"), false);
  if (c != 0) {
    m.Play(c, true);
    Run(m, 0.6);
    EXPECT_FALSE(m.IsActive(c));
  }
  const plat::HSTREAM h = m.Open(tone, true);
  m.Play(h, true);
  EXPECT_TRUE(m.Free(h));
  EXPECT_FALSE(m.Free(h));
  EXPECT_FALSE(m.Play(h, true));
  EXPECT_FALSE(m.IsActive(h));
  EXPECT_FALSE(m.SetVolume(h, 10));
  EXPECT_EQ(Peak(Run(m, 0.05), 0, 0.05), 0.0f);
}

TEST_F(MixerTest, DecoderThreadKeepsStreamsFed) {
  // With the usual lead, and with one so long that the thread, left to its own pace, would
  // sleep through the test: playing wakes it.
  for (const double lead : {0.5, 40.0}) {
    SCOPED_TRACE(lead);
    plat::TMixer::Options o;
    o.MaxMemorySeconds = 0.1;
    o.RingSeconds = lead;
    plat::TMixer m(o);
    const plat::HSTREAM h = m.Open(tone, true);
    ASSERT_TRUE(m.IsStreamed(h));
    // The file's check apart comes first; then the stream starts at once.
    for (int i = 0; i < 1000 && m.PendingChecks() > 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(m.PendingChecks(), 0);
    m.Play(h, true);
    std::vector<float> block(kBlock * 2);
    int silentBlocks = 0;
    // Pulled at about twice real time for a second of sound: the thread must keep up, so no
    // block after the first few is short of sound.
    for (int b = 0; b < 43; ++b) {
      std::this_thread::sleep_for(std::chrono::milliseconds(12));
      m.Mix(block.data(), kBlock);
      if (b < 3) continue;
      float peak = 0;
      for (float v : block) peak = std::max(peak, std::fabs(v));
      if (peak < 0.4f) ++silentBlocks;
    }
    EXPECT_EQ(silentBlocks, 0);
    EXPECT_TRUE(m.IsActive(h));
  }
}

TEST_F(MixerTest, SoundsAreDecodedOffTheOpenOnceForAllTheirStreams) {
  plat::TMixer m(Manual());
  const plat::HSTREAM a = m.Open(tone, false);
  const plat::HSTREAM b = m.Open(tone, false);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(m.PendingDecodes(), 1);  // opened, not decoded; both streams share one decode
  EXPECT_EQ(m.PendingChecks(), 1);   // nor checked
  m.Play(a, true);                   // before the verdict: nothing to decode yet
  EXPECT_EQ(m.PendingDecodes(), 1);
  m.ServiceDecoder();
  EXPECT_EQ(m.PendingChecks(), 0);
  EXPECT_EQ(m.PendingDecodes(), 0);
  EXPECT_GT(Peak(Run(m, 0.2), 0.05, 0.2), 0.4f);  // from its beginning
  m.Play(b, true);
  EXPECT_TRUE(m.IsActive(b));
}

// The gain of a stream moves linearly across the block after a change, never in one step.
TEST_F(MixerTest, GainChangesRampAcrossTheBlock) {
  for (bool streamed : {false, true}) {
    plat::TMixer ref(Manual(streamed ? 0.1 : 8)), ramped(Manual(streamed ? 0.1 : 8));
    const plat::HSTREAM r = ref.Open(tone, true), h = ramped.Open(tone, true);
    ref.Play(r, true);
    ramped.Play(h, true);
    Run(ref, 0.1);
    Run(ramped, 0.1);
    ramped.SetVolume(h, 20);
    const std::vector<float> full = Run(ref, kBlock / 44100.0);
    const std::vector<float> out = Run(ramped, kBlock / 44100.0);
    ASSERT_EQ(full.size(), out.size());
    float previous = 1.0f, largestStep = 0;
    int checked = 0;
    for (size_t i = 0; i < static_cast<size_t>(kBlock); ++i) {
      if (std::fabs(full[i * 2]) < 0.05f) continue;
      const float gain = out[i * 2] / full[i * 2];
      const float expected = 1.0f - 0.8f * static_cast<float>(i + 1) / kBlock;
      EXPECT_NEAR(gain, expected, 0.01f) << streamed << " frame " << i;
      largestStep = std::max(largestStep, std::fabs(gain - previous));
      previous = gain;
      ++checked;
    }
    EXPECT_GT(checked, kBlock / 2);
    EXPECT_LT(largestStep, 0.8f * 8 / kBlock + 0.01f);  // a handful of frames' worth at most
    // The next block stays at the new gain.
    const std::vector<float> full2 = Run(ref, kBlock / 44100.0);
    const std::vector<float> out2 = Run(ramped, kBlock / 44100.0);
    for (size_t i = 0; i < full2.size(); i += 31) EXPECT_NEAR(out2[i], full2[i] * 0.2f, 1e-4f);
  }
}

// Twenty full-scale sounds at once: the sum is held under -3 dBFS, never wraps, keeps the sign
// of what it sums, comes back to full gain once the moment has passed, and a sum that stays
// under the ceiling passes untouched.
TEST_F(MixerTest, TwentyFullScaleSoundsKeepTheHeadroom) {
  const std::string loud = dir.File("loud.ogg");
  ASSERT_TRUE(WriteToneOgg(loud, 0.5, 44100, 2, 220, 0.99));
  plat::TMixer one(Manual()), many(Manual());
  const plat::HSTREAM single = one.Open(loud, false);
  one.Play(single, true);
  for (int i = 0; i < 20; ++i) many.Play(many.Open(loud, false), true);
  const std::vector<float> a = Run(one, 0.3), b = Run(many, 0.3);
  ASSERT_EQ(a.size(), b.size());
  float peak = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    ASSERT_LE(std::fabs(b[i]), plat::TMixer::kCeiling);
    if (std::fabs(a[i]) > 0.01f) {
      ASSERT_EQ(a[i] > 0, b[i] > 0) << i;
    }
    peak = std::max(peak, std::fabs(b[i]));
  }
  EXPECT_GT(peak, plat::TMixer::kCeiling * 0.99f);
  // After the loud moment, a quiet sound comes back at its own level within a second.
  const plat::HSTREAM soft = many.Open(quiet, true);
  Run(many, 0.5);  // the loud sounds end
  many.Play(soft, true);
  Run(many, 0.9);
  plat::TMixer fresh(Manual());
  fresh.Play(fresh.Open(quiet, true), true);
  Run(fresh, 0.9);
  const std::vector<float> late = Run(many, 0.05), same = Run(fresh, 0.05);
  EXPECT_GT(Peak(same, 0, 0.05), 0.2f);
  for (size_t i = 0; i < late.size(); i += 13) ASSERT_NEAR(late[i], same[i], 1e-4f) << i;
}

// A chained file whose second link is mono at a rate out of range is refused when opened:
// decoded as stereo it reads past the decoder's channel array, and the library's decoding of
// such a link with a damaged setup divides by zero.
TEST_F(MixerTest, ChainedLinkThatDoesNotFitIsRefused) {
  const std::string folder = std::string(JW_TESTDATA_DIR) + "/ogg-bad/";
  for (const char* name :
       {"chained-mono-bad-rate.vorbis", "chained-bad-rate-damaged-setup.vorbis"}) {
    for (bool streamed : {false, true}) {
      plat::TMixer m(Manual(streamed ? 0.01 : 8));
      EXPECT_EQ(m.Open(folder + name, false), 0u) << name;
    }
  }
  // The first link alone is a good sound.
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(plat::ReadFile(folder + "chained-mono-bad-rate.vorbis", bytes));
  bytes.resize(4484);
  ASSERT_TRUE(plat::WriteFileAtomic(dir.File("first-link.ogg"), bytes));
  plat::TMixer m(Manual());
  const plat::HSTREAM h = m.Open(dir.File("first-link.ogg"), false);
  ASSERT_NE(h, 0u);
  m.Play(h, true);
  EXPECT_GT(Peak(Run(m, 0.2), 0, 0.2), 0.01f);
}

// Files on which the library divides by zero while decoding a residue: as a short sound
// (decoded whole) and streamed, played at once and after their check, in a mixer with and
// without its threads. The process lives, the stream plays nothing, each path is named once,
// and the same mixer goes on playing good sounds.
TEST_F(MixerTest, FilesThatBringTheDecoderDownAreRefusedAndNamedOnce) {
  const std::string hostile = std::string(JW_TESTDATA_DIR) + "/hostile/";
  for (const char* name : {"sound-fpe-residue.vorbis", "sound-fpe-residue-small.vorbis"}) {
    for (bool threads : {false, true}) {
      for (bool streamed : {false, true}) {
        SCOPED_TRACE(std::string(name) + (threads ? " threads" : " manual") +
                     (streamed ? " streamed" : " in memory"));
        plat::TMixer::Options o = Manual(streamed ? 0.01 : 60);
        o.DecoderThread = threads;
        std::vector<std::string> named;  // outlives the mixer, whose threads may call in
        std::mutex namedMutex;
        plat::TMixer m(o);
        m.SetRefusedHandler([&](const std::string& p) {
          std::lock_guard<std::mutex> lock(namedMutex);
          named.push_back(p);
        });
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(plat::ReadFile(hostile + name, bytes));
        const std::string a = dir.File("a.ogg"), b = dir.File("b.ogg");
        ASSERT_TRUE(plat::WriteFileAtomic(a, bytes));
        ASSERT_TRUE(plat::WriteFileAtomic(b, bytes));
        const plat::HSTREAM ha = m.Open(a, true), hb = m.Open(b, false);
        ASSERT_NE(ha, 0u);                            // nothing is known of it yet
        if (!streamed && m.IsStreamed(ha)) continue;  // no stated length: always streamed
        m.Play(ha, true);
        m.Play(hb, true);
        std::vector<float> out;
        for (int i = 0; i < 400 && m.PendingChecks() > 0; ++i) {
          out = Run(m, 0.02);
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(m.PendingChecks(), 0);
        EXPECT_EQ(Peak(Run(m, 0.3), 0, 0.3), 0.0f);
        EXPECT_EQ(Peak(out, 0, 0.02), 0.0f);
        m.Play(ha, true);
        EXPECT_EQ(Peak(Run(m, 0.1), 0, 0.1), 0.0f);
        // Known now: opening it again gives no stream and names nothing new (the names come
        // from the thread that gave the verdict, just after it).
        EXPECT_EQ(m.Open(a, false), 0u);
        for (int i = 0; i < 400; ++i) {
          {
            std::lock_guard<std::mutex> lock(namedMutex);
            if (named.size() >= 2) break;
          }
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        {
          std::lock_guard<std::mutex> lock(namedMutex);
          std::sort(named.begin(), named.end());  // two checks may come in either order
          EXPECT_EQ(named, (std::vector<std::string>{a, b}));
        }
        const plat::HSTREAM good = m.Open(tone, false);
        ASSERT_NE(good, 0u);
        m.Play(good, true);
        // It sounds once checked (on Windows a new helper process has to start for it first)
        // and decoded (the decoder thread may still be at it when the verdict is in: blocks are
        // mixed with pauses between them).
        for (int i = 0; i < 400 && m.PendingChecks() > 0; ++i) {
          Run(m, 0.02);
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        float peak = 0;
        for (int i = 0; i < 10 && peak <= 0.4f; ++i) {
          peak = std::max(peak, Peak(Run(m, 0.05), 0, 0.05));
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_EQ(m.PendingChecks(), 0);
        EXPECT_GT(peak, 0.4f);
        {
          std::lock_guard<std::mutex> lock(namedMutex);
          EXPECT_EQ(named.size(), 2u);  // the good one is not refused
        }
      }
    }
  }
}

// Files past the size cap are refused at once, however valid their start; damaged chains that
// make the library's seeking open leak are read without it (the leak checker sees to that).
TEST_F(MixerTest, OversizedAndDamagedChainsAreHandled) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(plat::ReadFile(tone, bytes));
  bytes.resize(plat::TMixer::kMaxFileBytes + 1, 0x5A);
  ASSERT_TRUE(plat::WriteFileAtomic(dir.File("padded.ogg"), bytes));
  plat::TMixer m(Manual());
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(m.Open(dir.File("padded.ogg"), false), 0u);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
  // Within the cap, garbage after a valid sound costs a linear scan and plays the sound.
  bytes.resize(4u * 1024u * 1024u);
  ASSERT_TRUE(plat::WriteFileAtomic(dir.File("padded.ogg"), bytes));
  const plat::HSTREAM p = m.Open(dir.File("padded.ogg"), false);
  ASSERT_NE(p, 0u);
  m.Play(p, true);
  EXPECT_GT(Peak(Run(m, 0.3), 0.05, 0.3), 0.4f);
  for (const char* name :
       {"vorbisfile-leak-on-bad-chain.vorbis", "vorbisfile-large-leak-on-bad-chain.vorbis"}) {
    for (bool streamed : {false, true}) {
      plat::TMixer n(Manual(streamed ? 0.01 : 8));
      const plat::HSTREAM h = n.Open(std::string(JW_TESTDATA_DIR) + "/ogg-bad/" + name, true);
      if (h == 0) continue;
      n.Play(h, true);
      Run(n, 0.2);
      n.Free(h);
    }
  }
}

TEST_F(MixerTest, SdlDeviceIsCountedAndFeedsTheMixer) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  plat::TSdlOptions options;
  options.HiddenWindow = true;
  auto platform = plat::CreateSdlPlatform(options);
  ASSERT_NE(platform, nullptr);
  plat::IAudio& audio = platform->Audio();
  audio.Init();  // the dummy driver or, failing it, the silent pump: either runs the mixer
  audio.Init();
  audio.Free();
  const plat::HSTREAM h = audio.StreamCreateFile(tone, false);
  ASSERT_NE(h, 0u);
  EXPECT_TRUE(audio.ChannelSetVolume(h, 40));
  EXPECT_TRUE(audio.ChannelPlay(h, true));
  EXPECT_TRUE(audio.ChannelIsActive(h));
  bool ended = false;
  for (int i = 0; i < 300 && !ended; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ended = !audio.ChannelIsActive(h);
  }
  EXPECT_TRUE(ended) << "a 0.5 s sound should end within 3 s";
  EXPECT_TRUE(audio.StreamFree(h));
  audio.Free();
  audio.Free();  // one too many: ignored
}

// The silent pump's pacing, on a made-up clock: a block is mixed, then the pump sleeps until
// the pacer's next time. One stall of the given length comes after the fifth block; counted
// are the blocks mixed at once after it (no sleep between them) and the blocks dropped.
TEST(MixerPumpTest, CatchUpAfterAStallIsCapped) {
  using Pacer = plat::TMixer::TPumpPacer;
  const auto block = std::chrono::microseconds(23220);
  struct TCase {
    double StallBlocks;
    int CatchUp;
    bool Drops;
  };
  const TCase cases[] = {
      {0, 0, false},
      {2.5, 2, false},
      {plat::TMixer::kPumpCatchUpBlocks, plat::TMixer::kPumpCatchUpBlocks, false},
      {43, 1, true},
      {4000, 1, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE("stall of " + std::to_string(c.StallBlocks) + " blocks");
    Pacer::Clock::time_point now{};
    Pacer pacer{block, now};
    int atOnce = 0;
    for (int b = 0; b < 200; ++b) {
      if (b == 5) now += std::chrono::duration_cast<Pacer::Clock::duration>(block * c.StallBlocks);
      const Pacer::Clock::time_point next = pacer.After(now);
      if (b >= 5 && next <= now) ++atOnce;
      now = std::max(now, next);
    }
    EXPECT_LE(atOnce, plat::TMixer::kPumpCatchUpBlocks);
    EXPECT_EQ(atOnce, c.CatchUp);
    EXPECT_EQ(pacer.Skipped > 0, c.Drops);
    // What is neither made up nor dropped is the stall's own block: the clock stays in step.
    if (c.Drops) {
      EXPECT_NEAR(static_cast<double>(pacer.Skipped), c.StallBlocks - c.CatchUp, 1.0);
    }
  }
}

// The verdicts of the checks are kept between runs by each file's size, time of change and a
// hash of its bytes: a file known good is not decoded apart again; one that changed is, even
// under the same size and time; a refused one is checked again in every run, refused again
// and named once; a verdict file that is not ours is no harm.
TEST_F(MixerTest, VerdictsAreKeptBetweenRunsAndChangedFilesAreCheckedAgain) {
  const std::string kept = dir.File("cache/jadewander/sound-checks");
  struct TRun {
    int Apart = 0;
    float Peak = 0;
    std::vector<std::string> Named;
    bool Opened = false;
  };
  auto run = [&](const std::string& path) {
    TRun r;
    plat::TMixer::Options o = Manual();
    o.VerdictFile = kept;
    plat::TMixer m(o);
    m.SetRefusedHandler([&](const std::string& p) { r.Named.push_back(p); });
    const plat::HSTREAM h = m.Open(path, false);
    r.Opened = h != 0;
    m.Play(h, true);
    std::vector<float> out;
    for (int i = 0; i < 400 && (i == 0 || m.PendingChecks() > 0); ++i) {
      const std::vector<float> part = Run(m, 0.05);
      out.insert(out.end(), part.begin(), part.end());
    }
    EXPECT_EQ(m.PendingChecks(), 0);
    const std::vector<float> rest = Run(m, 0.2);
    out.insert(out.end(), rest.begin(), rest.end());
    r.Peak = Peak(out, 0, 1e9);
    r.Apart = m.ChecksRunApart();
    return r;
  };

  TRun first = run(tone);
  EXPECT_EQ(first.Apart, 1);
  EXPECT_GT(first.Peak, 0.4f);
  std::string text;
  ASSERT_TRUE(plat::ReadTextFile(kept, text));
  EXPECT_EQ(text.rfind("jadewander sound checks 1\n", 0), 0u) << text;
  TRun again = run(tone);
  EXPECT_EQ(again.Apart, 0);  // known
  EXPECT_GT(again.Peak, 0.4f);

  // The same size and time of change with other bytes: a file that brings the decoder down,
  // padded to the good file's size and given its time.
  std::vector<uint8_t> good, hostile;
  ASSERT_TRUE(plat::ReadFile(tone, good));
  ASSERT_TRUE(plat::ReadFile(
      std::string(JW_TESTDATA_DIR) + "/hostile/sound-fpe-residue-small.vorbis", hostile));
  const size_t size = std::max(good.size(), hostile.size());
  good.resize(size, 0);
  hostile.resize(size, 0);
  const std::string same = dir.File("same.ogg");
  ASSERT_TRUE(plat::WriteFileAtomic(same, good));
  const auto when = std::filesystem::last_write_time(same);
  TRun padded = run(same);
  EXPECT_EQ(padded.Apart, 1);
  EXPECT_GT(padded.Peak, 0.4f);
  ASSERT_TRUE(plat::WriteFileAtomic(same, hostile));
  std::filesystem::last_write_time(same, when);
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    TRun changed = run(same);
    EXPECT_TRUE(changed.Opened);
    EXPECT_EQ(changed.Apart, 1);  // checked, in every run
    EXPECT_EQ(changed.Peak, 0.0f);
    EXPECT_EQ(changed.Named, (std::vector<std::string>{same}));
  }

  // Verdict files that are not ours: nothing is known from them, and they are written anew.
  // A line of ours among bad ones still counts.
  std::string line;
  {
    std::istringstream lines(text);
    std::getline(lines, line);
    std::getline(lines, line);  // the tone's
  }
  ASSERT_FALSE(line.empty());
  const std::vector<std::pair<std::string, int>> files = {
      {std::string("\x00\xff garbage\n", 11) + line + "\n", 1},
      {"jadewander sound checks 2\n" + line + "\n", 1},
      {"jadewander sound checks 1\n" + line, 1},  // cut short
      {"jadewander sound checks 1\r\n1 2 x\nzz\n" + line + "\r\n", 0},
      {"jadewander sound checks 1\n" + line.substr(0, line.size() - 1) + "G\n", 1},
  };
  for (const auto& [bytes, apart] : files) {
    SCOPED_TRACE(bytes);
    ASSERT_TRUE(plat::WriteFileAtomic(kept, bytes.data(), bytes.size()));
    EXPECT_EQ(run(tone).Apart, apart);
    EXPECT_EQ(run(tone).Apart, 0);
  }
}
