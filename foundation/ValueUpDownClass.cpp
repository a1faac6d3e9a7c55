/*
 * Moves a raw value between Min and Max, and publishes it in Value after the optional range
 * clamps.
 */
#include "foundation/ValueUpDownClass.h"

#include "foundation/GeneralMethods.h"

void TValueUpDown::Recompute() {
  Value = raw_;
  // The clamps touch only Value, so the raw movement keeps its full span.
  if (hasRangeMin_ && Value < rangeMin_) Value = rangeMin_;
  if (hasRangeMax_ && Value > rangeMax_) Value = rangeMax_;
}

void TValueUpDown::Init(float min, float max, float inc, float dec) {
  Min = min;
  Max = max;
  Inc = inc;
  Dec = dec;
  raw_ = Min;
  Recompute();
}

void TValueUpDown::Step() {
  if (!up_) {
    raw_ = raw_ - Dec;
    // After Init with the direction still down, the first step is spent here: raw_ stays at Min
    // and turns upwards.
    if (raw_ <= Min) {
      raw_ = Min;
      up_ = true;
    }
  } else {
    raw_ = raw_ + Inc;
    if (raw_ >= Max) {
      raw_ = Max;
      up_ = false;
    }
  }
  Recompute();
}

void TValueUpDown::Reset() {
  raw_ = Min;
  Recompute();
  up_ = true;
}

int32_t TValueUpDown::GetIntValue() const {
  // A tie goes to the even number: 2.5 gives 2.
  return RoundHalfEven(Value);
}
