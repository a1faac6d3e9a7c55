// Round play: a level from its start to the stage result, with the board and its turn
// effects, the level's display, the pause and the in-game menu. It owns the components of a
// level and their handlers; what it needs of the front end, the save and the meta-game it asks
// through its events, wired by the main window.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "board/BoardDataClass.h"    // the tiles the test commands plant
#include "board/LevelParamsClass.h"  // the frame mask of the view
#include "foundation/GameButtonClass.h"
#include "foundation/GameContext.h"
#include "foundation/GameMenuWindowClass.h"
#include "foundation/GeneralDataClass.h"
#include "foundation/PanelMoverClass.h"
#include "foundation/SceneTable.h"
#include "round/CrawlingSpidersClass.h"  // the spider slot a test command places
#include "round/LirrelTutorialClass.h"   // the page and tip counts of the save
#include "round/Tutorial.h"
#include "round/TutorialToolTipClass.h"

enum TGameCommentType : uint8_t;
struct TBoardData;
struct TLevelFileRecord;
struct TSimpleObjectArray;
struct TTilesRemoved;
class TBuySlots;
class TEffects;
class TToolsAndBosses;

// Its components, made and included by round play's own files.
class TBoardBorder;
class TBoardTurn;
class TChainLockEffect;
class TCombos;
class TCombosConveyer;
class TCrawlingSpiders;
class TElementGather;
class TFallingElements;
class TFlowingElements;
class TGameBoard;
class IBoardListener;
struct TBoardView;
class TGameButton;
class TGameComment;
class TGameMenuWindow;
class TGroupedElementsEffect;
class TInfoDigit;
class TJackpotScore;
class TLevelParams;
class TLockerFiller;
class TLockerFrames;
class TLockerPieces;
class TLockersAwayEffect;
class TLostBoardEffect;
class TMannaEnergy;
class TObjectiveInfo;
class TOpeningLockers;
class TPanelMover;
class TResultMedal;
class TResultStats;
class TShuffleAwayEffect;
class TSpritePopper;
class TSwapEffect;
class TTubeTimer;
class TUniBubbleEffect;
class TValueUpDown;
class TWebEffect;

class TRoundPlay {
 public:
  // The player's shop and progress is the window's, shared with the meta-game.
  TRoundPlay(TGameContext& context, TToolsAndBosses& tools, TEffects& effects, TBuySlots& slots);
  ~TRoundPlay();
  TRoundPlay(const TRoundPlay&) = delete;
  TRoundPlay& operator=(const TRoundPlay&) = delete;

