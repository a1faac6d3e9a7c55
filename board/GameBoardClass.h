// TGameBoard: the one component that owns the live match board (the TBoardData, the
// per-tile action states and every clock and table of the board rules). It animates
// nothing itself: each step of a turn is an event to its one listener (the turn) with a copy
// of the board and a tile mask; the turn starts the effect and calls the board back. Others
// ask it through its commands and read it through View(), a copy of values.
//
// Sources by role: GameBoardClass.cpp (creation, loading, per-frame order, mouse, the view),
// GameBoardMatch.cpp (clicks, exchanges, the match check, removal, fruit bombs),
// GameBoardFall.cpp (falling, refill, element draw, cascade delay, landing bounce),
// GameBoardSpecials.cpp (webs, chains, uni bubbles, potions, pops),
// GameBoardTimers.cpp (hint, no-more-moves, shuffle, level reset),
// GameBoardTools.cpp (tool actions, stars wave), GameBoardDraw.cpp (drawing, the hint's
// drawing, the shake table), BoardCells.cpp (what can be asked of the tiles).
#pragma once

#include <cstdint>
#include <vector>

#include "board/BoardCells.h"
#include "board/BoardDataClass.h"
#include "board/BoardGeometry.h"
#include "board/BoardListener.h"
#include "foundation/GeneralDataClass.h"
#include "foundation/SharedGlobals.h"
#include "foundation/ValueUpDownClass.h"

class TOmegaImageList;
class TOmegaImageItem;
struct TLevelFileRecord;
struct TBoardInside;

// One landing-bounce record: Direction 0 resting, 1 moving up, 2 moving down.
struct TBounceRecord {
  double Offset = 0, Low = 0, High = 0;
  uint8_t Direction = 0;
};

// What the board shows of itself: a copy of its tiles and their states (with the queries of
// TBoardCells), where it stands and its flags.
struct TBoardView : TBoardCells {
  int32_t Left = 0, Top = 0;  // screen position of tile (1, 1)
  bool Visible = true, CanDraw = true, CanMatch = true, Frozen = false;
  TGameBoardActiveMode ActiveMode = amNormal;
  TElementSet ElementSet;
  int32_t UniFruitColorIndex = 1;
  int32_t PickedFlowerIdx = 7;
  bool SelectionShown = false;
  TPoint SelectedTile, LastClickedTile;
  uint8_t SelectionVariant = 0;
  bool ButtonHeld = false;
  bool CascadePending = false;  // the board has settled and waits to check its lines again
  bool HintShown = false;
  TPoint HintTile1, HintTile2;
  bool StarsWaveRunning = false;
  int32_t OneUniFruitEveryInterval = 0;
  uint8_t MaxUniFruitOnBoard = 0;
  int32_t OneMagicKeyEveryProb = 0, OneBroomEveryProb = 0, OneAerosolEveryProb = 0;

  // Screen point to tile; a negative result is 0.
  TPoint PointToTile(int32_t X, int32_t Y) const;
  // The screen centre of a tile.
  TPoint TileCentre(TPoint Tile) const;
  // Where the board picture goes: 10 and 11 pixels above and left of the first used tile.
  TPoint UsedAreaOrigin() const;
};

class TGameBoard : private TBoardCells {
 public:
  // The board moves the place it is given (the context's): every effect draws by it.
  TGameBoard(TOmegaImageList* images, TBoardPlace& place,
             const bool& reducedEffects = kFullEffects);
  ~TGameBoard();
  TGameBoard(const TGameBoard&) = delete;
  TGameBoard& operator=(const TGameBoard&) = delete;

  // The one listener of the board's events; a second one is refused.
  void SetListener(IBoardListener& Listener);
  TBoardView View() const;
  // What the frame and the mouse ask of the board many times, without a copy of its view.
  bool IsDrawn() const { return CanDraw; }
  bool IsButtonHeld() const { return ButtonHeld; }

  // ---- the frame and the mouse ----------------------------------------------------------------
  void UpdateAndDraw();
  void DrawHintIfVisible();
  void MouseDown(int32_t X, int32_t Y, int32_t Button);
  void MouseMove(int32_t X, int32_t Y);
  void SetButtonHeld(bool Value);
  void TileClick(TPoint Pos);

  // ---- settings and flags -------------------------------------------------------------------
  // Screen position of tile (1, 1): the geometry every effect draws by.
  void SetPosition(int32_t left, int32_t top);
  void SetVisible(bool Value) { Visible = Value; }
  void SetCanDraw(bool Value) { CanDraw = Value; }
  void SetCanMatch(bool Value) { CanMatch = Value; }
  void SetFrozen(bool Value) { Frozen = Value; }
  void SetActiveMode(TGameBoardActiveMode Mode) { ActiveMode = Mode; }
  // The refill's uni bubbles: one every so many refills, at most so many at once.
  void SetUniBubbleOdds(int32_t EveryInterval, uint8_t MaxOnBoard);
  // No item tile (fruit bomb, multi bubble, hammer, pick-up) comes with the refill.
  void ClearItemOdds();

  // ---- loading and the level start ----------------------------------------------------------
  void SetBoardData(const TBoardData& Board);
  void SetElementSet(const TElementSet& Set) { ElementSet = Set; }
  void ResetForLevel();
  void RandomizeElements();
  // A new board with the same content shuffled and no line standing.
  void BuildShuffledBoard(TBoardData& Board);
  void ResetIdleTimers();
  // The board side of a level start in its order: ResetForLevel, the level's set and board,
  // RandomizeElements, the shuffled board, the level's webs, the potions (potion 2 when
  // SecondPotion) on the PotionMask tiles.
  void SetUpLevelBoard(const TLevelFileRecord& Record, bool SecondPotion);

