#include "foundation/VoicePlayerClass.h"

#include "foundation/GeneralMethods.h"
#include "platform/Files.h"

TVoicePlayer::TVoicePlayer(const TFolderPaths& paths, plat::IAudio* audio)
    : storyFolder_(paths.StoryVoicesPath),
      endingFolder_(paths.EndingVoicesPath),
      tutorialFolder_(paths.TutorialVoicesPath),
      chatFolder_(paths.ChatVoicesPath) {
  audio_ = audio ? audio : (plat::HasCurrent() ? &plat::Current().Audio() : nullptr);
  if (audio_) {
    audio_->Init();
    deviceUsed_ = true;
  }
}

TVoicePlayer::~TVoicePlayer() {
  if (!audio_) return;
  for (int i = 0; i < count_; ++i) audio_->StreamFree(streams_[i]);
  if (deviceUsed_) audio_->Free();  // the device is counted: every user releases its own use
}

std::string TVoicePlayer::FolderFor(int Kind, int N) const {
  switch (Kind) {
    case 0:
      return storyFolder_;
    case 1:
      return endingFolder_;
    case 2:
      return tutorialFolder_;
    case 3:
      return chatFolder_ + std::to_string(N) + "/";
    default:
      return std::string();
  }
}

void TVoicePlayer::AddStream(const std::string& file, const std::string& name) {
  if (!audio_ || count_ >= kMaxStreams) return;
  plat::HSTREAM stream = audio_->StreamCreateFile(file, false);
  if (stream == 0) return;
  audio_->ChannelSetVolume(stream, volume_);
  streams_[count_] = stream;
  names_[count_] = name.substr(0, kMaxNameLength);
  ++count_;
}

void TVoicePlayer::LoadFolder(int Kind, int N) {
  std::string folder = FolderFor(Kind, N);
  if (folder.empty()) return;
  for (const std::string& file : plat::ListFiles(folder, ".ogg")) {
    if (count_ >= kMaxStreams) break;
    if (file.size() < 4) continue;
    AddStream(folder + file, plat::Utf8ToCp1252(file.substr(0, file.size() - 4)));
  }
}

void TVoicePlayer::LoadTutorialVoice(int N) {
  std::string name = "Tutorial" + std::to_string(N);
  AddStream(tutorialFolder_ + name + ".ogg", name);
}

void TVoicePlayer::Play(const std::string& Name) {
  if (!audio_) return;
  for (int i = 0; i < count_; ++i) {
    if (names_[i] == Name) {
      audio_->ChannelPlay(streams_[i], true);
      return;
    }
  }
}

void TVoicePlayer::StopAll() {
  if (!audio_) return;
  for (int i = 0; i < count_; ++i) audio_->ChannelStop(streams_[i]);
}

void TVoicePlayer::SetVolume(int value) {
  volume_ = value < 0 ? 0 : (value > 100 ? 100 : value);
  if (!audio_) return;
  for (int i = 0; i < count_; ++i) audio_->ChannelSetVolume(streams_[i], volume_);
}

void PlayVoice(const std::string& Name) {
  const auto& getter = SharedServices().VoicePlayer;
  if (!getter) return;
  if (TVoicePlayer* player = getter()) player->Play(Name);
}
