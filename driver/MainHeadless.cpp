// jadewander-headless: the real game on a program folder as fast as the CPU allows, for tests
// and acceptance runs. Over the null back end; with --shot or --shots over SDL's software
// renderer on the dummy video driver, its clock moving 30 ms a frame unless --realtime.
//
//   jadewander-headless [--game DIR] [--home DIR] [--frames N] [--script FILE]
//                       [--shot FRAME:FILE.png]... [--autoplay [--levels N] [--shots DIR]]
//                       [--realtime] [--seed N] [--system-folders] [--os VERSION]
//                       [--pace fast|person] [--think SECONDS]
//
// --autoplay: a bot plays up to N levels (default 1), or on to the ending story and back to
// the menu; one line per level ("level 1-3 won in 42 s medal gold tools 2 gathered fruit ...
// bonus ..."). The exit code is 1 when a level was lost. --shots: the bot's pictures of the
// run (each island's first level, each boss's knock-out, the ending story) as DIR/NAME.png.
// --mix-peaks: without pictures, the sound goes through the game's mixer, 30 ms of it a frame,
// and the loudest sample of the mixed output is printed at each scene change and at the end
// ("frame N mix peak -4.20 dBFS since the last scene").
// --seed: the shared random source starts from N once the game is made (another run of the
// same game), instead of from the clock. --system-folders: the save folder is found as the
// program finds it (the system's application-data folder, else documents), not --home.
// --os: the system taken to be running, as "10.0", "6.2", "6.3 server" or "linux" (the
// classification that decides on reduced effects; default: the real one).
// --pace person: the bot plays at a person's pace (its own choices drawn from the seed);
// fast, the default, acts as soon as the board settles. --think: the person's median thought
// before an action, in seconds (3 by default); it implies --pace person.
//
// Script lines (game-screen coordinates; FRAME is absolute or +N after the previous line):
//   FRAME click X Y | FRAME down X Y | FRAME up X Y | FRAME move X Y
//   FRAME key NAME (SDL key names: Return, Escape, Backspace, F2 ...) | FRAME text STRING
//   wait SCENE   (until that scene is current and no faded change runs; fails after 10000)
// Standard output: one line per scene change, "frame N scene gsMenu". Standard error: the
// message boxes the game shows, "Caption: text". A fault inside a frame is printed on
// standard error and makes the exit code 3 once the run is over.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "driver/AutoPlayBot.h"
#include "foundation/GameSceneClass.h"
#include "foundation/GeneralMethods.h"
#include "foundation/SceneTransitionClass.h"
#include "platform/Files.h"
#include "platform/ImageDecode.h"
#include "platform/Mixer.h"
#include "platform/OmegaScreen.h"
#include "platform/OmegaTimer.h"
#include "platform/SystemServices.h"
#include "platform/null/NullPlatform.h"
#include "platform/sdl/SdlPlatform.h"
#include "shell/UMainIncludes.h"

namespace {

const char* const kSceneNames[kGameSceneCount] = {
    "gsCompanyLogos",     "gsSplash",      "gsMenu",          "gsPlayerSelect",  "gsMap",
    "gsMainGame",         "gsInGameMenu",  "gsInGameOptions", "gsRoundClear",    "gsTimeUp",
    "gsOptions",          "gsHighScores",  "gsHelp",          "gsObjectiveInfo", "gsTutorial",
    "gsTutorialToolTip",  "gsStageResult", "gsStickerBook",   "gsConfirmWindow", "gsAddPlayer",
    "gsAddInitialPlayer", "gsCredits",     "gsOpeningStory",  "gsEndingStory"};

std::string SceneName(int scene) {
  return scene >= 0 && scene < kGameSceneCount ? kSceneNames[scene] : std::to_string(scene);
}

int SceneByName(const std::string& name) {
  for (int i = 0; i < kGameSceneCount; ++i)
    if (name == kSceneNames[i]) return i;
  return -1;
}

int KeyByName(const std::string& name) {
  struct Key {
    const char* Name;
    int Code;
  };
  static const Key kKeys[] = {{"Return", 13}, {"Enter", 13}, {"Escape", 27}, {"Backspace", 8},
                              {"Tab", 9},     {"Space", 32}, {"F1", 112},    {"F2", 113},
                              {"F3", 114},    {"F4", 115},   {"F5", 116},    {"F10", 121},
                              {"Left", 37},   {"Up", 38},    {"Right", 39},  {"Down", 40}};
  for (const Key& k : kKeys)
    if (name == k.Name) return k.Code;
  if (name.size() == 1) {
    char c = name[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return static_cast<unsigned char>(c);
  }
  return -1;
}

struct TStep {
  bool Relative = false;
  int Frame = 0;
  std::string Action;  // click, down, up, move, key, text, wait
  int X = 0, Y = 0;
  std::string Arg;
  int Line = 0;
};

bool ParseScript(const std::string& path, std::vector<TStep>& steps, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read the script " + path;
    return false;
  }
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream ss(line.substr(first));
    TStep s;
    s.Line = n;
    std::string head;
    ss >> head;
    if (head == "wait") {
      s.Action = "wait";
      ss >> s.Arg;
      if (SceneByName(s.Arg) < 0) {
        error = "line " + std::to_string(n) + ": unknown scene " + s.Arg;
        return false;
      }
      steps.push_back(s);
      continue;
    }
    try {
      if (!head.empty() && head[0] == '+') {
        s.Relative = true;
        s.Frame = std::stoi(head.substr(1));
      } else {
        s.Frame = std::stoi(head);
      }
    } catch (...) {
      error = "line " + std::to_string(n) + ": bad frame " + head;
      return false;
    }
    ss >> s.Action;
    if (s.Action == "click" || s.Action == "down" || s.Action == "up" || s.Action == "move") {
      if (!(ss >> s.X >> s.Y)) {
        error = "line " + std::to_string(n) + ": " + s.Action + " needs X and Y";
        return false;
      }
    } else if (s.Action == "key") {
      ss >> s.Arg;
      if (KeyByName(s.Arg) < 0) {
        error = "line " + std::to_string(n) + ": unknown key " + s.Arg;
        return false;
      }
    } else if (s.Action == "text") {
      std::getline(ss, s.Arg);
      if (!s.Arg.empty() && s.Arg[0] == ' ') s.Arg.erase(0, 1);
    } else {
      error = "line " + std::to_string(n) + ": unknown action " + s.Action;
      return false;
    }
    steps.push_back(s);
  }
  return true;
}

// SDL's back end on a clock that moves 30 ms per frame, as the null back end's does: the
// pictured run plays as the unpictured one, as fast as the renderer allows. Its sound is the
// null back end's, whose streams end only when stopped, as in an unpictured run. With Sampled
// set, only the frames marked Drawing reach the renderer (textures always do).
class TFrameClockPlatform : public plat::IPlatform {
 public:
  explicit TFrameClockPlatform(plat::IPlatform& inner) : inner_(inner), video_(inner.Video()) {}
  plat::IVideo& Video() override { return video_; }
  plat::IAudio& Audio() override { return silent_.Audio(); }
  plat::IWindow& Window() override { return inner_.Window(); }
  plat::IClock& Clock() override { return clock_; }
  plat::ISystem& System() override { return inner_.System(); }
  void Advance(uint64_t us) { clock_.Now += us; }
  bool Sampled = false;
  void SetDrawing(bool drawing) { video_.Drawing = !Sampled || drawing; }

 private:
  struct TClock : plat::IClock {
    uint64_t Now = 1000000;  // where the null back end's clock starts
    uint64_t NowMicros() const override { return Now; }
    void SleepMicros(uint64_t us) override { Now += us; }
  };
  struct TVideo : plat::TForwardingVideo {
    using TForwardingVideo::TForwardingVideo;
    bool Drawing = true;
    void Clear(uint32_t argb) override {
      if (Drawing) inner_.Clear(argb);
    }
    void BeginScene() override {
      if (Drawing) inner_.BeginScene();
    }
    void DrawQuad(const plat::TQuad& quad) override {
      if (Drawing) inner_.DrawQuad(quad);
    }
    void EndScene() override {
      if (Drawing) inner_.EndScene();
    }
  };
  plat::IPlatform& inner_;
  plat::TNullPlatform silent_;
  TClock clock_;
  TVideo video_;
};

