/*
 * Shows a text over a matched group when one element occurs often enough in it. CheckCombo
 * measures the group, plays a sound for some sizes and claims a free slot; Draw then pops the
 * text, fades it in and frees the slot when its time is up, telling OnAComboDoneShowing. The
 * wobble is shared, so texts on screen together sway in step.
 */
#include "board/CombosClass.h"

#include <algorithm>

#include "board/BoardViewDraw.h"
#include "board/BoardViewTiles.h"
#include "foundation/BoardPlace.h"
#include "foundation/GeneralMethods.h"

TCombos::TCombos(TOmegaImageList* images, const TBoardPlace& place)
    : OmgImgList(images), Place(place) {
  for (auto& s : slots_) {
    s.Popper.MaxRatio = 1.35;
    s.Popper.UpStep = 0.1;
    s.Popper.DownStep = 0.065;
  }
  wobbleAngle_.Init(-15, 15, 4.2f, 4.2f);
  wobbleScale_.Init(1, 1.05f, 0.005f, 0.005f);
  Clear();
}

void TCombos::Clear() {
  for (auto& s : slots_) s.Active = false;
}

int TCombos::ActiveCount() const {
  int n = 0;
  for (const auto& s : slots_)
    if (s.Active) ++n;
  return n;
}

// Returns the largest count of a single element code, so five of code 3 beside four of code 7 give
// 5; codes outside 1 to 18 are ignored.
int TCombos::ComboSize(const TBoardData& Board, const TSimpleObjectArray& Grouped) {
  int counts[19] = {};
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y)
      if (Grouped(x, y)) {
        const uint8_t code = Board(x, y).ElementCode;
        if (code >= 1 && code <= 18) ++counts[code];
      }
  return *std::max_element(counts + 1, counts + 19);
}

TPoint TCombos::GroupCentre(const TSimpleObjectArray& Grouped) const {
  int minX = kBoardCols + 1, maxX = 0, minY = kBoardRows + 1, maxY = 0;
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y)
      if (Grouped(x, y)) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
  constexpr int32_t half = kTileSize / 2;
  if (maxX == 0) return TPoint{Place.Left + half, Place.Top + half};
  // Centre of the bounding box: columns 3 to 5 give two tiles, plus half, plus one tile, the
  // middle of column 4.
  return TPoint{Place.Left + (minX - 1) * kTileSize + half + ((maxX - minX) * kTileSize) / 2,
                Place.Top + (minY - 1) * kTileSize + half + ((maxY - minY) * kTileSize) / 2};
}

void TCombos::CheckCombo(const TBoardData& Board, const TSimpleObjectArray& Grouped) {
  const int size = ComboSize(Board, Grouped);
  if (size < MinMatchXCount || size > MaxMatchXCount) return;
  const TPoint centre = GroupCentre(Grouped);
  if (size == 4 || size == 5)
    PlaySound("MatchX");
  else if (size == 6 || size == 7)
    PlaySound("Combo");
  // When every slot is busy the sound has played but no text is added.
  for (auto& s : slots_) {
    if (s.Active) continue;
    s.Active = true;
    s.MatchCount = static_cast<uint8_t>(size);
    s.Timer = 0;
    s.Alpha = 0;
    s.Pos = TPoint{centre.X - 63, centre.Y - 57};
    s.Popper.Pop();
    return;
  }
}

void TCombos::Draw() {
  if (!Visible) return;
  wobbleAngle_.Step();
  wobbleScale_.Step();
  for (auto& s : slots_) {
    if (!s.Active) continue;
    s.Popper.Update();
    s.Timer += FrameInterval;
    if (s.Timer >= ShowingTime) {
      // Freed before the notice, so a handler finds the slot inactive; this draw still paints it
      // once more.
      s.Active = false;
      if (OnAComboDoneShowing) OnAComboDoneShowing(s.MatchCount, s.Pos);
    }
    // Ten draws reach 250 and the eleventh is capped at 255.
    s.Alpha = std::min(255, s.Alpha + 25);
    const float scale = static_cast<float>(wobbleScale_.Value * s.Popper.Ratio);
    DrawFrameEx(OmgImgList, "ComboText", s.Pos.X, s.Pos.Y, wobbleAngle_.Value / 3, 0.5f, 0.5f,
                scale, scale, 255, 255, 255, s.Alpha, s.MatchCount - 4);
  }
}