  // ---- the turn (GameBoardMatch.cpp) -----------------------------------------------------------
  void SwapCells(TPoint Pos1, TPoint Pos2);
  void EndSwap(TPoint Pos1, TPoint Pos2);
  void CheckMatches();
  void RemoveGroupedCells(const TSimpleObjectArray& Mask);
  void ExplodeFruitBombs(const TSimpleObjectArray& Mask);
  void CheckNoMoreMoves();
  // Lockers never stand on a running board: these keep the settling path complete.
  void OpenMatchedLockers();
  void LockersToFruit(const TSimpleObjectArray& Mask);
  void OpenLockerWithKey(TPoint Pos);
  void RemoveCell(TPoint Pos);

  // ---- specials (GameBoardSpecials.cpp) -----------------------------------------------------
  void AddWeb(TPoint Pos);
  void RemoveWeb(TPoint Pos);
  void MakeUniBubble(TPoint Pos);
  void PutPotion1(TPoint Pos);
  void PutPotion2(TPoint Pos);
  // Worms and hammer items never appear; these do what their names say if they did.
  // Eating worms whose tile centre lies in the screen rectangle leave their fruit.
  void BanWormsInRect(const TRect& Rect);
  void FruitRestored(TPoint Pos);
  void HammerHit(TPoint Pos);
  void RemoveHammeredCells();

  // ---- the hint and the tools (GameBoardTimers.cpp, GameBoardTools.cpp) -----------------------
  void ShowHintAt(TPoint Tile1, TPoint Tile2);
  void CancelHint();
  void SelectCell(TPoint Pos, uint8_t Variant);
  void HighlightToolArea(TPoint Pos, TNewToolKind Tool);
  void ClearToolHighlight();
  void HammerTile(TPoint Pos);
  void BombAt(TPoint Pos);
  void BigBombAt(TPoint Pos);
  void BlasterAt(TPoint Pos, TPoint ToolPos);
  void LightningLine(TPoint Pos, int32_t Dir);
  void StartStarsWave(TPoint Pos);
  void StartBigShake(TPoint Pos);
  void StartSmallShake(TPoint Pos);

  // ---- for the tests (only what no command can do) -------------------------------------------
  // A tile and its state as a test plants them on the live board.
  void PlantTileForTest(TPoint Pos, const TBoardTile& Content) { BoardData[Pos] = Content; }
  void SetTileStateForTest(TPoint Pos, TTileActionState State) { TileStates[Pos] = State; }

 private:
  friend struct TBoardInside;  // the board tests look inside

  int32_t Left() const { return Place.Left; }
  int32_t Top() const { return Place.Top; }

  // ---- settings ---------------------------------------------------------------------------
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

  // ---- live state --------------------------------------------------------------------------
  // The tiles and their states are the TBoardCells this board is made of.
  TElementSet ElementSet;  // {1..8} at creation
  IBoardListener* Listener = nullptr;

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
  TOmegaImageList* OmgImgList;
  TBoardPlace& Place;
  const bool& reducedEffects_;  // the game's switch, read as it goes

  // ---- the frame's steps -------------------------------------------------------------------
  // Falling (GameBoardFall.cpp).
  void StartFalling(const TBoardData& Board);
  void SetColumnFalling(TPoint Pos);
  void UpdateFalling();
  void SpawnElement(TPoint Pos);
  uint8_t RandomElement() const;
  void StepCascadeDelay();
  void StartColumnBounce(int32_t Column);
  void StepBounceTable();
  int32_t BounceOf(int32_t X, int32_t Y) const;
  // Specials.
  void StepUniFruitColor();
  void ActivateSpecial(TPoint Pos);
  void PopFinished();
  // Timers, move search, the hint.
  bool HasPossibleMove();
  void MakeHint();
  void ClearHintMask();
  void StepHintTimer();
  void StepNoMoreMovesTimer();
  void DrawHint();
  bool IsStarsWaveRunning() const;
  void StepStarsWave();
  // Drawing.
  void DrawBackground();
  void DrawElements();
  void DrawPops();
  void DrawChains();
  void DrawWebs();
  void DrawSelection();
  void DecayShake();
  void ClearShake();

  // ---- the rules' parts ------------------------------------------------------------------------
  // One match hit on a tile: grouped without web or chain, else web and one chain level go.
  void HitTile(int32_t X, int32_t Y, TSimpleObjectArray& Grouped);
  void FireGrouped(const TSimpleObjectArray& Grouped, bool TriggeredByBlaster);
  void GroupToolTile(TPoint Pos, TSimpleObjectArray& Grouped);
  void FinishToolGroup(const TSimpleObjectArray& Grouped);
  void StrikeRing(int32_t Ring);
  void ExplodeArea(TPoint Pos, const std::vector<TAreaOffset>& Area);
  void BanEnemiesAround(TPoint Pos, const std::vector<TAreaOffset>& Area);
  void GroupAllOfElement(int32_t Value);
  TOmegaImageItem* Picture(const char* Name) const;
  void DrawPicture(TOmegaImageItem* Item, int32_t X, int32_t Y, float ScaleX, float ScaleY,
                   int32_t Red, int32_t Green, int32_t Blue, int32_t Alpha, int32_t Frame,
                   int32_t Blend = 0) const;
  // The listener, which every event goes to (set before the board is used).
  IBoardListener& Tell() const;
};