// The null back end with the game's own mixer behind its sound: each frame mixes the frame's
// 30 ms of what plays, at the volumes the game set, and keeps the loudest sample.
class TMixedSoundPlatform : public plat::IPlatform {
 public:
  explicit TMixedSoundPlatform(plat::IPlatform& inner) : inner_(inner), mixer_(Options()) {}
  plat::IVideo& Video() override { return inner_.Video(); }
  plat::IAudio& Audio() override { return audio_; }
  plat::IWindow& Window() override { return inner_.Window(); }
  plat::IClock& Clock() override { return inner_.Clock(); }
  plat::ISystem& System() override { return inner_.System(); }
  // One frame of sound; the loudest sample since the last TakePeak.
  void MixFrame() {
    mixer_.ServiceDecoder();
    buffer_.resize(size_t(kFrameSamples) * plat::TMixer::kChannels);
    mixer_.Mix(buffer_.data(), kFrameSamples);
    for (float v : buffer_) peak_ = std::max(peak_, std::fabs(v));
  }
  double TakePeak() { return std::exchange(peak_, 0.0f); }

 private:
  static constexpr int kFrameSamples = plat::TMixer::kRate * 30 / 1000;
  static plat::TMixer::Options Options() {
    plat::TMixer::Options o;
    o.DecoderThread = false;
    return o;
  }
  struct TAudio : plat::IAudio {
    explicit TAudio(plat::TMixer& m) : Mixer(m) {}
    plat::TMixer& Mixer;
    bool Init() override { return true; }
    void Free() override {}
    plat::HSTREAM StreamCreateFile(const std::string& path, bool loop) override {
      return Mixer.Open(path, loop);
    }
    bool ChannelPlay(plat::HSTREAM s, bool restart) override { return Mixer.Play(s, restart); }
    bool ChannelStop(plat::HSTREAM s) override { return Mixer.Stop(s); }
    bool ChannelIsActive(plat::HSTREAM s) override { return Mixer.IsActive(s); }
    bool ChannelSetVolume(plat::HSTREAM s, int v) override { return Mixer.SetVolume(s, v); }
    bool StreamFree(plat::HSTREAM s) override { return Mixer.Free(s); }
  };
  plat::IPlatform& inner_;
  plat::TMixer mixer_;
  TAudio audio_{mixer_};
  std::vector<float> buffer_;
  float peak_ = 0;
};

void Usage() {
  std::cerr << "usage: jadewander-headless [--game DIR] [--home DIR] [--frames N] "
               "[--script FILE] [--shot FRAME:FILE.png]... [--autoplay [--levels N] [--shots DIR]] "
               "[--realtime] [--seed N] [--system-folders] [--os VERSION] [--pace fast|person] "
               "[--mix-peaks] [--think SECONDS]\n";
}

// What the command line asks for.
struct TOptions {
  std::string Game = plat::GameFolder(), Home, Script, ShotDir;
  int Frames = -1, Levels = 1;
  long long Seed = -1;
  bool Autoplay = false, Realtime = false, SystemFolders = false, PersonPace = false;
  bool MixPeaks = false;
  double Think = 3;
  std::vector<std::pair<int, std::string>> Shots;
};

