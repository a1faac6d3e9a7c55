// jw_datagen: writes the whole data pack into the program folder.
//   jw_datagen --source <data folder> --out <program folder> [--speech <text2wave>] [--abc2midi
//   <program>]
//     [--fluidsynth <program>] [--soundfont <sf2>] [--previews <folder>] [--times <file>]
//   --times writes each job's start and length in seconds and its name, one line each, in the
//   order the jobs were started.
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Gen.h"

int main(int argc, char** argv) {
  gen::Options o;
  std::string previews, times;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string k = argv[i];
    if (k == "--source")
      o.Source = argv[i + 1];
    else if (k == "--out")
      o.Out = argv[i + 1];
    else if (k == "--speech")
      o.Speech = argv[i + 1];
    else if (k == "--abc2midi")
      o.Abc2Midi = argv[i + 1];
    else if (k == "--fluidsynth")
      o.FluidSynth = argv[i + 1];
    else if (k == "--soundfont")
      o.SoundFont = argv[i + 1];
    else if (k == "--previews")
      previews = argv[i + 1];
    else if (k == "--times")
      times = argv[i + 1];
  }
  if (argc % 2 == 0 || o.Source.empty() || o.Out.empty()) {
    std::fprintf(
        stderr,
        "usage: jw_datagen --source DIR --out DIR [--speech TEXT2WAVE] [--abc2midi "
        "PROGRAM] [--fluidsynth PROGRAM] [--soundfont SF2] [--previews DIR] [--times FILE]\n");
    return 2;
  }
  for (std::string* tool : {&o.Speech, &o.Abc2Midi, &o.FluidSynth, &o.SoundFont})
    if (tool->find("NOTFOUND") != std::string::npos) tool->clear();
  gen::SetOptions(o);
  if (!previews.empty()) {  // only the previews, from a pack generated before
    gen::WritePreviews(previews);
    return 0;
  }
  auto t0 = std::chrono::steady_clock::now();

  gen::AddTextJobs();
  gen::AddPriceJobs();
  gen::AddLevelJobs();
  gen::AddFontJobs();
  gen::AddElementPictures();
  gen::AddHudPictures();
  gen::AddUiPictures();
  gen::AddScenePictures();
  gen::AddUpgradePictures();
  gen::AddEffectPictures();
  gen::AddBossPictures();
  gen::AddSoundJobs();
  gen::AddMusicJobs();
  gen::AddVoiceJobs();

  // The longest jobs first, so that none of them is left to end alone after the rest: the
  // music (notation through fluidsynth), then the voices (festival), then the rest as listed.
  auto& jobs = gen::Jobs();
  auto rank = [](const std::string& name) {
    if (name.rfind("Music/", 0) == 0) return 0;
    if (name.rfind("Voices/", 0) == 0) return 1;
    return 2;
  };
  std::stable_sort(jobs.begin(), jobs.end(),
                   [&](const auto& a, const auto& b) { return rank(a.first) < rank(b.first); });

  // One worker per core this process may run on.
  unsigned n = 0;
  cpu_set_t cpus;
  if (sched_getaffinity(0, sizeof cpus, &cpus) == 0) n = static_cast<unsigned>(CPU_COUNT(&cpus));
  if (n == 0) n = std::thread::hardware_concurrency();
  if (n == 0) n = 4;
  std::atomic<size_t> next{0};
  std::vector<double> starts(jobs.size()), ends(jobs.size());
  auto since = [&t0] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  };
  std::vector<std::thread> workers;
  for (unsigned w = 0; w < n; ++w)
    workers.emplace_back([&] {
      for (;;) {
        size_t k = next.fetch_add(1);
        if (k >= jobs.size()) return;
        starts[k] = since();
        jobs[k].second();
        ends[k] = since();
      }
    });
  for (auto& t : workers) t.join();
  if (!times.empty()) {  // in the order they were started
    FILE* f = std::fopen(times.c_str(), "w");
    if (!f) {
      std::fprintf(stderr, "jw_datagen: cannot write %s\n", times.c_str());
      return 1;
    }
    for (size_t k = 0; k < jobs.size(); ++k)
      std::fprintf(f, "%.3f %.3f %s\n", starts[k], ends[k] - starts[k], jobs[k].first.c_str());
    std::fclose(f);
  }
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("jw_datagen: %zu files in %.1f s\n", jobs.size(), secs);
  return 0;
}
