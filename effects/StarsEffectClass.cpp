/*
 * Each start takes the next group in ring order, wipes it and scatters its stars at random around
 * a place; Draw then moves, fades and expires every live star separately. No search is made for a
 * free group, so a start can cut short stars still showing.
 */
#include "effects/StarsEffectClass.h"

#include <algorithm>

#include "board/BoardGeometry.h"
#include "foundation/BoardPlace.h"
#include "foundation/SharedGlobals.h"

namespace {
void ClearGroup(TStarsEffect::TGroup& g) {
  for (TStarsEffect::TStar& s : g.Stars) s = TStarsEffect::TStar{};
}
}  // namespace

TStarsEffect::TStarsEffect(TOmegaImageList* images, const TBoardPlace& place)
    : OmgImgList(images), Place(place) {
  for (TGroup& g : groups_) ClearGroup(g);
}

TStarsEffect::TGroup& TStarsEffect::NextGroup() {
  TGroup& g = groups_.TakeRingOverwrite();
  ClearGroup(g);
  return g;
}

void TStarsEffect::StartAtTile(TPoint Tile) {
  TGroup& g = NextGroup();
  for (TStar& s : g.Stars) {
    // Tiles count from 1, so column 3 begins at Left + 104; the random part then spreads the stars
    // over 0 to 32 pixels in steps of 8.
    s.X = Place.Left + (Tile.X - 1) * 52 + 8 * R(5);
    s.Y = Place.Top + (Tile.Y - 1) * 52 + 6 + 4 * R(4);
    s.Time = 0;
    s.LifeTime = 200 + 150 * R(8);
    s.Alpha = 120 - 5 * R(3);
    s.Kind = R(3) == 0 ? 1 : 2;
    s.Active = true;
  }
}

void TStarsEffect::StartAtPoint(TPoint P) {
  TGroup& g = NextGroup();
  for (TStar& s : g.Stars) {
    s.X = P.X + 7 * R(5);
    s.Y = P.Y + 3 * R(4);
    s.Time = 0;
    s.LifeTime = 650 + 250 * R(3);
    s.Alpha = 120 - 10 * R(3);
    s.Kind = R(3) == 0 ? 1 : 2;
    s.Active = true;
  }
}

void TStarsEffect::StartAtNewFlowers(const TBoardData& Board) {
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y) {
      const TBoardTile& t = Board(x, y);
      // Every match uses up one group of the ring, so past 50 matches the first ones of this scan
      // are overwritten.
      if (t.ObjectKind == okFruit && t.ElementCode == 102) StartAtTile({x, y});
    }
}

void TStarsEffect::Draw() {
  if (!Visible) return;
  for (TGroup& g : groups_)
    for (TStar& s : g.Stars) {
      if (!s.Active) continue;
      s.Y += 1 + R(2);
      // The floor of 60 means a star does not fade out completely but vanishes when its time is
      // up. From 120, the floor is reached after 15 frames.
      s.Alpha = std::max(s.Alpha - AlphaStep, 60);
      s.Time += FrameInterval;
      // The star is still drawn in the frame its life ends.
      if (s.Time >= s.LifeTime) s.Active = false;
      DrawEffectSprite(OmgImgList, "LittleStars", s.X, s.Y, 1, 1, s.Alpha, s.Kind - 1);
    }
}
