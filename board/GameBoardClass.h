// TGameBoard: the one component that owns the live match board (the TBoardData, the
// per-tile action states and every clock and table of the board rules). It animates
// nothing itself: each step of a turn is a request event with a copy of the board and a
// tile mask; the main window's handlers start the effect and call the board back.
//
// Sources by role: GameBoardClass.cpp (creation, loading, per-frame order, mouse, queries),
// GameBoardMatch.cpp (clicks, exchanges, lines, match check, removal, fruit bombs),
// GameBoardFall.cpp (falling, refill, element draw, cascade delay, landing bounce),
// GameBoardSpecials.cpp (webs, chains, uni bubbles, potions, pops),
// GameBoardTimers.cpp (hint, move search, no-more-moves, shuffle, level reset),
// GameBoardTools.cpp (tool targets and actions, stars wave), GameBoardDraw.cpp (drawing,
// the hint's drawing, the shake table).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "board/BoardDataClass.h"
#include "foundation/GeneralDataClass.h"
#include "foundation/ValueUpDownClass.h"

class TOmegaImageList;
class TOmegaImageItem;
struct TLevelFileRecord;

// Event types. Board data and masks are copies taken when the event fires.
using TSwapEffectRequestEvent =
    std::function<void(const TSwappedObjectsData& SwappedObjectsData, bool MatchOccurs)>;
using TGroupedElementsEffectRequestEvent =
    std::function<void(const TBoardData& NewBoardData, const TSimpleObjectArray& GroupedFruits,
                       bool CheckCombos, bool TriggeredByBlaster)>;
using TBoardMaskEvent =
    std::function<void(const TBoardData& NewBoardData, const TSimpleObjectArray& Mask)>;
using TMaskEvent = std::function<void(const TSimpleObjectArray& Mask)>;
using TTilePosEvent = std::function<void(TPoint ATilePos)>;
using TUniBubbleEffectRequestEvent = TTilePosEvent;
using TMultiBubbleClickedEvent =
    std::function<void(TPoint ATilePos, TPoint AToolPos, int32_t AMultiBubbleIdx)>;
using TChainLockEffectRequestEvent = std::function<void(TPoint ATilePos, uint8_t AChainLockLevel)>;
using TBoolQuestionEvent = std::function<void(bool& Answer)>;
using TCountQuestionEvent = std::function<void(int32_t& Count)>;
using TFlowerIdxSetRequestEvent = std::function<void(TFlowerIdxSet& Set)>;

// One landing-bounce record: Direction 0 resting, 1 moving up, 2 moving down.
struct TBounceRecord {
  double Offset = 0, Low = 0, High = 0;
  uint8_t Direction = 0;
};

struct TAreaOffset {
  int32_t DX = 0, DY = 0;
};

class TGameBoard {
 public:
  explicit TGameBoard(TOmegaImageList* images);
  ~TGameBoard();
  TGameBoard(const TGameBoard&) = delete;
  TGameBoard& operator=(const TGameBoard&) = delete;

  // ---- settings ---------------------------------------------------------------------------
  // Screen position of tile (1, 1). It is the board geometry every effect draws by, so it
  // moves only through SetPosition.
  int32_t Left() const { return BoardLeft; }
  int32_t Top() const { return BoardTop; }
  void SetPosition(int32_t left, int32_t top) {
    BoardLeft = left;
    BoardTop = top;
  }
  bool Visible = true;
  bool CanDraw = true;
  bool CanMatch = true;
  bool Frozen = false;
  int32_t UniFruitInterval = 750;
  int32_t ShowingHintTime = 2500;
  int32_t HintInterval = 12000;
  int32_t NoMoreMovesInterval = 20000;
  int32_t DroppingStep = 10;
  int32_t OneUniFruitEveryInterval = 100;
  uint8_t MaxUniFruitOnBoard = 1;
  TGameBoardActiveMode ActiveMode = amNormal;
  int32_t OneFlowerPerLockersMin = 6, OneFlowerPerLockersMax = 10;
  int32_t PickedFlowerIdx = 7;  // the gem of a new flower (7 or 8); no level adds new flowers
  int32_t WormEatingTime = 10000, FruitRegenerateTime = 25000;
  int32_t WaitingFairyRestoreInterval = 3500;
  int32_t MultiBubbleInterval = 300, NoMatchInterval = 25000;
  int32_t OneFruitBombEveryInterval = 0;
  uint8_t MaxFruitBombsOnBoard = 0;
  int32_t OneMultiBubbleEveryProb = 0;
  uint8_t MaxMultiBubbleOnBoard = 0;
  int32_t OneHammerEveryProb = 0;
  uint8_t MaxHammersOnBoard = 0;
  int32_t OneMagicKeyEveryProb = 0, OneBroomEveryProb = 0, OneAerosolEveryProb = 0;
  TToolKind MaxToolKind = toAerosol;

