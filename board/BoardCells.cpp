// What can be asked of the tiles: tile tests, lines, possible moves, tool targets.
#include "board/BoardCells.h"

#include <utility>

#include "foundation/GeneralMethods.h"

namespace {

// Only tiles that share an edge pass: (3,4) and (3,5) do, while diagonals and a tile paired with
// itself fail.
bool Adjacent(TPoint a, TPoint b) {
  return (a.X == b.X && (a.Y - b.Y == 1 || b.Y - a.Y == 1)) ||
         (a.Y == b.Y && (a.X - b.X == 1 || b.X - a.X == 1));
}

// Marks every straight run of 3 or more tiles for which Pred holds, along columns and rows.
template <class TPred>
void MarkRuns(TSimpleObjectArray& out, TPred pred) {
  for (int32_t x = 1; x <= kBoardCols; ++x) {
    int32_t y = 1;
    while (y <= kBoardRows) {
      if (!pred(x, y)) {
        ++y;
        continue;
      }
      // The run is stretched to its last matching tile before it is measured. With matches at y =
      // 4, 5 and 6, end becomes 6, 6 - 4 + 1 = 3 reaches the limit, and the search goes on at y =
      // 7.
      int32_t end = y;
      while (end + 1 <= kBoardRows && pred(x, end + 1)) ++end;
      if (end - y + 1 >= 3)
        for (int32_t r = y; r <= end; ++r) out(x, r) = true;
      y = end + 1;
    }
  }
  // The rows write into the same mask as the columns, so crossing runs merge into one L, T or plus
  // shape, and a tile in both is simply set twice.
  for (int32_t y = 1; y <= kBoardRows; ++y) {
    int32_t x = 1;
    while (x <= kBoardCols) {
      if (!pred(x, y)) {
        ++x;
        continue;
      }
      int32_t end = x;
      while (end + 1 <= kBoardCols && pred(end + 1, y)) ++end;
      if (end - x + 1 >= 3)
        for (int32_t c = x; c <= end; ++c) out(c, y) = true;
      x = end + 1;
    }
  }
}

// Finds the first fruit tile whose code lies in lo..hi, both ends included, going row by row. Pos
// is written either way and holds {0, 0} on failure, which is no tile because positions start at
// 1.
bool FindTutorialTile(const TBoardData& b, int32_t lo, int32_t hi, TPoint& Pos) {
  auto match = [&](int32_t x, int32_t y) {
    const TBoardTile& t = b(x, y);
    return t.ObjectKind == okFruit && t.ElementCode >= lo && t.ElementCode <= hi;
  };
  // Columns 6..16 of rows 5..12 are preferred. The second pass covers the whole board and is
  // reached only when this part holds no match, so looking at it again changes nothing.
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

// The kind is part of the test because a locker's ElementCode can be 0 as well, and lockers must
// stay open to hints.
bool IsHintBlocked(const TBoardTile& t) {
  return t.ObjectKind == okFruit &&
         (t.ElementCode == 0 || (t.ElementCode >= 101 && t.ElementCode <= 103));
}

// OnBoard has to come first: the board's index operators do no range check of their own.
bool IsFruitOn(const TBoardData& b, TPoint p) {
  return OnBoard(p) && b[p].ObjectKind == okFruit;
}

}  // namespace

const std::vector<TAreaOffset>& Area2x2() {
  static const std::vector<TAreaOffset> area = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  return area;
}

const std::vector<TAreaOffset>& BigBombArea45() {
  // Built once, on the first call, row by row from the top left. The 7 x 7 square has 49 offsets,
  // and dropping the four corners leaves 45.
  static const std::vector<TAreaOffset> area = [] {
    std::vector<TAreaOffset> a;
    for (int32_t dy = -3; dy <= 3; ++dy)
      for (int32_t dx = -3; dx <= 3; ++dx)
        if (!((dx == -3 || dx == 3) && (dy == -3 || dy == 3))) a.push_back({dx, dy});
    return a;
  }();
  return area;
}

bool TBoardCells::IsVoidCell(TPoint Pos) const {
  return !OnBoard(Pos) || !IsUsedTile(BoardData[Pos]);
}

// Differs from IsVoidCell for an okUnused tile with its background shown: that tile counts as
// unused here but is not void there.
bool TBoardCells::IsOutsideOrUnused(TPoint Pos) const {
  return !OnBoard(Pos) || BoardData[Pos].ObjectKind == okUnused;
}

// The 0 returned off the board is also the code of the uni bubble, so a caller that must tell them
// apart has to check the position itself.
uint8_t TBoardCells::ElementAt(TPoint Pos) const {
  return OnBoard(Pos) ? BoardData[Pos].ElementCode : 0;
}

bool TBoardCells::HasWeb(TPoint Pos) const {
  return OnBoard(Pos) && BoardData[Pos].HasWeb != 0;
}

bool TBoardCells::IsLockerAt(TPoint Pos) const {
  return OnBoard(Pos) && BoardData[Pos].ObjectKind == okLocker;
}

bool TBoardCells::RandomTopCell(TPoint& Pos) const {
  // A column without content uses up one draw and another is picked. The limit ends the loop on a
  // board where no column can succeed.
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

bool TBoardCells::FindTutorialElement(TPoint& Pos) const {
  return FindTutorialTile(BoardData, 9, 12, Pos);
}

bool TBoardCells::FindTutorialFlower(TPoint& Pos) const {
  return FindTutorialTile(BoardData, 13, 16, Pos);
}

bool TBoardCells::AnyFalling() const {
  for (const auto& col : TileStates.Cells)
    for (TTileActionState s : col)
      if (s == tsFalling) return true;
  return false;
}

int32_t TBoardCells::CountUniBubbles() const {
  int32_t n = 0;
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y) {
      const TBoardTile& t = BoardData(x, y);
      // The kind test matters because 0 is also the default ElementCode of tiles that are not
      // fruit.
      n += (t.ObjectKind == okFruit && t.ElementCode == ecUniBubble) ? 1 : 0;
    }
  return n;
}
// Tells whether a tile can be part of a line of Value, read as an element code for okFruit and as
// a colour for okLocker. Other kinds never qualify, nor does a fruit whose worm has finished
// eating.
bool TBoardCells::Qualifies(const TBoardData& Board, int32_t X, int32_t Y, TTileObjectKind Kind,
                            int32_t Value) const {
  const TBoardTile& t = Board(X, Y);
  if (t.ObjectKind != Kind) return false;
  if (Kind == okFruit) {
    if (t.ElementCode != Value || t.WormState == 2) return false;
  } else if (Kind == okLocker) {
    if (t.LockerColor != Value) return false;
  } else {
    return false;
  }
  // Chained tiles count towards lines, but tiles being swapped, removed or falling do not. The
  // states come from this object even when Board is a changed copy.
  const TTileActionState s = TileStates(X, Y);
  return s == tsIdle || s == tsChained;
}

// Value is not checked against IsLineValue: asking for okFruit with 0 would mark three uni bubbles
// in a row. Callers filter such codes first, as SwapMakesLine does.
TSimpleObjectArray TBoardCells::FindLines(const TBoardData& Board, TTileObjectKind Kind,
                                          int32_t Value) const {
  TSimpleObjectArray out;
  MarkRuns(out, [&](int32_t x, int32_t y) { return Qualifies(Board, x, y, Kind, Value); });
  return out;
}

bool TBoardCells::BoardHasMatch(const TBoardData& Board) const {
  // One pass per direction: a run of three equal line values (fruit 1..16, locker colours
  // 1..3) of qualifying tiles.
  auto valueAt = [&](int32_t x, int32_t y) -> int32_t {
    const TBoardTile& t = Board(x, y);
    const TTileActionState s = TileStates(x, y);
    if (s != tsIdle && s != tsChained) return -1;
    if (t.ObjectKind == okFruit)
      return (IsLineValue(t.ElementCode) && t.WormState != 2) ? t.ElementCode : -1;
    // Adding 100 keeps lockers apart from fruit: locker colour 2 becomes 102 and cannot match
    // fruit code 2.
    if (t.ObjectKind == okLocker)
      return (t.LockerColor >= 1 && t.LockerColor <= 3) ? 100 + t.LockerColor : -1;
    return -1;
  };
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y + 2 <= kBoardRows; ++y) {
      const int32_t v = valueAt(x, y);
      // Testing v first keeps three neighbouring tiles without a line value, all -1, from passing
      // as a run.
      if (v >= 0 && valueAt(x, y + 1) == v && valueAt(x, y + 2) == v) return true;
    }
  for (int32_t y = 1; y <= kBoardRows; ++y)
    for (int32_t x = 1; x + 2 <= kBoardCols; ++x) {
      const int32_t v = valueAt(x, y);
      if (v >= 0 && valueAt(x + 1, y) == v && valueAt(x + 2, y) == v) return true;
    }
  return false;
}

