// The visual effects of the game (particles, shines, butterflies, confetti, the pocket
// display, the pigeon, the new-diamond flights), as the other parts start them. Each call does
// nothing and no effect is ever busy.
#pragma once

#include "board/BoardDataClass.h"
#include "foundation/GameContext.h"
#include "foundation/GeneralDataClass.h"
#include "foundation/SceneTable.h"

class TEffects {
 public:
  explicit TEffects(TGameContext& context);
  TEffects(const TEffects&) = delete;
  TEffects& operator=(const TEffects&) = delete;

  void RegisterScenes(TSceneTable& table);
  void UpdateImageSizes();

  void ResetDecorativeEffects();
  void StartMatchedParticles(const TSimpleObjectArray& matched);
  void StartStarsAtTile(TPoint tilePos);
  void StartPigeonScoring();
  void GlobalShineNow();
  void StartGeneralShine(TGameSceneValues scene);
  // A new-diamond flight is under way (no flower may be added meanwhile).
  bool NewDiamondBusy() const;

 private:
  TGameContext& ctx_;
};