  // ---- published events ------------------------------------------------------------------
  TSwapEffectRequestEvent OnSwapEffectRequest;
  TGroupedElementsEffectRequestEvent OnGroupedElementsEffectRequest;
  TBoardMaskEvent OnOpeningLockersEffectRequest;
  TBoardMaskEvent OnFallingElementsEffectRequest;
  TMaskEvent OnEnemiesBanned;
  TTilePosEvent OnExplossionEffectRequest;
  TTilePosEvent OnStarsEffectRequest;
  TMultiBubbleClickedEvent OnMultiBubbleClicked;
  TUniBubbleEffectRequestEvent OnUniBubbleEffectRequest;
  TTilePosEvent OnWebEffectRequest;
  TChainLockEffectRequestEvent OnChainLockEffectRequest;
  TMaskEvent OnRemoveLockerFrames;
  TNotifyEvent OnNoMoreMoves;
  TNotifyEvent OnTimeToDrawBoardBorder;
  TNotifyEvent OnTimeToDrawLockerFrames;
  TNotifyEvent OnNoMatchTimerReset;
  TNotifyEvent OnObjectTileClick;
  TNotifyEvent OnManualMatch;
  TNotifyEvent OnFruitBubbleAdded;
  // Present for the item tiles and worms; no rule of the game fires them.
  TBoardMaskEvent OnCheckComboRequest;
  TTilePosEvent OnHammerEffectRequest;
  TBoardMaskEvent OnHammeredObjectsEffectRequest;
  TTilePosEvent OnFruitRestoreEffectRequest;
  TTilePosEvent OnAFruitWormBanRequest;
  TBoolQuestionEvent OnCanAddFlowerQuestion;
  TFlowerIdxSetRequestEvent OnUnobtainedFlowerIdxSetRequest;
  TNotifyEvent OnFruitBlasterAdded, OnFruitBombAdded, OnHammerAdded, OnNoMatchHint;
  TCountQuestionEvent OnAcquiredMagicKeysQuestion, OnAcquiredBroomsQuestion,
      OnAcquiredAerosolsQuestion;
  TTilePosEvent OnElementChange;

  // ---- live state (read by the main window and the tests) -------------------------------
  TBoardData BoardData;
  TTileStates TileStates;
  TElementSet ElementSet;  // {1..8} at creation

  // Selection.
  bool SelectionShown = false;
  TPoint SelectedTile, SecondTile, LastClickedTile;
  uint8_t SelectionVariant = 0;
  bool ButtonHeld = false;
  bool ComboCheckPending = false;

  // Fall and cascade.
  int32_t UniBubbleCounter = 0;
  bool CascadePending = false;
  int32_t CascadeTimer = 0;
  TBounceRecord BounceTable[kBoardCols][kBoardRows] = {};

  // Uni bubbles and pops.
  int32_t UniFruitColorIndex = 1;
  int32_t UniColorTimer = 0;
  bool PopActive[kBoardCols][kBoardRows] = {};
  int32_t PopFrame[kBoardCols][kBoardRows] = {};
  static constexpr int32_t PopLength = 19;

  // Hint and no-more-moves.
  bool HintShown = false;
  TPoint HintTile1, HintTile2;
  TSimpleObjectArray HintMask;
  uint8_t HintKind = 0;
  int32_t HintOffset = 0;
  bool HintRising = true;
  int32_t HintTime = 0;
  int32_t HintTimer = 0;
  bool NoMoreMovesFired = false;
  int32_t NoMoreMovesTimer = 0;

