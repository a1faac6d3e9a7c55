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

  // Makes the eight tracks of Path playable (the first seven looped, "LevelClear.ogg" once).
  // Each file is opened when its track first plays, once: one that cannot be opened then
  // stays silent.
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
  int Count() const { return count_; }                               // tracks opened so far
  plat::HSTREAM Stream(int track) const { return streams_[track]; }  // 0 until opened

 private:
  TAudioDeviceUse device_;
  plat::IAudio* audio_ = nullptr;
  // Opens the track's file when it has not been tried yet.
  void Open(int track);

  plat::HSTREAM streams_[kTrackCount] = {};
  bool tried_[kTrackCount] = {};
  bool loaded_ = false;  // LoadAll was called
  int count_ = 0;
  int volume_ = 70;
  int current_ = -1;
  int next_ = 0;
  int level_ = 0;
  bool fadingOut_ = false;
};