// One option (its value taken by next); false for an unknown one. A bad value throws.
bool ParseOption(const std::string& a, const std::function<std::string()>& next, TOptions& o) {
  if (a == "--game")
    o.Game = next();
  else if (a == "--home")
    o.Home = next();
  else if (a == "--frames")
    o.Frames = std::stoi(next());
  else if (a == "--script")
    o.Script = next();
  else if (a == "--autoplay")
    o.Autoplay = true;
  else if (a == "--realtime")
    o.Realtime = true;
  else if (a == "--levels")
    o.Levels = std::stoi(next());
  else if (a == "--shots")
    o.ShotDir = next();
  else if (a == "--seed")
    o.Seed = std::stoll(next());
  else if (a == "--system-folders")
    o.SystemFolders = true;
  else if (a == "--mix-peaks")
    o.MixPeaks = true;
  else if (a == "--os") {
    plat::TOsVersion os;
    if (!plat::ParseOsVersion(next(), os)) throw std::invalid_argument("--os");
    plat::SetOsVersionForTests(&os);
  } else if (a == "--pace") {
    const std::string pace = next();
    if (pace != "fast" && pace != "person") throw std::invalid_argument(pace);
    o.PersonPace = pace == "person";
  } else if (a == "--think") {
    size_t used = 0;
    const std::string v = next();
    o.Think = std::stod(v, &used);
    if (used != v.size() || !(o.Think >= 0.1 && o.Think <= 60)) throw std::invalid_argument(v);
    o.PersonPace = true;
  } else if (a == "--shot") {
    std::string v = next();
    size_t colon = v.find(':');
    if (colon == std::string::npos) throw std::invalid_argument(v);
    o.Shots.emplace_back(std::stoi(v.substr(0, colon)), v.substr(colon + 1));
  } else {
    return false;
  }
  return true;
}

// The command line read; false (the usage printed) when it is wrong.
bool ParseArguments(int argc, char** argv, TOptions& o) {
  for (int i = 1; i < argc; ++i) {
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        Usage();
        std::exit(64);
      }
      return argv[++i];
    };
    try {
      if (!ParseOption(argv[i], next, o)) {
        Usage();
        return false;
      }
    } catch (...) {
      Usage();
      return false;
    }
  }
  return true;
}

// The save folder: none with --system-folders, else --home or one in the temporary folder.
void PrepareHome(TOptions& o) {
  if (o.SystemFolders) {
    o.Home.clear();
  } else if (o.Home.empty()) {
    std::error_code ec;
    const std::u8string temp =
        (std::filesystem::temp_directory_path(ec) / "jadewander-headless-home").u8string();
    o.Home.assign(temp.begin(), temp.end());
  }
  if (!o.Home.empty()) plat::CreateDirectory(o.Home);
}

// The back end the run goes through, and the layers over it.
struct TPlatforms {
  std::unique_ptr<plat::IPlatform> Sdl;
  std::unique_ptr<TFrameClockPlatform> FrameClock;
  std::unique_ptr<plat::TNullPlatform> Null;
  std::unique_ptr<TMixedSoundPlatform> Mixed;
  plat::IPlatform* Current = nullptr;
};

// SDL's software renderer on the dummy drivers, for pictures; false when SDL cannot start.
bool StartSdl(const TOptions& o, TPlatforms& p) {
  plat::SetEnvironment("SDL_VIDEODRIVER", "dummy", false);
  plat::SetEnvironment("SDL_AUDIODRIVER", "dummy", false);
  if (!o.Home.empty()) {
    plat::SetEnvironment("XDG_DATA_HOME", o.Home, true);
    plat::SetEnvironment("HOME", o.Home, true);
  }
  plat::TSdlOptions options;
  options.SoftwareRenderer = true;
  options.HiddenWindow = true;
  p.Sdl = plat::CreateSdlPlatform(options);
  if (!p.Sdl) return false;
  p.Current = p.Sdl.get();
  if (!o.Realtime) {
    p.FrameClock = std::make_unique<TFrameClockPlatform>(*p.Sdl);
    // The bot's pictures alone: only their frames are drawn.
    p.FrameClock->Sampled = o.Shots.empty();
    p.Current = p.FrameClock.get();
  }
  return true;
}

void StartNull(const TOptions& o, TPlatforms& p) {
  p.Null = std::make_unique<plat::TNullPlatform>();
  p.Null->SetDisplayModes({{1366, 768}, {1024, 768}});
  p.Null->SetFolders(o.Home, o.Home, o.Game);
  p.Null->SetReducedEffects(plat::NeedsReducedEffects(plat::RunningOsVersion()));
  // The message boxes the game would show are printed, as the SDL back end does without
  // a display.
  p.Null->SetMessageBoxHook([](const plat::TNullPlatform::MessageBoxRecord& box) {
    std::cerr << plat::Cp1252ToUtf8(box.Caption) << ": " << plat::Cp1252ToUtf8(box.Text)
              << std::endl;
  });
  p.Current = p.Null.get();
  if (o.MixPeaks) {
    p.Mixed = std::make_unique<TMixedSoundPlatform>(*p.Null);
    p.Current = p.Mixed.get();
  }
}

