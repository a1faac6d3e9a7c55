// Every sound effect of the sounds folder, loaded once and played by name.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/SoundBank.h"
#include "platform/Platform.h"

class TSFXPlayer {
 public:
  static constexpr int kMaxStreams = 92;
  static constexpr size_t kMaxNameLength = TSoundBank::kMaxNameLength;
  static constexpr int kInstances = 5;  // copies of a multi-instance sound

  // A counted use of the audio device (nullptr: silent).
  explicit TSFXPlayer(plat::IAudio* audio);
  TSFXPlayer(const TSFXPlayer&) = delete;
  TSFXPlayer& operator=(const TSFXPlayer&) = delete;

  std::string Path;  // the sounds folder, ending in "/"

  // Every ".ogg" of Path (sorted by name): multi-instance names five times, others once.
  // A file that cannot be opened takes no slot; files beyond the table are ignored.
  void LoadAll();
  // Restarts the first slot of that exact name (for a multi-instance name the first of its
  // copies that is not playing, else the first); a name without a slot plays nothing.
  void Play(const std::string& Name);
  void StopAll();

  int Volume() const { return bank_.Volume(); }
  void SetVolume(int value) { bank_.SetVolume(value); }  // 0..100, every loaded stream

  int Count() const { return bank_.Count(); }
  const std::string& Name(int slot) const { return bank_.Name(slot); }
  plat::HSTREAM Stream(int slot) const { return bank_.Stream(slot); }

  static bool IsMultiInstanceName(const std::string& name);

 private:
  TSoundBank bank_;
};
