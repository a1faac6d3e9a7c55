/*
 * Keeps two amounts: fruitsCounter_, which adding and spending change at once, and displayValue_,
 * which follows it a step per frame. The full, level-reached and below-level events depend on the
 * displayed amount, so they come with the moving liquid and not with the change of the counter.
 * Draw advances that amount first, then draws the bar, the liquid cut to the matching height and
 * three waves on its surface.
 */
#include "round/MannaEnergyClass.h"

#include <algorithm>
#include <cmath>

#include "foundation/AnimDataClass.h"
#include "foundation/GeneralMethods.h"
#include "platform/OmegaImageList.h"

namespace {
const char* const kWaveA = "1111222233334444555566665555444433332222";
const char* const kWaveB = "11111111122223333344444555556666555554444333332222";
}  // namespace

TMannaEnergy::TMannaEnergy(TOmegaImageList* images) : OmgImgList(images) {
  for (int i = 0; i < 3; ++i) {
    waves_[i] = std::make_unique<TAnimData>();
    // The middle wave gets a different sequence, so the three do not move in step.
    waves_[i]->SetSeq(i == 1 ? kWaveB : kWaveA);
    waves_[i]->Looped = true;
  }
}

// Defined here because the header only declares TAnimData, and unique_ptr needs the complete type
// to delete it.
TMannaEnergy::~TMannaEnergy() = default;

float TMannaEnergy::Factor(int level) const {
  switch (level) {
    case 1:
      return ReqEnergyFactor1;
    case 2:
      return ReqEnergyFactor2;
    case 3:
      return ReqEnergyFactor3;
    case 4:
      return ReqEnergyFactor4;
    case 5:
      return ReqEnergyFactor5;
    case 6:
      return ReqEnergyFactor6;
    default:
      return 0.0f;
  }
}

// The stored float shows in the result: 0.15f is slightly more than 0.15, so with 200 required
// level 1 lies just above 30. A displayed 30 does not reach it, 31 does.
double TMannaEnergy::Threshold(int level) const {
  return double(FullRequiredFruits) * double(Factor(level));
}

double TMannaEnergy::ToolCost(TNewToolKind kind) const {
  switch (kind) {
    case tlHammer:
      return Threshold(1);
    case tlBomb:
      return Threshold(2);
    case tlHorzLightning:
      return Threshold(3);
    case tlVertLightning:
      return Threshold(4);
    case tlBlaster:
      return Threshold(5);
    case tlBigBomb:
      return Threshold(6);
    default:
      return 0.0;
  }
}

// Only the upper bound is applied here.
void TMannaEnergy::SetFruitsCounter(int32_t value) {
  fruitsCounter_ = std::min(value, Full());
}

void TMannaEnergy::AddFruit() {
  if (fruitsCounter_ < Full()) SetFruitsCounter(fruitsCounter_ + 1);
}

void TMannaEnergy::AddFruitsInstantly(int32_t n) {
  // Summed in 64 bits so that a large n cannot overflow before the clamp.
  int64_t v = int64_t(fruitsCounter_) + n;
  SetFruitsCounter(int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)));
  // The liquid jumps without events; levels passed this way are reported once the counter next
  // exceeds the displayed value.
  displayValue_ = fruitsCounter_;
}

// Rounding absorbs the float error in the cost: 100 minus a hammer at just above 30 is 69.999...,
// which becomes 70 where truncation would give 69. displayValue_ is left alone, so the liquid
// sinks gradually.
void TMannaEnergy::ConsumeForTool(TNewToolKind kind) {
  double rest = double(fruitsCounter_) - ToolCost(kind);
  int32_t v = int32_t(RoundHalfEven(rest));
  fruitsCounter_ = v < 0 ? 0 : v;
}

void TMannaEnergy::Reset() {
  fruitsCounter_ = 0;
  displayValue_ = 0;
  full_ = false;
  for (bool& f : levelFlags_) f = false;
}

bool TMannaEnergy::IsFull() const {
  return displayValue_ >= double(FullRequiredFruits);
}

void TMannaEnergy::UpdateDisplayValue() {
  const int32_t full = Full();
  if (full <= 0) return;  // an empty level record: the bar just shows full
  if (double(fruitsCounter_) > displayValue_) {
    // With the defaults the liquid rises 1 unit per frame and falls 5. A divisor of 0 or less
    // moves it by the whole bar.
    double inc = TempCounterIncDivFactor > 0 ? double(full) / TempCounterIncDivFactor : full;
    displayValue_ += inc;
    // Cutting the overshoot lands exactly on the counter, which makes the equality test for a full
    // bar work.
    if (displayValue_ > fruitsCounter_) displayValue_ = fruitsCounter_;
    if (displayValue_ == double(full) && !full_) {
      full_ = true;
      if (OnFull) OnFull(this);
    }
    // One frame may cross several levels; they are reported from low to high, and each flag
    // prevents a repeat until the level is lost again.
    for (int i = 1; i <= 6; ++i) {
      if (Threshold(i) <= displayValue_ && !levelFlags_[i - 1]) {
        levelFlags_[i - 1] = true;
        if (OnEnergyFactorReached) OnEnergyFactorReached(this, uint8_t(i));
      }
    }
  } else if (double(fruitsCounter_) < displayValue_) {
    double dec = TempCounterDecDivFactor > 0 ? double(full) / TempCounterDecDivFactor : full;
    displayValue_ -= dec;
    if (displayValue_ < 0) displayValue_ = 0;
    full_ = false;
    for (int i = 1; i <= 6; ++i) {
      if (Threshold(i) > displayValue_ && levelFlags_[i - 1]) {
        levelFlags_[i - 1] = false;
        if (OnBelowEnergyFactor) OnBelowEnergyFactor(this, uint8_t(i));
      }
    }
  }
}

// Has to run after the pictures are loaded; a missing picture leaves its sizes unchanged.
void TMannaEnergy::ReadImageSizes() {
  if (OmgImgList == nullptr) return;
  if (const TOmegaImageItem* liquid = OmgImgList->Find("MannaEnergyLiquid")) {
    EnergyWidth = liquid->TileWidth;
    EnergyHeight = liquid->TileHeight;
    MaxPixelProgress = EnergyHeight;
  }
  if (const TOmegaImageItem* wave = OmgImgList->Find("MannaEnergyWave")) {
    OrigWaveWidth = wave->TileWidth;
    OrigWaveHeight = wave->TileHeight;
  }
}

void TMannaEnergy::Draw() {
  UpdateDisplayValue();
  TOmegaImageItem* bar = OmgImgList ? OmgImgList->Find("MannaEnergy") : nullptr;
  // A bar with nothing required and nothing displayed also counts as full, so it returns before
  // the division below.
  if (IsFull()) {
    if (bar) OmgImgList->Draw(bar, Left, Top, 1);
    return;
  }
  if (bar) OmgImgList->Draw(bar, Left, Top, 0);
  const int fill =
      int(RoundHalfEven(displayValue_ / double(FullRequiredFruits) * MaxPixelProgress));
  liquidDepth_ = MaxPixelProgress - fill;
  fullDepth_ = MaxPixelProgress;
  if (OmgImgList == nullptr) return;
  if (fill > 0) {
    if (TOmegaImageItem* liquid = OmgImgList->Find("MannaEnergyLiquid")) {
      // Takes the bottom rows of the picture and draws them lower by the rows left out, so the
      // liquid's floor stays put. At 50 of 200 with an 80 pixel picture, rows 60 to 80 are drawn
      // 60 pixels down.
      TRectI src{0, MaxPixelProgress - fill, EnergyWidth, EnergyHeight};
      OmgImgList->DrawRect(liquid, src, Left, Top + LiquidAdjustY + MaxPixelProgress - fill);
    }
  }
  if (displayValue_ > 0) {
    TOmegaImageItem* wave = OmgImgList->Find("MannaEnergyWave");
    // Scales one wave cell to 36 by 7 pixels; placed 27 apart, neighbours overlap by 9.
    const float sx = OrigWaveWidth > 0 ? 36.0f / OrigWaveWidth : 1.0f;
    const float sy = OrigWaveHeight > 0 ? 7.0f / OrigWaveHeight : 1.0f;
    for (int i = 0; i < 3; ++i) {
      waves_[i]->NextFrame();
      if (wave)
        OmgImgList->DrawColor(wave, Left + i * 27,
                              Top + LiquidAdjustY + MaxPixelProgress - fill - 4, 0, 0, 0, sx, sy,
                              255, 255, 255, 130, waves_[i]->GetFrame(), 2);
    }
  }
}