// Looks only at position and kind. Webs, chains and action states are left to the stricter
// CanHintSwap.
bool TBoardCells::CanSwap(TPoint Pos1, TPoint Pos2) const {
  if (!OnBoard(Pos1) || !OnBoard(Pos2)) return false;
  return BoardData[Pos1].ObjectKind == BoardData[Pos2].ObjectKind && Adjacent(Pos1, Pos2);
}

// Pos must be on the board, as it is indexed unchecked. The bottom row is answered before the tile
// below is read, which keeps Pos.Y + 1 in range.
bool TBoardCells::IsPotionAtBottom(TPoint Pos) const {
  const TBoardTile& t = BoardData[Pos];
  if (!IsPotionTile(t)) return false;
  if (Pos.Y == kBoardRows) return true;
  const TBoardTile& below = BoardData(Pos.X, Pos.Y + 1);
  return below.ObjectKind == okTempBlank || below.ObjectKind == okBlocker ||
         (below.ObjectKind == okUnused && below.ShowBackground == 0);
}

// Scans downward until something decides: an okUnused tile or a chained content tile shuts off
// what lies below, a blank is the gap. An unchained content tile decides nothing and is passed
// over. From the bottom row the answer is false.
bool TBoardCells::HasGapBelow(int32_t X, int32_t Y) const {
  for (int32_t y = Y + 1; y <= kBoardRows; ++y) {
    const TBoardTile& t = BoardData(X, y);
    if (t.ObjectKind == okUnused) return false;
    if (IsContentTile(t) && t.ChainLockLevel > 0) return false;
    if (t.ObjectKind == okTempBlank) return true;
  }
  return false;
}

