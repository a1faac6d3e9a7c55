// SDL's message box, shown so that the game stays in the player's hands: on X, SDL shows it
// from a child process and waits for it; that child ends with the game and with SIGTERM, and
// a SIGTERM or SIGINT to the game while the box is open closes the box and lets the game end.
#include <atomic>

#include "platform/sdl/SdlInternal.h"

#if defined(_WIN32)
#include <SDL_syswm.h>
#else
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/SystemServices.h"
#endif

namespace plat {

namespace {
std::atomic<bool> gQuitAsked{false};
}  // namespace

void NoteQuitAsked() {
  gQuitAsked.store(true);
}

bool QuitAsked() {
  return gQuitAsked.load();
}

#if !defined(_WIN32)

namespace {

// Shared with the box's child across the fork: its process id, and whether an end signal came.
struct TBoxShared {
  std::atomic<int> Child;
  std::atomic<int> Ended;
};
static_assert(std::atomic<int>::is_always_lock_free);

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

TBoxShared* gShared = nullptr;
std::atomic<bool> gBoxOpen{false};
pthread_t gBoxThread;
pid_t gBoxParent = 0;
struct sigaction gPrevious[3];

void ForwardEnd(int sig, siginfo_t* info, void* context);

void InstallForwarder(int sig) {
  struct sigaction sa {};
  sa.sa_sigaction = ForwardEnd;
  sa.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&sa.sa_mask);
  ::sigaction(sig, &sa, nullptr);
}

// In the game: the box is closed, and the signal goes on to what handled it before (SDL's
// handler queues the quit the main loop ends on; with none the default ends the process).
void ForwardEnd(int sig, siginfo_t* info, void* context) {
  size_t k = 0;
  while (k < 2 && kEndSignals[k] != sig) ++k;
  const struct sigaction& before = gPrevious[k];
  if (!(before.sa_flags & SA_SIGINFO) && before.sa_handler == SIG_IGN) return;  // not an end
  gShared->Ended.store(1);
  if (const int child = gShared->Child.load(); child > 0) ::kill(child, SIGTERM);
  if (before.sa_flags & SA_SIGINFO) {
    before.sa_sigaction(sig, info, context);
  } else if (before.sa_handler == SIG_DFL) {
    ::sigaction(sig, &before, nullptr);
    ::raise(sig);
    return;
  } else {
    before.sa_handler(sig);
  }
  InstallForwarder(sig);  // SDL's handler puts itself back
}

// In every child forked while the box opens: only the box's own is concerned.
void AfterForkInChild() {
  if (!gBoxOpen.load() || !pthread_equal(pthread_self(), gBoxThread)) return;
  EndWithParent(gBoxParent, SIGTERM);
  gShared->Child.store(static_cast<int>(::getpid()));
  if (gShared->Ended.load()) ::_exit(1);
}

bool PrepareBoxGuard() {
  static const bool ready = [] {
    void* page = ::mmap(nullptr, sizeof(TBoxShared), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) return false;
    gShared = new (page) TBoxShared{};
    return ::pthread_atfork(nullptr, nullptr, AfterForkInChild) == 0;
  }();
  return ready;
}

}  // namespace

bool ShowSdlMessageBox(const SDL_MessageBoxData& data, int& hit, bool& endedBySignal) {
  endedBySignal = false;
  hit = -1;
  // A quit that came before is not held up by a box nobody may answer.
  SDL_PumpEvents();
  if (QuitAsked() || SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) {
    endedBySignal = true;
    return false;
  }
  if (!PrepareBoxGuard()) return SDL_ShowMessageBox(&data, &hit) == 0;
  gShared->Child.store(0);
  gShared->Ended.store(0);
  gBoxThread = pthread_self();
  gBoxParent = ::getpid();
  for (size_t k = 0; k < 3; ++k) {
    ::sigaction(kEndSignals[k], nullptr, &gPrevious[k]);
    InstallForwarder(kEndSignals[k]);
  }
  gBoxOpen.store(true);
  const bool shown = SDL_ShowMessageBox(&data, &hit) == 0;
  gBoxOpen.store(false);
  for (size_t k = 0; k < 3; ++k) ::sigaction(kEndSignals[k], &gPrevious[k], nullptr);
  endedBySignal = gShared->Ended.load() != 0;
  return shown && !endedBySignal;
}

#else

bool ShowSdlMessageBox(const SDL_MessageBoxData& data, int& hit, bool& endedBySignal) {
  endedBySignal = QuitAsked();
  hit = -1;
  return !endedBySignal && SDL_ShowMessageBox(&data, &hit) == 0;
}

#endif

void* NativeWindowHandle(SDL_Window* window) {
#if defined(_WIN32)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_WINDOWS)
    return info.info.win.window;
#else
  (void)window;
#endif
  return nullptr;
}

}  // namespace plat