  // --- commands: what the window and the other parts may ask ---------------------------
  void RegisterScenes(TSceneTable& table);
  void UpdateImageSizes();
  void StartLevelFromMap();
  void StartRound();
  void GoToNextLevel();
  int SelectedIsland() const;
  int SelectedLevel() const;
  // The round's share of the player's save: the score, the tutorial pages and tips shown.
  int32_t Score() const;
  void RestoreScore(int32_t score);
  void RestoreTutorialShown(const std::array<bool, TLirrelTutorial::kPages>& pages,
                            const std::array<bool, TTutorialToolTip::kSlots>& tips);
  void SetTutorialEnabled(bool enabled);
  std::array<bool, TLirrelTutorial::kPages> TutorialPagesShown() const;
  std::array<bool, TTutorialToolTip::kSlots> ToolTipsShown() const;
  // The energy a tool costs on the bar.
  double EnergyToolCost(TNewToolKind kind) const;
  // A new player: the level picks of the last one are forgotten.
  void ForgetLevelPicks();
  void DrawMainGameScene();
  // The level as it looks under a window opened from the in-game menu.
  void DrawLevelBehindMenu();
  // The level under the credits opened from the in-game menu (drawn only when the menu was
  // opened from play).
  void DrawLevelBehindCredits();
  void DrawStageResultScene();
  void CheatCompleteObjectives();
  void CheatFillEnergy();
  void OpenInGameMenu();
  // The in-game menu hides as a window opened from it shows.
  void HideInGameMenu();
  // An open page or tip closes as its OK button would.
  void CloseTutorialForMenu();
  // The answer to a question the level asked (a lost boss level, leaving, closing).
  void OnConfirmAnswered(TConfirmKind kind, bool positive);
  // A window opened from the in-game menu closes: the pause ends unless it was on before,
  // and the scene goes back to the one the menu was opened from.
  void ResumeAfterMenuWindow();
  void ReturnToSceneBeforeMenu();
  // The window is closed during play: the round pauses under the close question.
  void PauseForCloseQuestion();
  // The round is being played (its gains are taken back when the window closes now).
  bool InPlay(TConfirmKind openConfirm) const;
  // The book's first visit: its page opens over the book (true), the book's tip follows the
  // page's OK. The book scene draws DrawTutorialLayer while no conversation runs and, while
  // a page or tip shows, hands its mouse only to TutorialLayerMouse*.
  bool StartBookTutorialPage();
  bool TutorialLayerShown() const;
  void DrawTutorialLayer();
  void TutorialLayerMouseDown(int x, int y, int button);
  void TutorialLayerMouseMove(int x, int y);
  void TutorialLayerMouseUp(int x, int y);
  // The upgrade book's waving comment (sized with the round's comments, stopped at a level
  // start).
  void ShowBookComment(const std::string& text);
  void EndBookCommentWaving();
  void StopBookComment();
  void DrawBookComment();
  // The level's main scene by its routines (what the scene table calls).
  void MainGameMouseDown(int x, int y, int button);
  void MainGameMouseMove(int x, int y);
  void MainGameMouseUp(int x, int y);
  void MainGameKeyDown(int key);
  // The board, its effects or a tool's effect are still moving.
  bool IsBoardBusy() const;

  // --- events: what it tells (wired by the window) ----------------------------------------
  std::function<void(TConfirmKind kind, TPositiveButtonKind positive, TNegativeButtonKind negative)>
      OnShowConfirm;
  std::function<void()> OnInGameOptionsButtonClick;
  std::function<void()> OnInGameHelpButtonClick;
  std::function<void()> OnSubmitHighScore;
  std::function<void(bool includeStickers)> OnSavePlayerGame;
  std::function<void()> OnLevelReset;            // a level starts: the map's comment stops
  std::function<void(int island)> OnOpenIsland;  // the island is opened and selected
  std::function<void(int backgroundIndex)> OnStageResultClosed;
  // A tutorial page's voice: a new voice player holds it alone, at the given volume.
  std::function<void(int page, int volume)> OnCreateTutorialVoicePlayer;
  // The island selected on the world map (the level's background).
  std::function<int()> OnMapSelectedIslandQuestion;
  // The headless bot's view of the end of a level (set by FinishRound and time up).
  std::function<void(int island, int level, bool won, int seconds, TMedalKind medal)>
      OnRoundFinished;

