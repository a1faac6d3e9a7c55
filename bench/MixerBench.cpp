// The mixer with 20 active streams: the cost of one 1024-sample block as a share of the
// 23.2 ms of sound it makes (the ratio counter; 0.02 is 2% of one core). The streamed
// variant decodes inside the measured loop, so its figure includes the decoder's work.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "OggTestFile.h"
#include "platform/Mixer.h"

namespace {

constexpr int kBlock = 1024;
constexpr int kStreams = 20;

std::string TonePath() {
  static const std::string path = [] {
    const std::string p = "/tmp/jadewander-bench-" + std::to_string(::getpid()) + ".ogg";
    WriteToneOgg(p, 4.0, 44100, 2, 330, 0.05);
    return p;
  }();
  return path;
}

void MixBlocks(benchmark::State& state, double maxMemorySeconds) {
  plat::TMixer::Options o;
  o.DecoderThread = false;
  o.MaxMemorySeconds = maxMemorySeconds;
  plat::TMixer mixer(o);
  for (int i = 0; i < kStreams; ++i) {
    const plat::HSTREAM h = mixer.Open(TonePath(), true);
    mixer.SetVolume(h, 50 + i);
    mixer.Play(h, true);
  }
  std::vector<float> out(kBlock * 2);
  double seconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    mixer.ServiceDecoder();
    mixer.Mix(out.data(), kBlock);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    benchmark::DoNotOptimize(out.data());
  }
  const double block = static_cast<double>(kBlock) / plat::TMixer::kRate;
  state.counters["ratio"] = seconds / static_cast<double>(state.iterations()) / block;
}

void BM_Mix20InMemoryStreams(benchmark::State& state) {
  MixBlocks(state, 8);
}
void BM_Mix20StreamedFiles(benchmark::State& state) {
  MixBlocks(state, 1);
}
BENCHMARK(BM_Mix20InMemoryStreams)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Mix20StreamedFiles)->Unit(benchmark::kMicrosecond);

}  // namespace
