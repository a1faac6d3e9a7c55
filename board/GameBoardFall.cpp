// Falling, refill, the element draw, the cascade delay and the landing bounce.
#include "board/BoardGeometry.h"
#include "board/GameBoardClass.h"
#include "foundation/GeneralMethods.h"
#include "foundation/SharedGlobals.h"

namespace {

// States in which a tile is held by some action. Content above it waits at offset 0 and stays
// tsFalling, so it goes on by itself once the tile is free.
bool IsBusy(TTileActionState s) {
  return s == tsSwapping || s == tsOpening || s == tsGrouped || s == tsHammered;
}

}  // namespace

// Runs each frame over all gaps. That is harmless to tiles already on their way, since
// SetColumnFalling changes only idle ones and so never resets a running DropOffset.
void TGameBoard::StartFalling(const TBoardData& Board) {
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y)
      if (Board(x, y).ObjectKind == okTempBlank) SetColumnFalling({x, y});
}

void TGameBoard::SetColumnFalling(TPoint Pos) {
  if (!OnBoard(Pos)) return;
  // Starts with the gap itself, which must be tsFalling too before content may enter it. An unused
  // or chained tile ends the climb, as nothing passes through it; busy tiles are skipped and those
  // above them still wake.
  for (int32_t y = Pos.Y; y >= 1; --y) {
    TTileActionState& s = TileStates(Pos.X, y);
    if (s == tsUnused || s == tsChained) return;
    if (s == tsIdle) {
      BoardData(Pos.X, y).DropOffset = 0;
      s = tsFalling;
    }
  }
}

void TGameBoard::UpdateFalling() {
  if (Frozen) return;
  // Compared with the state after the loop, this finds the one frame in which the last tile came
  // to rest.
  const bool before = AnyFalling();
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = kBoardRows; y >= 1; --y) {
      if (TileStates(x, y) != tsFalling) continue;
      TBoardTile& t = BoardData(x, y);
      const bool content = IsContentTile(t);

      if (content) {
        // Content moves only onto an empty falling tile. Anything else below is a floor:
        // a busy tile (swapping, grouped) holds it until it is free, content still sliding
        // sets its pace, and resting ground lets it land.
        const bool free = y < kBoardRows && BoardData(x, y + 1).ObjectKind == okTempBlank &&
                          TileStates(x, y + 1) == tsFalling;
        if (!free) {
          const TTileActionState below = y < kBoardRows ? TileStates(x, y + 1) : tsUnused;
          if (y < kBoardRows && IsBusy(below)) {
            t.DropOffset = 0;
          } else if (y < kBoardRows && below == tsFalling) {
            // Content below still slides (it was processed first): keep pace, never pass it.
            const int32_t limit = BoardData(x, y + 1).DropOffset;
            // If the tile below waits at offset 0 over a busy one, the step to 10 is cut back to 0
            // and the whole stack waits without overlapping.
            t.DropOffset += DroppingStep;
            if (t.DropOffset > limit) t.DropOffset = limit;
          } else {
            t.DropOffset = 0;
            // With a gap further down the tile stays tsFalling and tries again next frame.
            if (!HasGapBelow(x, y)) TileStates(x, y) = tsIdle;
          }
          continue;
        }
      }

      // Reached by content with room below and by falling blanks. A blank counts the same
      // distance, which times the refill.
      t.DropOffset += DroppingStep;
      if (t.DropOffset < kTileSize) continue;
      // Must come before the copy, so that the content begins its next row at offset 0.
      t.DropOffset = 0;
      if (content) {
        BoardData(x, y + 1) = t;
        // A running pop travels with its element, flag and frame alike; the old flag is cleared
        // only after it has been copied.
        bool& pop = PopActive[x - 1][y - 1];
        PopActive[x - 1][y] = pop;
        PopFrame[x - 1][y] = PopFrame[x - 1][y - 1];
        pop = false;
        if (!HasGapBelow(x, y + 1)) {
          StartColumnBounce(x);
          TileStates(x, y + 1) = tsIdle;
        }
      }
      // The tile left behind is blank but still tsFalling, which lets the content above slide in.
      t.ObjectKind = okTempBlank;
      PopActive[x - 1][y - 1] = false;

      // New elements appear where nothing can arrive from above: in the top row, under an unused
      // tile and under chained content.
      bool refill = y == 1;
      if (!refill) {
        const TBoardTile& above = BoardData(x, y - 1);
        refill = above.ObjectKind == okUnused || (IsContentTile(above) && above.ChainLockLevel > 0);
      }
      if (refill) {
        SpawnElement({x, y});
        TileStates(x, y) = HasGapBelow(x, y) ? tsFalling : tsIdle;
      }
    }
  if (before && !AnyFalling()) {
    OpenMatchedLockers();
    // The line check waits for a full delay from this moment, even if an earlier one was still
    // running.
    CascadeTimer = 0;
    CascadePending = true;
  }
}

