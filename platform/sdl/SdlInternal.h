// Pieces of the SDL back end shared between its source files.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/sdl/CpuRenderer.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SoftFrame.h"

namespace plat {

constexpr int kGameWidth = 1366;
constexpr int kGameHeight = 768;

class TSdlWindow;

class TSdlVideo : public IVideo {
 public:
  TSdlVideo(TSdlWindow& window, const TSdlOptions& options);
  ~TSdlVideo() override;

  bool Initialize(int modeWidth, int modeHeight, bool fullScreen) override;
  bool Reset(bool fullScreen) override;
  bool Ready() const override;
  std::vector<TDisplayMode> DisplayModes() const override;
  TDisplayMode DesktopMode() const override;
  void SetPictureRect(int left, int top, int width, int height) override;
  TTextureId CreateTexture(const TImageData& rgba) override;
  void DestroyTexture(TTextureId id) override;
  TPictureMaker PictureMaker() const override;
  void Clear(uint32_t argb) override;
  void BeginScene() override;
  void DrawQuad(const TQuad& quad) override;
  void EndScene() override;

  bool ReadFrame(TImageData& out);
  bool FullScreen() const { return fullScreen_; }

 private:
  struct TTexture {
    SDL_Texture* Handle = nullptr;
    int Blend = -1;
    int Width = 0, Height = 0;
    bool Nearest = false;          // the scale mode in force
    TSoftFrame::TPictureRef Soft;  // the pixels, when our own rasteriser draws
  };
  void ChooseScaleMode(TTexture& t, const TQuad& quad);
  bool ApplyFullScreen(bool fullScreen);
  void PrepareBlendModes();
  SDL_Texture* FrameTarget();  // where this frame is drawn; sets direct_
  bool ShowSoftFrame();        // our rasteriser's frame straight onto the window's surface
  void AimSoftFrame();         // where our rasteriser draws this frame: the window, if it can
  bool PictureOn(int ow, int oh, SDL_Rect& out) const;

  TSdlWindow& window_;
  std::unique_ptr<TSoftFrame> soft_;  // SDL's renderer is software: we draw the frames
  bool batching_ = true;              // else every quad is drawn at once
  bool direct_ = false;               // this frame is drawn straight into the window
  TSdlOptions options_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* screen_ = nullptr;               // the 1366 x 768 game screen
  bool screenRefused_ = false;                  // the renderer could not make it: not asked again
  Uint32 softFormat_ = SDL_PIXELFORMAT_RGBA32;  // the pixel format of our rasteriser's frame
  SDL_Surface* softSurface_ = nullptr;          // that frame's pixels, as a surface to blit from
  SDL_Surface* shownOn_ = nullptr;              // the window surface that shows the last frame
  std::vector<SDL_Rect> damage_;
  std::map<TTextureId, TTexture> textures_;
  TTextureId nextTexture_ = 1;
  int modeWidth_ = 0, modeHeight_ = 0;
  SDL_Rect picture_{0, 0, 0, 0};  // in mode pixels; empty fills the mode
  bool fullScreen_ = false;
  bool covering_ = false;  // full screen as a window over the whole display (no window manager)
  int maxTextureW_ = 0, maxTextureH_ = 0;
  SDL_BlendMode blendModes_[14] = {};
};

class TSdlWindow : public IWindow {
 public:
  explicit TSdlWindow(const TSdlOptions& options);
  ~TSdlWindow() override;

  bool Create(const std::string& title, int clientWidth, int clientHeight, bool bordered) override;
  void SetTitle(const std::string& utf8) override;
  void SetBordered(bool bordered) override;
  void SetOnTop(bool onTop) override;
  void SetPosition(int left, int top) override;
  void GetPosition(int& left, int& top) const override;
  void SetClientSize(int width, int height) override;
  void GetClientSize(int& width, int& height) const override;
  void Minimize() override;
  void Restore() override;
  bool Minimized() const override;
  void SetCursor(TCursorKind cursor) override;
  std::vector<TPlatformEvent> PollEvents() override;

  SDL_Window* Handle() const { return window_; }
  // SDL changes neither border nor stacking of a full-screen window: what was asked for then
  // is given once the window has left full screen.
  void ApplyWindowedStyle();
  // Whether the window still shows the last frame whole (no window event since it was shown).
  bool Shown() const { return shown_; }
  void SetShown() { shown_ = true; }

 private:
  bool shown_ = false;
  TSdlOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Cursor* arrow_ = nullptr;
  SDL_Cursor* hand_ = nullptr;
  TCursorKind cursor_ = TCursorKind::Arrow;
  bool cursorSet_ = false;
  bool bordered_ = true, onTop_ = false;  // as last asked for
};

// True only when the window is on an X display that surely has no window manager (so that a
// full-screen request would wait for an answer that never comes).
bool SdlDisplayHasNoWindowManager(SDL_Window* window);

// SDL_ShowMessageBox, with its child process on X tied to the game: hit is the button pressed
// (-1 for none); endedBySignal tells that a SIGTERM, SIGINT or SIGHUP closed the box (or a quit
// was already queued), which then was not answered.
bool ShowSdlMessageBox(const SDL_MessageBoxData& data, int& hit, bool& endedBySignal);
// Once the game has been asked to quit (SDL's quit: SIGTERM, SIGINT), no box is shown any more:
// nobody is to answer one on the way out.
void NoteQuitAsked();
bool QuitAsked();
// The system's own handle of the window (Windows: its HWND), nullptr elsewhere or without one.
void* NativeWindowHandle(SDL_Window* window);
// The renderer's name and the device it draws with (OpenGL's renderer string; on Windows the
// Direct3D adapter).
TRendererIdentity IdentifyRenderer(SDL_Renderer* renderer);
// Under Wine, the renderer string of the host's OpenGL, which Wine's Direct3D draws through
// (asked of a context on a hidden window of its own); empty elsewhere.
std::string WineHostOpenGl();

// Maps an SDL key to its Windows virtual-key code; 0 when it has none.
int SdlKeyToVirtualKey(SDL_Keycode key);
// Turns one SDL event into the game's events (none, one or two).
void TranslateSdlEvent(const SDL_Event& e, uint32_t windowId, std::vector<TPlatformEvent>& out);

}  // namespace plat
