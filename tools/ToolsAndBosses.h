// The energy tools with their hit effects, the picking tools and the boss opponent of a level,
// as round play calls on them. The part acts on the board, the energy bar and the spiders round
// play gives it; what it needs of the level timer and the end of the round it asks through its
// events.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/GameContext.h"
#include "foundation/GeneralDataClass.h"

struct TBossParams;
struct TBoardData;
struct TLineExtent;
struct TSimpleObjectArray;
class TEffects;
class TGameBoard;

// Its components, made and included by the part's own files.
class TAbsorbedEnergy;
class TAerosol;
class TBigBombEffect;
class TBombEffect;
class TBossOpponent;
class TBroom;
class TCollectorBombTool;
class TCollectorEffect;
class TFlowingTool;
class THammerEffect;
class THammeredObjectsEffect;
class TKOStars;
class TLightningEffect;
class TMagicKey;
class TMonsterAura;

class TToolsAndBosses {
 public:
  static constexpr int kBossCount = 5;

  TToolsAndBosses(TGameContext& context, TEffects& effects);
  ~TToolsAndBosses();
  TToolsAndBosses(const TToolsAndBosses&) = delete;
  TToolsAndBosses& operator=(const TToolsAndBosses&) = delete;

  // The level's board, owned by round play; set once before any call below.
  void Attach(TGameBoard& board);
  void UpdateImageSizes();

  // --- energy tools (ToolsAndBossesEnergy.cpp) --------------------------------------------
  void ResetEnergyTools();
  void PutDownCarriedTools();
  void SetEnergyToolsAccessible(bool accessible);
  void SetEnergyToolAvailable(TNewToolKind kind, bool available);
  void SetEnergyToolEnabled(TNewToolKind kind, bool enabled);
  void StartShuffleButtonShine();
  // Left panel's top-left corner: the hooks and the gauge's rays follow it.
  void PlaceOnLeftPanel(TPoint panel);
  // A tool is carried or flying home.
  bool EnergyToolInHand() const;
  // An energy tool's hit has still to reach the board.
  bool ToolHitPending() const;

  // --- picking tools (ToolsAndBossesPicking.cpp) ------------------------------------------
  void SetPickingToolsEnabled(bool enabled);
  // The key is held, or the broom or the aerosol is away from its place: the board's clicks
  // go to the tool.
  bool PickingToolBlocksBoard() const;
  // The pick-up of a tool element (codes 104..106) from the board.
  void NewToolAcquired(TPoint tile, uint8_t code);

  // What the board's turn hands on: a bomb went off on a tile, tiles were struck by a hammer
  // item, the blaster was fired at a tile (its stars, its wave over the board, its collector).
  void StartBombEffectAt(TPoint tile);
  void StartHammeredObjects(const TBoardData& board, const TSimpleObjectArray& tiles);
  void BlasterFired(TPoint tile, TPoint toolPos, int32_t element);

  // A tool's effect is still running on the board.
  bool ToolEffectBusy() const;
  // The pause hides the hit effects.
  void SetHitEffectsVisible(bool visible);
  // The collector's spin in island mode, over the upgrade book.
  void StartCollectorForIsland(int x, int y, int island);
  void DrawCollector();
  void ResetCollector();

  // --- bosses, their aura, knock-out stars and absorbed energy (ToolsAndBossesBoss.cpp) ----
  void ResetBosses();
  void HideAllBosses();
  void ApplyBossParams(uint8_t island, const TBossParams& params);
  void SetBossAbsorbAttempts(uint8_t island, bool enabled);
  void ShowBossHud(uint8_t island);
  void HideBossHud();
  // An element falling off the board or a hammered tile at a screen point.
  void MonsterHitCheck(TPoint fruitPos, bool& hitting, bool& absorbing);
  // The pause: the boss, its aura and stream hide unless knocked out.
  void SetBossPaused(bool paused);
  // 150 certain hits on each boss (only the visible one takes them).
  void ForceBossHits();

  // --- frame and input (ToolsAndBossesFrame.cpp) ------------------------------------------
  void UpdateBosses();         // just before DrawBoss
  void DrawBoss();             // the boss, its aura and knock-out stars, under the elements
  void DrawHitEffects();       // over the falling elements and the spiders
  void DrawHammeredObjects();  // with the falling elements
  void DrawAbsorbedEnergy();   // with the level timer
  void DrawCarriedTools();     // the tools in hand and flying, over the display
  void DrawHangingTools();     // on the left panel: the tools at rest, then the counts
  // True when the press went to a tool (the board does not take it).
  bool MouseDown(int x, int y, int button);
  void MouseMove(int x, int y);
  // One energy tool alone (a tool tip lets the tool it explains take the mouse).
  void EnergyToolMouseDown(TNewToolKind kind, int x, int y, int button);
  void EnergyToolMouseMove(TNewToolKind kind, int x, int y);

  // --- events for round play ---------------------------------------------------------------
  // The boss takes time: round play takes it off the level timer and tells where the stream
  // starts and how much time was left (in percent) before.
  std::function<void(int32_t seconds, TPoint& streamSource, int32_t& percentLeft)> OnTimeAbsorbed;
  std::function<void()> OnBossKnockedOut;        // finish the round after this frame's loops
  std::function<void()> OnHammeredCellsRemoved;  // the spiders on emptied cells are hit
  std::function<void()> OnLoadCreatureImages;
  std::function<void()> OnFreeCreatureImages;
  // The energy bar and the spiders are round play's: a tool asks whether the bar pays for it
  // and spends its cost; the aerosol hits the spiders in its spray and asks whether any walk.
  std::function<bool(TNewToolKind kind)> OnEnergyPaysForToolQuestion;
  std::function<void(TNewToolKind kind)> OnSpendToolEnergy;
  std::function<void(const TRect& spray)> OnSprayOverSpiders;
  std::function<bool()> OnSpidersWalkingQuestion;

