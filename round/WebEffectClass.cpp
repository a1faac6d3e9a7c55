/*
 * Animates webs in a fixed ring of slots: Start claims a slot and UpdateAndDraw moves every active
 * one on by a frame, growing it and freeing it after its twelfth.
 */
#include "round/WebEffectClass.h"

#include "board/BoardGeometry.h"
#include "board/BoardViewDraw.h"
#include "foundation/BoardPlace.h"

namespace {
const char kFrames[] = "112233445566";
constexpr int kFrameCount = 12;
}  // namespace

void TWebEffect::Start(TPoint Tile) {
  // Stays in 1..20: slot 20 gives 20 % 20 + 1 = 1, so a 21st web overwrites the oldest.
  ring_ = ring_ % kSlotCount + 1;
  TSlot& s = slots_[ring_ - 1];
  s.Active = true;
  s.X = Place.Left + Tile.X * kTileSize - 53;
  s.Y = Place.Top + Tile.Y * kTileSize - 54;
  s.Counter = 0;
  s.Size = OrigWebWidth;
}

void TWebEffect::ReadImageSizes() {
  int32_t w = 0, h = 0;
  if (ListTileSize(OmgImgList, "Web", w, h)) {
    OrigWebWidth = w;
    OrigWebHeight = h;
  }
}

void TWebEffect::UpdateAndDraw() {
  if (!Visible) return;
  const double w = OrigWebWidth > 0 ? OrigWebWidth : 1;
  const double h = OrigWebHeight > 0 ? OrigWebHeight : 1;
  for (TSlot& s : slots_) {
    if (!s.Active) continue;
    bool ends = false;
    s.Counter += 1;
    if (s.Counter >= kFrameCount) {
      s.Counter = kFrameCount;
      ends = true;
    }
    const int frame = kFrames[s.Counter - 1] - '1';
    // Twelve steps of 0.8 grow a 45 wide web to 54.6.
    s.Size += 0.8;
    DrawFrameEx(OmgImgList, "Web", s.X, s.Y, 0, 0.5f, 0.5f, static_cast<float>(s.Size / w),
                static_cast<float>(s.Size / h), 255, 255, 255, 255, frame);
    if (ends) s.Active = false;
  }
}
