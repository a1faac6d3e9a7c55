/*
 * Lets a new board fall into place tile by tile and reports once when it is complete. Start copies
 * the board and releases the first tile; from then on each Draw does one frame of work: it may
 * move the cursor and release a tile, lets the released tiles fall, draws them and checks for the
 * end. The position (-1, -1) marks a tile not yet released, and landed_ marks one that has reached
 * its row.
 */
#include "board/LockerFillerClass.h"

#include "board/BoardViewDraw.h"
#include "board/BoardViewTiles.h"
#include "foundation/BoardPlace.h"
#include "foundation/GeneralMethods.h"

void TLockerFiller::Release(int32_t x, int32_t y) {
  pos_[x - 1][y - 1] = TPoint{Place.TileLeft(x), Place.Top};
}

void TLockerFiller::Start(const TBoardData& BoardData) {
  for (int x = 0; x < kBoardCols; ++x)
    for (int y = 0; y < kBoardRows; ++y) {
      pos_[x][y] = TPoint{-1, -1};
      landed_[x][y] = false;
    }
  cursor_ = TPoint{16, 12};
  leftward_ = true;
  board_ = BoardData;
  // On a board without used tiles nothing is released, and the first visible Draw finds nothing
  // left to land and finishes.
  bool found = false;
  for (int y = kBoardRows; y >= 1 && !found; --y)
    for (int x = kBoardCols; x >= 1 && !found; --x)
      if (Used(x, y)) {
        cursor_ = TPoint{x, y};
        Release(x, y);
        found = true;
      }
  active_ = true;
}

void TLockerFiller::Draw() {
  if (!active_ || !Visible) return;
  // 1. release step
  gapTimer_ += FrameInterval;
  if (gapTimer_ >= GapInterval) gapTimer_ = 0;
  if (gapTimer_ == 0) {
    // These bounds stay when the row has no used tile, so the cursor crosses the whole row and
    // reaches the one above.
    int first = 1, last = kBoardCols;
    for (int x = 1; x <= kBoardCols; ++x)
      if (Used(x, cursor_.Y)) {
        first = x;
        break;
      }
    for (int x = kBoardCols; x >= 1; --x)
      if (Used(x, cursor_.Y)) {
        last = x;
        break;
      }
    if (leftward_) {
      if (cursor_.X > first) {
        cursor_.X -= 1;
      } else if (cursor_.Y > 1) {
        // Enters at column 1 even if the first used tile lies further in; each unused column costs
        // one step and releases nothing.
        cursor_ = TPoint{1, cursor_.Y - 1};
        leftward_ = false;
      }
    } else {
      if (cursor_.X < last) {
        cursor_.X += 1;
      } else if (cursor_.Y > 1) {
        cursor_ = TPoint{16, cursor_.Y - 1};
        leftward_ = true;
      }
    }
    if (Used(cursor_.X, cursor_.Y)) Release(cursor_.X, cursor_.Y);
  }
  // 2. falling, landing, drawing
  for (int x = kBoardCols; x >= 1; --x)
    for (int y = 1; y <= kBoardRows; ++y) {
      TPoint& p = pos_[x - 1][y - 1];
      if (p.X == -1 && p.Y == -1) continue;
      p.Y += 25;
      if (p.Y >= Place.TileTop(y)) {
        p.Y = Place.TileTop(y);
        // A landed tile still gets the 25 every frame and is clamped back, so without this flag
        // its sound would repeat.
        if (!landed_[x - 1][y - 1]) {
          landed_[x - 1][y - 1] = true;
          if (x % 2 == 1 && y % 2 == 1)
            PlaySound("ElementBounce1");
          else if (x % 2 == 0 && y % 2 == 0)
            PlaySound("ElementBounce2");
        }
      }
      const TBoardTile& t = board_(x, y);
      DrawFramePlain(OmgImgList, "BackgroundTile", p.X - 2, p.Y - 2, t.ShowBackground ? 1 : 0);
      if (t.ShowBackground || !IsContentTile(t)) continue;  // a blocker shows its background
      const TElementPicture pic = ElementPicture(t.ElementCode, UniFruitColorIndex);
      DrawFramePlain(OmgImgList, pic.Name, p.X, p.Y, pic.Frame);
      if (t.ChainLockLevel >= 1) DrawFramePlain(OmgImgList, "ChainLock", p.X - 2, p.Y - 2, 0);
      if (t.ChainLockLevel == 2) DrawFramePlain(OmgImgList, "ChainLock", p.X - 2, p.Y - 2, 5);
    }
  // 3. the end
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y)
      if (Used(x, y) && !landed_[x - 1][y - 1]) return;
  // Cleared before the event, so that a handler calling Start is not undone.
  active_ = false;
  if (OnFinish) OnFinish();
}
