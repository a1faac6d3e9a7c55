// The eight music tracks: one plays at a time, changed with a fade out and a fade in.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/SoundBank.h"
#include "platform/Platform.h"

class TMusicBox {
 public:
  static constexpr int kTrackCount = 8;
  // Track files in slot order; every track keeps its slot even when another file is missing.
  static const char* const kTrackFiles[kTrackCount];

  // A counted use of the audio device (nullptr: silent).
  explicit TMusicBox(plat::IAudio* audio);
  ~TMusicBox();
  TMusicBox(const TMusicBox&) = delete;
  TMusicBox& operator=(const TMusicBox&) = delete;

  std::string Path;  // the music folder, ending in "/"

  // Opens the eight tracks of Path (the first seven looped, "LevelClear.ogg" once).
  void LoadAll();
  // Kind 0 splash, 1..3 level tracks, 4 level clear, 5 a random upgrade track; else splash.
  void SelectTrack(int Kind);
  // The per-frame fade step.
  void Update();
  // Stops every track stream; the current track stays recorded.
  void StopAll();

  int Volume() const { return volume_; }
  void SetVolume(int value);  // clamped to 0..100; Update applies it

  int CurrentTrack() const { return current_; }
  int NextTrack() const { return next_; }
  int FadeLevel() const { return level_; }
  bool FadingOut() const { return fadingOut_; }
  int Count() const { return count_; }
  plat::HSTREAM Stream(int track) const { return streams_[track]; }

 private:
  TAudioDeviceUse device_;
  plat::IAudio* audio_ = nullptr;
  plat::HSTREAM streams_[kTrackCount] = {};
  int count_ = 0;
  int volume_ = 70;
  int current_ = -1;
  int next_ = 0;
  int level_ = 0;
  bool fadingOut_ = false;
};
