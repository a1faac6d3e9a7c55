// The visual effects of the game (particles, shines, butterflies, confetti, the pocket
// display, the pigeon, the new-diamond flights, the book's rewards), as the other parts start
// and draw them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/GameContext.h"
#include "foundation/GeneralDataClass.h"

struct TBoardData;
struct TSimpleObjectArray;

// Its components, made and included by the effects' own files.
class TBookButterflies;
class TBookEffectWaves;
class TBounceDustEffect;
class TConfettiFireworks;
class TDiamondButterflies;
class TFeatherFlowers;
class TFireworksTrigger;
class TFog;
class TGeneralShine;
class TGlobalShine;
class TLirrelPocket;
class TMatchedCyanEffect;
class TNewDiamondEffect;
class TPigeonScoring;
class TPlayShine;
class TScoringDust;
class TScreenDustEffect;
class TShineEffect;
class TShuffleBubbleEffect;
class TShuffleButtonShine;
class TSmallLirrel;
class TStarsEffect;
class TTubeBubbleEffect;

class TEffects {
 public:
  explicit TEffects(TGameContext& context);
  ~TEffects();
  TEffects(const TEffects&) = delete;
  TEffects& operator=(const TEffects&) = delete;

  void UpdateImageSizes();

  void ResetDecorativeEffects();
  void StartMatchedParticles(const TSimpleObjectArray& matched);
  void StartStarsAtTile(TPoint tilePos);
  void StartStarsAtPoint(TPoint p);
  void StartStarsAtNewFlowers(const TBoardData& board);
  void StartPigeonScoring();
  void GlobalShineNow();
  void StartGeneralShine(TGameSceneValues scene);
  // A new-diamond flight is under way (no flower may be added meanwhile).
  bool NewDiamondBusy() const;
  // The knock-out's confetti and rocket from a screen point.
  void StartConfettiFireworks(int x, int y);

  // The flash of a struck tile, the rays of the energy gauge.
  void StartStrikeShine(TPoint tilePos);
  void StopStrikeShines();
  void SetShuffleButtonShinePos(int left, int top);
  void StartShuffleButtonShine();
  void StopShuffleButtonShine();
  // The pause hides the board's effects of this part.
  void SetBoardEffectsVisible(bool visible);
  void DrawStrikeShines();        // over the board, under the hit effects
  void DrawStars();               // over the falling elements
  void DrawShuffleButtonShine();  // over the energy gauge

  // Whether the board is drawn (the board glint waits while it is not).
  std::function<bool()> OnBoardDrawnQuestion;
  // The new diamond reached full size (stars, sound, comment), its stand ended (score),
  // it landed in its slot (the potion counts); flowerIdx 7 potion 1, 8 potion 2.
  std::function<void(int flowerIdx)> OnNewDiamondStarsRequest;
  std::function<void()> OnNewDiamondStretchingFinished;
  std::function<void(int flowerIdx)> OnNewDiamondLanded;

  // Game-scene layers; those skipped under reduced effects test it here.
  void DrawGameFog();
  void DrawGameBoardShine();
  void DrawGameMatchedParticles();
  void DrawGameBounceDust();
  void DrawGameDiamond();  // the butterflies, then the gem
  // Splash, menu, map, help, game, book and story scenes.
  void DrawScreenDust();
  void DrawPlayShine();
  void DrawGeneralShine();
  void DrawBounceDust();   // story scenes; nothing under reduced effects
  void ClearBounceDust();  // leaving a story scene
  void BurstBounceDust(int x, int y, int kind);

  void SetGlobalShineBoard(const TBoardData& board);
  void SetPaused(bool paused);
  // The flight of a needed potion from its tile to rootPos; the one in flight, if any, is
  // the caller's to credit first.
  void StartNewDiamond(TPoint tile, int flowerIdx, TPoint rootPos);
  int NewDiamondFlowerIdx() const;
  void SetGeneralShinePos(TPoint pos);

  // The upgrade book: its fog as the book sets it up, the flower motes and fog each frame,
  // and the butterflies of the upgrade scene with the counts of its page.
  void SetBookFog(int topLimit, int moveStep, int alphaAdd);
  void SetBookButterflies(bool visible, int pink, int blue);
  void DrawBookFog();
  void DrawBookFlowerMotes();
  void DrawBookButterflies();

  // --- the upgrade book's effects ----------------------------------------------------------
  // The small heroine's cheer after a purchase of (island, slot): she draws nothing and times
  // the reward. Her swing first reaches its limit on the 16th update (OnSmallLirrelCheerPeak);
  // 3500 ms after the start comes OnSmallLirrelAfterCheerUpDelay.
  void StartSmallLirrelCheer(int island, int slot);
  void UpdateSmallLirrel();  // once per frame of the upgrade scene's background
  bool SmallLirrelCheering() const;
  std::function<void()> OnSmallLirrelCheerPeak;
  std::function<void()> OnSmallLirrelAfterCheerUpDelay;
  // The rising dust over the pictures of (island, slot), delayMs from now.
  void StartScoringDustB(float alphaRatio, int island, int slot, int delayMs);
  void ClearScoringDustB();
  void DrawScoringDustB();
  // The collector's rings over the book for a completed purchase; the spin belongs to the
  // tools part, reached through these two events.
  void StartCollectorIslandMode(int x, int y, int island);
  void DrawCollectorEffect();
  void ResetCollectorEffect();  // leaving the opening story
  std::function<void(int x, int y, int island)> OnCollectorIslandStart;
  std::function<void()> OnCollectorDraw;
  std::function<void()> OnCollectorReset;
  void DrawBookWaves();
  // The book's confetti from a bottom corner picked at random.
  void LaunchConfettiB();
  void ClearConfettiB();
  void DrawConfettiB();
  void ClearConfettiA();
  // The timed launcher of the book's confetti: nothing makes it active, so it never fires.
  void UpdateFireworksTrigger();
  void ResetFireworksTrigger();

  // The pocket display (owned counts, price shortage flags, added amounts), kept by the level's
  // tutorial layer and set by the window; none set: the calls do nothing.
  void SetPocket(TLirrelPocket* pocket);
  void SetPocketCounts(const TElementsCount& owned, const TElementsCount prices[4]);
  void SetPocketShortage(const TElementsCount& price);
  void ClearPocketShortage();
  void AddToPocket(TElementKind kind, float count);
  // ---- the rewards and bubbles of a level: the knock-out's confetti, the stage result's
  // pigeon and its dust, the bubbles of the time tube and of the energy gauge ----
  // Where the time tube and the energy gauge stand and how deep their liquids are, asked
  // each frame the bubbles are updated.
  std::function<TPoint()> OnTubePosQuestion;
  std::function<void(int32_t& vertPos, int32_t& maxPos, int32_t& vertAdjust, int32_t& percentLeft)>
      OnTubeLiquidQuestion;
  std::function<TPoint()> OnGaugePosQuestion;
  std::function<void(int32_t& vertPos, int32_t& maxPos, int32_t& vertAdjust)> OnGaugeLiquidQuestion;

  void UpdateTubeBubbles();   // boss levels, after the tube timer; not under reduced effects
  void DrawGameConfetti();    // over the screen dust; not under reduced effects
  void UpdateGaugeBubbles();  // right after the energy bar's liquid
  void DrawPigeonScoring();   // the last layer of the stage result

  // --- for the tests and benches that look inside an effect's particles ---------------------
  // The effects have no view of values: nothing outside reads their state but these.
  struct TComponents {
    const TStarsEffect& StarsEffect;
    const TShineEffect& ShineEffectA;
    const TShineEffect& ShineEffectB;
    const TShineEffect& ShineEffectC;
    const TShuffleButtonShine& ShuffleButtonShine;
    const TBounceDustEffect& BounceDustEffect;
    const TMatchedCyanEffect& MatchedCyanEffect;
    const TScreenDustEffect& ScreenDustEffect;
    const TGeneralShine& GeneralShine;
    const TPlayShine& PlayShine;
    const TGlobalShine& GlobalShine;
    const TNewDiamondEffect& NewDiamondEffect;
    const TDiamondButterflies& DiamondButterflies;
    const TFog& Fog;
    const TFog& BookFog;
    const TFeatherFlowers& FeatherFlowers;
    const TBookButterflies& BookButterflies;
    const TSmallLirrel& SmallLirrel;
    const TScoringDust& ScoringDustB;
    const TConfettiFireworks& ConfettiFireworksB;
    const TFireworksTrigger& FireworksTrigger;
    const TBookEffectWaves& BookEffectWaves;
    const TLirrelPocket* Pocket;
    const TConfettiFireworks& ConfettiFireworksA;
    const TPigeonScoring& PigeonScoring;
    const TScoringDust& ScoringDustA;
    const TTubeBubbleEffect& TubeBubbleEffect;
    const TShuffleBubbleEffect& ShuffleBubbleEffect;
  };
  TComponents ComponentsForTest() const;

  // --- for the drivers and the tests (only what no command or click can do) ---------------
  // The butterflies the gem's arrival at the centre bursts, without the gem.
  void BurstDiamondButterfliesForTest();

 private:
  void ResetBookFlowerMotes();
  void SetBookButterflyCounts(int pink, int blue);

  std::unique_ptr<TStarsEffect> StarsEffect;
  std::unique_ptr<TShineEffect> ShineEffectA, ShineEffectB, ShineEffectC;
  std::unique_ptr<TShuffleButtonShine> ShuffleButtonShine;
  // Particles, dust, shines, fog, the new diamond and the butterflies.
  std::unique_ptr<TBounceDustEffect> BounceDustEffect;
  std::unique_ptr<TMatchedCyanEffect> MatchedCyanEffect;
  std::unique_ptr<TScreenDustEffect> ScreenDustEffect;
  std::unique_ptr<TGeneralShine> GeneralShine;
  std::unique_ptr<TPlayShine> PlayShine;
  std::unique_ptr<TGlobalShine> GlobalShine;
  std::unique_ptr<TNewDiamondEffect> NewDiamondEffect;
  std::unique_ptr<TDiamondButterflies> DiamondButterflies;
  std::unique_ptr<TFog> Fog;  // behind the game board
  // The upgrade book's own fog and flower motes, and the upgrade scene's butterflies.
  std::unique_ptr<TFog> BookFog;
  std::unique_ptr<TFeatherFlowers> FeatherFlowers;
  std::unique_ptr<TBookButterflies> BookButterflies;
  // The upgrade book's effects.
  std::unique_ptr<TSmallLirrel> SmallLirrel;
  std::unique_ptr<TScoringDust> ScoringDustB;  // rises
  std::unique_ptr<TConfettiFireworks> ConfettiFireworksB;
  std::unique_ptr<TFireworksTrigger> FireworksTrigger;
  std::unique_ptr<TBookEffectWaves> BookEffectWaves;  // the pond of the first page
  TLirrelPocket* Pocket = nullptr;
  // The rewards and bubbles of a level.
  std::unique_ptr<TConfettiFireworks> ConfettiFireworksA;
  std::unique_ptr<TPigeonScoring> PigeonScoring;
  std::unique_ptr<TScoringDust> ScoringDustA;  // fed by the pigeon; never drawn
  std::unique_ptr<TTubeBubbleEffect> TubeBubbleEffect;
  std::unique_ptr<TShuffleBubbleEffect> ShuffleBubbleEffect;

  void CreateSceneEffects();
  void LocateSceneEffectImages();
  void ResetSceneEffects();
  void CreateRewardEffects();
  void LocateRewardEffectImages();
  void ResetRewardEffects();
  void CreateBookEffects();
  void LocateBookEffectImages();

  TGameContext& ctx_;
};
