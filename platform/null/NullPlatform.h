// The test back end: no window, recorded quads, a clock that tests advance, silent audio
// that still tracks streams, scripted input.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace plat {

class TNullPlatform : public IPlatform {
 public:
  TNullPlatform();
  ~TNullPlatform() override;

  IVideo& Video() override;
  IAudio& Audio() override;
  IWindow& Window() override;
  IClock& Clock() override;
  ISystem& System() override;

  // --- test controls ---
  void AdvanceMicros(uint64_t us);               // moves the fake clock
  void PushEvent(const TPlatformEvent& event);   // scripted input for the next PollEvents
  const std::vector<TQuad>& FrameQuads() const;  // quads of the last presented frame
  int PresentedFrames() const;
  void SetDisplayModes(std::vector<TDisplayMode> modes);
  void SetDesktopMode(TDisplayMode desktop);  // 0 x 0 (unknown) by default
  // Where the game last placed its screen inside the mode.
  struct PictureRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
  };
  PictureRect Picture() const;
  // Message boxes are recorded instead of shown; AskTwoButtons answers with this index.
  std::vector<std::string>& MessageLog();
  void SetTwoButtonAnswer(int index);
  void SetFolders(const std::string& appData, const std::string& documents,
                  const std::string& program);
  // What NeedsReducedEffects answers (false by default, whatever the machine).
  void SetReducedEffects(bool reduced);
  // SetWorkingFolder records the folder instead of changing it, and answers this.
  void SetWorkingFolderResult(bool ok);
  const std::string& WorkingFolder() const;
  // Streams opened so far (path) and whether each is playing, with its volume.
  struct StreamState {
    std::string Path;
    bool Loop = false;
    bool Playing = false;
    int Volume = 100;
    int Plays = 0;
    bool Freed = false;
  };
  const std::map<HSTREAM, StreamState>& Streams() const;
  int AudioUsers() const;
  // A stream that plays once reaches its end (the null back end never ends one by itself).
  void EndStream(HSTREAM stream);

  // Video state: whether Ready() answers true (false simulates a lost device), the colour of
  // the last Clear, and the quads drawn since the last BeginScene.
  void SetReady(bool ready);
  uint32_t LastClearColor() const;
  const std::vector<TQuad>& PendingQuads() const;
  // Size of a texture created so far (0 x 0 once destroyed or unknown).
  TDisplayMode TextureSize(TTextureId id) const;
  int LiveTextures() const;
  // What the video's PictureMaker hands out (none by default), and whether a texture was
  // created from a picture it made.
  void SetPictureMaker(TPictureMaker maker);
  bool TexturePrepared(TTextureId id) const;

  // Window state as the game last set it.
  struct WindowState {
    bool Created = false;
    std::string Title;
    bool Bordered = true, OnTop = false, Minimized = false;
    int Left = 0, Top = 0, ClientWidth = 0, ClientHeight = 0;
    std::vector<TDisplayMode> ClientSizeRequests;  // every SetClientSize, in order
    TCursorKind Cursor = TCursorKind::Arrow;
  };
  const WindowState& WindowInfo() const;
  // False: a minimise changes nothing, as with no window manager.
  void SetMinimizable(bool minimizable);
  // Message boxes with caption and icon, in order (MessageLog holds their texts).
  struct MessageBoxRecord {
    std::string Text, Caption;
    TMessageIcon Icon = TMessageIcon::None;
  };
  const std::vector<MessageBoxRecord>& MessageBoxes() const;
  // Called with each message box as it is recorded (the headless driver prints them).
  void SetMessageBoxHook(std::function<void(const MessageBoxRecord&)> hook);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat
