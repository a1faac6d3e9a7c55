/*
 * Lays out one panel slot for each element with a target above zero and counts the slots down as
 * elements arrive. Targets feed the counters through UpdateSlots, which also centres the panel, so
 * they must be set before SlideIn copies the left edge. ElementArrived lowers a counter and starts
 * a pulse that Draw then advances frame by frame. Draw also writes the counter positions that
 * GetSlotPos hands out. Completion is judged from the counters' target values and reported once
 * until Reset.
 */
#include "board/ElementGatherClass.h"

#include "board/BoardViewDraw.h"
#include "foundation/SharedGlobals.h"

namespace {
// Indexed by slot - 1: slot 3, the first fruit, shows frame 0 and slot 15, the spider, frame 18.
const int32_t kSlotFrames[TElementGather::kSlotCount] = {16, 17, 0,  1,  2,  3,  4,  5, 6,
                                                         7,  12, 13, 14, 15, 18, 19, 20};
}

TElementGather::TElementGather(TOmegaImageList* images) : OmgImgList(images) {
  targets_[ieFruit1] = 1;
  targets_[ieFruit2] = 1;
}

int32_t TElementGather::SlotFrame(int slot) {
  return slot >= 1 && slot <= kSlotCount ? kSlotFrames[slot - 1] : 0;
}

void TElementGather::SetTarget(TIndividualElementKind Kind, int32_t Value) {
  if (Kind >= kSlotCount) return;
  targets_[Kind] = Value;
  UpdateSlots();
}

// Replaces existing counters, so pointers taken from Counter() before this call become invalid.
// Targets set earlier reach the new counters with the next SetTarget or Reset.
void TElementGather::CreateCounters() {
  for (auto& c : counters_) {
    c = std::make_unique<TJackpotScore>(OmgImgList);
    c->Left = panelLeft_;
    c->Top = Top;
    c->DigitImg = "ElementGatherNumber";
    c->DigitBlurImg = "ElementGatherNumberBlur";
    c->ShowLeadingZeros = false;
    c->AutoCentered = true;
    c->Increment = 1;
    c->Digits = 2;
  }
}

void TElementGather::UpdateCounterSizes() {
  for (auto& c : counters_)
    if (c) {
      c->UpdateDigitSizes();
    }
}

// Each call hands all counters their full targets again, so a SetTarget during play also undoes
// what arrivals have counted down. With three active slots the width is 2 * 121 + 111 = 353, and a
// centre of 684 puts the left edge at 508.
void TElementGather::UpdateSlots() {
  activeCount_ = 0;
  for (int i = 0; i < kSlotCount; ++i) {
    activeSlots_[i] = targets_[i] > 0;
    if (activeSlots_[i]) ++activeCount_;
  }
  int32_t w = 0;
  if (activeCount_ == 1)
    w = LeftSlotWidth;
  else if (activeCount_ >= 2)
    w = 2 * LeftSlotWidth + (activeCount_ - 2) * MiddleSlotWidth;
  panelLeft_ = CenterPos - w / 2;
  for (int i = 0; i < kSlotCount; ++i)
    if (counters_[i]) counters_[i]->SetValueNow(targets_[i]);
}

void TElementGather::Reset() {
  slideState_ = 0;
  for (int i = 0; i < kSlotCount; ++i)
    if (counters_[i]) {
      counters_[i]->Reset();
      counters_[i]->SetValueNow(targets_[i]);
    }
  objectiveReported_ = false;
  UpdateSlots();
  for (auto& p : pulses_) p = TPulse{};
}

// With the default settings the panel needs 100 frames to come down from -100 to 0. The slide
// state stays 1 afterwards; the clamp in Draw holds the panel in place.
void TElementGather::SlideIn() {
  panelX_ = panelLeft_;
  panelY_ = HidingPosY;
  slideState_ = 1;
}

void TElementGather::SlideOut() {
  slideState_ = 2;
}

void TElementGather::SetCenterPos(int32_t Value) {
  CenterPos = Value;
  panelX_ = panelLeft_;
  panelY_ = Top;
}

