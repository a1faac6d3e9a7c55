// Every sound effect of the sounds folder, loaded once and played by name.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Platform.h"

class TSFXPlayer {
 public:
  static constexpr int kMaxStreams = 92;
  static constexpr size_t kMaxNameLength = 40;
  static constexpr int kInstances = 5;  // copies of a multi-instance sound

  // Opens (a counted use of) the audio device; nullptr takes the current back end's.
  explicit TSFXPlayer(plat::IAudio* audio = nullptr);
  ~TSFXPlayer();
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

  int Volume() const { return volume_; }
  void SetVolume(int value);  // clamped to 0..100, applied to every loaded stream

  int Count() const { return count_; }
  const std::string& Name(int slot) const { return names_[slot]; }
  plat::HSTREAM Stream(int slot) const { return streams_[slot]; }

  static bool IsMultiInstanceName(const std::string& name);

 private:
  bool AddStream(const std::string& file, const std::string& name);

  plat::IAudio* audio_ = nullptr;
  bool deviceUsed_ = false;
  int volume_ = 70;
  int count_ = 0;
  plat::HSTREAM streams_[kMaxStreams] = {};
  std::string names_[kMaxStreams];
};
