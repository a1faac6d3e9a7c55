#include "board/GameBoardClass.h"

#include "board/BoardGeometry.h"
#include "foundation/GeneralMethods.h"
#include "foundation/SharedGlobals.h"

TGameBoard::TGameBoard(TOmegaImageList* images) : OmgImgList(images) {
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
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y) {
      TBoardTile& t = BoardData(x, y);
      t = TBoardTile{};
      t.ObjectKind = okFruit;
      t.LockerColor = static_cast<uint8_t>(1 + R(3));
      t.ElementCode = RandomElement();
      t.MultiBubbleElement = 1;
    }

  Area2x2 = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int32_t dy = -3; dy <= 3; ++dy)
    for (int32_t dx = -3; dx <= 3; ++dx)
      if (!((dx == -3 || dx == 3) && (dy == -3 || dy == 3))) BigBombArea45.push_back({dx, dy});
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

void TGameBoard::UpdateAndDraw() {
  if (!CanDraw || !Visible) return;
  StepUniFruitColor();
  StepStarsWave();
  DecayShake();
  StepHintTimer();
  StepNoMoreMovesTimer();
  StepBounceTable();
  StartFalling(BoardData);
  UpdateFalling();
  if (!ReducedEffects) DrawBackground();
  if (OnTimeToDrawBoardBorder) OnTimeToDrawBoardBorder();
  if (OnTimeToDrawLockerFrames) OnTimeToDrawLockerFrames();
  DrawElements();
  DrawPops();
  DrawChains();
  DrawWebs();
  DrawSelection();
  StepCascadeDelay();
}

void TGameBoard::DrawHintIfVisible() {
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

TPoint TGameBoard::PointToTile(int32_t X, int32_t Y) const {
  TPoint p{(X - Left() + kTileSize) / kTileSize, (Y - Top() + kTileSize) / kTileSize};
  if (p.X < 0) p.X = 0;
  if (p.Y < 0) p.Y = 0;
  return p;
}

bool TGameBoard::IsVoidCell(TPoint Pos) const {
  return !OnBoard(Pos) || !IsUsedTile(BoardData[Pos]);
}

bool TGameBoard::IsOutsideOrUnused(TPoint Pos) const {
  return !OnBoard(Pos) || BoardData[Pos].ObjectKind == okUnused;
}

uint8_t TGameBoard::ElementAt(TPoint Pos) const {
  return OnBoard(Pos) ? BoardData[Pos].ElementCode : 0;
}

bool TGameBoard::HasWeb(TPoint Pos) const {
  return OnBoard(Pos) && BoardData[Pos].HasWeb != 0;
}

bool TGameBoard::IsLockerAt(TPoint Pos) const {
  return OnBoard(Pos) && BoardData[Pos].ObjectKind == okLocker;
}

bool TGameBoard::RandomTopCell(TPoint& Pos) const {
  for (int32_t draw = 0; draw < 10000; ++draw) {
    const int32_t x = 1 + R(kBoardCols);
    for (int32_t y = 1; y <= kBoardRows; ++y)
      if (IsContentTile(BoardData(x, y))) {
        Pos = {x, y};
        return true;
      }
  }
  // Only a board without content gets here: no landing place.
  Pos = {0, 0};
  return false;
}

namespace {

bool FindTutorialTile(const TBoardData& b, int32_t lo, int32_t hi, TPoint& Pos) {
  auto match = [&](int32_t x, int32_t y) {
    const TBoardTile& t = b(x, y);
    return t.ObjectKind == okFruit && t.ElementCode >= lo && t.ElementCode <= hi;
  };
  for (int32_t y = 5; y <= kBoardRows; ++y)
    for (int32_t x = 6; x <= kBoardCols; ++x)
      if (match(x, y)) {
        Pos = {x, y};
        return true;
      }
  for (int32_t y = 1; y <= kBoardRows; ++y)
    for (int32_t x = 1; x <= kBoardCols; ++x)
      if (match(x, y)) {
        Pos = {x, y};
        return true;
      }
  Pos = {0, 0};
  return false;
}

}  // namespace

bool TGameBoard::FindTutorialElement(TPoint& Pos) const {
  return FindTutorialTile(BoardData, 9, 12, Pos);
}

bool TGameBoard::FindTutorialFlower(TPoint& Pos) const {
  return FindTutorialTile(BoardData, 13, 16, Pos);
}

bool TGameBoard::AnyFalling() const {
  for (const auto& col : TileStates.Cells)
    for (TTileActionState s : col)
      if (s == tsFalling) return true;
  return false;
}

int32_t TGameBoard::CountUniBubbles() const {
  int32_t n = 0;
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y) {
      const TBoardTile& t = BoardData(x, y);
      n += (t.ObjectKind == okFruit && t.ElementCode == ecUniBubble) ? 1 : 0;
    }
  return n;
}
