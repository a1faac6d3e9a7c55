// The music as the game loops it and the voices as the stories time them.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PackHelpers.h"

using namespace packtest;

namespace {

// The whole file as mono samples (-1..1); empty when it does not decode.
std::vector<float> Decode(const std::string& rel, double& seconds) {
  std::vector<float> out;
  OggVorbis_File vf;
  if (ov_fopen(InPack(rel).c_str(), &vf) != 0) return out;
  seconds = ov_time_total(&vf, -1);
  const int channels = ov_info(&vf, -1)->channels;
  float** pcm = nullptr;
  int section = 0;
  long n;
  while ((n = ov_read_float(&vf, &pcm, 4096, &section)) > 0)
    for (long i = 0; i < n; ++i) {
      float sum = 0;
      for (int c = 0; c < channels; ++c) sum += pcm[c][i];
      out.push_back(sum / static_cast<float>(channels));
    }
  ov_clear(&vf);
  return out;
}

double RmsDb(const std::vector<float>& w, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(w[i]) * w[i];
  return to > from && sum > 0 ? 10 * std::log10(sum / static_cast<double>(to - from)) : -200;
}

}  // namespace

TEST(MusicPack, TracksPlayAMinuteAndRunOnOverTheirLoopPoint) {
  for (const char* name :
       {"Splash", "MainGame1", "MainGame2", "MainGame3", "Upgrade1", "Upgrade2", "Upgrade3"}) {
    const std::string rel = std::string("Music/") + name + ".ogg";
    double seconds = 0;
    std::vector<float> w = Decode(rel, seconds);
    ASSERT_FALSE(w.empty()) << rel;
    EXPECT_GE(seconds, 60.0) << rel;
    // No silent gap and no fade on either side of the loop point: the music goes on.
    const size_t edge = 44100 / 4;
    const double whole = RmsDb(w, 0, w.size());
    EXPECT_GT(RmsDb(w, 0, edge), whole - 15) << rel << " starts quietly";
    EXPECT_GT(RmsDb(w, w.size() - edge, w.size()), whole - 15) << rel << " ends quietly";
    // No click where the end joins the start: the step is no larger than the steps the music
    // itself makes near its end.
    float largest = 0;
    for (size_t i = w.size() - edge; i + 1 < w.size(); ++i)
      largest = std::max(largest, std::fabs(w[i + 1] - w[i]));
    EXPECT_LE(std::fabs(w.front() - w.back()), largest * 1.5f + 0.01f) << rel;
  }
  double seconds = 0;
  ASSERT_FALSE(Decode("Music/LevelClear.ogg", seconds).empty());
  EXPECT_GT(seconds, 2.0);
  EXPECT_LT(seconds, 10.0);
}

// Only with a speech engine at build time: the opening's clips end before their strips move on
// (a strip holds each narration 2.5 s and 65 ms a character; the third speaks two).
TEST(VoicePack, StoryVoicesEndWithinTheirNarrations) {
  if (!Exists("Voices/Story/StoryOpening1.ogg")) GTEST_SKIP() << "built without a speech engine";
  std::vector<std::string> n = LinesOf(ReadAll(InPack("Texts/StoryNarrations.txt")));
  ASSERT_GE(n.size(), 4u);
  auto hold = [&](size_t k) { return 2.5 + 0.065 * static_cast<double>(n[k].size()); };
  const double allowed[3] = {hold(0), hold(1), hold(2) + hold(3)};
  for (int k = 0; k < 3; ++k) {
    const std::string rel = "Voices/Story/StoryOpening" + std::to_string(k + 1) + ".ogg";
    double seconds = 0;
    ASSERT_FALSE(Decode(rel, seconds).empty()) << rel;
    EXPECT_GT(seconds, 1.0) << rel;
    EXPECT_LE(seconds, allowed[k]) << rel;
  }
}
