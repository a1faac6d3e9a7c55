// The SDL back end: window and renderer (SdlWindow.cpp, SdlVideo.cpp), the audio device
// feeding our mixer, the clock and the system services.
#include "platform/sdl/SdlPlatform.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/Mixer.h"
#include "platform/SystemServices.h"
#include "platform/sdl/SdlInternal.h"

namespace plat {

namespace {

// The game's mixer keeps the verdicts of its sound checks in the user's cache.
TMixer::Options GameMixerOptions() {
  TMixer::Options o;
  o.VerdictFile = TMixer::UserVerdictFile();
  return o;
}

class TSdlAudio : public IAudio {
 public:
  ~TSdlAudio() override { CloseDevice(); }

  bool Init() override {
    if (users_++ > 0) return deviceOk_;
    deviceOk_ = OpenDevice();
    if (!deviceOk_) mixer_.StartSilentPump();
    return deviceOk_;
  }
  void Free() override {
    if (users_ == 0) return;
    if (--users_ > 0) return;
    CloseDevice();
    mixer_.StopSilentPump();
  }
  HSTREAM StreamCreateFile(const std::string& path, bool loop) override {
    return mixer_.Open(path, loop);
  }
  bool ChannelPlay(HSTREAM stream, bool restart) override { return mixer_.Play(stream, restart); }
  bool ChannelStop(HSTREAM stream) override { return mixer_.Stop(stream); }
  bool ChannelIsActive(HSTREAM stream) override { return mixer_.IsActive(stream); }
  bool ChannelSetVolume(HSTREAM stream, int volume) override {
    return mixer_.SetVolume(stream, volume);
  }
  bool StreamFree(HSTREAM stream) override { return mixer_.Free(stream); }
  void SetRefusedSoundHandler(std::function<void(const std::string& path)> handler) override {
    mixer_.SetRefusedHandler(std::move(handler));
  }

 private:
  static void Callback(void* user, Uint8* stream, int len) {
    static_cast<TMixer*>(user)->Mix(reinterpret_cast<float*>(stream),
                                    len / static_cast<int>(sizeof(float) * TMixer::kChannels));
  }
  bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      std::fprintf(stderr, "jadewander: no audio: %s\n", SDL_GetError());
      return false;
    }
    SDL_AudioSpec want{};
    want.freq = TMixer::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = TMixer::kChannels;
    want.samples = 1024;
    want.callback = Callback;
    want.userdata = &mixer_;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts as needed
    if (device_ == 0) {
      std::fprintf(stderr, "jadewander: no audio device: %s\n", SDL_GetError());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }
  void CloseDevice() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  TMixer mixer_{GameMixerOptions()};  // outlives the device, which calls into it
  SDL_AudioDeviceID device_ = 0;
  int users_ = 0;
  bool deviceOk_ = false;
};

class TSdlClock : public IClock {
 public:
  uint64_t NowMicros() const override {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                     std::chrono::steady_clock::now() - start_)
                                     .count()) +
           1;
  }
  void SleepMicros(uint64_t us) override {
    std::this_thread::sleep_for(std::chrono::microseconds(us));
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class TSdlSystem : public ISystem {
 public:
  explicit TSdlSystem(TSdlWindow& window) : window_(window) {}

  void MessageBox(const std::string& text, const std::string& caption, TMessageIcon icon) override {
    const std::string t = Cp1252ToUtf8(text), c = Cp1252ToUtf8(caption);
    Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
    if (icon == TMessageIcon::Warning) flags = SDL_MESSAGEBOX_WARNING;
    if (icon == TMessageIcon::Error) flags = SDL_MESSAGEBOX_ERROR;
    // The system's own box where it has one (Windows).
    const TSystemBoxIcon sysIcon = icon == TMessageIcon::Information ? TSystemBoxIcon::Information
                                   : icon == TMessageIcon::Warning   ? TSystemBoxIcon::Warning
                                   : icon == TMessageIcon::Error     ? TSystemBoxIcon::Error
                                                                     : TSystemBoxIcon::None;
    SDL_Window* owner = window_.Handle();
    if (CanShowBoxes() && !QuitAsked() && ShowOwnedSystemBox(t, c, sysIcon, owner)) return;
    // SDL's box, owned by the game's window (on X a dialog transient for it).
    bool ended = false;
    if (CanShowBoxes()) {
      const SDL_MessageBoxButtonData ok{
          SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0,
          "OK"};
      SDL_MessageBoxData data{};
      data.flags = flags;
      data.window = owner;
      data.title = c.c_str();
      data.message = t.c_str();
      data.numbuttons = 1;
      data.buttons = &ok;
      int hit = -1;
      if (ShowSdlMessageBox(data, hit, ended)) return;
    }
    std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
    if (ended) return;  // the game is ending: nobody is to answer
    // The game's own window for it, once at a time (a message while it shows goes to stderr).
    if (fallback_ && !inFallback_) {
      inFallback_ = true;
      fallback_(text, caption);
      inFallback_ = false;
    }
  }
  void SetMessageBoxFallback(TMessageFallback fallback) override {
    fallback_ = std::move(fallback);
  }

  int AskTwoButtons(const std::string& caption, const std::string& text, const std::string& first,
                    const std::string& second) override {
    const std::string t = Cp1252ToUtf8(text), c = Cp1252ToUtf8(caption);
    const std::string b1 = Cp1252ToUtf8(first), b2 = Cp1252ToUtf8(second);
    if (CanShowBoxes()) {
      // The system's own dialog where it has one (Windows).
      const int answer = AskSystemTwoButtons(c, t, b1, b2);
      if (answer == 0 || answer == 1) return answer;
    }
    if (CanShowBoxes()) {
      // No escape button: the close box and Escape answer nothing, and the question stays.
      SDL_MessageBoxButtonData buttons[2] = {
          {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, b1.c_str()}, {0, 1, b2.c_str()}};
      SDL_MessageBoxData data{};
      data.flags = SDL_MESSAGEBOX_INFORMATION;
      data.window = window_.Handle();
      data.title = c.c_str();
      data.message = t.c_str();
      data.numbuttons = 2;
      data.buttons = buttons;
      int hit = -1;
      bool ended = false;
      while (ShowSdlMessageBox(data, hit, ended)) {
        if (hit == 0 || hit == 1) return hit;
      }
    }
    std::fprintf(stderr, "%s: %s [%s]\n", c.c_str(), t.c_str(), b1.c_str());
    return 0;
  }

  std::string AppDataFolder() const override { return UserAppDataFolder(); }
  std::string DocumentsFolder() const override { return UserDocumentsFolder(); }
  std::string ProgramFolder() const override { return GameFolder(); }
  bool SetWorkingFolder(const std::string& folder) override {
    return plat::SetWorkingFolder(folder);
  }
  std::unique_ptr<TInstanceLock> AcquireInstanceLock(const std::string& name) override {
    return AcquireProcessLock(name);
  }
  bool NeedsReducedEffects() const override {
    return plat::NeedsReducedEffects(RunningOsVersion());
  }

 private:
  // The system's own box, owned by the game's window.
  static bool ShowOwnedSystemBox(const std::string& text, const std::string& caption,
                                 TSystemBoxIcon icon, SDL_Window* owner) {
#ifdef _WIN32
    // Over a display taken whole (Direct3D's exclusive full screen) no other window shows: the
    // game covers the desktop in its own mode while the box is open.
    const bool exclusive = owner && (SDL_GetWindowFlags(owner) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                                        SDL_WINDOW_FULLSCREEN;
    if (exclusive) SDL_SetWindowFullscreen(owner, SDL_WINDOW_FULLSCREEN_DESKTOP);
    const bool shown = ShowSystemMessageBox(text, caption, icon, NativeWindowHandle(owner));
    if (exclusive) SDL_SetWindowFullscreen(owner, SDL_WINDOW_FULLSCREEN);
    return shown;
#else
    return ShowSystemMessageBox(text, caption, icon, NativeWindowHandle(owner));
#endif
  }
  // A dummy video driver has no screen to show a box on (tests, headless runs).
  static bool CanShowBoxes() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) driver = SDL_getenv("SDL_VIDEODRIVER");
    return !(driver && std::strcmp(driver, "dummy") == 0);
  }
  TSdlWindow& window_;
  TMessageFallback fallback_;
  bool inFallback_ = false;
};

