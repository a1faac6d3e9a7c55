/*
 * Shakes grouped tiles for a few frames and reports each one when its frames run out. Start stores
 * a copy of the board and marks the grouped cells. Draw paints them and also advances their
 * counters, so the animation stands still while the effect is hidden or not drawn. Finished cells
 * are released through callbacks, with separate ones for certain element codes. The board copy and
 * the blaster flag are shared by the running cells and come from the latest Start.
 */
#include "board/GroupedElementsEffectClass.h"

#include "board/BoardViewDraw.h"
#include "board/BoardViewTiles.h"
#include "foundation/BoardPlace.h"
#include "foundation/GeneralMethods.h"

TGroupedElementsEffect::TGroupedElementsEffect(TOmegaImageList* images, const TBoardPlace& place)
    : OmgImgList(images), Place(place), jitter_{{0, 0}, {1, 0}, {2, 0}, {0, 1},
                                                {0, 2}, {1, 1}, {2, 2}, {1, 2}} {}

// Adds to what is already running: earlier cells keep their counters, but a cell grouped again
// starts over.
void TGroupedElementsEffect::Start(const TBoardData& NewBoardData,
                                   const TSimpleObjectArray& GroupedFruits,
                                   bool TriggeredByBlaster) {
  board_ = NewBoardData;
  triggeredByBlaster_ = TriggeredByBlaster;
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y)
      if (GroupedFruits(x, y)) {
        active_[x - 1][y - 1] = true;
        counter_[x - 1][y - 1] = 0;
      }
  PlaySound("SlotTing");
}

void TGroupedElementsEffect::Clear() {
  for (int x = 0; x < kBoardCols; ++x)
    for (int y = 0; y < kBoardRows; ++y) {
      active_[x][y] = false;
      counter_[x][y] = 0;
    }
}

bool TGroupedElementsEffect::AnyActive() const {
  for (int x = 0; x < kBoardCols; ++x)
    for (int y = 0; y < kBoardRows; ++y)
      if (active_[x][y]) return true;
  return false;
}

void TGroupedElementsEffect::Draw() {
  if (!Visible) return;
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y) {
      if (!active_[x - 1][y - 1]) continue;
      int32_t& counter = counter_[x - 1][y - 1];
      counter += 1;
      const TPoint j = jitter_[(counter - 1) % kFrames];
      // With the jitter and both random terms, the picture lies between 4 pixels left of the tile
      // edge and level with it.
      int32_t px = Place.TileLeft(x) + j.X - 3;
      px += R(2);
      px -= R(2);
      int32_t py = Place.TileTop(y) + j.Y - 3;
      py += R(2);
      py -= R(2);
      const TElementPicture pic = ElementPicture(board_(x, y).ElementCode, UniFruitColorIndex);
      DrawFrameEx(OmgImgList, pic.Name, px, py, 0, 0.5f, 0.5f, 1.03f, 1.03f, 255, 255, 255, 255,
                  pic.Frame);
      if (counter < kFrames) continue;
      // The first cell to finish also ends the active cells with codes 104 to 106, whatever their
      // own counters say. Each is switched off before its callback, so it is reported there once.
      for (int tx = 1; tx <= kBoardCols; ++tx)
        for (int ty = 1; ty <= kBoardRows; ++ty) {
          const uint8_t code = board_(tx, ty).ElementCode;
          if (active_[tx - 1][ty - 1] && code >= 104 && code <= 106) {
            active_[tx - 1][ty - 1] = false;
            if (OnNewToolAcquired) OnNewToolAcquired(TPoint{tx, ty}, code);
          }
        }
      for (int tx = 1; tx <= kBoardCols; ++tx)
        for (int ty = 1; ty <= kBoardRows; ++ty)
          if (active_[tx - 1][ty - 1] && board_(tx, ty).ElementCode == 102) {
            active_[tx - 1][ty - 1] = false;
            if (OnNewFlowerAcquired) OnNewFlowerAcquired(TPoint{tx, ty});
          }
      active_[x - 1][y - 1] = false;  // before the event: its handler may start a new group
      if (OnGroupingEffectComplete) {
        TSimpleObjectArray mask;
        mask(x, y) = true;
        // The handler gets its own copy because a Start from inside the event would replace board_
        // while it is being read.
        const TBoardData copy = board_;
        OnGroupingEffectComplete(copy, mask, triggeredByBlaster_);
      }
    }
}
