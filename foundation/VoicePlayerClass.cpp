/*
 * Fills a sound bank from the folder of a voice set and plays its clips by name. Loading adds to
 * the slots already there, up to kMaxStreams. PlayVoice reaches the current player through the
 * shared services.
 */
#include "foundation/VoicePlayerClass.h"

#include "foundation/GeneralMethods.h"

TVoicePlayer::TVoicePlayer(const TFolderPaths& paths, plat::IAudio* audio)
    : storyFolder_(paths.StoryVoicesPath),
      endingFolder_(paths.EndingVoicesPath),
      tutorialFolder_(paths.TutorialVoicesPath),
      chatFolder_(paths.ChatVoicesPath),
      bank_(audio, kMaxStreams) {}

std::string TVoicePlayer::FolderFor(int Kind, int N) const {
  switch (Kind) {
    case 0:
      return storyFolder_;
    case 1:
      return endingFolder_;
    case 2:
      return tutorialFolder_;
    case 3:
      // Conversation 3 reads the subfolder "3/" of the chat folder.
      return chatFolder_ + std::to_string(N) + "/";
    default:
      return std::string();
  }
}

void TVoicePlayer::LoadFolder(int Kind, int N) {
  std::string folder = FolderFor(Kind, N);
  if (folder.empty()) return;
  // One slot per clip, so playing a name again restarts it instead of overlapping.
  bank_.AddFolder(folder, [](const std::string&) { return 1; });
}

void TVoicePlayer::LoadTutorialVoice(int N) {
  std::string name = "Tutorial" + std::to_string(N);
  bank_.Add(tutorialFolder_ + name + ".ogg", name);
}

void TVoicePlayer::Play(const std::string& Name) {
  const int slot = bank_.Find(Name);
  if (slot >= 0) bank_.Play(slot);
}

void PlayVoice(const std::string& Name) {
  // Both the getter and the player it returns may be absent; the call then does nothing.
  const auto& getter = SharedServices().VoicePlayer;
  if (!getter) return;
  if (TVoicePlayer* player = getter()) player->Play(Name);
}