class TSdlPlatform : public IPlatform {
 public:
  explicit TSdlPlatform(const TSdlOptions& options)
      : window_(options), video_(window_, options), system_(window_) {}
  ~TSdlPlatform() override = default;

  IVideo& Video() override { return video_; }
  IAudio& Audio() override { return audio_; }
  IWindow& Window() override { return window_; }
  IClock& Clock() override { return clock_; }
  ISystem& System() override { return system_; }
  TSdlVideo& SdlVideo() { return video_; }
  TSdlWindow& SdlWindow() { return window_; }

 private:
  // Keeps the video subsystem up for exactly as long as this platform lives.
  struct TSubsystem {
    TSubsystem() { ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0; }
    ~TSubsystem() {
      if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    bool ok = false;
  };

 public:
  TSubsystem subsystem_;  // first in, last out

 private:
  TSdlAudio audio_;
  TSdlWindow window_;
  TSdlVideo video_;
  TSdlClock clock_;
  TSdlSystem system_;
};

}  // namespace

std::unique_ptr<IPlatform> CreateSdlPlatform(const TSdlOptions& options) {
  // Mesa's software rasteriser (OpenGL without a GPU) starts a thread per core by default; for
  // frames of this size waking them all costs more than it saves, while drawing on one thread
  // alone cannot keep up with the busiest scenes. Unless the user chose.
  SetEnvironment("LP_NUM_THREADS", "2", false);
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");  // closing asks the game first
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
  auto platform = std::make_unique<TSdlPlatform>(options);
  if (!platform->subsystem_.ok) {
    std::fprintf(stderr, "jadewander: SDL cannot start: %s\n", SDL_GetError());
    return nullptr;
  }
  return platform;
}

bool ReadSdlFrame(IPlatform& platform, TImageData& out) {
  auto* sdl = dynamic_cast<TSdlPlatform*>(&platform);
  if (!sdl) return false;
  return sdl->SdlVideo().ReadFrame(out);
}

bool ReadSdlWindow(IPlatform& platform, TImageData& out) {
  auto* sdl = dynamic_cast<TSdlPlatform*>(&platform);
  SDL_Window* w = sdl ? sdl->SdlWindow().Handle() : nullptr;
  SDL_Surface* surface = w ? SDL_GetWindowSurface(w) : nullptr;
  if (!surface) return false;
  out.Width = surface->w;
  out.Height = surface->h;
  out.Pixels.assign(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4, 0);
  if (SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                        surface->pitch, SDL_PIXELFORMAT_RGBA32, out.Pixels.data(),
                        surface->w * 4) == 0)
    return true;
  out = TImageData{};
  return false;
}

}  // namespace plat
