// Scene drawing through SDL's software renderer at 1366 x 768 (the dummy video driver): the
// autoplay bot plays the game on the data pack from the logos through the menu, the map, the
// objective banner, a level, its result and the book, and every frame is timed and counted to
// the scene it drew (frames of the scene transition count apart). Each scene's median frame (and
// its 90th percentile) is set against a plain frame of the same back end that copies one opaque
// full-screen picture, timed in the same run. Counters: <scene>_ms, <scene>_p90_ms and
// <scene>_ratio (median / copy frame), <scene>_cpu_ms, the median CPU time of a frame over all
// threads, and <scene>_cpu_floors, that against the copy frame's CPU time (the blit floor).
// <scene>_entry_ms is the worst of the first frames after entering the scene (a scene change),
// worst_entry_goal_ratio the worst of those against 45 ms. A faded scene change counts from the
// fade's start to the third frame after it ends, to the scene it goes to: <scene>_change_ms
// (wall), <scene>_change_run_ms (wall less the time the game's thread waited for a CPU: what a
// busy machine adds) and <scene>_change_work_ms (CPU time of the game's thread), the worst over
// its changes; worst_change_goal_ratio, worst_change_run_goal_ratio and
// worst_change_work_goal_ratio those against 45 ms, worst_change_floors the worst run time
// against the copy frame of the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "driver/AutoPlayBot.h"
#include "foundation/SceneTransitionClass.h"
#include "platform/OmegaScreen.h"
#include "platform/OmegaTimer.h"
#include "platform/sdl/SdlPlatform.h"
#include "shell/UMainIncludes.h"
#include "tests/common/DrawRecorder.h"
#include "tests/common/TempDir.h"

namespace {

const char* const kSceneNames[] = {
    "menu",          "playerselect",  "map",       "maingame",         "ingamemenu",
    "ingameoptions", "roundclear",    "timeup",    "options",          "highscores",
    "help",          "objectiveinfo", "tutorial",  "tooltip",          "stageresult",
    "stickerbook",   "confirm",       "addplayer", "addinitialplayer", "credits",
    "openingstory",  "endingstory"};

constexpr int kTransition = 999;  // frames of the scene transition, whatever the scene

std::string NameOf(int scene) {
  if (scene == kTransition) return "transition";
  if (scene >= 1000) return NameOf(scene - 1000) + "~fade";
  if (scene == 0) return "logos";
  if (scene == 1) return "splash";
  const int i = scene - 2;
  if (i >= 0 && i < static_cast<int>(std::size(kSceneNames))) return kSceneNames[i];
  return "scene" + std::to_string(scene);
}

// With JW_BENCH_QUADS set (and batching off, so that each quad is drawn when submitted), the
// time of every quad is summed by scene, picture and kind, and the largest sums per frame of
// their scene are printed.
struct TQuadKey {
  int Scene;
  plat::TTextureId Texture;
  bool Rect, Opaque;
  int Blend;
  bool operator<(const TQuadKey& o) const {
    return std::tie(Scene, Texture, Rect, Opaque, Blend) <
           std::tie(o.Scene, o.Texture, o.Rect, o.Opaque, o.Blend);
  }
};

class TTimingVideo : public plat::TForwardingVideo {
 public:
  using TForwardingVideo::TForwardingVideo;
  void DrawQuad(const plat::TQuad& q) override {
    const auto t0 = std::chrono::steady_clock::now();
    inner_.DrawQuad(q);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const bool rect = q.Corners[0].Y == q.Corners[1].Y && q.Corners[1].X == q.Corners[2].X;
    Times[{Scene, q.Texture, rect, q.Opaque, q.Blend}] += ms;
  }
  int Scene = 0;
  std::map<TQuadKey, double> Times;
};

class TTimingPlatform : public plat::IPlatform {
 public:
  explicit TTimingPlatform(std::unique_ptr<plat::IPlatform> real)
      : real_(std::move(real)), video_(real_->Video()) {}
  plat::IVideo& Video() override { return video_; }
  plat::IAudio& Audio() override { return real_->Audio(); }
  plat::IWindow& Window() override { return real_->Window(); }
  plat::IClock& Clock() override { return real_->Clock(); }
  plat::ISystem& System() override { return real_->System(); }