  // --- view: read-only, for the bot, the headless driver and the tests ---------------------
  struct TView {
    // The level and its goals.
    TGameObjective GameObjective = goNormalMode;
    int32_t LevelTime = 0;  // the seconds the level's record gives
    int32_t TargetSpiders = 0;
    int32_t IslandNumber = 0, LevelNumber = 0;  // as the level's digits show them
    int32_t SilverReqTime = 0, GoldReqTime = 0;
    // What the panel still asks for, by kind: whether it is needed and how many are left.
    std::array<bool, kIndividualElementCount> Needed{};
    std::array<int32_t, kIndividualElementCount> Target{};
    std::array<int32_t, kIndividualElementCount> Left{};
    bool GatherPanelShown = false;
    // Gold-tile frames still standing, by tile: their level (0: none).
    TTileByteMask LockerFrames;
    // The spiders (slots 1..20 at [0..19]) and what the level's record set for them.
    struct TSpiderView {
      uint8_t State = 0;
      TPoint Tile, Pos, Target;
    };
    std::array<TSpiderView, TCrawlingSpiders::kSlotCount> Spiders{};
    bool SpidersFrozen = false;
    int32_t SpiderFruitsInterval = 0, MaxSpidersOnBoard = 0, MaxWebs = 0, OneWebEveryProb = 0;
    int32_t SpiderWidth = 0, SpiderHeight = 0;
    bool WebsShown = false;
    bool WebRingActive = false;  // the ring of the last web taken, and where it shows
    TPoint WebRingPos;
    bool BubbleActive = false, BubbleShown = false;
    int32_t BubbleX = 0, BubbleY = 0;
    // What still moves on the board.
    int32_t SwapsRunning = 0;
    int32_t FlowingElements = 0;
    bool GroupsRunning = false;
    bool ShuffleAwayRunning = false;
    // The score, the time tube and the result.
    int32_t RoundScore = 0;
    int32_t Score = 0;  // what the jackpot counts up to
    int32_t Time = 0;   // the tube's seconds
    int32_t ElapsedMs = 0, ElapsedSeconds = 0, PlayingSeconds = 0;
    int32_t PercentLeft = 0;
    int TubePhase = 0;
    TPoint TubePos;
    int32_t TubeDepth = 0, TubeAdjustY = 0;  // the liquid, as for the energy bar below
    bool TubeRunning = false, TubePaused = false, TubeAbsorbing = false;
    TMedalKind Medal = mdNone;
    int32_t LevelScore = 0, PlayingTime = 0;
    TElementKind BonusElementKind = elFruit;
    float BonusElementCount = 0;
    std::string ScoreText, BonusText;  // as the stage result shows them
    // The energy bar and its tools (by level 1..6, index 0 unused).
    int32_t EnergyFruits = 0, EnergyFullFruits = 0;
    double EnergyDisplay = 0;  // what the bar shows while it counts towards the energy
    TPoint EnergyBarPos;
    int32_t EnergyDepth = 0, EnergyMaxDepth = 0;  // the liquid's depth below the bar's top
    int32_t EnergyAdjustY = 0;                    // where its bubbles float, below the depth
    std::array<bool, 7> EnergyToolEnabled{}, EnergyToolAvailable{};
    int32_t EnergyBonusImageIdx = 0;
    // What is shown: the objective banner, the comments, the windows and their buttons.
    bool ObjectiveShown = false;
    int ObjectivePhase = 0;
    double ObjectiveY = 0;
    TGameCommentType CommentType{};
    int BookCommentPhase = 0;
    std::string BookCommentText;
    TGameMenuWindow::TState InGameMenuState{}, StageResultState{};
    TPanelMover::TState ElementsPanelState{};
    TButtonView InGameMenuButton, InGameResumeButton, InGameRestartButton, InGameOptionsButton,
        InGameHelpButton, InGameToMenuButton, StageResultOKButton;
    // The tutorial's page and tip.
    bool TutorialEnabled = false, ToolTipEnabled = false;
    bool PageActive = false, TipActive = false;
    int32_t Page = 0, TipSlot = 0;
    double PageAlpha = 0, TipAlpha = 0;
    TButtonView TutorialOKButton, ToolTipOKButton;
    // The round's flags.
    bool BossKnockedOutPending = false;
    bool Paused = false;
    bool PausedBeforeConfirm = false;
    TGameSceneValues SceneBeforeMenu = gsCompanyLogos;
    bool CombosSuppressed = false;
    bool PlayStopped = false;
    bool RoundClearDone = false;
    bool RoundLost = false;
    int32_t GameBGIndex = 1;
  };
  TView View() const;
  // The board as values (its tiles, states, place and flags, with their queries).
  TBoardView BoardView() const;