// The game's window over the back end, played frame by frame by the script or the bot.
class THeadlessRun {
 public:
  THeadlessRun(const TOptions& o, TPlatforms& p, std::vector<TStep> steps)
      : o_(o), p_(p), steps_(std::move(steps)), form_(*p.Current) {}
  // The exit code of the whole run.
  int Play();

 private:
  bool SetUp();
  void PrintPeak(double peak, const char* what);
  void Send(plat::TPlatformEvent e);
  void Mouse(plat::TEventKind kind, int x, int y);
  void RunDueSteps();
  void DoStep(const TStep& s);
  bool BotFinished();
  bool AdvanceClock();
  void TakeShots();
  bool CloseOrDone();
  void Close();

  const TOptions& o_;
  TPlatforms& p_;
  std::vector<TStep> steps_;
  TFormMain form_;
  int frame_ = 0;
  double loudest_ = 0;
  std::unique_ptr<TAutoPlayBot> bot_;
  std::vector<std::string> botShots_;  // pictures the bot asked for in this frame
  size_t stepIdx_ = 0;
  int baseFrame_ = 0, waitStart_ = -1;
  bool closeAsked_ = false;
  int exitCode_ = 0;
};

int THeadlessRun::Play() {
  if (!SetUp()) {
    std::cerr << "start-up failed\n";
    plat::SetCurrent(nullptr);
    return 1;
  }
  const int limit = o_.Frames >= 0 ? o_.Frames : 1000000;
  const auto started = std::chrono::steady_clock::now();
  while (frame_ < limit) {
    ++frame_;
    // Paced as the program is: one frame every frame interval of wall-clock time.
    if (o_.Realtime)
      std::this_thread::sleep_until(started + std::chrono::milliseconds(30) * frame_);
    RunDueSteps();
    if (closeAsked_) break;
    if (bot_ && BotFinished()) break;
    if (p_.FrameClock) p_.FrameClock->SetDrawing(!botShots_.empty());
    if (!AdvanceClock()) break;
    form_.PumpWindowTimer();
    if (form_.View().FrameTimerEnabled) form_.OmegaTimer1Timer();
    if (p_.Mixed) p_.Mixed->MixFrame();
    TakeShots();
    if (bot_ && bot_->Done()) {
      exitCode_ = bot_->ExitCode();
      break;
    }
    if (CloseOrDone()) break;
  }
  Close();
  return exitCode_;
}

bool THeadlessRun::SetUp() {
  form_.SetProgramFolderOverride(o_.Game);
  form_.SetAppDataFolderOverride(o_.Home);
  form_.SetOnSceneLog([this](TGameSceneValues, TGameSceneValues scene) {
    if (p_.Mixed) {
      const double peak = p_.Mixed->TakePeak();
      loudest_ = std::max(loudest_, peak);
      PrintPeak(peak, "since the last scene");
    }
    std::cout << "frame " << frame_ << " scene " << SceneName(scene) << std::endl;
  });
  // A test run stays in a window: no display-mode switches on the dummy video driver.
  form_.SetOnFrameFault(
      [](const std::string& message) { std::cerr << "fault in a frame: " << message << "\n"; });
  form_.SetRunInWindowedMode(true);
  form_.SetUseOwnMessageWindow(false);  // nobody answers it: the messages are printed
  // The same frames on any machine: the splash's bulk load by count, not by time.
  form_.SetBulkLoadPicturesPerFrame(12);
  form_.FormCreate();
  if (form_.View().StartupFailed) return false;
  if (o_.Seed >= 0) SetRandomSeed(static_cast<uint32_t>(o_.Seed));
  form_.FormShow();
  form_.OnApplicationActivate();
  if (o_.Autoplay) {
    bot_ = std::make_unique<TAutoPlayBot>(form_, o_.Levels,
                                          [](const std::string& s) { std::cout << s << "\n"; });
    if (!o_.ShotDir.empty())
      bot_->OnShot = [this](const std::string& name) { botShots_.push_back(name); };
    if (o_.PersonPace)
      bot_->SetPace(TAutoPlayBot::TPace::Person, static_cast<uint32_t>(o_.Seed >= 0 ? o_.Seed : 1),
                    o_.Think);
  }
  return true;
}

