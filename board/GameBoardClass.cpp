/*
 * Builds a playable random board, hands out copies of its state and runs one frame of its rules.
 * UpdateAndDraw is the heartbeat: it moves the clocks first, then the falling tiles, then draws
 * layer upon layer, and ends with the delay before the next line check. Time therefore passes only
 * in drawn frames. SetBoardData replaces the tiles and rebuilds the states that go with them,
 * because the two tables must always agree. Tiles count from 1 and the screen position comes from
 * the shared place, so the view can convert between points and tiles from its own copy.
 */
#include "board/GameBoardClass.h"

#include <cassert>

#include "board/BoardGeometry.h"
#include "foundation/GeneralMethods.h"
#include "foundation/SharedGlobals.h"

TGameBoard::TGameBoard(TOmegaImageList* images, TBoardPlace& place, const bool& reducedEffects)
    : OmgImgList(images), Place(place), reducedEffects_(reducedEffects) {
  // Selection, clocks and tables start cleared (member initialisers); the set and colour:
  ElementSet = TElementSet::Range(1, 8);
  UniFruitColorIndex = 1;
  SelectionAlpha = 50;
  SelectionRising = true;

  PotionGlow.Init(-60, 120, 6, 4);
  PotionGlow.SetRangeMin(0);
  PotionGlow.SetRangeMax(80);
  UniBubbleSquash.Init(0, 0.075f, 0.0075f, 0.0075f);
  UniBubbleSquash.SetRangeMin(0);
  UniBubbleSquash.SetRangeMax(0.075f);

  // A first random board.
  Randomize();
  // RandomElement draws from ElementSet, so the set has to be filled before this loop. Nothing
  // checks for lines here.
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y) {
      TBoardTile& t = BoardData(x, y);
      t = TBoardTile{};
      t.ObjectKind = okFruit;
      t.LockerColor = static_cast<uint8_t>(1 + R(3));
      t.ElementCode = RandomElement();
      t.MultiBubbleElement = 1;
    }

  // Sorts the offsets around a tile into four rings by squared distance, with 9, 12, 16 and 20
  // tiles, 57 in all. For example (2, 1) gives 5 and goes to ring 2, while (3, 3) gives 18 and is
  // left out. The values between the ranges, such as 3 or 6, are no sum of two squares, so no tile
  // is lost there.
  for (int32_t dy = -4; dy <= 4; ++dy)
    for (int32_t dx = -4; dx <= 4; ++dx) {
      const int32_t d = dx * dx + dy * dy;
      if (d <= 2)
        Disc57[0].push_back({dx, dy});
      else if (d >= 4 && d <= 5)
        Disc57[1].push_back({dx, dy});
      else if (d >= 8 && d <= 10)
        Disc57[2].push_back({dx, dy});
      else if (d >= 13 && d <= 17)
        Disc57[3].push_back({dx, dy});
    }
  TileStates.Fill(tsIdle);
}

TGameBoard::~TGameBoard() = default;

void TGameBoard::SetListener(IBoardListener& listener) {
  // Every step of every turn goes to this one listener: a second one would silently take
  // the place of the first.
  assert(Listener == nullptr && "the board's listener is set once");
  // With asserts compiled out a second listener is ignored and the first one stays.
  if (Listener == nullptr) Listener = &listener;
}

IBoardListener& TGameBoard::Tell() const {
  // Stands in until a listener is set, so the rules can raise events without testing for null.
  static TQuietBoardListener nobody;
  return Listener ? *Listener : nobody;
}

TBoardView TGameBoard::View() const {
  TBoardView v;
  // Copies the whole tile and state tables through the shared base; the flags follow one by one.
  static_cast<TBoardCells&>(v) = *this;
  v.Left = Left();
  v.Top = Top();
  v.Visible = Visible;
  v.CanDraw = CanDraw;
  v.CanMatch = CanMatch;
  v.Frozen = Frozen;
  v.ActiveMode = ActiveMode;
  v.ElementSet = ElementSet;
  v.UniFruitColorIndex = UniFruitColorIndex;
  v.PickedFlowerIdx = PickedFlowerIdx;
  v.SelectionShown = SelectionShown;
  v.SelectedTile = SelectedTile;
  v.LastClickedTile = LastClickedTile;
  v.SelectionVariant = SelectionVariant;
  v.ButtonHeld = ButtonHeld;
  v.CascadePending = CascadePending;
  v.HintShown = HintShown;
  v.HintTile1 = HintTile1;
  v.HintTile2 = HintTile2;
  v.StarsWaveRunning = IsStarsWaveRunning();
  v.OneUniFruitEveryInterval = OneUniFruitEveryInterval;
  v.MaxUniFruitOnBoard = MaxUniFruitOnBoard;
  v.OneMagicKeyEveryProb = OneMagicKeyEveryProb;
  v.OneBroomEveryProb = OneBroomEveryProb;
  v.OneAerosolEveryProb = OneAerosolEveryProb;
  return v;
}