  // --- view: read-only, for the bot, the headless driver and the tests ---------------------
  struct TView {
    // An energy tool on its hook: whether the level offers it, takes the mouse, is paid for
    // by the bar and is in the hand.
    struct TEnergyToolView {
      TNewToolKind ToolKind = tlNone;
      bool Available = false, Accessible = false, Enabled = false, Carried = false;
    };
    std::array<TEnergyToolView, kEnergyToolCount> EnergyTools{};  // kEnergyTools order
    // A guardian: where it is drawn, what it does, where its body takes the elements.
    struct TBossView {
      bool Shown = false, Walking = false, Absorbing = false, KnockedOut = false;
      uint8_t Direction = 0;  // 0 left, 1 right
      TPoint DrawPos;
      int32_t HitFromX = 0, HitToX = 0, FruitAvgSize = 0;
      int32_t EnergyLeft = 0;
    };
    std::array<TBossView, kBossCount> Bosses{};  // by boss kind
    bool BossLevel = false;
    int SelectedBossKind = 4;
    // The effects of the tools' hits.
    bool HammerActive = false, HammerHitPending = false, HammerShown = false;  // the tool's swing
    bool LightningHitPending = false, LightningShown = false;
    bool CollectorShown = false, CollectorIslandMode = false;
    // The guardian's aura, the time it absorbs and its knock-out stars.
    uint8_t AuraPhase = 0;
    bool AuraShown = false;
    TPoint AuraPos;
    bool AbsorbEmitting = false, AbsorbShown = false;
    TPoint AbsorbTarget;
    uint8_t AbsorbColor = 0;  // TEnergyColor
    bool KOStarsActive = false;
    TPoint KOStarsPos;

    const TEnergyToolView& EnergyTool(TNewToolKind kind) const;
    const TBossView& Boss(int kind) const { return Bosses[size_t(kind)]; }
    // The boss of this boss level, or none.
    const TBossView* SelectedBoss() const;
  };
  TView View() const;

  // --- for the drivers and the tests (only what no command or click can do) ---------------
  // A lightning's strike beside the carried tool, and the knock-out stars without a
  // knock-out, to show every layer in one frame.
  void StartLightningForTest(TPoint board, TPoint tile, const TLineExtent& extent,
                             TLightningType type);
  void StartKOStarsForTest(TPoint pos, uint8_t flag);
  // A certain hit on the boss of that kind, as F2 gives them; true when it took the hit.
  bool HitBossForTest(int kind);
  // No level offers the picking tools: hung at these places (key, broom, aerosol) with count.
  void MakePickingToolsAvailableForTest(const std::array<TPoint, 3>& places, int count);
  // The components a test looks inside: a guardian, an energy tool, the picking tools.
  const TBossOpponent& BossForTest(int kind) const { return *Bosses[size_t(kind)]; }
  const TCollectorBombTool& EnergyToolForTest(TNewToolKind kind) const { return *EnergyTool(kind); }
  const TMagicKey& MagicKeyForTest() const { return *MagicKey; }
  const TBroom& BroomForTest() const { return *Broom; }
  const TAerosol& AerosolForTest() const { return *Aerosol; }

 private:
  // --- components ---------------------------------------------------------------------------
  std::unique_ptr<TCollectorBombTool> EnergyTools[kEnergyToolCount];  // kEnergyTools order
  std::unique_ptr<THammerEffect> HammerEffectA, HammerEffectB;        // board hammers, hammer tool
  std::unique_ptr<TBombEffect> BombEffect;
  std::unique_ptr<TBigBombEffect> BigBombEffect;
  std::unique_ptr<TLightningEffect> LightningEffect;
  std::unique_ptr<TCollectorEffect> CollectorEffect;
  std::unique_ptr<THammeredObjectsEffect> HammeredObjectsEffect;
  std::unique_ptr<TBossOpponent> Bosses[kBossCount];  // by boss kind
  std::unique_ptr<TMonsterAura> MonsterAura;
  std::unique_ptr<TKOStars> KOStars;
  std::unique_ptr<TAbsorbedEnergy> AbsorbedEnergy;
  std::unique_ptr<TMagicKey> MagicKey;
  std::unique_ptr<TBroom> Broom;
  std::unique_ptr<TAerosol> Aerosol;
  std::unique_ptr<TFlowingTool> FlowingToolA, FlowingToolB, FlowingToolC;

  bool BossLevel = false;
  int SelectedBossKind = 4;

  TCollectorBombTool* EnergyTool(TNewToolKind kind) const;
  TBossOpponent* SelectedBoss() const;

  void CreateEnergyTools();
  void WireEnergyTool(TCollectorBombTool& tool);
  void WireHitEffects();
  void CreateBosses();
  void WireBoss(TBossOpponent& boss);
  void CreatePickingTools();
  void ResetPickingTools();
  void WirePickingTools();
  void PickingToolsMouse(int x, int y, int button, bool down);
  bool CanTakeTool(TNewToolKind kind, TPoint tile) const;
  void ApplyTool(TNewToolKind kind, TPoint tile, TPoint toolPos);

  TGameContext& ctx_;
  TEffects& effects_;
  TGameBoard* board_ = nullptr;
};
