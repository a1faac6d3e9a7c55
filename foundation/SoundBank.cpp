/*
 * Keeps a counted use of the audio device and two parallel lists, streams and names, whose shared
 * index is the slot. Files are opened into slots, found by name and played by slot. Slots are not
 * removed one by one, so a slot number stays valid as long as the bank.
 */
#include "foundation/SoundBank.h"

#include "platform/Files.h"

TAudioDeviceUse::TAudioDeviceUse(plat::IAudio* audio) : audio_(audio) {
  if (audio_) audio_->Init();  // a refusal is ignored: streams stay silent
}

TAudioDeviceUse::~TAudioDeviceUse() {
  if (audio_) audio_->Free();  // the device is counted: every user releases its own use
}

TSoundBank::TSoundBank(plat::IAudio* audio, int capacity) : device_(audio), capacity_(capacity) {}

TSoundBank::~TSoundBank() {
  // This body runs before device_ is destroyed, so the streams are freed while the device use is
  // still held.
  if (plat::IAudio* audio = device_.Audio())
    for (plat::HSTREAM stream : streams_) audio->StreamFree(stream);
}

bool TSoundBank::Add(const std::string& file, const std::string& name) {
  plat::IAudio* audio = device_.Audio();
  if (!audio || Full()) return false;
  plat::HSTREAM stream = audio->StreamCreateFile(file, false);
  // Nothing is pushed yet, so a failed open keeps both lists equally long.
  if (stream == 0) return false;
  audio->ChannelSetVolume(stream, volume_);
  streams_.push_back(stream);
  names_.push_back(name.substr(0, kMaxNameLength));
  return true;
}

std::vector<TSoundBank::SoundFile> TSoundBank::SoundFiles(const std::string& folder) {
  std::vector<SoundFile> files;
  for (const std::string& file : plat::ListFiles(folder, ".ogg"))
    if (file.size() >= 4)
      files.push_back({file, plat::Utf8ToCp1252(file.substr(0, file.size() - 4))});
  return files;
}

int TSoundBank::Find(const std::string& name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  return -1;
}

bool TSoundBank::IsPlaying(int slot) const {
  plat::IAudio* audio = device_.Audio();
  return audio && audio->ChannelIsActive(Stream(slot));
}

// The slot must lie in 0..Count()-1, so a -1 from Find has to be filtered out first.
void TSoundBank::Play(int slot) {
  if (plat::IAudio* audio = device_.Audio()) audio->ChannelPlay(Stream(slot), true);
}

void TSoundBank::StopAll() {
  if (plat::IAudio* audio = device_.Audio())
    for (plat::HSTREAM stream : streams_) audio->ChannelStop(stream);
}

void TSoundBank::SetVolume(int value) {
  // The clamped value is also kept for streams added later: 130 becomes 100.
  volume_ = value < 0 ? 0 : (value > 100 ? 100 : value);
  if (plat::IAudio* audio = device_.Audio())
    for (plat::HSTREAM stream : streams_) audio->ChannelSetVolume(stream, volume_);
}
