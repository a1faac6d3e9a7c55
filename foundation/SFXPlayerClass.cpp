#include "foundation/SFXPlayerClass.h"

#include "foundation/GeneralMethods.h"
#include "platform/Files.h"

namespace {
plat::IAudio* ResolveAudio(plat::IAudio* audio) {
  if (audio) return audio;
  return plat::HasCurrent() ? &plat::Current().Audio() : nullptr;
}
}  // namespace

TSFXPlayer::TSFXPlayer(plat::IAudio* audio) : audio_(ResolveAudio(audio)) {
  if (audio_) {
    audio_->Init();  // a refusal is ignored: streams stay silent
    deviceUsed_ = true;
  }
}

TSFXPlayer::~TSFXPlayer() {
  if (!audio_) return;
  for (int i = 0; i < count_; ++i) audio_->StreamFree(streams_[i]);
  if (deviceUsed_) audio_->Free();
}

bool TSFXPlayer::IsMultiInstanceName(const std::string& name) {
  return name == "ElementBounce1" || name == "ElementBounce2" || name == "ElementBounce3" ||
         name == "LockerBreak" || name == "ScoreCount" || name == "LockerBounce";
}

bool TSFXPlayer::AddStream(const std::string& file, const std::string& name) {
  if (!audio_ || count_ >= kMaxStreams) return false;
  plat::HSTREAM stream = audio_->StreamCreateFile(file, false);
  if (stream == 0) return false;
  audio_->ChannelSetVolume(stream, volume_);
  streams_[count_] = stream;
  names_[count_] = name.substr(0, kMaxNameLength);
  ++count_;
  return true;
}

void TSFXPlayer::LoadAll() {
  for (const std::string& file : plat::ListFiles(Path, ".ogg")) {
    if (count_ >= kMaxStreams) break;
    if (file.size() < 4) continue;
    std::string name = plat::Utf8ToCp1252(file.substr(0, file.size() - 4));
    int copies = IsMultiInstanceName(name) ? kInstances : 1;
    for (int i = 0; i < copies; ++i)
      if (!AddStream(Path + file, name)) break;
  }
}

void TSFXPlayer::Play(const std::string& Name) {
  if (!audio_) return;
  int first = -1;
  for (int i = 0; i < count_; ++i) {
    if (names_[i] == Name) {
      first = i;
      break;
    }
  }
  if (first < 0) return;
  int slot = first;
  if (IsMultiInstanceName(Name)) {
    for (int i = first; i < count_ && i < first + kInstances && names_[i] == Name; ++i) {
      if (!audio_->ChannelIsActive(streams_[i])) {
        slot = i;
        break;
      }
    }
  }
  audio_->ChannelPlay(streams_[slot], true);
}

void TSFXPlayer::StopAll() {
  if (!audio_) return;
  for (int i = 0; i < count_; ++i) audio_->ChannelStop(streams_[i]);
}

void TSFXPlayer::SetVolume(int value) {
  volume_ = value < 0 ? 0 : (value > 100 ? 100 : value);
  if (!audio_) return;
  for (int i = 0; i < count_; ++i) audio_->ChannelSetVolume(streams_[i], volume_);
}

void PlaySound(const std::string& Name) {
  if (TSFXPlayer* player = SharedServices().SFXPlayer) player->Play(Name);
}
