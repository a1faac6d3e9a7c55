// A value that moves down by Dec to Min and up by Inc to Max and back, one step per frame.
#pragma once

#include <cstdint>

class TValueUpDown {
 public:
  TValueUpDown() = default;

  // Writing these stores the number only.
  float Value = 0;
  float Min = 0;
  float Max = 100;
  float Inc = 1;
  float Dec = 1;

  // Output clamps: each comes into force the first time it is written.
  void SetRangeMin(float value) {
    rangeMin_ = value;
    hasRangeMin_ = true;
  }
  void SetRangeMax(float value) {
    rangeMax_ = value;
    hasRangeMax_ = true;
  }
  float RangeMin() const { return rangeMin_; }
  float RangeMax() const { return rangeMax_; }

  // Stores the limits, sets the raw value to Min and recomputes Value; keeps the direction.
  void Init(float min, float max, float inc, float dec);
  void Step();
  // Raw value to Min, Value recomputed, direction up.
  void Reset();
  int32_t GetIntValue() const;

  float RawValue() const { return raw_; }
  bool GoingUp() const { return up_; }

 private:
  void Recompute();

  float raw_ = 0;
  bool up_ = false;
  float rangeMin_ = 0, rangeMax_ = 0;
  bool hasRangeMin_ = false, hasRangeMax_ = false;
};