bool TBoardCells::CanWormEnter(TPoint Pos) const {
  if (!OnBoard(Pos)) return false;
  const TBoardTile& t = BoardData[Pos];
  // IsSpecialTile ignores the kind, so a locker with ElementCode 0 is refused here too.
  return IsContentTile(t) && !IsSpecialTile(t) && !IsPotionTile(t) && !IsFlowerTile(t) &&
         t.WormState == 0 && !t.HasWeb && t.ChainLockLevel == 0;
}

// Counts webs on tiles of every kind, chained ones included, so the total can be above zero while
// HasWebToSweep finds no tile.
int32_t TBoardCells::CountWebs() const {
  int32_t n = 0;
  for (const auto& col : BoardData.Tiles)
    for (const TBoardTile& t : col) n += t.HasWeb ? 1 : 0;
  return n;
}

bool TBoardCells::HasWebToSweep(TPoint Pos) const {
  if (!OnBoard(Pos)) return false;
  const TBoardTile& t = BoardData[Pos];
  return IsContentTile(t) && t.HasWeb && t.ChainLockLevel == 0;
}

bool TBoardCells::HasEatingWorms() const {
  for (const auto& col : BoardData.Tiles)
    for (const TBoardTile& t : col)
      if (t.WormState == 1 && IsContentTile(t)) return true;
  return false;
}

// Does not test that P and N are neighbours; FindPossibleMoveFrom passes only adjacent pairs.
bool TBoardCells::CanHintSwap(TPoint P, TPoint N) const {
  if (!OnBoard(P) || !OnBoard(N)) return false;
  const TBoardTile& a = BoardData[P];
  const TBoardTile& b = BoardData[N];
  if (!IsContentTile(a) || !IsContentTile(b) || a.ObjectKind != b.ObjectKind) return false;
  if (IsHintBlocked(a) || IsHintBlocked(b)) return false;
  if (a.HasWeb || b.HasWeb || a.ChainLockLevel || b.ChainLockLevel) return false;
  // Only tiles a player could exchange right now.
  return TileStates[P] == tsIdle && TileStates[N] == tsIdle;
}

// Tries the exchange on a copy and searches the whole board for the values of the two moved tiles.
// A line of such a value that already stood elsewhere therefore counts as well.
bool TBoardCells::SwapMakesLine(TPoint P, TPoint N) const {
  TBoardData copy = BoardData;
  std::swap(copy[P], copy[N]);
  for (TPoint q : {P, N}) {
    const TBoardTile& t = copy[q];
    const int32_t value = t.ObjectKind == okLocker ? t.LockerColor : t.ElementCode;
    if (t.ObjectKind == okFruit && !IsLineValue(value)) continue;
    if (FindLines(copy, t.ObjectKind, value).Any()) return true;
  }
  return false;
}

bool TBoardCells::FindPossibleMove(TPoint& Tile1, TPoint& Tile2) const {
  const TPoint start{1 + R(kBoardCols), 1 + R(kBoardRows)};
  return FindPossibleMoveFrom(start, Tile1, Tile2);
}

// Gives the exchanged view without copying the board: asked for P it reads N's tile, and the
// reverse. The action state stays with the position At and does not move with the tile.
int32_t TBoardCells::LineKey(const TBoardData& Board, TPoint At, TPoint P, TPoint N) const {
  const TBoardTile& t = At == P ? Board[N] : At == N ? Board[P] : Board[At];
  const TTileActionState s = TileStates[At];
  if (s != tsIdle && s != tsChained) return -1;
  if (t.ObjectKind == okFruit)
    return (IsLineValue(t.ElementCode) && t.WormState != 2) ? t.ElementCode : -1;
  if (t.ObjectKind == okLocker) return 100 + t.LockerColor;
  return -1;
}