void THeadlessRun::PrintPeak(double peak, const char* what) {
  char db[32];
  std::snprintf(db, sizeof db, "%.2f", 20 * std::log10(std::max(peak, 1e-6)));
  std::cout << "frame " << frame_ << " mix peak " << db << " dBFS " << what << std::endl;
}

// An event in game-screen coordinates, sent as the window would (the mouse scaled to it).
void THeadlessRun::Send(plat::TPlatformEvent e) {
  if (e.Kind == plat::TEventKind::MouseDown || e.Kind == plat::TEventKind::MouseUp ||
      e.Kind == plat::TEventKind::MouseMove) {
    int cw = form_.View().ScreenWidth, ch = form_.View().ScreenHeight;
    p_.Current->Window().GetClientSize(cw, ch);
    double sx = form_.View().ScaleX * cw / form_.View().ScreenWidth;
    double sy = form_.View().ScaleY * ch / form_.View().ScreenHeight;
    e.X = static_cast<int>(e.X * sx + 0.5);
    e.Y = static_cast<int>(e.Y * sy + 0.5);
  }
  form_.HandlePlatformEvent(e);
}

void THeadlessRun::Mouse(plat::TEventKind kind, int x, int y) {
  plat::TPlatformEvent e;
  e.Kind = kind;
  e.X = x;
  e.Y = y;
  e.Button = 0;
  Send(e);
}

// The script steps due before this frame; a wait holds the rest until its scene is on.
void THeadlessRun::RunDueSteps() {
  while (stepIdx_ < steps_.size()) {
    const TStep& s = steps_[stepIdx_];
    if (s.Action == "wait") {
      if (waitStart_ < 0) waitStart_ = frame_;
      int want = SceneByName(s.Arg);
      if (form_.Scene() == want && !form_.View().TransitionBusy) {
        baseFrame_ = frame_;
        waitStart_ = -1;
        ++stepIdx_;
        continue;
      }
      if (frame_ - waitStart_ > 10000) {
        std::cout << "frame " << frame_ << " wait " << s.Arg << " failed (line " << s.Line << ")\n";
        exitCode_ = 2;
        closeAsked_ = true;
      }
      break;
    }
    int due = s.Relative ? baseFrame_ + s.Frame : s.Frame;
    if (due > frame_) break;
    DoStep(s);
    baseFrame_ = frame_;
    ++stepIdx_;
  }
}

void THeadlessRun::DoStep(const TStep& s) {
  if (s.Action == "click") {
    Mouse(plat::TEventKind::MouseMove, s.X, s.Y);
    Mouse(plat::TEventKind::MouseDown, s.X, s.Y);
    Mouse(plat::TEventKind::MouseUp, s.X, s.Y);
  } else if (s.Action == "down") {
    Mouse(plat::TEventKind::MouseDown, s.X, s.Y);
  } else if (s.Action == "up") {
    Mouse(plat::TEventKind::MouseUp, s.X, s.Y);
  } else if (s.Action == "move") {
    Mouse(plat::TEventKind::MouseMove, s.X, s.Y);
  } else if (s.Action == "key") {
    plat::TPlatformEvent e;
    e.Kind = plat::TEventKind::KeyDown;
    e.Key = KeyByName(s.Arg);
    Send(e);
  } else if (s.Action == "text") {
    for (unsigned char c : plat::Utf8ToCp1252(s.Arg)) {
      plat::TPlatformEvent e;
      e.Kind = plat::TEventKind::Char;
      e.Char = c;
      Send(e);
    }
  }
}

