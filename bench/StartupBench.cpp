// Start-up: from exec to the first presented frame of the real game through the SDL back end
// on SDL's dummy video and audio drivers, against the same for a bare SDL program that opens
// a window and a renderer and presents one cleared frame. Each run is a fresh process (this
// program started again in a child mode) that reports over a pipe when it has presented.
// Counters: game_ms, bare_ms and ratio = game / bare; goal_share = game_ms / 150. With
// JW_STARTUP_VIDEO=x11 both run under the X display in DISPLAY (the goal there: ratio <= 2).
// With JW_STARTUP_PROGRAM naming the game's own program, that program is timed in place of the
// game run inside this one: from its spawn to the first frame it shows, as it notes it in the
// file that JW_PRESENT_LOG names (platform/sdl/PresentLog.h); it is killed then.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "platform/sdl/SdlPlatform.h"
#include "shell/UMainIncludes.h"
#include "tests/common/TempDir.h"

extern char** environ;

namespace {

int gReportFd = -1;

void Report() {
  const char byte = 1;
  if (gReportFd >= 0 && ::write(gReportFd, &byte, 1) != 1) std::_Exit(3);
  gReportFd = -1;
}

// Hands every call to the real video and reports once the first frame is presented.
class TReportingVideo : public plat::TForwardingVideo {
 public:
  using TForwardingVideo::TForwardingVideo;
  void EndScene() override {
    inner_.EndScene();
    presented = true;
    Report();
  }
  bool presented = false;
};

class TReportingPlatform : public plat::IPlatform {
 public:
  explicit TReportingPlatform(std::unique_ptr<plat::IPlatform> real)
      : real_(std::move(real)), video_(real_->Video()) {}
  plat::IVideo& Video() override { return video_; }
  plat::IAudio& Audio() override { return real_->Audio(); }
  plat::IWindow& Window() override { return real_->Window(); }
  plat::IClock& Clock() override { return real_->Clock(); }
  plat::ISystem& System() override { return real_->System(); }
  TReportingVideo& Reporting() { return video_; }

 private:
  std::unique_ptr<plat::IPlatform> real_;
  TReportingVideo video_;
};

// The game as shell/Main.cpp runs it, until its first frame is on the screen.
int RunGameChild(const char* home) {
  auto sdl = plat::CreateSdlPlatform();
  if (!sdl) return 2;
  TReportingPlatform platform(std::move(sdl));
  plat::SetCurrent(&platform);
  {
    TFormMain form(platform);
    form.SetProgramFolderOverride(JW_GAME_DIR);
    form.SetAppDataFolderOverride(std::string(home) + "/data");
    form.FormCreate();
    if (form.View().StartupFailed) return 2;
    form.FormShow();
    form.OnApplicationActivate();
    for (int spins = 0; !platform.Reporting().presented && spins < 100000; ++spins) {
      for (const plat::TPlatformEvent& e : platform.Window().PollEvents())
        form.HandlePlatformEvent(e);
      if (!form.PumpTimers()) platform.Clock().SleepMicros(500);
    }
    // Leave at once: the measured part is over, the tear-down is not part of it.
    std::_Exit(platform.Reporting().presented ? 0 : 2);
  }
}

int RunBareChild() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return 2;
  SDL_Window* w =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1366, 768, 0);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, 0) : nullptr;
  if (!r) return 2;
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
  Report();
  std::_Exit(0);
}

// Spawns this program in a child mode; milliseconds from the spawn to the child's report.
double TimeChild(const char* mode, const std::string& home) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  char self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return -1;
  self[n] = 0;
  const std::string fd = std::to_string(fds[1]);
  const char* argv[] = {self, mode, fd.c_str(), home.c_str(), nullptr};
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, self, nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return -1;
  ::close(fds[1]);
  char byte = 0;
  const bool reported = ::read(fds[0], &byte, 1) == 1;
  const auto t1 = std::chrono::steady_clock::now();
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!reported) return -1;
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

// Spawns the program with JW_PRESENT_LOG set; milliseconds from the spawn to its first frame.
double TimeProgram(const char* program, const std::string& home) {
  const std::string log = home + "/presents.log";
  std::remove(log.c_str());
  setenv("JW_PRESENT_LOG", log.c_str(), 1);
  const char* argv[] = {program, nullptr};
  const auto t0 = std::chrono::steady_clock::now();
  // In a group of its own, so that its helper processes go with it (one of them would hold
  // the single-instance lock for a moment after the program itself has gone).
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attr, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program, nullptr, &attr, const_cast<char**>(argv), environ);
  posix_spawnattr_destroy(&attr);
  unsetenv("JW_PRESENT_LOG");
  if (spawned != 0) return -1;
  long long shown = -1;
  for (int i = 0; i < 20000 && shown < 0; ++i) {  // 20 s at most
    std::ifstream in(log);
    std::string line;
    if (std::getline(in, line) && in.good()) shown = std::atoll(line.c_str());  // a whole line
    int status = 0;
    if (shown < 0 && ::waitpid(pid, &status, WNOHANG) == pid) break;  // ended without a frame
    if (shown < 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ::kill(-pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  for (int i = 0; i < 5000 && ::kill(-pid, 0) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (shown < 0) return -1;
  const long long started =
      std::chrono::duration_cast<std::chrono::microseconds>(t0.time_since_epoch()).count();
  return static_cast<double>(shown - started) / 1000.0;
}

void BM_StartupToFirstFrame(benchmark::State& state) {
  // JW_STARTUP_VIDEO=x11 (with DISPLAY set, an Xvfb say) times both under X instead.
  const char* video = std::getenv("JW_STARTUP_VIDEO");
  setenv("SDL_VIDEODRIVER", video && *video ? video : "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  TTempDir home;
  setenv("HOME", home.Path().c_str(), 1);
  setenv("XDG_DATA_HOME", (home.Path() + "/data").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", home.Path().c_str(), 1);
  setenv("XDG_CACHE_HOME", (home.Path() + "/.cache").c_str(), 1);
  double game = 0, bare = 0;
  int runs = 0;
  for (auto _ : state) {
    const char* program = std::getenv("JW_STARTUP_PROGRAM");
    const double g = program && *program ? TimeProgram(program, home.Path())
                                         : TimeChild("--game-child", home.Path());
    const double b = TimeChild("--bare-child", home.Path());
    if (g < 0 || b < 0) {
      state.SkipWithError("a child did not present a frame (is the data pack built?)");
      return;
    }
    game += g;
    bare += b;
    ++runs;
  }
  state.counters["game_ms"] = game / runs;
  state.counters["bare_ms"] = bare / runs;
  state.counters["ratio"] = bare > 0 ? game / bare : 0;
  state.counters["goal_share"] = game / runs / 150.0;
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 &&
      (std::strcmp(argv[1], "--game-child") == 0 || std::strcmp(argv[1], "--bare-child") == 0)) {
    gReportFd = std::atoi(argv[2]);
    return std::strcmp(argv[1], "--game-child") == 0 ? RunGameChild(argv[3]) : RunBareChild();
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
