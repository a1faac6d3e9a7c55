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

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // Lines end in LF on every system: the standard streams leave text mode.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  std::string game = plat::GameFolder(), home, script, shotDir;
  int frames = -1, levels = 1;
  long long seed = -1;
  bool autoplay = false, realtime = false, systemFolders = false, personPace = false;
  bool mixPeaks = false;
  double think = 3;
  std::vector<std::pair<int, std::string>> shots;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        Usage();
        std::exit(64);
      }
      return argv[++i];
    };
    try {
      if (a == "--game")
        game = next();
      else if (a == "--home")
        home = next();
      else if (a == "--frames")
        frames = std::stoi(next());
      else if (a == "--script")
        script = next();
      else if (a == "--autoplay")
        autoplay = true;
      else if (a == "--realtime")
        realtime = true;
      else if (a == "--levels")
        levels = std::stoi(next());
      else if (a == "--shots")
        shotDir = next();
      else if (a == "--seed")
        seed = std::stoll(next());
      else if (a == "--system-folders")
        systemFolders = true;
      else if (a == "--mix-peaks")
        mixPeaks = true;
      else if (a == "--os") {
        plat::TOsVersion os;
        if (!plat::ParseOsVersion(next(), os)) throw std::invalid_argument("--os");
        plat::SetOsVersionForTests(&os);
      } else if (a == "--pace") {
        const std::string pace = next();
        if (pace != "fast" && pace != "person") throw std::invalid_argument(pace);
        personPace = pace == "person";
      } else if (a == "--think") {
        size_t used = 0;
        const std::string v = next();
        think = std::stod(v, &used);
        if (used != v.size() || !(think >= 0.1 && think <= 60)) throw std::invalid_argument(v);
        personPace = true;
      } else if (a == "--shot") {
        std::string v = next();
        size_t colon = v.find(':');
        if (colon == std::string::npos) throw std::invalid_argument(v);
        shots.emplace_back(std::stoi(v.substr(0, colon)), v.substr(colon + 1));
      } else {
        Usage();
        return 64;
      }
    } catch (...) {
      Usage();
      return 64;
    }
  }
  if (systemFolders) {
    home.clear();
  } else if (home.empty()) {
    std::error_code ec;
    const std::u8string temp =
        (std::filesystem::temp_directory_path(ec) / "jadewander-headless-home").u8string();
    home.assign(temp.begin(), temp.end());
  }
  if (!home.empty()) plat::CreateDirectory(home);
  std::vector<TStep> steps;
  if (!script.empty()) {
    std::string error;
    if (!ParseScript(script, steps, error)) {
      std::cerr << error << "\n";
      return 64;
    }
  }

  // The whole run goes through SDL's software renderer when a picture is asked for.
  std::unique_ptr<plat::IPlatform> sdl;
  std::unique_ptr<TFrameClockPlatform> frameClock;
  std::unique_ptr<plat::TNullPlatform> null;
  std::unique_ptr<TMixedSoundPlatform> mixed;
  plat::IPlatform* platform = nullptr;
  if (!shotDir.empty()) plat::CreateDirectory(shotDir);
  if (!shots.empty() || !shotDir.empty()) {
    plat::SetEnvironment("SDL_VIDEODRIVER", "dummy", false);
    plat::SetEnvironment("SDL_AUDIODRIVER", "dummy", false);
    if (!home.empty()) {
      plat::SetEnvironment("XDG_DATA_HOME", home, true);
      plat::SetEnvironment("HOME", home, true);
    }
    plat::TSdlOptions options;
    options.SoftwareRenderer = true;
    options.HiddenWindow = true;
    sdl = plat::CreateSdlPlatform(options);
    if (!sdl) {
      std::cerr << "SDL could not start\n";
      return 69;
    }
    platform = sdl.get();
    if (!realtime) {
      frameClock = std::make_unique<TFrameClockPlatform>(*sdl);
      // The bot's pictures alone: only their frames are drawn.
      frameClock->Sampled = shots.empty();
      platform = frameClock.get();
    }
  } else {
    null = std::make_unique<plat::TNullPlatform>();
    null->SetDisplayModes({{1366, 768}, {1024, 768}});
    null->SetFolders(home, home, game);
    null->SetReducedEffects(plat::NeedsReducedEffects(plat::RunningOsVersion()));
    // The message boxes the game would show are printed, as the SDL back end does without
    // a display.
    null->SetMessageBoxHook([](const plat::TNullPlatform::MessageBoxRecord& box) {
      std::cerr << plat::Cp1252ToUtf8(box.Caption) << ": " << plat::Cp1252ToUtf8(box.Text)
                << std::endl;
    });
    platform = null.get();
    if (mixPeaks) {
      mixed = std::make_unique<TMixedSoundPlatform>(*null);
      platform = mixed.get();
    }
  }
  plat::SetCurrent(platform);

  int exitCode = 0;
  {
    TFormMain form(*platform);
    form.ProgramFolderOverride = game;
    form.AppDataFolderOverride = home;
    int frame = 0;
    double loudest = 0;
    auto printPeak = [&](double peak, const char* what) {
      char db[32];
      std::snprintf(db, sizeof db, "%.2f", 20 * std::log10(std::max(peak, 1e-6)));
      std::cout << "frame " << frame << " mix peak " << db << " dBFS " << what << std::endl;
    };
    form.OnSceneLog = [&](TGameSceneValues, TGameSceneValues scene) {
      if (mixed) {
        const double peak = mixed->TakePeak();
        loudest = std::max(loudest, peak);
        printPeak(peak, "since the last scene");
      }
      std::cout << "frame " << frame << " scene " << SceneName(scene) << std::endl;
    };
    // A test run stays in a window: no display-mode switches on the dummy video driver.
    form.OnFrameFault = [](const std::string& message) {
      std::cerr << "fault in a frame: " << message << "\n";
    };
    form.RunInWindowedMode = true;
    form.UseOwnMessageWindow = false;  // nobody answers it: the messages are printed
    // The same frames on any machine: the splash's bulk load by count, not by time.
    form.BulkLoadPicturesPerFrame = 12;
    form.FormCreate();
    if (form.StartupFailed) {
      std::cerr << "start-up failed\n";
      plat::SetCurrent(nullptr);
      return 1;
    }
    if (seed >= 0) SetRandomSeed(static_cast<uint32_t>(seed));
    form.FormShow();
    form.OnApplicationActivate();

    std::unique_ptr<TAutoPlayBot> bot;
    std::vector<std::string> botShots;  // pictures the bot asked for in this frame
    if (autoplay) {
      bot = std::make_unique<TAutoPlayBot>(form, levels,
                                           [](const std::string& s) { std::cout << s << "\n"; });
      if (!shotDir.empty())
        bot->OnShot = [&](const std::string& name) { botShots.push_back(name); };
      if (personPace)
        bot->SetPace(TAutoPlayBot::TPace::Person, static_cast<uint32_t>(seed >= 0 ? seed : 1),
                     think);
    }

    auto toWindow = [&](int& x, int& y) {
      int cw = form.OmegaScreen1->Width, ch = form.OmegaScreen1->Height;
      platform->Window().GetClientSize(cw, ch);
      double sx = form.OmegaScreen1->ScaleX * cw / form.OmegaScreen1->Width;
      double sy = form.OmegaScreen1->ScaleY * ch / form.OmegaScreen1->Height;
      x = static_cast<int>(x * sx + 0.5);
      y = static_cast<int>(y * sy + 0.5);
    };
    auto send = [&](plat::TPlatformEvent e) {
      if (e.Kind == plat::TEventKind::MouseDown || e.Kind == plat::TEventKind::MouseUp ||
          e.Kind == plat::TEventKind::MouseMove)
        toWindow(e.X, e.Y);
      form.HandlePlatformEvent(e);
    };
    auto mouse = [&](plat::TEventKind kind, int x, int y) {
      plat::TPlatformEvent e;
      e.Kind = kind;
      e.X = x;
      e.Y = y;
      e.Button = 0;
      send(e);
    };

    size_t stepIdx = 0;
    int baseFrame = 0, waitStart = -1;
    const int kLimit = frames >= 0 ? frames : 1000000;
    bool closeAsked = false;
    const auto started = std::chrono::steady_clock::now();
    while (frame < kLimit) {
      ++frame;
      // Paced as the program is: one frame every frame interval of wall-clock time.
      if (realtime) std::this_thread::sleep_until(started + std::chrono::milliseconds(30) * frame);
      // Script steps due before this frame.
      while (stepIdx < steps.size()) {
        TStep& s = steps[stepIdx];
        if (s.Action == "wait") {
          if (waitStart < 0) waitStart = frame;
          int want = SceneByName(s.Arg);
          if (form.Scene() == want && !form.SceneTransition->IsBusy()) {
            baseFrame = frame;
            waitStart = -1;
            ++stepIdx;
            continue;
          }
          if (frame - waitStart > 10000) {
            std::cout << "frame " << frame << " wait " << s.Arg << " failed (line " << s.Line
                      << ")\n";
            exitCode = 2;
            closeAsked = true;
          }
          break;
        }
        int due = s.Relative ? baseFrame + s.Frame : s.Frame;
        if (due > frame) break;
        if (s.Action == "click") {
          mouse(plat::TEventKind::MouseMove, s.X, s.Y);
          mouse(plat::TEventKind::MouseDown, s.X, s.Y);
          mouse(plat::TEventKind::MouseUp, s.X, s.Y);
        } else if (s.Action == "down") {
          mouse(plat::TEventKind::MouseDown, s.X, s.Y);
        } else if (s.Action == "up") {
          mouse(plat::TEventKind::MouseUp, s.X, s.Y);
        } else if (s.Action == "move") {
          mouse(plat::TEventKind::MouseMove, s.X, s.Y);
        } else if (s.Action == "key") {
          plat::TPlatformEvent e;
          e.Kind = plat::TEventKind::KeyDown;
          e.Key = KeyByName(s.Arg);
          send(e);
        } else if (s.Action == "text") {
          for (unsigned char c : plat::Utf8ToCp1252(s.Arg)) {
            plat::TPlatformEvent e;
            e.Kind = plat::TEventKind::Char;
            e.Char = c;
            send(e);
          }
        }
        baseFrame = frame;
        ++stepIdx;
      }
      if (closeAsked) break;
      if (bot) {
        for (plat::TPlatformEvent e : bot->NextInputs(frame)) send(e);
        // A picture asked for on the bot's last frame is still taken.
        if (bot->Done() && botShots.empty()) {
          exitCode = bot->ExitCode();
          break;
        }
      }
      if (frameClock) frameClock->SetDrawing(!botShots.empty());
      if (sdl) {
        // SDL turns SIGINT and SIGTERM into a quit: the run ends as a closed window does.
        bool quit = false;
        for (const plat::TPlatformEvent& e : platform->Window().PollEvents()) {
          if (e.Kind == plat::TEventKind::Quit)
            quit = true;
          else if (e.Kind != plat::TEventKind::CloseRequest)
            form.HandlePlatformEvent(e);
        }
        if (quit) {
          std::cout << "frame " << frame << " quit\n";
          exitCode = exitCode ? exitCode : 130;
          break;
        }
        if (frameClock) frameClock->Advance(30000);
      } else {
        null->AdvanceMicros(30000);
      }
      form.Timer1->Pump();
      if (form.OmegaTimer1->Enabled) form.OmegaTimer1Timer();
      if (mixed) mixed->MixFrame();
      auto shoot = [&](const std::string& file) {
        plat::TImageData img;
        if (plat::ReadSdlFrame(*sdl, img) && plat::WritePngFile(file, img))
          std::cout << "frame " << frame << " shot " << file << "\n";
        else
          std::cout << "frame " << frame << " shot " << file << " failed\n";
      };
      for (const auto& [at, file] : shots)
        if (at == frame) shoot(file);
      for (const std::string& name : botShots) shoot(shotDir + "/" + name + ".png");
      botShots.clear();
      if (bot && bot->Done()) {
        exitCode = bot->ExitCode();
        break;
      }
      if (form.CloseRequested) {
        form.CloseRequested = false;
        if (form.FormCloseQuery()) break;
      }
      bool scriptDone = stepIdx >= steps.size();
      bool shotsDone = true;
      for (const auto& s : shots) shotsDone = shotsDone && s.first <= frame;
      if (frames < 0 && !autoplay && scriptDone && shotsDone) break;
    }
    // Closing the window as a player would.
    if (!form.FormCloseQuery()) std::cout << "frame " << frame << " close refused\n";
    form.FormClose();
    std::cout << "frame " << frame << " closed\n";
    if (mixed) printPeak(std::max(loudest, mixed->TakePeak()), "in the whole run");
    if (form.FrameFaultCount > 0 && exitCode == 0) exitCode = 3;
  }
  plat::SetCurrent(nullptr);
  std::cout.flush();
  return exitCode;
}