  // Tools and the stars wave.
  std::vector<TAreaOffset> Area2x2, BigBombArea45;
  TSimpleObjectArray ToolMask;
  int32_t ToolHighlightAlpha = 120;
  int32_t BlasterElement = 0;
  bool StarsWaveOn = false;
  TPoint StarsCentre;
  int32_t StarsRing = 0;
  int32_t StarsTimer = 0;
  bool StarsGrouped = false;

  // Drawing.
  int32_t ShakeTable[kBoardCols][kBoardRows] = {};
  int32_t ShakeTimer = 0;
  static constexpr int32_t ShakeDecayInterval = 500;
  std::vector<TAreaOffset> Disc57[4];  // rings 1..4 as [0..3]
  int32_t SelectionAlpha = 50;
  bool SelectionRising = true;
  TValueUpDown PotionGlow;
  TValueUpDown UniBubbleSquash;

  // ---- component ---------------------------------------------------------------------------
  void UpdateAndDraw();
  void DrawHintIfVisible();
  void SetBoardData(const TBoardData& Board);
  void SetElementSet(const TElementSet& Set) { ElementSet = Set; }
  void MouseMove(int32_t X, int32_t Y);

  // Queries.
  bool IsVoidCell(TPoint Pos) const;
  bool IsOutsideOrUnused(TPoint Pos) const;
  uint8_t ElementAt(TPoint Pos) const;
  bool HasWeb(TPoint Pos) const;
  bool IsLockerAt(TPoint Pos) const;
  // Screen point to tile; a negative result is 0.
  TPoint PointToTile(int32_t X, int32_t Y) const;
  bool RandomTopCell(TPoint& Pos) const;
  bool FindTutorialElement(TPoint& Pos) const;
  bool FindTutorialFlower(TPoint& Pos) const;

  // ---- turn rules (GameBoardMatch.cpp) -----------------------------------------------------
  void MouseDown(int32_t X, int32_t Y, int32_t Button);
  void SetButtonHeld(bool Value);
  void TileClick(TPoint Pos);
  void SwapCells(TPoint Pos1, TPoint Pos2);
  void EndSwap(TPoint Pos1, TPoint Pos2);
  void CheckMatches();
  void RemoveGroupedCells(const TSimpleObjectArray& Mask);
  void ExplodeFruitBombs(const TSimpleObjectArray& Mask);
  // Lines of 1..16 (fruit tiles) and of the locker colours 1..3, with the live states.
  bool BoardHasMatch(const TBoardData& Board) const;
  TSimpleObjectArray FindLines(const TBoardData& Board, TTileObjectKind Kind, int32_t Value) const;
  bool CanSwap(TPoint Pos1, TPoint Pos2) const;
  bool IsPotionAtBottom(TPoint Pos) const;
  // Lockers never stand on a running board: these keep the settling path complete.
  void OpenMatchedLockers();
  void LockersToFruit(const TSimpleObjectArray& Mask);
  void OpenLockerWithKey(TPoint Pos);
  void RemoveCell(TPoint Pos);

  // ---- falling (GameBoardFall.cpp) ---------------------------------------------------------
  void StartFalling(const TBoardData& Board);
  void SetColumnFalling(TPoint Pos);
  void UpdateFalling();
  void SpawnElement(TPoint Pos);
  uint8_t RandomElement() const;
  void StepCascadeDelay();
  void StartColumnBounce(int32_t Column);
  void StepBounceTable();
  bool HasGapBelow(int32_t X, int32_t Y) const;
  int32_t BounceOf(int32_t X, int32_t Y) const;

  // ---- specials (GameBoardSpecials.cpp) -----------------------------------------------------
  void AddWeb(TPoint Pos);
  bool CanWormEnter(TPoint Pos) const;
  int32_t CountWebs() const;
  void RemoveWeb(TPoint Pos);
  bool HasWebToSweep(TPoint Pos) const;
  void MakeUniBubble(TPoint Pos);
  void PutPotion1(TPoint Pos);
  void PutPotion2(TPoint Pos);
  void StepUniFruitColor();
  void ActivateSpecial(TPoint Pos);
  void PopFinished();
  // Worms and hammer items never appear; these do what their names say if they did.
  // Eating worms whose tile centre lies in the screen rectangle leave their fruit.
  void BanWormsInRect(const TRect& Rect);
  bool HasEatingWorms() const;
  void FruitRestored(TPoint Pos);
  void HammerHit(TPoint Pos);
  void RemoveHammeredCells();

