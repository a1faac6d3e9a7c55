// The visual effects of the game (particles, shines, butterflies, confetti, the pocket
// display, the pigeon, the new-diamond flights), as the other parts start them. The stars,
// the strike shines and the energy gauge's rays are owned here; the calls of the other
// effects do nothing yet and no such effect is ever busy.
#pragma once

#include <memory>

#include "board/BoardDataClass.h"
#include "effects/ShineEffectClass.h"
#include "effects/ShuffleButtonShineClass.h"
#include "effects/StarsEffectClass.h"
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
  void StartStarsAtPoint(TPoint p);
  void StartStarsAtNewFlowers(const TBoardData& board);
  void RefreshPocketDisplay();
  void StartPigeonScoring();
  void GlobalShineNow();
  void StartGeneralShine(TGameSceneValues scene);
  // A new-diamond flight is under way (no flower may be added meanwhile).
  bool NewDiamondBusy() const;
  // The knock-out's confetti and rocket from a screen point.
  void StartConfettiFireworks(int x, int y);
  // The dust of a bouncing pick-up.
  void StartBounceDust(int x, int y, int kind);

  // The flash of a struck tile, the rays of the energy gauge.
  void StartStrikeShine(TPoint tilePos);
  void StopStrikeShines();
  void SetShuffleButtonShinePos(int left, int top);
  void StartShuffleButtonShine();
  void StopShuffleButtonShine();
  // The pause hides the board's effects of this part.
  void SetBoardEffectsVisible(bool visible);
  void DrawStrikeShines();      // over the board, under the hit effects
  void DrawStars();             // over the falling elements
  void DrawShuffleButtonShine();  // over the energy gauge

  std::unique_ptr<TStarsEffect> StarsEffect;
  std::unique_ptr<TShineEffect> ShineEffectA, ShineEffectB, ShineEffectC;
  std::unique_ptr<TShuffleButtonShine> ShuffleButtonShine;

 private:
  TGameContext& ctx_;
};
