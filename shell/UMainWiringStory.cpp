// The events of the stories and the tutorial that cross parts: the opening story of a new
// player, the music under the narrations, the tutorial over the book.
#include "foundation/MusicBoxClass.h"
#include "shell/UMainIncludes.h"

void TFormMain::WireStoryAndTutorialEvents() {
  // The story is told once: the flag is kept at once, whatever happens to the session.
  FrontEndPart->OnStartOpeningStory = [this] {
    MetaGamePart->StartOpeningStory();
    if (SaveLoaded) SavePlayerGame(false);
  };
  // The music goes down to 70% under the narrations, and only while it is on.
  MetaGamePart->OnLowerStoryMusic = [this] {
    if (SaveRecord.MusicOn) MusicBox->SetVolume(RoundHalfEven(SaveRecord.MusicVolume * 0.7));
  };
  MetaGamePart->OnRestoreStoryMusic = [this] {
    MusicBox->SetVolume(SaveRecord.MusicOn ? SaveRecord.MusicVolume : 0);
  };

  // The book's page on the first visit, kept as shown at once; it and the book's tip lie
  // over the book and take its mouse while they show.
  TMetaGame& m = *MetaGamePart;
  m.OnStartBookTutorialPage = [this] {
    if (!RoundPart->StartBookTutorialPage()) return false;
    if (SaveLoaded) SavePlayerGame(false);
    return true;
  };
  m.OnDrawTutorialLayer = [this] { RoundPart->DrawTutorialLayer(); };
  m.OnTutorialLayerShownQuestion = [this] { return RoundPart->TutorialLayerShown(); };
  m.OnTutorialLayerMouse = [this](int kind, int x, int y, int button) {
    if (kind == 0)
      RoundPart->TutorialLayerMouseDown(x, y, button);
    else if (kind == 1)
      RoundPart->TutorialLayerMouseMove(x, y);
    else
      RoundPart->TutorialLayerMouseUp(x, y);
  };
}
