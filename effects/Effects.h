// The visual effects of the game (particles, shines, butterflies, confetti, the pocket
// display, the pigeon, the new-diamond flights), as the other parts start them. Each call does
// nothing and no effect is ever busy.
#pragma once

#include <functional>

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
  void RefreshPocketDisplay();
  void StartPigeonScoring();
  void GlobalShineNow();
  void StartGeneralShine(TGameSceneValues scene);
  // A new-diamond flight is under way (no flower may be added meanwhile).
  bool NewDiamondBusy() const;

  // --- the upgrade book's effects ----------------------------------------------------------
  // The small heroine's cheer after a purchase of (island, slot). Its swing first reaches its
  // limit on the 16th update (OnSmallLirrelCheerPeak); 3500 ms after the start comes
  // OnSmallLirrelAfterCheerUpDelay. Until she is drawn only the timing runs.
  void StartSmallLirrelCheer(int island, int slot);
  void UpdateSmallLirrel();  // once per book frame
  bool SmallLirrelCheering() const { return cheerFrame_ > 0; }
  std::function<void()> OnSmallLirrelCheerPeak;
  std::function<void()> OnSmallLirrelAfterCheerUpDelay;
  void StartScoringDustB(float alphaRatio, int island, int slot, int delayMs);
  void ClearScoringDustB();
  void DrawScoringDustB();
  void StartCollectorIslandMode(int x, int y, int island);
  void DrawCollectorEffect();
  void SetBookButterflies(bool visible, int pink, int blue);
  void DrawBookButterflies();
  void SetBookFog(int topLimit, int moveStep, int alphaAdd);
  void DrawBookFog();
  void DrawBookWaves();
  void DrawFeatherFlowers();
  void LaunchConfettiB();
  void ClearConfettiB();
  void DrawConfettiB();
  void ClearConfettiA();
  void UpdateFireworksTrigger();
  void ResetFireworksTrigger();
  void DrawGeneralShine();
  void DrawScreenDust();
  // The pocket display: owned counts, price shortage flags, added amounts.
  void SetPocketCounts(const TElementsCount& owned, const TElementsCount prices[4]);
  void SetPocketShortage(const TElementsCount& price);
  void ClearPocketShortage();
  void AddToPocket(TElementKind kind, float count);

 private:
  TGameContext& ctx_;
  int cheerFrame_ = 0;  // frames since the cheer began; 0: none
};