 private:
  std::unique_ptr<plat::IPlatform> real_;  // before video_, which wraps its video

 public:
  TTimingVideo video_;
};

std::unique_ptr<plat::IPlatform> SoftwarePlatform() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const bool quads = std::getenv("JW_BENCH_QUADS") != nullptr;
  setenv("SDL_RENDER_BATCHING", quads ? "0" : "1", 1);
  plat::TSdlOptions options;
  options.SoftwareRenderer = true;
  options.HiddenWindow = true;
  auto sdl = plat::CreateSdlPlatform(options);
  if (!sdl || !quads) return sdl;
  return std::make_unique<TTimingPlatform>(std::move(sdl));
}

// CPU time of the whole process (every drawing thread), less sensitive than the wall clock
// to a busy machine.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The time this thread has waited for a CPU while runnable (0 where the kernel does not tell).
double ThreadRunQueueMs() {
  FILE* f = std::fopen("/proc/thread-self/schedstat", "r");
  if (!f) return 0;
  unsigned long long run = 0, wait = 0;
  const int n = std::fscanf(f, "%llu %llu", &run, &wait);
  std::fclose(f);
  return n == 2 ? static_cast<double>(wait) / 1e6 : 0;
}

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Median(std::vector<double> v, double q = 0.5) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}

// One opaque full-screen picture copied and presented, as the reference frame (the blit
// floor): two pictures in turn, so that every frame changes everywhere. Wall and CPU time.
std::pair<double, double> CopyFrameMs(plat::IPlatform& platform) {
  plat::IVideo& video = platform.Video();
  plat::TImageData pic;
  pic.Width = 1366;
  pic.Height = 768;
  pic.Pixels.assign(1366u * 768u * 4u, 200);
  pic.Opaque = true;
  const plat::TTextureId t[2] = {video.CreateTexture(pic), video.CreateTexture(pic)};
  std::vector<double> times, cpu;
  for (int i = 0; i < 60; ++i) {
    plat::TQuad q = RectQuad(t[i % 2], 0, 0, 1366, 768);
    q.Opaque = true;
    const double c0 = ProcessCpuMs();
    const auto t0 = std::chrono::steady_clock::now();
    video.Clear(0xFF000000u);
    video.BeginScene();
    video.DrawQuad(q);
    video.EndScene();
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    cpu.push_back(ProcessCpuMs() - c0);
  }
  for (plat::TTextureId id : t) video.DestroyTexture(id);
  return {Median(times), Median(cpu)};
}

