// A rolling-digit counter: shows an integer with a digit sheet, climbs (or falls) toward its
// target by a fixed increment, and rolls every changed digit through a blurred picture for
// three frames, with a ticking sound.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/GeneralDataClass.h"

class TOmegaImageList;

class TJackpotScore {
 public:
  static constexpr int kMaxDigits = 6;
  static constexpr int32_t kMaxShown = 999999;  // the most six digits can show

  explicit TJackpotScore(TOmegaImageList* images) : OmgImgList(images) {}

  std::string DigitImg;
  std::string DigitBlurImg;
  int32_t Left = 0;
  int32_t Top = 0;
  bool AutoCentered = false;
  bool ShowLeadingZeros = true;
  int32_t DigitWidth = 15;
  int32_t DigitHeight = 20;
  int32_t DigitBlurHeight = 25;
  int32_t Increment = 2;
  uint8_t Digits = 5;  // 1..6
  uint8_t BlurAlpha = 150;
  TNotifyEvent OnValueUpdate;

  int32_t TargetValue() const { return target_; }
  int32_t ShownValue() const { return shown_; }
  bool AnyRolling() const;

  void AddValue(int32_t Delta);
  void SetTargetValue(int32_t V);
  void SetValueNow(int32_t V);
  void Reset();
  // SoundKind 0 ticks "ScoreCount", 1 "Click".
  void AddValueWithSound(int32_t Delta, uint8_t SoundKind);
  // Digit sizes from the cells of the two pictures, when they are loaded.
  void UpdateDigitSizes();

  void Draw();

 private:
  TOmegaImageList* OmgImgList;
  // One count step of Increment from a value toward the target, stopping on it.
  int32_t StepToward(int32_t from, int32_t to) const;
  static int DecimalDigits(int32_t v);
  static std::string Format(int32_t v, int digits);
  void GrowDigits(int32_t v);
  void StopRolls();
  void Notify();

  int32_t shown_ = 0, target_ = 0, next_ = 0;
  bool rolling_[kMaxDigits] = {false, false, false, false, false, false};
  int rollPos_[kMaxDigits] = {0, 0, 0, 0, 0, 0};  // frames shown of the running roll
  bool soundOn_ = false;
  uint8_t soundKind_ = 0;
  int tickCounter_ = 0;
};