bool TBoardCells::LocalSwapLine(TPoint P, TPoint N) const {
  // Runs through P and through N on the board as it would be after the exchange.
  for (TPoint c : {P, N}) {
    const int32_t key = LineKey(BoardData, c, P, N);
    if (key < 0) continue;
    // Both counts start at 1 for the tile itself and grow in both directions. An apple arriving at
    // (6,5) beside apples at (4,5) and (5,5) gives h = 3, a line.
    int32_t h = 1, v = 1;
    for (int32_t x = c.X - 1; x >= 1 && LineKey(BoardData, {x, c.Y}, P, N) == key; --x) ++h;
    for (int32_t x = c.X + 1; x <= kBoardCols && LineKey(BoardData, {x, c.Y}, P, N) == key; ++x)
      ++h;
    for (int32_t y = c.Y - 1; y >= 1 && LineKey(BoardData, {c.X, y}, P, N) == key; --y) ++v;
    for (int32_t y = c.Y + 1; y <= kBoardRows && LineKey(BoardData, {c.X, y}, P, N) == key; ++y)
      ++v;
    if (h >= 3 || v >= 3) return true;
  }
  return false;
}

bool TBoardCells::FindPossibleMoveFrom(TPoint Start, TPoint& Tile1, TPoint& Tile2) const {
  // Without any standing line every line after an exchange runs through one of its two
  // tiles, so a look along their row and column answers exactly; a standing line anywhere
  // needs the whole-board test.
  const bool standing = BoardHasMatch(BoardData);
  TPoint p = OnBoard(Start) ? Start : TPoint{1, 1};
  for (int32_t n = 0; n < kBoardCols * kBoardRows; ++n) {
    // Stepping before testing puts the start tile last: 192 steps wrap round the whole board and
    // end on it. An off-board start becomes (1,1), so (2,1) is tested first.
    if (++p.X > kBoardCols) {
      p.X = 1;
      if (++p.Y > kBoardRows) p.Y = 1;
    }
    if (!IsContentTile(BoardData[p])) continue;
    const TPoint neighbours[4] = {{p.X - 1, p.Y}, {p.X + 1, p.Y}, {p.X, p.Y - 1}, {p.X, p.Y + 1}};
    for (TPoint q : neighbours) {
      // Neighbours beyond the edge, such as column 0, are turned away by the board check in
      // CanHintSwap.
      if (!CanHintSwap(p, q)) continue;
      if (standing ? SwapMakesLine(p, q) : LocalSwapLine(p, q)) {
        Tile1 = p;
        Tile2 = q;
        return true;
      }
    }
  }
  Tile1 = {0, 0};
  Tile2 = {0, 0};
  return false;
}

// Uni bubbles and potions are refused, while the bomb and lightning tests below accept any fruit
// tile.
bool TBoardCells::CanHammerTile(TPoint Pos) const {
  if (!IsFruitOn(BoardData, Pos)) return false;
  const uint8_t e = BoardData[Pos].ElementCode;
  return e != ecUniBubble && !IsPotionCode(e);
}

bool TBoardCells::CanBlastTile(TPoint Pos) const {
  return CanHammerTile(Pos);
}
bool TBoardCells::CanBombTile(TPoint Pos) const {
  return IsFruitOn(BoardData, Pos);
}
bool TBoardCells::CanBigBombTile(TPoint Pos) const {
  return IsFruitOn(BoardData, Pos);
}
bool TBoardCells::CanHorzLightningTile(TPoint Pos) const {
  return IsFruitOn(BoardData, Pos);
}
bool TBoardCells::CanVertLightningTile(TPoint Pos) const {
  return IsFruitOn(BoardData, Pos);
}

TLineExtent TBoardCells::GetLineExtent(TPoint Pos) const {
  TLineExtent e;
  if (!OnBoard(Pos)) return e;
  for (int32_t x = 1; x <= kBoardCols; ++x)
    if (IsContentTile(BoardData(x, Pos.Y))) {
      // Columns and rows start at 1, so 0 means none found yet. Gaps are not reported: content in
      // columns 3 and 9 alone gives 3..9.
      if (e.FirstCol == 0) e.FirstCol = x;
      e.LastCol = x;
    }
  for (int32_t y = 1; y <= kBoardRows; ++y)
    if (IsContentTile(BoardData(Pos.X, y))) {
      if (e.FirstRow == 0) e.FirstRow = y;
      e.LastRow = y;
    }
  return e;
}
