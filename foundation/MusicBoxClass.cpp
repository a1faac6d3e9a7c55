/*
 * Changes between music streams by fading the level down, swapping, and fading it up again.
 * SelectTrack only records the wish in next_ and fadingOut_; Update does the fading, and opens and
 * starts the new track once the level has run out. LoadAll has to come before that swap, because
 * Open does nothing until loaded_ is set.
 */
#include "foundation/MusicBoxClass.h"

#include "foundation/GeneralMethods.h"

const char* const TMusicBox::kTrackFiles[kTrackCount] = {
    "Splash.ogg",   "MainGame1.ogg", "MainGame2.ogg", "MainGame3.ogg",
    "Upgrade1.ogg", "Upgrade2.ogg",  "Upgrade3.ogg",  "LevelClear.ogg"};

TMusicBox::TMusicBox(plat::IAudio* audio) : device_(audio), audio_(audio) {}

// The body runs before device_ is destroyed, so the streams are freed while this object still
// holds its use of the device.
TMusicBox::~TMusicBox() {
  if (!audio_) return;
  for (plat::HSTREAM stream : streams_)
    if (stream != 0) audio_->StreamFree(stream);
}

void TMusicBox::LoadAll() {
  loaded_ = true;
}

void TMusicBox::Open(int track) {
  if (!audio_ || !loaded_ || tried_[track]) return;
  tried_[track] = true;
  streams_[track] = audio_->StreamCreateFile(Path + kTrackFiles[track], track != kTrackCount - 1);
  if (streams_[track] == 0) return;
  ++count_;
  audio_->ChannelSetVolume(streams_[track], level_);  // before it plays: no loud first block
}

void TMusicBox::SelectTrack(int Kind) {
  int track;
  switch (Kind) {
    case 1:
      track = 1;
      break;
    case 2:
      track = 2;
      break;
    case 3:
      track = 3;
      break;
    case 4:
      track = 7;
      break;
    case 5:
      track = 4 + R(3);
      break;
    default:
      track = 0;
      break;
  }
  // current_ starts at -1, so the first choice is always taken, track 0 included.
  if (track == current_) return;
  fadingOut_ = true;
  next_ = track;
}

void TMusicBox::Update() {
  if (fadingOut_) {
    level_ -= 5;
    // The swap waits for a level below 0: from 70 the 14th call reaches 0 and the 15th swaps.
    if (level_ < 0) {
      level_ = 0;
      fadingOut_ = false;
      StopAll();
      current_ = next_;
      if (current_ >= 0 && current_ < kTrackCount) Open(current_);
      if (audio_ && current_ >= 0 && current_ < kTrackCount && streams_[current_] != 0)
        audio_->ChannelPlay(streams_[current_], true);
    }
  } else {
    // From 0 to the default volume of 70 takes 35 calls. The cap also pulls the level down at once
    // after SetVolume has lowered volume_.
    level_ += 2;
    if (level_ > volume_) level_ = volume_;
  }
  if (!audio_) return;
  for (plat::HSTREAM stream : streams_)
    if (stream != 0) audio_->ChannelSetVolume(stream, level_);
}

void TMusicBox::StopAll() {
  if (!audio_) return;
  for (plat::HSTREAM stream : streams_)
    if (stream != 0) audio_->ChannelStop(stream);
}

void TMusicBox::SetVolume(int value) {
  volume_ = value < 0 ? 0 : (value > 100 ? 100 : value);
}
