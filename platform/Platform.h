// The one seam between the game and the machine.
//
// The game library talks only to these interfaces. Two back ends implement them:
// platform/sdl (a real window, renderer and audio device) and platform/null (no window,
// recorded draws, a clock that tests advance, silent audio that still tracks streams).
// The program installs one back end at start-up with plat::SetCurrent().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/PlatformTypes.h"

namespace plat {

// ---------------------------------------------------------------------------------------
// Video: textures and textured quads on the fixed 1366 x 768 game screen.
// ---------------------------------------------------------------------------------------
class IVideo {
 public:
  virtual ~IVideo() = default;

  // Binds the renderer to the window and sizes the back buffer to the chosen mode
  // (Width x Height); the game screen of 1366 x 768 is scaled to it.
  virtual bool Initialize(int modeWidth, int modeHeight, bool fullScreen) = 0;
  // Switches between full screen (in the chosen mode) and a window; keeps the textures.
  virtual bool Reset(bool fullScreen) = 0;
  // False while the device cannot draw (not yet initialised, lost, minimised).
  virtual bool Ready() const = 0;
  // Every display mode the primary display offers (all depths and rates folded).
  virtual std::vector<TDisplayMode> DisplayModes() const = 0;
  // The desktop's size on the primary display (0 x 0 when unknown).
  virtual TDisplayMode DesktopMode() const = 0;
  // Where the game screen lands inside the mode, in mode pixels; the rest shows black bars.
  // A width or height of 0 fills the whole mode.
  virtual void SetPictureRect(int left, int top, int width, int height) = 0;

  virtual TTextureId CreateTexture(const TImageData& rgba) = 0;  // 0 on failure
  virtual void DestroyTexture(TTextureId id) = 0;
  // Makes decoded pictures into what CreateTexture then only takes over, on the threads that
  // decode them; it outlives the video. Empty when CreateTexture has nothing to make ahead.
  virtual TPictureMaker PictureMaker() const { return {}; }

  virtual void Clear(uint32_t argb) = 0;
  virtual void BeginScene() = 0;
  virtual void DrawQuad(const TQuad& quad) = 0;  // game-screen coordinates
  virtual void EndScene() = 0;                   // presents the frame
};

// An IVideo that hands every call to another one; a wrapper overrides what it changes.
class TForwardingVideo : public IVideo {
 public:
  explicit TForwardingVideo(IVideo& inner) : inner_(inner) {}
  bool Initialize(int w, int h, bool full) override { return inner_.Initialize(w, h, full); }
  bool Reset(bool full) override { return inner_.Reset(full); }
  bool Ready() const override { return inner_.Ready(); }
  std::vector<TDisplayMode> DisplayModes() const override { return inner_.DisplayModes(); }
  TDisplayMode DesktopMode() const override { return inner_.DesktopMode(); }
  void SetPictureRect(int l, int t, int w, int h) override { inner_.SetPictureRect(l, t, w, h); }
  TTextureId CreateTexture(const TImageData& rgba) override { return inner_.CreateTexture(rgba); }
  void DestroyTexture(TTextureId id) override { inner_.DestroyTexture(id); }
  TPictureMaker PictureMaker() const override { return inner_.PictureMaker(); }
  void Clear(uint32_t argb) override { inner_.Clear(argb); }
  void BeginScene() override { inner_.BeginScene(); }
  void DrawQuad(const TQuad& quad) override { inner_.DrawQuad(quad); }
  void EndScene() override { inner_.EndScene(); }

 protected:
  IVideo& inner_;
};

// ---------------------------------------------------------------------------------------
// Audio: the small set of stream operations the game's players rely on.
// Streams are Ogg Vorbis files, played once or looped; volume 0..100.
// ---------------------------------------------------------------------------------------
using HSTREAM = uint32_t;  // 0 is never a valid stream

class IAudio {
 public:
  virtual ~IAudio() = default;
  // Opens the output device (44100 Hz). Counted: every Init needs one Free; the device
  // closes when the last user frees it. Returns false when no device can be opened
  // (the streams then still open, track state and stay silent).
  virtual bool Init() = 0;
  virtual void Free() = 0;