void BM_SceneFramesVsFullScreenCopy(benchmark::State& state) {
  TTempDir home;
  setenv("HOME", home.Path().c_str(), 1);
  setenv("XDG_DATA_HOME", (home.Path() + "/data").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", home.Path().c_str(), 1);
  std::map<int, std::vector<double>> frames, cpu;
  std::map<int, double> entryWorst;  // the worst of a scene's first frames, over its entries
  std::map<int, double> changeWorst, changeRunWorst, changeWorkWorst;  // by the scene gone to
  double worstFrame = 0;
  int worstScene = 0;
  double copyMs = 0, copyCpuMs = 0;
  for (auto _ : state) {
    auto platform = SoftwarePlatform();
    if (!platform) {
      state.SkipWithError("SDL could not start");
      return;
    }
    plat::SetCurrent(platform.get());
    {
      TFormMain form(*platform);
      form.SetProgramFolderOverride(JW_GAME_DIR);
      form.SetAppDataFolderOverride(home.Path() + "/data");
      form.SetRunInWindowedMode(true);
      form.FormCreate();
      if (form.View().StartupFailed) {
        state.SkipWithError("the game did not start (is the data pack built?)");
        plat::SetCurrent(nullptr);
        return;
      }
      form.FormShow();
      form.OnApplicationActivate();
      TAutoPlayBot bot(form, 2, [](const std::string&) {});
      int sceneBefore = -1, sinceChange = 0;
      int changeTo = -1, afterFade = 0;  // the faded change under way, frames since it ended
      for (int frame = 0; frame < 20000 && !bot.Done(); ++frame) {
        for (plat::TPlatformEvent e : bot.NextInputs(frame)) {
          // The bot speaks game-screen pixels; the window may be scaled.
          int cw = form.View().ScreenWidth, ch = form.View().ScreenHeight;
          platform->Window().GetClientSize(cw, ch);
          e.X = static_cast<int>(e.X * form.View().ScaleX * cw / form.View().ScreenWidth + 0.5);
          e.Y = static_cast<int>(e.Y * form.View().ScaleY * ch / form.View().ScreenHeight + 0.5);
          form.HandlePlatformEvent(e);
        }
        platform->Window().PollEvents();
        form.PumpWindowTimer();
        const int scene = static_cast<int>(form.Scene());
        const bool fading = form.View().TransitionActive;
        auto* timing = dynamic_cast<TTimingPlatform*>(platform.get());
        if (timing) timing->video_.Scene = fading ? scene + 1000 : scene;
        if (fading) changeTo = static_cast<int>(form.View().TransitionTarget), afterFade = 0;
        const double c0 = ProcessCpuMs(), w0 = ThreadCpuMs(), q0 = ThreadRunQueueMs();
        const auto t0 = std::chrono::steady_clock::now();
        form.OmegaTimer1Timer();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count();
        const double workMs = ThreadCpuMs() - w0, runMs = ms - (ThreadRunQueueMs() - q0);
        if (changeTo > 1) {
          changeWorst[changeTo] = std::max(changeWorst[changeTo], ms);
          changeRunWorst[changeTo] = std::max(changeRunWorst[changeTo], runMs);
          changeWorkWorst[changeTo] = std::max(changeWorkWorst[changeTo], workMs);
          if (runMs > 20 && std::getenv("JW_BENCH_SLOW"))
            std::fprintf(stderr, "change frame %d: %.1f ms (run %.1f, work %.1f) to %s\n", frame,
                         ms, runMs, workMs, NameOf(changeTo).c_str());
        }
        if (!fading && changeTo >= 0 && ++afterFade > 3) changeTo = -1;
        sinceChange = scene == sceneBefore ? sinceChange + 1 : 0;
        sceneBefore = scene;
        // The first frames of a scene load its pictures; transitions draw two scenes.
        const double cpuMs = ProcessCpuMs() - c0;
        if (sinceChange <= 3) entryWorst[scene] = std::max(entryWorst[scene], ms);
        // The worst frame of all after the bulk load (pictures are loaded when scenes change).
        if (scene > 1 && ms > 30 && std::getenv("JW_BENCH_SLOW"))
          std::fprintf(stderr, "slow frame %d: %.1f ms in %s%s\n", frame, ms, NameOf(scene).c_str(),
                       fading ? " (fading)" : "");
        if (scene > 1) {
          const int at = fading ? kTransition : scene;
          if (ms > worstFrame) worstScene = at;
          worstFrame = std::max(worstFrame, ms);
        }
        if (sinceChange > 3) {
          frames[fading ? kTransition : scene].push_back(ms);
          cpu[fading ? kTransition : scene].push_back(cpuMs);
        }
      }
      if (auto* timing = dynamic_cast<TTimingPlatform*>(platform.get())) {
        std::map<plat::TTextureId, std::string> names;
        for (int i = 0; i < form.Images().Count(); ++i)
          names[form.Images().Item(i)->Texture] = form.Images().Item(i)->Name;
        // Per frame of the scene, so that short scenes show beside long ones.
        std::map<int, size_t> frameCount;
        for (const auto& [scene, times] : frames) frameCount[scene] = times.size();
        std::vector<std::pair<double, TQuadKey>> sums;
        for (const auto& [k, ms] : timing->video_.Times) {
          const int scene = k.Scene >= 1000 ? kTransition : k.Scene;
          sums.push_back({ms / static_cast<double>(std::max<size_t>(1, frameCount[scene])), k});
        }
        std::sort(sums.rbegin(), sums.rend());
        for (size_t i = 0; i < sums.size() && i < 40; ++i) {
          const TQuadKey& k = sums[i].second;
          std::fprintf(stderr, "%9.3f ms  %-14s %-24s %s %s blend %d\n", sums[i].first,
                       NameOf(k.Scene).c_str(), names[k.Texture].c_str(),
                       k.Rect ? "rect" : "turned", k.Opaque ? "copy" : "blend", k.Blend);
        }
      }
      std::tie(copyMs, copyCpuMs) = CopyFrameMs(*platform);
      form.FormClose();
    }
    plat::SetCurrent(nullptr);
  }
  state.counters["copy_frame_ms"] = copyMs;
  state.counters["copy_frame_cpu_ms"] = copyCpuMs;
  double worst = 0;
  for (const auto& [scene, times] : frames) {
    if (times.size() < 5) continue;
    const std::string n = NameOf(scene);
    const double median = Median(times);
    state.counters[n + "_ms"] = median;
    state.counters[n + "_p90_ms"] = Median(times, 0.9);
    state.counters[n + "_cpu_ms"] = Median(cpu[scene]);
    state.counters[n + "_ratio"] = copyMs > 0 ? median / copyMs : 0;
    state.counters[n + "_cpu_floors"] = copyCpuMs > 0 ? Median(cpu[scene]) / copyCpuMs : 0;
    if (scene != kTransition) worst = std::max(worst, Median(times, 0.9));
  }
  state.counters["worst_scene_p90_ms"] = worst;
  // The scene changes: the worst frame of each scene's first frames, against the 45 ms goal.
  double worstEntry = 0;
  for (const auto& [scene, ms] : entryWorst) {
    state.counters[NameOf(scene) + "_entry_ms"] = ms;
    worstEntry = std::max(worstEntry, ms);
  }
  state.counters["worst_entry_ms"] = worstEntry;
  state.counters["worst_entry_goal_ratio"] = worstEntry / 45.0;
  double worstChange = 0, worstChangeRun = 0, worstChangeWork = 0;
  for (const auto& [scene, ms] : changeWorst) {
    const double run = changeRunWorst[scene], work = changeWorkWorst[scene];
    state.counters[NameOf(scene) + "_change_ms"] = ms;
    state.counters[NameOf(scene) + "_change_run_ms"] = run;
    state.counters[NameOf(scene) + "_change_work_ms"] = work;
    worstChange = std::max(worstChange, ms);
    worstChangeRun = std::max(worstChangeRun, run);
    worstChangeWork = std::max(worstChangeWork, work);
    std::printf(
        "change to %-14s worst frame %6.1f ms, run %6.1f ms (%.2f of 45 ms), work %6.1f ms\n",
        NameOf(scene).c_str(), ms, run, run / 45.0, work);
  }
  state.counters["worst_change_ms"] = worstChange;
  state.counters["worst_change_goal_ratio"] = worstChange / 45.0;
  state.counters["worst_change_run_goal_ratio"] = worstChangeRun / 45.0;
  state.counters["worst_change_work_goal_ratio"] = worstChangeWork / 45.0;
  state.counters["worst_change_floors"] = copyMs > 0 ? worstChangeRun / copyMs : 0;
  std::printf(
      "worst scene-change frame: %.1f ms wall, %.1f ms run = %.2f of the 45 ms goal = %.1f copy "
      "frames; work %.1f ms\n",
      worstChange, worstChangeRun, worstChangeRun / 45.0, copyMs > 0 ? worstChangeRun / copyMs : 0,
      worstChangeWork);
  state.counters["worst_frame_ms"] = worstFrame;
  state.counters["worst_frame_goal_ratio"] = worstFrame / 45.0;
  std::printf("worst frame after the load: %.1f ms in %s (%.2f of the 45 ms goal)\n", worstFrame,
              NameOf(worstScene).c_str(), worstFrame / 45.0);
  // One line a scene: its CPU in play against the blit floor of the same run.
  for (const auto& [scene, times] : frames)
    if (times.size() >= 5 && copyCpuMs > 0)
      std::printf("%-16s cpu %6.3f ms a frame = %5.2f blit floors (floor %.3f ms)\n",
                  NameOf(scene).c_str(), Median(cpu[scene]), Median(cpu[scene]) / copyCpuMs,
                  copyCpuMs);
}
BENCHMARK(BM_SceneFramesVsFullScreenCopy)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
