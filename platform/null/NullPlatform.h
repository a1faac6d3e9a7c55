// The test back end: no window, recorded quads, a clock that tests advance, silent audio
// that still tracks streams, scripted input.
#pragma once

#include <deque>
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
  void AdvanceMicros(uint64_t us);              // moves the fake clock
  void PushEvent(const TPlatformEvent& event);  // scripted input for the next PollEvents
  const std::vector<TQuad>& FrameQuads() const; // quads of the last presented frame
  int PresentedFrames() const;
  void SetDisplayModes(std::vector<TDisplayMode> modes);
  // Message boxes are recorded instead of shown; AskTwoButtons answers with this index.
  std::vector<std::string>& MessageLog();
  void SetTwoButtonAnswer(int index);
  void SetFolders(const std::string& appData, const std::string& documents,
                  const std::string& program);
  // Streams opened so far (path) and whether each is playing, with its volume.
  struct StreamState {
    std::string Path;
    bool Loop = false;
    bool Playing = false;
    int Volume = 100;
    int Plays = 0;
  };
  const std::map<HSTREAM, StreamState>& Streams() const;
  int AudioUsers() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat
