/*
 * Joins the two strip players and the narration text to the owner's voices, music and scene
 * changes through callbacks wired in the constructor. Both players share the narration handlers,
 * so scene_ tells which story is running. Only the enter and leave methods set scene_; everything
 * else merely asks for a scene change, so they have to be called when the change happens. The last
 * strip and the skip button both end a story by asking for the menu.
 */
#include "metagame/StoryScenesClass.h"

TStoryScenes::TStoryScenes(TOmegaImageList* images, TTextStrings* texts, const bool& reducedEffects)
    : ComicStrips(images, texts, reducedEffects),
      EndingComicStrips(images, texts, reducedEffects),
      OldMovieEffect(images),
      NarrationText(images) {
  ConfigureStoryNarrationText(NarrationText);
  NarrationText.OnTailPosUpdate = [this](TPoint p) { NarrationTextTailPosUpdate(p); };
  ComicStrips.OnStartNarration = [this](const std::string& t) { ComicStripsStartNarration(t); };
  // This copies the handler as it stands now, so the line above has to run first.
  EndingComicStrips.OnStartNarration = ComicStrips.OnStartNarration;
  ComicStrips.OnEndNarration = [this] { ComicStripsEndNarration(); };
  EndingComicStrips.OnEndNarration = ComicStrips.OnEndNarration;
  ComicStrips.OnStripChange = [this](int32_t s) { ComicStripsStripChange(s); };
  EndingComicStrips.OnStripChange = [this](int32_t s) { EndingComicStripsStripChange(s); };
  ComicStrips.OnSceneFinished = [this] { ComicStripsSceneFinished(); };
  EndingComicStrips.OnSceneFinished = [this] { EndingComicStripsSceneFinished(); };
}

void TStoryScenes::Setup() {
  ComicStrips.LoadNarrationTexts();
  EndingComicStrips.LoadNarrationTexts();
}

void TStoryScenes::StartOpeningStory() {
  NarrationText.Clear();
  // The opening strips start before the scene change is asked for, while the ending's strips start
  // in EnterEndingStory.
  ComicStrips.Start(1);
  ComicStrips.OpeningStoryTold = true;
  ChangeScene(gsOpeningStory);
}

void TStoryScenes::EnterOpeningStory() {
  scene_ = gsOpeningStory;
  if (OnCreateVoicePlayer) OnCreateVoicePlayer(0, 0);
  if (OnMusicRequest) OnMusicRequest(0);
  if (OnLowerMusic) OnLowerMusic();
}

void TStoryScenes::EnterEndingStory() {
  scene_ = gsEndingStory;
  if (OnCreateVoicePlayer) OnCreateVoicePlayer(1, 0);
  NarrationText.Clear();
  EndingComicStrips.Start(1);
  if (OnMusicRequest) OnMusicRequest(0);
  if (OnLowerMusic) OnLowerMusic();
}

void TStoryScenes::LeaveStoryScene() {
  scene_ = gsMenu;
  if (OnRestoreMusic) OnRestoreMusic();
}

void TStoryScenes::ComicStripsStartNarration(const std::string& ATextStr) {
  std::string wrapped;
  const TPoint p = PlaceStoryNarration(NarrationText, ATextStr, wrapped);
  NarrationText.ShowText(p.X, p.Y, wrapped);
  // The first strip's voice starts together with its text; scene_ decides which player's strip
  // number counts.
  if (scene_ == gsOpeningStory && ComicStrips.CurrentStrip() == 1) Voice("StoryOpening1");
  if (scene_ == gsEndingStory && EndingComicStrips.CurrentStrip() == 1) Voice("StoryEnding1");
}

void TStoryScenes::ComicStripsEndNarration() {
  NarrationText.Vanish();
}

void TStoryScenes::ComicStripsStripChange(int32_t AStripIdx) {
  Voice("StoryOpening" + std::to_string(AStripIdx));
}

void TStoryScenes::EndingComicStripsStripChange(int32_t AStripIdx) {
  Voice("StoryEnding" + std::to_string(AStripIdx));
}

void TStoryScenes::ComicStripsSceneFinished() {
  // LeaveStoryScene asks for this too, so the handler can be called twice for one story.
  if (OnRestoreMusic) OnRestoreMusic();
  ChangeScene(gsMenu);
}

void TStoryScenes::EndingComicStripsSceneFinished() {
  ComicStripsSceneFinished();
}

void TStoryScenes::NarrationTextTailPosUpdate(TPoint APos) {
  if (OnDustBurst) OnDustBurst(3, APos.X + 5, APos.Y);
}

void TStoryScenes::OpeningStorySkipButtonClick() {
  // The music is not restored here; that is left to LeaveStoryScene.
  if (OnStopVoices) OnStopVoices();
  ChangeScene(gsMenu);
}

void TStoryScenes::EndingStorySkipButtonClick() {
  OpeningStorySkipButtonClick();
}