  // --- for the drivers and the tests (only what no command or click can do) ---------------
  // The pause as the in-game menu sets it, without the menu.
  void SetPausedForTest(bool paused);
  // The energy bar holds this many elements (at most a full bar); instantly: its display too.
  void SetEnergyForTest(int32_t elements, bool instantly = false);
  // The level's goals as a test plants them over a running level.
  void SetLockerFramesForTest(const TTileByteMask& frames);
  void SetGatherTargetForTest(TIndividualElementKind kind, int32_t target);
  // A tile, its state, a web or a whole board as a test plants them on the running level.
  void PlantTileForTest(TPoint tile, const TBoardTile& content);
  void SetTileStateForTest(TPoint tile, TTileActionState state);
  void AddWebForTest(TPoint tile);
  void RemoveWebForTest(TPoint tile);  // as the board takes a web: its ring shows
  void PutPotionForTest(TPoint tile);
  void SetBoardForTest(const TBoardData& board);
  // The board not drawn yet (its glints wait), or drawn.
  void SetBoardDrawnForTest(bool drawn);
  // A spider slot (1..20) as a test places it, and the spiders held still.
  void PlaceSpiderForTest(int slot, const TCrawlingSpiders::TSpider& spider);
  void SetSpidersFrozenForTest(bool frozen);
  // The level's menu button switched off, or placed and sized (it has no picture here).
  void SetMenuButtonEnabledForTest(bool enabled);
  void PlaceMenuButtonForTest(int left, int top, int width, int height);
  // The spiders, whose own events a test wraps to count them over a bot's whole run, and the
  // pocket, whose star a test flies in and draws frame by frame away from a level.
  TCrawlingSpiders& SpidersForTest() { return *CrawlingSpiders; }
  TLirrelPocket& PocketForTest() { return *Tutorial.LirrelPocket; }
  TTutorialToolTip& ToolTipForTest() { return *Tutorial.Tip; }
  // The level's play stops as at its end, for a level the test does not win.
  void StopLevelPlay();
  // The turn as the board's listener: a test tells the round what the board would.
  IBoardListener& BoardListenerForTest();
  // What the round's components would tell it, told by a test: the turn's removed tiles and
  // frame hits, a combo's arrival, the energy bar's levels, a falling element at a point (is
  // the boss hit, is it absorbing), a slot of the panel done.
  void TilesRemovedForTest(const TTilesRemoved& removed);
  void LockerFrameHitForTest(TPoint tile, uint8_t level);
  void ComboArrivesForTest(int matchCount);
  void EnergyFactorReachedForTest(uint8_t level);
  void EnergyBelowFactorForTest(uint8_t level);
  void FallingElementAtForTest(TPoint pos, bool& hit, bool& absorbing);
  void SlotDoneForTest(int32_t slotX);
  // A button of the in-game menu pressed as its click would (the menu need not have slid in).
  enum class TMenuButton : uint8_t { Resume, Restart, Options, Help, ToMenu };
  void PressMenuButtonForTest(TMenuButton button);
  // A falling element hit the boss (the tests count the hits).
  std::function<void()> OnElementHitBossForTest;

 private:
  // --- level start (RoundPlayStart.cpp) --------------------------------------------------
  void ResetRoundComponents();
  void ActivateBoss(uint8_t island, bool enabled);
  void PrepareRound();
  void ApplyLevelParams();
  void LoadBoardImage(int island, int level);
  void CenterBoard(const TBoardData& board);
  void ApplyUpgradedTiles();
  void SetToolsAvailability(int island, int level);
  void NextGameMusic();
  void ShowObjectiveHud(TGameObjective objective);

  // --- what a turn gives: rewards, energy, combos (RoundPlayTurn.cpp) ---------------------
  void ProcessMatchedTiles(const TBoardData& board, const TSimpleObjectArray& removed,
                           uint8_t fallingMode, bool skipSteps);
  void StartNewDiamondEffects(const TBoardData& board, const TSimpleObjectArray& removed);
  void OnLockerFramesLockerFrameEffectRequest(TPoint tilePos, int tileLevel);
  void OnCombosConveyerAComboArrives(int matchCount);
  void OnMannaEnergyFactorReached(uint8_t reachedLevel);
  void OnMannaEnergyBelowEnergyFactor(uint8_t belowLevel);
  void FilterTilesByGatherNeed(const TSimpleObjectArray& removed, const TBoardData& board,
                               TSimpleObjectArray& result, bool keepNeeded);
  void OnNewDiamondLanded(int flowerIdx);  // the potion's gem reached its slot
  void OnCombosAComboDoneShowing(int matchCount, TPoint pos);
  void SyncEnergyToolsWithEnergy();
  void DrawEnergyBonusPop();