  // ---- timers, move search, shuffle (GameBoardTimers.cpp) ---------------------------------
  bool FindPossibleMove(TPoint& Tile1, TPoint& Tile2) const;
  // The search from a given start tile (tested last).
  bool FindPossibleMoveFrom(TPoint Start, TPoint& Tile1, TPoint& Tile2) const;
  bool CanHintSwap(TPoint P, TPoint N) const;
  bool SwapMakesLine(TPoint P, TPoint N) const;
  bool HasPossibleMove();
  void MakeHint();
  void ShowHintAt(TPoint Tile1, TPoint Tile2);
  void CancelHint();
  void ClearHintMask();
  void StepHintTimer();
  void StepNoMoreMovesTimer();
  void DrawHint();
  void CheckNoMoreMoves();
  void ResetIdleTimers();
  void RandomizeElements();
  void BuildShuffledBoard(TBoardData& Board);
  void ResetForLevel();
  // The board side of a level start in its order: ResetForLevel, the level's set and board,
  // RandomizeElements, the shuffled board, the level's webs, the potions (potion 2 when
  // SecondPotion) on the PotionMask tiles.
  void SetUpLevelBoard(const TLevelFileRecord& Record, bool SecondPotion);

  // ---- tools (GameBoardTools.cpp) -------------------------------------------------------------
  bool CanHammerTile(TPoint Pos) const;
  bool CanBlastTile(TPoint Pos) const;
  bool CanBombTile(TPoint Pos) const;
  bool CanBigBombTile(TPoint Pos) const;
  bool CanHorzLightningTile(TPoint Pos) const;
  bool CanVertLightningTile(TPoint Pos) const;
  void SelectCell(TPoint Pos, uint8_t Variant);
  void HighlightToolArea(TPoint Pos, TNewToolKind Tool);
  void ClearToolHighlight();
  TLineExtent GetLineExtent(TPoint Pos) const;
  void HammerTile(TPoint Pos);
  void BombAt(TPoint Pos);
  void BigBombAt(TPoint Pos);
  void BlasterAt(TPoint Pos, TPoint ToolPos);
  void LightningLine(TPoint Pos, int32_t Dir);
  void StartStarsWave(TPoint Pos);
  bool IsStarsWaveRunning() const;
  void StepStarsWave();
  void ExplodeArea(TPoint Pos, const std::vector<TAreaOffset>& Area);
  void BanEnemiesAround(TPoint Pos, const std::vector<TAreaOffset>& Area);
  void GroupAllOfElement(int32_t Value);

  // ---- drawing (GameBoardDraw.cpp) -------------------------------------------------------------
  void DrawBackground();
  void DrawElements();
  void DrawPops();
  void DrawChains();
  void DrawWebs();
  void DrawSelection();
  void StartBigShake(TPoint Pos);
  void StartSmallShake(TPoint Pos);
  void DecayShake();
  void ClearShake();
  void GetUsedAreaOrigin(TPoint& Point) const;

 private:
  TOmegaImageList* OmgImgList;
  bool Qualifies(const TBoardData& Board, int32_t X, int32_t Y, TTileObjectKind Kind,
                 int32_t Value) const;
  // One match hit on a tile: grouped without web or chain, else web and one chain level go.
  void HitTile(int32_t X, int32_t Y, TSimpleObjectArray& Grouped);
  void FireGrouped(const TSimpleObjectArray& Grouped, bool TriggeredByBlaster);
  void GroupToolTile(TPoint Pos, TSimpleObjectArray& Grouped);
  void FinishToolGroup(const TSimpleObjectArray& Grouped);
  void StrikeRing(int32_t Ring);
  bool AnyFalling() const;
  // Line key of the tile at At as it would be with P and N exchanged (-1: no line value).
  int32_t LineKey(const TBoardData& Board, TPoint At, TPoint P, TPoint N) const;
  bool LocalSwapLine(TPoint P, TPoint N) const;
  int32_t CountUniBubbles() const;
  TOmegaImageItem* Picture(const char* Name) const;
  void DrawPicture(TOmegaImageItem* Item, int32_t X, int32_t Y, float ScaleX, float ScaleY,
                   int32_t Red, int32_t Green, int32_t Blue, int32_t Alpha, int32_t Frame,
                   int32_t Blend = 0) const;
};
