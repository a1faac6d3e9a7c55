/*
 * Animates tile exchanges in a ring of slots that run independently. AddSwap fills a slot, Draw
 * moves and paints the active ones, and Finish frees a slot and reports the result through one of
 * two events. Shifts grow only in Draw, so they stand still while Visible is false. Slot data is
 * kept in board order, with object 1 on the left or upper tile.
 */
#include "board/SwapEffectClass.h"

#include <utility>

#include "board/BoardViewDraw.h"
#include "board/BoardViewTiles.h"
#include "foundation/BoardPlace.h"
#include "foundation/SharedGlobals.h"

namespace {
void ExchangeObjects(TSwappedObjectsData& d) {
  std::swap(d.Kind1, d.Kind2);
  std::swap(d.Special1, d.Special2);
  std::swap(d.Value1, d.Value2);
  std::swap(d.Bomb1, d.Bomb2);
  std::swap(d.Worm1, d.Worm2);
}
}  // namespace

int TSwapEffect::ActiveCount() const {
  int n = 0;
  for (const auto& s : slots_)
    if (s.Active) ++n;
  return n;
}

void TSwapEffect::Clear() {
  for (auto& s : slots_) s.Active = false;
}

void TSwapEffect::Finish(TSlot& s) {
  // Freed before the event, so a handler that asks ActiveCount no longer counts this swap.
  s.Active = false;
  const auto kind = static_cast<TTileObjectKind>(s.SwapObjKind);
  if (s.MatchOccurs) {
    if (OnEffectComplete) OnEffectComplete(kind, s.PosA, s.PosB);
  } else {
    if (OnSwapBackComplete) OnSwapBackComplete(kind, s.PosA, s.PosB);
  }
}

void TSwapEffect::AddSwap(const TSwappedObjectsData& Data, bool MatchOccurs) {
  // last_ is 0 only before the first swap and then runs from 1 to 20; both 0 and 20 lead to 1.
  last_ = last_ % kSlotCount + 1;
  TSlot& s = slots_[last_ - 1];
  if (s.Active) Finish(s);  // the dropped swap still frees its tiles
  s.Data = Data;
  s.Step = (Data.Kind1 == okFruit && MatchOccurs) ? QuickPosShiftStep : NormalPosShiftStep;
  // Taken before the exchange below, so the event reports the kind of the caller's object 1 even
  // when the positions are turned round.
  s.SwapObjKind = Data.Kind1;
  s.Direction = Data.Object1Pos.Y == Data.Object2Pos.Y ? 0 : 1;
  const bool firstLower = s.Direction == 0 ? Data.Object1Pos.X < Data.Object2Pos.X
                                           : Data.Object1Pos.Y < Data.Object2Pos.Y;
  if (firstLower) {
    s.PosA = Data.Object1Pos;
    s.PosB = Data.Object2Pos;
  } else {
    s.PosA = Data.Object2Pos;
    s.PosB = Data.Object1Pos;
    // With object 1 at (5, 3) and object 2 at (4, 3), PosA becomes (4, 3) and the contents must
    // follow.
    ExchangeObjects(s.Data);
  }
  s.SwappingBack = false;
  s.Shift = 0;
  s.Active = true;
  s.MatchOccurs = MatchOccurs;
}

void TSwapEffect::DrawObject(int32_t x, int32_t y, uint8_t kind, uint8_t value, uint8_t worm,
                             bool first, const TSlot& s) {
  if (kind != okFruit) return;
  const TElementPicture pic = ElementPicture(value, UniFruitColorIndex);
  DrawFrameEx(OmgImgList, pic.Name, x + 2, y + 5, 0, 0, 0, 1.15f, 1.15f, 0, 0, 0, 80, pic.Frame);
  if (s.MatchOccurs && worm != 2 && value != ecUniBubble) {
    const bool horz = s.Direction == 0;
    const int32_t fx = first && horz ? x - 19 : x;
    const int32_t fy = first && !horz ? y - 19 : y;
    DrawFramePlain(OmgImgList, horz ? "ElementsFlashHorz" : "ElementsFlashVert", fx, fy, pic.Frame);
  }
  DrawFrameEx(OmgImgList, pic.Name, x, y, 0, 0, 0, 1.15f, 1.15f, 255, 255, 255, 255, pic.Frame);
}

void TSwapEffect::Draw() {
  if (!Visible) return;
  for (auto& s : slots_) {
    if (!s.Active) continue;
    s.Shift += reducedEffects_ ? 2 * s.Step : s.Step;
    if (s.Shift > kTileSize) {
      s.Shift = kTileSize;
      if (s.MatchOccurs || s.SwappingBack) {
        Finish(s);
      } else {
        // The objects have traded places, so exchanging the data and restarting Shift at 0 lets
        // the same forward slide carry them home.
        s.SwappingBack = true;
        s.Step = SwapBackPosShiftStep;
        ExchangeObjects(s.Data);
        s.Shift = 0;
      }
    }
    const bool horz = s.Direction == 0;
    const int32_t ax = Place.TileLeft(s.PosA.X) + (horz ? s.Shift : 0);
    const int32_t ay = Place.TileTop(s.PosA.Y) + (horz ? 0 : s.Shift);
    const int32_t bx = Place.TileLeft(s.PosB.X) - (horz ? s.Shift : 0);
    const int32_t by = Place.TileTop(s.PosB.Y) - (horz ? 0 : s.Shift);
    DrawObject(ax, ay, s.Data.Kind1, s.Data.Value1, s.Data.Worm1, true, s);
    DrawObject(bx, by, s.Data.Kind2, s.Data.Value2, s.Data.Worm2, false, s);
  }
}