  // --- spiders, webs and bubbles (RoundPlaySpiders.cpp) ----------------------------------
  void OnCrawlingSpidersPutWeb(TPoint tilePos);
  void OnCrawlingSpidersOneSpiderHit(int x, int y, bool& isRequiredElement);
  void OnCrawlingSpidersTilePossibleToWebQuestion(TPoint tilePos, bool& possible);
  void HitSpidersOnEmptiedCells();
  void ConfigureSpiders(const TLevelFileRecord& rec);
  void OnCrawlingSpidersFruitsIntervalReached();
  void OnCrawlingSpidersTopBoardPosRequest(TPoint& topTilePos);
  void OnCrawlingSpidersCanAddSpiderForHunt(bool& canAdd);

  // --- main game scene (RoundPlayScene.cpp) ----------------------------------------------
  void DrawGameHud();
  void DrawObjectiveInfoScene();
  void ObjectiveInfoMouseDown(int x, int y, int button);
  void DrawRoundClearScene();
  void DrawTimeUpScene();
  void DrawTutorialScene();
  void TutorialMouseDown(int x, int y, int button);
  void TutorialMouseMove(int x, int y);
  void TutorialMouseUp(int x, int y);
  void DrawTutorialToolTipScene();
  void ToolTipMouseDown(int x, int y, int button);
  void ToolTipMouseMove(int x, int y);
  void ToolTipMouseUp(int x, int y);
  bool ToolOfOpenToolTip(TNewToolKind& tool) const;
  void FinishRoundAfterKnockOut();
  void OnTopPanelPosUpdate(TPoint pos);
  void OnLeftPanelPosUpdate(TPoint pos);

  // --- tutorial pages, tool tips and the pocket (RoundPlayTutorial.cpp) -----------------
  void WireTutorialEvents();
  // The objective banner is gone: the level's page, or else the level runs.
  void StartLevelTutorial();
  void RefreshLirrelPocket();
  void DrawPocketLayer();
  void DrawSlotDoneLayer();  // the badges over the collection panel

  // --- end of round (RoundPlayEnd.cpp) ---------------------------------------------------
  void FinishRound();
  void HideLevelHud();
  void StageResultMouseDown(int x, int y, int button);
  void StageResultMouseMove(int x, int y);
  void StageResultMouseUp(int x, int y);
  void OnGameCommentWavingFinished(TGameCommentType type);
  void OnTubeTimerAlmostTimeUp();
  void OnTubeTimerTimeUp();
  void OnLostBoardTimeForDialogWindow();
  void OnStageResultWindowPosUpdate(TPoint pos);
  void OnStageResultWindowShowingComplete();
  void OnStageResultOKButtonClick();

  // --- pause and in-game menu (RoundPlayMenu.cpp) ----------------------------------------
  void ApplyPauseState();
  bool IsPausableScene() const;
  void DrawPausedText();
  void DrawInGameMenuScene();
  void InGameMenuMouseDown(int x, int y, int button);
  void InGameMenuMouseMove(int x, int y);
  void InGameMenuMouseUp(int x, int y, int button);
  void OnInGameMenuWindowPosUpdate(TPoint pos);
  void OnInGameMenuWindowStartHiding();
  void OnInGameMenuWindowHidingComplete();
  void OnInGameResumeButtonClick();
  void OnInGameRestartButtonClick();
  void OnInGameToMenuButtonClick();