void TGameBoard::SetPosition(int32_t left, int32_t top) {
  Place.Left = left;
  Place.Top = top;
}

void TGameBoard::SetUniBubbleOdds(int32_t EveryInterval, uint8_t MaxOnBoard) {
  OneUniFruitEveryInterval = EveryInterval;
  MaxUniFruitOnBoard = MaxOnBoard;
}

// The caps go to zero together with the odds. The uni bubble settings are not touched;
// SetUniBubbleOdds has those.
void TGameBoard::ClearItemOdds() {
  OneFruitBombEveryInterval = 0;
  OneMultiBubbleEveryProb = 0;
  OneHammerEveryProb = 0;
  MaxFruitBombsOnBoard = 0;
  MaxMultiBubbleOnBoard = 0;
  MaxHammersOnBoard = 0;
  OneMagicKeyEveryProb = 0;
  OneBroomEveryProb = 0;
  OneAerosolEveryProb = 0;
}

void TGameBoard::UpdateAndDraw() {
  // A hidden board stands still: no fall, hint clock or cascade delay advances until it is drawn
  // again.
  if (!CanDraw || !Visible) return;
  StepUniFruitColor();
  StepStarsWave();
  DecayShake();
  StepHintTimer();
  StepNoMoreMovesTimer();
  StepBounceTable();
  // Gaps must wake their columns before the fall is stepped, so that a tile emptied since the last
  // frame starts moving in this one.
  StartFalling(BoardData);
  UpdateFalling();
  if (!reducedEffects_) DrawBackground();
  Tell().OnTimeToDrawBoardBorder();
  Tell().OnTimeToDrawLockerFrames();
  DrawElements();
  DrawPops();
  DrawChains();
  DrawWebs();
  DrawSelection();
  StepCascadeDelay();
}

void TGameBoard::DrawHintIfVisible() {
  // DrawElements leaves out the hinted tiles, so this call has to follow in each frame while a
  // hint shows. It also advances the hint's clock.
  if (CanDraw && Visible) DrawHint();
}

void TGameBoard::SetBoardData(const TBoardData& Board) {
  BoardData = Board;
  RebuildTileStates(BoardData, TileStates);
  ClearShake();
  StarsWaveOn = false;
  SelectionShown = false;
  ButtonHeld = false;
  // Pops belong to the tiles of the old board.
  for (auto& col : PopActive)
    for (bool& p : col) p = false;
}

void TGameBoard::MouseMove(int32_t, int32_t) {}

TPoint TBoardView::PointToTile(int32_t X, int32_t Y) const {
  return TBoardPlace{Left, Top}.TileAt(X, Y);
}

TPoint TBoardView::TileCentre(TPoint Tile) const {
  return TPoint{Left + (Tile.X - 1) * kTileSize + kTileSize / 2,
                Top + (Tile.Y - 1) * kTileSize + kTileSize / 2};
}

TPoint TBoardView::UsedAreaOrigin() const {
  int32_t minX = 0, minY = 0;
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y)
      if (IsUsedTile(BoardData(x, y))) {
        // Zero can mean "none found yet" because columns and rows start at 1. The two minimums may
        // come from different tiles; a board without used tiles falls back to tile (1, 1).
        if (minX == 0 || x < minX) minX = x;
        if (minY == 0 || y < minY) minY = y;
      }
  if (minX == 0) minX = 1;
  if (minY == 0) minY = 1;
  return TPoint{Left + (minX - 1) * kTileSize - 10, Top + (minY - 1) * kTileSize - 11};
}
