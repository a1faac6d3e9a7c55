// jw_datagen: writes the whole data pack into the program folder.
//   jw_datagen --source <data folder> --out <program folder> [--speech <text2wave>] [--abc2midi
//   <program>]
//     [--fluidsynth <program>] [--soundfont <sf2>] [--previews <folder>]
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
  std::string previews;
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
  }
  if (argc % 2 == 0 || o.Source.empty() || o.Out.empty()) {
    std::fprintf(stderr,
                 "usage: jw_datagen --source DIR --out DIR [--speech TEXT2WAVE] [--abc2midi "
                 "PROGRAM] [--fluidsynth PROGRAM] [--soundfont SF2] [--previews DIR]\n");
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

  auto& jobs = gen::Jobs();
  std::atomic<size_t> next{0};
  unsigned n = std::thread::hardware_concurrency();
  if (n == 0) n = 4;
  if (n > 8) n = 8;
  std::vector<std::thread> workers;
  for (unsigned w = 0; w < n; ++w)
    workers.emplace_back([&] {
      for (;;) {
        size_t k = next.fetch_add(1);
        if (k >= jobs.size()) return;
        jobs[k].second();
      }
    });
  for (auto& t : workers) t.join();
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("jw_datagen: %zu files in %.1f s\n", jobs.size(), secs);
  return 0;
}
