/*
 * Plays sounds by name from a bank in which a few often-overlapping names hold several slots.
 * LoadAll must run before Play can find anything, and the global PlaySound does nothing when no
 * player is registered.
 */
#include "foundation/SFXPlayerClass.h"

#include "foundation/GeneralMethods.h"

TSFXPlayer::TSFXPlayer(plat::IAudio* audio) : bank_(audio, kMaxStreams) {}

bool TSFXPlayer::IsMultiInstanceName(const std::string& name) {
  return name == "ElementBounce1" || name == "ElementBounce2" || name == "ElementBounce3" ||
         name == "LockerBreak" || name == "ScoreCount" || name == "LockerBounce";
}

void TSFXPlayer::LoadAll() {
  bank_.AddFolder(
      Path, [](const std::string& name) { return IsMultiInstanceName(name) ? kInstances : 1; });
}

void TSFXPlayer::Play(const std::string& Name) {
  const int first = bank_.Find(Name);
  if (first < 0) return;
  int slot = first;
  if (IsMultiInstanceName(Name)) {
    // Copies sit in neighbouring slots, but fewer than kInstances may exist, so the name is
    // checked as well. With every copy busy, slot stays at first.
    for (int i = first; i < bank_.Count() && i < first + kInstances && bank_.Name(i) == Name; ++i) {
      if (!bank_.IsPlaying(i)) {
        slot = i;
        break;
      }
    }
  }
  bank_.Play(slot);
}

void TSFXPlayer::StopAll() {
  bank_.StopAll();
}

void PlaySound(const std::string& Name) {
  if (TSFXPlayer* player = SharedServices().SFXPlayer) player->Play(Name);
}