  virtual HSTREAM StreamCreateFile(const std::string& path, bool loop) = 0;  // 0 on failure
  virtual bool ChannelPlay(HSTREAM stream, bool restart) = 0;
  virtual bool ChannelStop(HSTREAM stream) = 0;
  virtual bool ChannelIsActive(HSTREAM stream) = 0;               // true while playing
  virtual bool ChannelSetVolume(HSTREAM stream, int volume) = 0;  // 0..100
  virtual bool StreamFree(HSTREAM stream) = 0;
  // Called once for each sound file that is refused because its decoding fails (any thread).
  virtual void SetRefusedSoundHandler(std::function<void(const std::string& path)>) {}
};

// ---------------------------------------------------------------------------------------
// Window and input.
// ---------------------------------------------------------------------------------------
class IWindow {
 public:
  virtual ~IWindow() = default;
  virtual bool Create(const std::string& title, int clientWidth, int clientHeight,
                      bool bordered) = 0;
  virtual void SetTitle(const std::string& utf8) = 0;
  virtual void SetBordered(bool bordered) = 0;
  virtual void SetOnTop(bool onTop) = 0;
  virtual void SetPosition(int left, int top) = 0;
  virtual void GetPosition(int& left, int& top) const = 0;
  virtual void SetClientSize(int width, int height) = 0;
  virtual void GetClientSize(int& width, int& height) const = 0;
  virtual void Minimize() = 0;
  virtual void Restore() = 0;
  virtual bool Minimized() const = 0;
  virtual void SetCursor(TCursorKind cursor) = 0;
  // Pending events since the last call, oldest first. Mouse positions are window client
  // pixels of the chosen mode; typed characters arrive as Windows-1252 bytes.
  virtual std::vector<TPlatformEvent> PollEvents() = 0;
};

// ---------------------------------------------------------------------------------------
// Time.
// ---------------------------------------------------------------------------------------
class IClock {
 public:
  virtual ~IClock() = default;
  virtual uint64_t NowMicros() const = 0;  // monotonic
  virtual void SleepMicros(uint64_t us) = 0;
};

// ---------------------------------------------------------------------------------------
// Operating-system services.
// ---------------------------------------------------------------------------------------
enum class TMessageIcon { None, Information, Warning, Error };

class ISystem {
 public:
  virtual ~ISystem() = default;
  // A modal message box; works before any window exists. Text is Windows-1252.
  virtual void MessageBox(const std::string& text, const std::string& caption,
                          TMessageIcon icon) = 0;
  // The start-up question with two buttons; returns 0 for the first, 1 for the second.
  virtual int AskTwoButtons(const std::string& caption, const std::string& text,
                            const std::string& first, const std::string& second) = 0;
  // Folders of the user (UTF-8, no trailing slash): application data and documents. Linux:
  // $XDG_DATA_HOME (else ~/.local/share) and the XDG documents folder (else the home folder);
  // Windows: the roaming application-data folder and the documents folder. Empty when the
  // system knows none.
  virtual std::string AppDataFolder() const = 0;
  virtual std::string DocumentsFolder() const = 0;
  // The folder that holds the running program and its data pack (UTF-8, no trailing slash);
  // for a program installed on Linux, the pack's folder under share/.
  virtual std::string ProgramFolder() const = 0;
  // Makes the folder the process's working folder; false when the system refuses it.
  virtual bool SetWorkingFolder(const std::string& folder) = 0;
  // Takes the single-instance lock of the given name; false when another process holds it.
  // The lock is released when the process ends or the returned holder is destroyed.
  virtual std::unique_ptr<TInstanceLock> AcquireInstanceLock(const std::string& name) = 0;
  // Whether the system is of the kind that needs reduced effects (Windows NT 6.2 and later
  // workstation editions; never on Linux).
  virtual bool NeedsReducedEffects() const = 0;
  // Where the system's message box cannot be shown, MessageBox hands its text to this (the
  // game's own window for it), which returns once the player has answered; false when it could
  // not show the text either. nullptr clears it.
  using TMessageFallback = std::function<bool(const std::string& text, const std::string& caption)>;
  virtual void SetMessageBoxFallback(TMessageFallback) {}
};

// ---------------------------------------------------------------------------------------
// A back end bundles the five.
// ---------------------------------------------------------------------------------------
class IPlatform {
 public:
  virtual ~IPlatform() = default;
  virtual IVideo& Video() = 0;
  virtual IAudio& Audio() = 0;
  virtual IWindow& Window() = 0;
  virtual IClock& Clock() = 0;
  virtual ISystem& System() = 0;
};

// The back end in force. Current() aborts with a clear message when none is set.
IPlatform& Current();
bool HasCurrent();
void SetCurrent(IPlatform* platform);  // not owned; nullptr clears

}  // namespace plat