void TGameBoard::SpawnElement(TPoint Pos) {
  if (!OnBoard(Pos)) return;
  ++UniBubbleCounter;
  TBoardTile& t = BoardData[Pos];
  t.ObjectKind = okFruit;
  t.LockerColor = static_cast<uint8_t>(1 + R(3));
  t.ElementCode = RandomElement();
  t.HasWeb = 0;
  t.IsFruitBomb = 0;
  // A new element carries nothing of what stood there before.
  t.ChainLockLevel = 0;
  t.WormState = 0;
  t.WormTime = 0;
  t.DropOffset = 0;
  // With an interval of 100 the hundredth refill becomes a bubble. While the board holds its
  // maximum the counter runs on, so the bubble comes with the first refill after one has gone. The
  // count is taken after the new code is written, so what stood on this tile before is not
  // included.
  if (OneUniFruitEveryInterval > 0 && UniBubbleCounter >= OneUniFruitEveryInterval &&
      CountUniBubbles() < MaxUniFruitOnBoard) {
    UniBubbleCounter = 0;
    t.ElementCode = ecUniBubble;
    Tell().OnFruitBubbleAdded();
  }
}

uint8_t TGameBoard::RandomElement() const {
  const bool fruits = ElementSet.HasAnyOf(1, 12);
  const bool flowers = ElementSet.HasAnyOf(13, 16);
  bool useFlowers;
  if (fruits && flowers)
    useFlowers = R(37) >= 34;
  else if (fruits)
    useFlowers = false;
  else if (flowers)
    useFlowers = true;
  else
    return ecBananas;
  int32_t code = 1;
  // Draws again until the code is in the set. The limit of 100 guarantees an end; after it the
  // last code drawn is used.
  for (int32_t draw = 0; draw < 100; ++draw) {
    code = useFlowers ? 13 + R(4) : 1 + R(12);
    if (ElementSet.Has(code)) break;
  }
  return static_cast<uint8_t>(code);
}

void TGameBoard::StepCascadeDelay() {
  if (Frozen || !CascadePending) return;
  CascadeTimer += FrameInterval;
  if (CascadeTimer >= 300) {
    CascadeTimer = 0;
    // Cleared before the check, so that a new wait begun during CheckMatches would not be wiped
    // out.
    CascadePending = false;
    CheckMatches();
  }
}

void TGameBoard::StartColumnBounce(int32_t Column) {
  if (Column < 1 || Column > kBoardCols) return;
  // The whole column bounces, not just the tile that landed, and a bounce still running starts
  // afresh.
  for (TBounceRecord& r : BounceTable[Column - 1]) r = TBounceRecord{0.0, -2.0, 2.0, 2};
}

void TGameBoard::StepBounceTable() {
  for (auto& col : BounceTable)
    for (TBounceRecord& r : col) {
      if (r.Direction == 0) continue;
      // Each step is 23 percent of the current range: from -2 to 2 that is 0.92, so the offset
      // goes 0.92, 1.84 and then stops at 2. Each turn pulls the opposite limit in by 0.77. After
      // three turns at each end Low is 0.31 and High -0.31; the limits have crossed and the record
      // rests.
      const double step = (r.High - r.Low) * 0.23;
      if (r.Direction == 2) {
        r.Offset += step;
        if (r.Offset >= r.High) {
          r.Offset = r.High;
          r.Direction = 1;
          r.Low += 0.77;
          if (r.Low > r.High) r.Direction = 0;
        }
      } else {
        r.Offset -= step;
        if (r.Offset <= r.Low) {
          r.Offset = r.Low;
          r.Direction = 2;
          r.High -= 0.77;
          if (r.Low > r.High) r.Direction = 0;
        }
      }
    }
}

int32_t TGameBoard::BounceOf(int32_t X, int32_t Y) const {
  // The bounce ends at an offset of 0.31, which rounds to 0, so the tile rests exactly in its
  // place. X and Y must be on the board.
  return RoundHalfEven(BounceTable[X - 1][Y - 1].Offset);
}
