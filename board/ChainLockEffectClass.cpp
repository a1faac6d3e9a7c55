/*
 * Plays chain-break animations from a ring of slots: Start fills a slot at the tile's corner, and
 * Draw advances and paints the active ones, freeing each after its tenth draw. Time is counted in
 * draws, so hiding the effect pauses it.
 */
#include "board/ChainLockEffectClass.h"

#include "board/BoardGeometry.h"
#include "board/BoardViewDraw.h"
#include "foundation/BoardPlace.h"
#include "foundation/GeneralMethods.h"

namespace {
const char kSequence[] = "1122334455";
constexpr int kSequenceLength = 10;
}  // namespace

void TChainLockEffect::Start(TPoint TilePos, uint8_t AChainLockLevel) {
  // Runs 1 to 20 and wraps (20 % 20 + 1 = 1), so a twenty-first start replaces the oldest slot.
  last_ = last_ % kSlotCount + 1;
  TSlot& s = slots_[last_ - 1];
  s.Active = true;
  s.Level = AChainLockLevel;
  s.X = Place.Left + (TilePos.X - 1) * kTileSize;
  s.Y = Place.Top + (TilePos.Y - 1) * kTileSize;
  s.Counter = 0;
  s.Size = OrigChainLockWidth;
  PlaySound("ChainLock");
}

void TChainLockEffect::Clear() {
  for (auto& s : slots_) s.Active = false;
}

void TChainLockEffect::ReadChainLockSize() {
  int32_t w = 0, h = 0;
  if (ListTileSize(OmgImgList, "ChainLock", w, h)) {
    OrigChainLockWidth = w;
    OrigChainLockHeight = h;
  }
}

void TChainLockEffect::Draw() {
  if (!Visible) return;
  const float w = OrigChainLockWidth > 0 ? static_cast<float>(OrigChainLockWidth) : 1.0f;
  const float h = OrigChainLockHeight > 0 ? static_cast<float>(OrigChainLockHeight) : 1.0f;
  for (auto& s : slots_) {
    if (!s.Active) continue;
    bool ends = false;
    s.Counter += 1;
    if (s.Counter >= kSequenceLength) {
      s.Counter = kSequenceLength;
      ends = true;
    }
    const int d = kSequence[s.Counter - 1] - '0';
    // With a width of 45 the size goes from 45.8 on the first draw to 53 on the tenth.
    s.Size += 0.8;
    // Level 2 uses frames 5 to 9, other levels 0 to 4: digit 3 gives 7 or 2.
    const int frame = s.Level == 2 ? d + 4 : d - 1;
    DrawFrameEx(OmgImgList, "ChainLock", s.X - 2, s.Y - 2, 0, 0.5f, 0.5f,
                static_cast<float>(s.Size / w), static_cast<float>(s.Size / h), 255, 255, 255, 255,
                frame);
    if (ends) s.Active = false;
  }
}
