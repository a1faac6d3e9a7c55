// The spoken clips of one voice set (a story, a tutorial page, one conversation).
#pragma once

#include <cstdint>
#include <string>

#include "foundation/FolderPaths.h"
#include "platform/Platform.h"

class TVoicePlayer {
 public:
  static constexpr int kMaxStreams = 20;
  static constexpr size_t kMaxNameLength = 40;

  // Reads the voice folders of `paths`; a counted use of the audio device (nullptr takes the
  // current back end's).
  explicit TVoicePlayer(const TFolderPaths& paths, plat::IAudio* audio = nullptr);
  ~TVoicePlayer();
  TVoicePlayer(const TVoicePlayer&) = delete;
  TVoicePlayer& operator=(const TVoicePlayer&) = delete;

  // Kind 0 story, 1 ending, 2 tutorial, 3 conversation N (ChatVoicesPath + N + "/");
  // every ".ogg" of that folder under its name without the extension.
  void LoadFolder(int Kind, int N);
  // The one file TutorialVoicesPath + "Tutorial" + N + ".ogg".
  void LoadTutorialVoice(int N);
  // Restarts the first slot of that exact name; nothing without one.
  void Play(const std::string& Name);
  void StopAll();

  int Volume() const { return volume_; }
  void SetVolume(int value);  // clamped to 0..100, applied to every loaded stream

  int Count() const { return count_; }
  const std::string& Name(int slot) const { return names_[slot]; }
  plat::HSTREAM Stream(int slot) const { return streams_[slot]; }

  // The folder of a voice set kind ("" for an unknown kind).
  std::string FolderFor(int Kind, int N) const;

 private:
  void AddStream(const std::string& file, const std::string& name);

  std::string storyFolder_, endingFolder_, tutorialFolder_, chatFolder_;
  plat::IAudio* audio_ = nullptr;
  bool deviceUsed_ = false;
  int volume_ = 70;
  int count_ = 0;
  plat::HSTREAM streams_[kMaxStreams] = {};
  std::string names_[kMaxStreams];
};