void TElementGather::Draw() {
  if (!Visible) return;
  // 1. slide
  if (slideState_ == 1) {
    panelY_ += MoveStep;
    if (panelY_ > Top) panelY_ = Top;
  } else if (slideState_ == 2) {
    panelY_ -= MoveStep;
    if (panelY_ < HidingPosY) panelY_ = HidingPosY;
  }
  // 2. panel pieces, remembering each slot's base point
  int32_t baseX[kSlotCount] = {}, baseY[kSlotCount] = {};
  int32_t offset = 0;
  for (int i = 1; i <= activeCount_; ++i) {
    int frame = i == 1 ? 0 : (i == activeCount_ ? 2 : 1);
    if (activeCount_ == 1) frame = 3;
    const int32_t x = panelX_ + offset;
    DrawFramePlain(OmgImgList, "ElementPanel", x, panelY_, frame);
    // Later pieces have their base 3 pixels further left. From a panel at 508, three pieces are
    // drawn at 508, 629 and 740, with bases 508, 626 and 737.
    baseX[i - 1] = i == 1 ? x : x - 3;
    baseY[i - 1] = panelY_;
    offset += i == 1 ? LeftSlotWidth : MiddleSlotWidth;
  }
  // 3. icons and counters of the active slots, in slot order
  int k = 0;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    // k moves on only for active slots, which keeps it in step with the base points stored per
    // drawn piece.
    if (!activeSlots_[slot - 1]) continue;
    const int32_t bx = baseX[k], by = baseY[k];
    const int32_t iconOffset = (k == 0 || activeCount_ == 1) ? 40 : 31;
    TJackpotScore* counter = counters_[slot - 1].get();
    const bool shownZero = counter && counter->ShownValue() == 0;
    TPulse& p = pulses_[slot - 1];
    if (!p.PulseActive) {
      DrawFrameEx(OmgImgList, "Elements", bx + iconOffset, by + 7, 0, 0, 0, 1, 1, 255, 255, 255,
                  shownZero ? 125 : 255, kSlotFrames[slot - 1]);
    } else {
      // A first pulse grows 30, 42, 54, 65, holds for BlownTime, then shrinks 58, 52 and ends.
      // Later pulses start from 52, and an arrival in mid-pulse starts growth again from the
      // current size.
      if (p.PulseGrowing) {
        if (p.PulseSize < MaxPulsingSize) {
          p.PulseSize += PulsingStepUp;
          if (p.PulseSize > MaxPulsingSize) p.PulseSize = MaxPulsingSize;
        } else {
          p.PulseTimer += FrameInterval;
          if (p.PulseTimer >= BlownTime) p.PulseGrowing = false;
        }
      } else {
        p.PulseSize -= PulsingStepDown;
        if (p.PulseSize <= MinPulsingSize) {
          p.PulseSize = MinPulsingSize;
          p.PulseActive = false;
        }
      }
      const double fw = OrigPulsingFruitWidth > 0 ? OrigPulsingFruitWidth : 1;
      const double fh = OrigPulsingFruitHeight > 0 ? OrigPulsingFruitHeight : 1;
      DrawFrameEx(OmgImgList, "Elements", bx + iconOffset, by + 7, 0, 0.5f, 0.5f,
                  static_cast<float>(p.PulseSize / fw * 1.06),
                  static_cast<float>(p.PulseSize / fh * 1.06), 255, 255, 255, 255,
                  kSlotFrames[slot - 1]);
    }
    if (counter) {
      // Three-digit counts move 5 pixels left. The position is stored even when the count is zero
      // and not drawn, because GetSlotPos reads it as the aim of flights.
      counter->Left = bx + iconOffset + 15 - (counter->TargetValue() >= 100 ? 5 : 0);
      counter->Top = by + 56;
      if (counter->ShownValue() > 0) counter->Draw();
    }
    ++k;
  }
}

int TElementGather::ArrivalSlot(TElementKind Kind, uint8_t Idx) {
  switch (Kind) {
    case elFruit:
      return Idx >= 1 && Idx <= 8 ? 2 + Idx : 0;
    case elFlower:
      return Idx >= 1 && Idx <= 4 ? 10 + Idx : 0;
    case elPotion:
      return Idx >= 1 && Idx <= 2 ? Idx : 0;
    case elGoldTile:
      return Idx >= 1 && Idx <= 2 ? 15 + Idx : 0;
    case elSpider:
      return 15;
  }
  return 0;
}

// Arrivals for a slot already at zero change no counter and start no pulse, but the completion
// test still runs. The target value is read again after the decrement, so OnSlotDone fires on the
// step from 1 to 0 only.
void TElementGather::ElementArrived(TElementKind ElementKind, uint8_t ElementIdx) {
  const int slot = ArrivalSlot(ElementKind, ElementIdx);
  if (slot > 0) {
    TJackpotScore* counter = counters_[slot - 1].get();
    if (counter && counter->TargetValue() > 0) {
      counter->AddValueWithSound(-1, 0);
      if (counter->TargetValue() == 0 && OnSlotDone) OnSlotDone(counter->Left);
      TPulse& p = pulses_[slot - 1];
      p.PulseActive = true;
      p.PulseGrowing = true;
      p.PulseTimer = 0;
    }
  }
  CompletionTest();
}

void TElementGather::CompletionTest() {
  for (const auto& c : counters_)
    if (c && c->TargetValue() > 0) return;
  if (objectiveReported_) return;
  // Set before the callback, so an arrival triggered from inside OnComplete can't report a second
  // time.
  objectiveReported_ = true;
  if (OnComplete) OnComplete();
}

bool TElementGather::IsSlotNeeded(TIndividualElementKind Kind) const {
  if (Kind >= kSlotCount || !counters_[Kind]) return false;
  return counters_[Kind]->TargetValue() > 0;
}

void TElementGather::GetSlotPos(TIndividualElementKind Kind, TPoint& Pos) const {
  // Kind is zero-based here, unlike the slot numbers 1 to 17. Without a counter the answer is the
  // screen origin.
  if (Kind >= kSlotCount || !counters_[Kind]) {
    Pos = TPoint{0, 0};
    return;
  }
  Pos = TPoint{counters_[Kind]->Left, counters_[Kind]->Top};
}