  // --- components ---------------------------------------------------------------------------
  std::unique_ptr<TLevelParams> LevelParams;
  TBuySlots* BuySlots;  // the window's
  std::unique_ptr<TSpritePopper> SpritePopper;
  std::unique_ptr<TValueUpDown> PausedPulse;
  std::unique_ptr<TMannaEnergy> MannaEnergy;
  std::unique_ptr<TResultMedal> ResultMedal;
  std::unique_ptr<TResultStats> ResultStats;
  std::unique_ptr<TObjectiveInfo> ObjectiveInfo;
  std::unique_ptr<TGameBoard> GameBoard;
  std::unique_ptr<TBoardBorder> BoardBorder;
  std::unique_ptr<TSwapEffect> SwapEffect;
  std::unique_ptr<TOpeningLockers> OpeningLockers;
  std::unique_ptr<TWebEffect> WebEffect;
  std::unique_ptr<TChainLockEffect> ChainLockEffect;
  std::unique_ptr<TGroupedElementsEffect> GroupedElementsEffect;
  std::unique_ptr<TLockerFrames> LockerFrames;
  std::unique_ptr<TLockerPieces> LockerPieces;
  std::unique_ptr<TFallingElements> FallingElements;
  std::unique_ptr<TFlowingElements> FlowingElements;
  std::unique_ptr<TCrawlingSpiders> CrawlingSpiders;
  std::unique_ptr<TInfoDigit> IslandDigit;
  std::unique_ptr<TInfoDigit> LevelDigit;
  std::unique_ptr<TJackpotScore> JackpotScore;
  std::unique_ptr<TTubeTimer> TubeTimer;
  std::unique_ptr<TShuffleAwayEffect> ShuffleAwayEffect;
  std::unique_ptr<TLockersAwayEffect> LockersAwayEffect;
  std::unique_ptr<TLockerFiller> LockerFiller;
  std::unique_ptr<TLostBoardEffect> LostBoardEffect;
  std::unique_ptr<TUniBubbleEffect> UniBubbleEffect;
  std::unique_ptr<TElementGather> ElementGather;
  std::unique_ptr<TCombos> Combos;
  std::unique_ptr<TCombosConveyer> CombosConveyer;
  std::unique_ptr<TGameComment> GameCommentMain;
  std::unique_ptr<TGameComment> GameCommentB;
  std::unique_ptr<TGameComment> GameCommentBook;  // the upgrade book's, shown by the book
  std::unique_ptr<TPanelMover> ElementsPanel;
  std::unique_ptr<TGameMenuWindow> LeftPanel;
  std::unique_ptr<TGameMenuWindow> TopPanel;
  std::unique_ptr<TGameButton> InGameMenuButton;
  std::unique_ptr<TGameMenuWindow> InGameMenuWindow;
  std::unique_ptr<TGameButton> InGameResumeButton;
  std::unique_ptr<TGameButton> InGameRestartButton;
  std::unique_ptr<TGameButton> InGameOptionsButton;
  std::unique_ptr<TGameButton> InGameHelpButton;
  std::unique_ptr<TGameButton> InGameToMenuButton;
  std::unique_ptr<TGameMenuWindow> StageResultWindow;
  std::unique_ptr<TGameButton> StageResultOKButton;
  // The board's turn over the effects above (made when the events are wired).
  std::unique_ptr<TBoardTurn> Turn;
  TTutorial Tutorial;

  // --- round state --------------------------------------------------------------------------
  TGameObjective GameObjective = goNormalMode;
  int32_t RoundScore = 0;
  int32_t EnergyBonusImageIdx = 0;
  double ResultShineAngle = 0;
  double ResultShineAlpha = 0;
  // Energy tools enabled by the energy bar, by level 1..6 (index 0 unused).
  bool EnergyToolEnabled[7] = {};
  bool EnergyToolAvailable[7] = {};
  // The boss was knocked out during this frame's falling elements: the round finishes after
  // their loop.
  bool BossKnockedOutPending = false;
  bool Paused = false;
  bool PausedBeforeMenu = false;
  bool PausedBeforeConfirm = false;
  TGameSceneValues SceneBeforeMenu = gsCompanyLogos;
  bool CombosSuppressed = false;
  bool PlayStopped = false;  // the round has ended (won or time up): the board and timer stay still
  bool RoundClearDone = false;
  bool RoundLost = false;  // a boss level's time ran out: a later knock-out wins nothing
  int32_t GameBGIndex = 1;
  int32_t GameMusicIndex = 0;
  std::string BoardImageName;
  int32_t BoardImageLeft = 0, BoardImageTop = 0;

  void CreateComponents();
  void WireEvents();
  void WireSpiderEvents();
  void WireToolEvents();
  void WireNewDiamondEvents();

  TGameContext& ctx_;
  TToolsAndBosses& tools_;
  TEffects& effects_;
};
