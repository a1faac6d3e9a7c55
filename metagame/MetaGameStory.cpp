// The opening and ending story scenes: the strip players with their narrations and voices,
// the old film over them and the skip button.
#include "effects/Effects.h"
#include "foundation/GeneralMethods.h"
#include "foundation/MusicBoxClass.h"
#include "foundation/SharedGlobals.h"
#include "foundation/VoicePlayerClass.h"
#include "metagame/MetaGame.h"
#include "metagame/MetaGameComponents.h"

// Defined here, where the component types are complete: the class's header only names them, and a
// std::unique_ptr needs the full type to delete its object.
TMetaGame::~TMetaGame() = default;

// Builds the story scenes and ties their requests to the music, voices, effects and scene changes.
// It must run before a story scene is entered or started, because those calls use StoryScenes
// unchecked, and both skip buttons must exist already.
void TMetaGame::CreateStoryComponents() {
  StoryScenes = std::make_unique<TStoryScenes>(&ctx_.Images, &ctx_.Texts, ctx_.ReducedEffects);
  TStoryScenes& s = *StoryScenes;
  s.Setup();
  // The player is looked up on each call and not kept, since a new one may be created for each
  // story; it may also be null.
  s.OnPlayVoice = [this](const std::string& name) {
    if (TVoicePlayer* v = ctx_.Voices()) v->Play(name);
  };
  s.OnStopVoices = [this] {
    if (TVoicePlayer* v = ctx_.Voices()) v->StopAll();
  };
  // A new voice player for the story's voices, at the sound volume.
  s.OnCreateVoicePlayer = [this](int32_t kind, int32_t idx) { CreateChatVoicePlayer(kind, idx); };
  s.OnLowerMusic = [this] {
    if (OnLowerStoryMusic) OnLowerStoryMusic();
  };
  s.OnRestoreMusic = [this] {
    if (OnRestoreStoryMusic) OnRestoreStoryMusic();
  };
  s.OnMusicRequest = [this](int32_t kind) { ctx_.Music.SelectTrack(kind); };
  // A request for the scene already on is dropped, so no fade starts from a scene to itself.
  s.OnSceneChangeRequest = [this](TGameSceneValues scene) {
    if (ctx_.Scene() != scene) ctx_.FadeToScene(scene);
  };
  // The kind comes first in the request but last in the effect's call.
  s.OnDustBurst = [this](int32_t kind, int32_t x, int32_t y) {
    effects_.BurstBounceDust(x, y, kind);
  };
  OpeningStorySkipButton->OnClick = [this] { StoryScenes->OpeningStorySkipButtonClick(); };
  EndingStorySkipButton->OnClick = [this] { StoryScenes->EndingStorySkipButtonClick(); };
}

// Hands the scene table the routines of both stories. They capture this object and look up
// StoryScenes only when called, so the object must outlive the table's use of them.
void TMetaGame::RegisterStoryScenes(TSceneTable& table) {
  const char* owner = "meta-game";
  TSceneRoutines opening;
  opening.Draw = [this] { DrawOpeningStoryScene(); };
  opening.MouseDown = [this](int x, int y, int b) { OpeningStoryMouseDown(x, y, b); };
  opening.MouseMove = [this](int x, int y) { OpeningStoryMouseMove(x, y); };
  opening.MouseUp = [this](int x, int y, int) { OpeningStoryMouseUp(x, y); };
  // The pictures are loaded before the story is entered, so they are there when it starts.
  opening.Enter = [this](TGameSceneValues) {
    ctx_.LoadPictures(spStory);
    StoryScenes->EnterOpeningStory();
  };
  // Taken down in the reverse order: the story stops and its strips are reset before the pictures
  // they draw are freed.
  opening.Leave = [this](TGameSceneValues) {
    effects_.ResetCollectorEffect();
    StoryScenes->LeaveStoryScene();
    StoryScenes->ComicStrips.Reset();
    effects_.ClearBounceDust();
    ctx_.FreePictures(spStory);
  };
  table.Register(gsOpeningStory, owner, opening);

  TSceneRoutines ending;
  ending.Draw = [this] { DrawEndingStoryScene(); };
  ending.MouseDown = [this](int x, int y, int b) { EndingStoryMouseDown(x, y, b); };
  ending.MouseMove = [this](int x, int y) { EndingStoryMouseMove(x, y); };
  ending.MouseUp = [this](int x, int y, int) { EndingStoryMouseUp(x, y); };
  // Follows the same order as the opening, with its own picture group and strip player.
  ending.Enter = [this](TGameSceneValues) {
    ctx_.LoadPictures(spEnding);
    StoryScenes->EnterEndingStory();
  };
  ending.Leave = [this](TGameSceneValues) {
    StoryScenes->LeaveStoryScene();
    StoryScenes->EndingComicStrips.Reset();
    effects_.ClearBounceDust();
    ctx_.FreePictures(spEnding);
  };
  table.Register(gsEndingStory, owner, ending);
}

void TMetaGame::StartOpeningStory() {
  StoryScenes->StartOpeningStory();
}

// The check keeps a second call from fading into the ending while it is already on.
void TMetaGame::StartEndingStory() {
  if (ctx_.Scene() != gsEndingStory) ctx_.FadeToScene(gsEndingStory);
}

// Paints one frame of either story from back to front. The old film lies over the strips, and the
// strips' masks come after it and so cover it too. Under reduced effects this pass leaves out the
// narration text and the bounce dust. The skip button is last, so nothing hides it.
void TMetaGame::DrawStoryScene(TGameButton& skip, bool ending) {
  TStoryScenes& s = *StoryScenes;
  // The two strip players have different types, so one branch is cast to their common base and the
  // other converts to it; without the cast the conditional would not compile.
  TStoryStripPlayer& strips =
      ending ? static_cast<TStoryStripPlayer&>(s.EndingComicStrips) : s.ComicStrips;
  strips.Draw();
  effects_.DrawScreenDust();
  s.OldMovieEffect.Draw();
  strips.DrawMasks();
  if (!ctx_.ReducedEffects) {
    s.NarrationText.Draw();
    effects_.DrawBounceDust();
  }
  skip.Draw();
}

void TMetaGame::DrawOpeningStoryScene() {
  DrawStoryScene(*OpeningStorySkipButton, false);
}
// In both stories the skip button is the only thing that receives the mouse.
void TMetaGame::OpeningStoryMouseDown(int x, int y, int button) {
  OpeningStorySkipButton->MouseDown(x, y, button);
}
void TMetaGame::OpeningStoryMouseMove(int x, int y) {
  OpeningStorySkipButton->MouseMove(x, y);
}
void TMetaGame::OpeningStoryMouseUp(int x, int y) {
  OpeningStorySkipButton->MouseUp(x, y);
}
void TMetaGame::DrawEndingStoryScene() {
  DrawStoryScene(*EndingStorySkipButton, true);
}
void TMetaGame::EndingStoryMouseDown(int x, int y, int button) {
  EndingStorySkipButton->MouseDown(x, y, button);
}
void TMetaGame::EndingStoryMouseMove(int x, int y) {
  EndingStorySkipButton->MouseMove(x, y);
}
void TMetaGame::EndingStoryMouseUp(int x, int y) {
  EndingStorySkipButton->MouseUp(x, y);
}
