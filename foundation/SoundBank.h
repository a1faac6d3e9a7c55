// What the sound player, the voice player and the music box share: a counted use of the audio
// device, and a table of named streams loaded from ".ogg" files and played by slot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Platform.h"

// One counted use of the device: Init when made, Free when gone (nothing without a device).
class TAudioDeviceUse {
 public:
  explicit TAudioDeviceUse(plat::IAudio* audio);
  ~TAudioDeviceUse();
  TAudioDeviceUse(const TAudioDeviceUse&) = delete;
  TAudioDeviceUse& operator=(const TAudioDeviceUse&) = delete;

  plat::IAudio* Audio() const { return audio_; }

 private:
  plat::IAudio* audio_;
};

class TSoundBank {
 public:
  static constexpr size_t kMaxNameLength = 40;

  // Without a device (nullptr) every call is silent and nothing loads.
  TSoundBank(plat::IAudio* audio, int capacity);
  ~TSoundBank();  // frees every stream, then the device use
  TSoundBank(const TSoundBank&) = delete;
  TSoundBank& operator=(const TSoundBank&) = delete;

  // Opens the file as one more slot (at the current volume) under the name cut to 40
  // characters; false when it cannot be opened or the table is full (it then takes no slot).
  bool Add(const std::string& file, const std::string& name);
  // Every ".ogg" of the folder, sorted by name, under its name without the extension
  // (Windows-1252), `copies(name)` slots each; stops when the table is full.
  template <class Copies>
  void AddFolder(const std::string& folder, Copies copies) {
    for (const SoundFile& f : SoundFiles(folder)) {
      if (Full()) break;
      for (int i = copies(f.Name); i > 0; --i)
        if (!Add(folder + f.File, f.Name)) break;
    }
  }

  // The first slot of that exact name; -1 when there is none.
  int Find(const std::string& name) const;
  bool IsPlaying(int slot) const;
  // Restarts the slot from its start.
  void Play(int slot);
  void StopAll();
  void SetVolume(int value);  // clamped to 0..100, applied to every loaded stream

  bool HasDevice() const { return device_.Audio() != nullptr; }
  bool Full() const { return Count() >= capacity_; }
  int Volume() const { return volume_; }
  int Count() const { return static_cast<int>(streams_.size()); }
  const std::string& Name(int slot) const { return names_[static_cast<size_t>(slot)]; }
  plat::HSTREAM Stream(int slot) const { return streams_[static_cast<size_t>(slot)]; }

 private:
  struct SoundFile {
    std::string File, Name;
  };
  static std::vector<SoundFile> SoundFiles(const std::string& folder);

  TAudioDeviceUse device_;
  int capacity_;
  int volume_ = 70;
  std::vector<plat::HSTREAM> streams_;
  std::vector<std::string> names_;
};