// The bot's inputs for this frame; true when it is done and no picture waits.
bool THeadlessRun::BotFinished() {
  for (plat::TPlatformEvent e : bot_->NextInputs(frame_)) Send(e);
  // A picture asked for on the bot's last frame is still taken.
  if (!bot_->Done() || !botShots_.empty()) return false;
  exitCode_ = bot_->ExitCode();
  return true;
}

// The back end's clock moved on a frame (SDL's events handled first); false on a quit.
bool THeadlessRun::AdvanceClock() {
  if (!p_.Sdl) {
    p_.Null->AdvanceMicros(30000);
    return true;
  }
  // SDL turns SIGINT and SIGTERM into a quit: the run ends as a closed window does.
  bool quit = false;
  for (const plat::TPlatformEvent& e : p_.Current->Window().PollEvents()) {
    if (e.Kind == plat::TEventKind::Quit)
      quit = true;
    else if (e.Kind != plat::TEventKind::CloseRequest)
      form_.HandlePlatformEvent(e);
  }
  if (quit) {
    std::cout << "frame " << frame_ << " quit\n";
    exitCode_ = exitCode_ ? exitCode_ : 130;
    return false;
  }
  if (p_.FrameClock) p_.FrameClock->Advance(30000);
  return true;
}

// The pictures of this frame: those the command line and the bot asked for.
void THeadlessRun::TakeShots() {
  auto shoot = [&](const std::string& file) {
    plat::TImageData img;
    if (plat::ReadSdlFrame(*p_.Sdl, img) && plat::WritePngFile(file, img))
      std::cout << "frame " << frame_ << " shot " << file << "\n";
    else
      std::cout << "frame " << frame_ << " shot " << file << " failed\n";
  };
  for (const auto& [at, file] : o_.Shots)
    if (at == frame_) shoot(file);
  for (const std::string& name : botShots_) shoot(o_.ShotDir + "/" + name + ".png");
  botShots_.clear();
}

// The window closed by the game and allowed, or a run without a bot or a frame count whose
// script and pictures are all done.
bool THeadlessRun::CloseOrDone() {
  if (form_.TakeCloseRequest()) {
    if (form_.FormCloseQuery()) return true;
  }
  bool scriptDone = stepIdx_ >= steps_.size();
  bool shotsDone = true;
  for (const auto& s : o_.Shots) shotsDone = shotsDone && s.first <= frame_;
  return o_.Frames < 0 && !o_.Autoplay && scriptDone && shotsDone;
}

// Closing the window as a player would.
void THeadlessRun::Close() {
  if (!form_.FormCloseQuery()) std::cout << "frame " << frame_ << " close refused\n";
  form_.FormClose();
  std::cout << "frame " << frame_ << " closed\n";
  if (p_.Mixed) PrintPeak(std::max(loudest_, p_.Mixed->TakePeak()), "in the whole run");
  if (form_.View().FrameFaultCount > 0 && exitCode_ == 0) exitCode_ = 3;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // Lines end in LF on every system: the standard streams leave text mode.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  TOptions options;
  if (!ParseArguments(argc, argv, options)) return 64;
  PrepareHome(options);
  std::vector<TStep> steps;
  if (!options.Script.empty()) {
    std::string error;
    if (!ParseScript(options.Script, steps, error)) {
      std::cerr << error << "\n";
      return 64;
    }
  }
  // The whole run goes through SDL's software renderer when a picture is asked for.
  TPlatforms platforms;
  if (!options.ShotDir.empty()) plat::CreateDirectory(options.ShotDir);
  if (!options.Shots.empty() || !options.ShotDir.empty()) {
    if (!StartSdl(options, platforms)) {
      std::cerr << "SDL could not start\n";
      return 69;
    }
  } else {
    StartNull(options, platforms);
  }
  plat::SetCurrent(platforms.Current);
  int exitCode = 0;
  {
    THeadlessRun run(options, platforms, std::move(steps));
    exitCode = run.Play();
  }
  plat::SetCurrent(nullptr);
  std::cout.flush();
  return exitCode;
}
