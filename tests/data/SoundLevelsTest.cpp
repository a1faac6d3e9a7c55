// The pack's loudness, measured on what the game's own mixer plays: music tracks near
// -20 dBFS RMS, effects no louder than the music and with their peaks well below full scale.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PackHelpers.h"
#include "platform/Files.h"
#include "platform/Mixer.h"

namespace {

struct TLevels {
  double RmsDb = -200, PeakDb = -200;
  double Seconds = 0;
};

// Plays the file once through the mixer at full volume and measures the output.
TLevels Measure(const std::string& path) {
  plat::TMixer::Options options;
  options.DecoderThread = false;
  plat::TMixer mixer(options);
  TLevels out;
  const plat::HSTREAM s = mixer.Open(path, false);
  if (s == 0) return out;
  mixer.Play(s, true);
  std::vector<float> buf(2048 * 2);
  double sum = 0, peak = 0;
  size_t n = 0;
  for (int blocks = 0; mixer.IsActive(s) && blocks < 60 * 44100 / 2048; ++blocks) {
    mixer.ServiceDecoder();
    mixer.Mix(buf.data(), 2048);
    for (float v : buf) {
      sum += static_cast<double>(v) * v;
      peak = std::max(peak, static_cast<double>(std::fabs(v)));
    }
    n += buf.size();
  }
  if (n == 0 || sum <= 0) return out;
  out.RmsDb = 10 * std::log10(sum / static_cast<double>(n));
  out.PeakDb = 20 * std::log10(peak);
  out.Seconds = static_cast<double>(n) / 2 / 44100;
  return out;
}

}  // namespace

TEST(SoundLevels, MusicAndEffectsSitTogether) {
  ASSERT_TRUE(packtest::Exists("Music/Splash.ogg")) << "no data pack in " << JW_GAME_DIR;
  double loudestMusic = -200;
  for (const std::string& f : plat::ListFiles(packtest::InPack("Music"), ".ogg")) {
    const TLevels l = Measure(packtest::InPack("Music/" + f));
    EXPECT_NEAR(l.RmsDb, -20.0, 1.5) << f;
    EXPECT_LT(l.PeakDb, -1.0) << f;
    loudestMusic = std::max(loudestMusic, l.RmsDb);
  }
  const std::vector<std::string> effects = plat::ListFiles(packtest::InPack("Sounds"), ".ogg");
  ASSERT_GE(effects.size(), 50u);
  for (const std::string& f : effects) {
    const TLevels l = Measure(packtest::InPack("Sounds/" + f));
    EXPECT_LT(l.RmsDb, loudestMusic + 1.0) << f;  // the tail of silence only lowers it
    EXPECT_LT(l.PeakDb, -6.0) << f;               // the encoder may lift a peak a little
    EXPECT_GT(l.PeakDb, -30.0) << f;              // and still clearly heard
  }
}
