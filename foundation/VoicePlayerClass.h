// The spoken clips of one voice set (a story, a tutorial page, one conversation).
#pragma once

#include <cstdint>
#include <string>

#include "foundation/FolderPaths.h"
#include "foundation/SoundBank.h"
#include "platform/Platform.h"

class TVoicePlayer {
 public:
  static constexpr int kMaxStreams = 20;
  static constexpr size_t kMaxNameLength = TSoundBank::kMaxNameLength;

  // Reads the voice folders of `paths`; a counted use of the audio device (nullptr: silent).
  TVoicePlayer(const TFolderPaths& paths, plat::IAudio* audio);
  TVoicePlayer(const TVoicePlayer&) = delete;
  TVoicePlayer& operator=(const TVoicePlayer&) = delete;

  // Kind 0 story, 1 ending, 2 tutorial, 3 conversation N (ChatVoicesPath + N + "/");
  // every ".ogg" of that folder under its name without the extension.
  void LoadFolder(int Kind, int N);
  // The one file TutorialVoicesPath + "Tutorial" + N + ".ogg".
  void LoadTutorialVoice(int N);
  // Restarts the first slot of that exact name; nothing without one.
  void Play(const std::string& Name);
  void StopAll() { bank_.StopAll(); }

  int Volume() const { return bank_.Volume(); }
  void SetVolume(int value) { bank_.SetVolume(value); }  // 0..100, every loaded stream

  int Count() const { return bank_.Count(); }
  const std::string& Name(int slot) const { return bank_.Name(slot); }
  plat::HSTREAM Stream(int slot) const { return bank_.Stream(slot); }

  // The folder of a voice set kind ("" for an unknown kind).
  std::string FolderFor(int Kind, int N) const;

 private:
  std::string storyFolder_, endingFolder_, tutorialFolder_, chatFolder_;
  TSoundBank bank_;
};
