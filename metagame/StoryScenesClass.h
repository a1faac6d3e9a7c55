// The opening and ending story scenes: the two strip players, the old-film overlay and the
// narration text, with the handlers that join them. What lies outside (voices, music, scene
// changes, dust) is asked for through events; the skip buttons stay with the owner, which
// calls the click handlers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/GeneralDataClass.h"
#include "foundation/NarrationTextClass.h"
#include "foundation/SharedGlobals.h"
#include "metagame/ComicStripsClass.h"
#include "metagame/EndingComicStripsClass.h"
#include "metagame/OldMovieEffectClass.h"

class TOmegaImageList;
class TTextStrings;

class TStoryScenes {
 public:
  explicit TStoryScenes(TOmegaImageList* images, TTextStrings* texts = nullptr,
                        const bool& reducedEffects = kFullEffects);
  TStoryScenes(const TStoryScenes&) = delete;
  TStoryScenes& operator=(const TStoryScenes&) = delete;

  TComicStrips ComicStrips;
  TEndingComicStrips EndingComicStrips;
  TOldMovieEffect OldMovieEffect;
  TNarrationText NarrationText;

  // A voice of the current voice player by name.
  std::function<void(const std::string& AName)> OnPlayVoice;
  TNotifyEvent OnStopVoices;
  // A new voice player for voice set AKind (0 opening, 1 ending), index AIdx.
  std::function<void(int32_t AKind, int32_t AIdx)> OnCreateVoicePlayer;
  std::function<void(int32_t AKind)> OnMusicRequest;
  TNotifyEvent OnLowerMusic;
  TNotifyEvent OnRestoreMusic;
  // A faded change to the scene.
  std::function<void(TGameSceneValues AScene)> OnSceneChangeRequest;
  // A bounce-dust burst of the kind at (X, Y).
  std::function<void(int32_t AKind, int32_t X, int32_t Y)> OnDustBurst;

  // Image list and texts for all parts; the narrations are read here.
  void Setup();

  void StartOpeningStory();
  // Enter and leave actions of the two story scenes.
  void EnterOpeningStory();
  void EnterEndingStory();
  // Leaving either scene, however it is left, gives the music its volume back.
  void LeaveStoryScene();

  void ComicStripsStartNarration(const std::string& ATextStr);
  void ComicStripsEndNarration();
  void ComicStripsStripChange(int32_t AStripIdx);
  void EndingComicStripsStripChange(int32_t AStripIdx);
  void ComicStripsSceneFinished();
  void EndingComicStripsSceneFinished();
  void NarrationTextTailPosUpdate(TPoint APos);
  void OpeningStorySkipButtonClick();
  void EndingStorySkipButtonClick();

  // The scene being shown (gsOpeningStory, gsEndingStory, or gsMenu outside them).
  TGameSceneValues Scene() const { return scene_; }

 private:
  void Voice(const std::string& name) {
    if (OnPlayVoice) OnPlayVoice(name);
  }
  void ChangeScene(TGameSceneValues scene) {
    if (OnSceneChangeRequest) OnSceneChangeRequest(scene);
  }

  TGameSceneValues scene_ = gsMenu;
};
