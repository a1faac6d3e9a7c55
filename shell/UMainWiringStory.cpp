// The events of the stories and the tutorial that cross parts: the opening story of a new
// player, the music under the narrations.
#include "foundation/MusicBoxClass.h"
#include "shell/UMainIncludes.h"

void TFormMain::WireStoryAndTutorialEvents() {
  TStoryScenes& story = *MetaGame->StoryScenes;
  // The story is told once: the flag is kept at once, whatever happens to the session.
  FrontEnd->OnStartOpeningStory = [this] {
    MetaGame->StartOpeningStory();
    if (SaveLoaded) SavePlayerGame(false);
  };
  // The music goes down to 70% under the narrations, and only while it is on.
  story.OnLowerMusic = [this](TObject*) {
    if (SaveRecord.MusicOn) MusicBox->SetVolume(RoundHalfEven(SaveRecord.MusicVolume * 0.7));
  };
  story.OnRestoreMusic = [this](TObject*) {
    MusicBox->SetVolume(SaveRecord.MusicOn ? SaveRecord.MusicVolume : 0);
  };
}
