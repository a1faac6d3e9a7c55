/*
 * Plays one burst at a time: Start places it on a tile and rewinds the sequence, then each
 * UpdateAndDraw call advances it one frame and draws that frame unless it is blank. Active stays
 * true until Stop, even once the sequence has run out.
 */
#include "round/UniBubbleEffectClass.h"

#include "board/BoardGeometry.h"
#include "board/BoardViewDraw.h"
#include "foundation/BoardPlace.h"

TUniBubbleEffect::TUniBubbleEffect(TOmegaImageList* images, const TBoardPlace& place)
    : OmgImgList(images), Place(place) {
  seq_.SetSeq("11223344455566677777-");
  seq_.Looped = false;
}

void TUniBubbleEffect::Start(TPoint Tile) {
  // Tiles count from 1, so tile 1 lands exactly on Place.Left.
  x_ = Place.Left + (Tile.X - 1) * kTileSize;
  y_ = Place.Top + (Tile.Y - 1) * kTileSize;
  seq_.Reset();
  active_ = true;
}

void TUniBubbleEffect::ReadImageSizes() {
  int32_t w = 0, h = 0;
  if (ListTileSize(OmgImgList, "BurstingBubble", w, h)) {
    Width = w;
    Height = h;
  }
}

void TUniBubbleEffect::UpdateAndDraw() {
  if (!active_ || !Visible) return;
  seq_.NextFrame();
  const int32_t frame = seq_.GetFrame();
  if (frame == TAnimData::kBlankFrame) return;
  DrawFramePlain(OmgImgList, "BurstingBubble", x_ + BubbleAdjustX, y_ + BubbleAdjustY, frame);
}
