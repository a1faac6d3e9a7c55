/*
 * Counts a shown number toward a target in fixed steps and draws it digit by digit. The setters
 * move target_, and Draw alone advances the count, the rolls and the ticking, so it has to be
 * called once a frame. A count step waits until no digit rolls; as a roll lasts three frames, the
 * number moves once in three Draws while its digits change.
 */
#include "board/JackpotScoreClass.h"

#include <algorithm>

#include "board/BoardViewDraw.h"
#include "foundation/GeneralMethods.h"

bool TJackpotScore::AnyRolling() const {
  for (bool r : rolling_)
    if (r) return true;
  return false;
}

void TJackpotScore::AddValue(int32_t Delta) {
  // Summed in 64 bits, so a large Delta stops at INT32_MAX instead of overflowing, and a negative
  // result stops at 0.
  const int64_t v = static_cast<int64_t>(target_) + Delta;
  target_ = static_cast<int32_t>(std::clamp<int64_t>(v, 0, INT32_MAX));
  GrowDigits(target_);
  Notify();
}

void TJackpotScore::SetTargetValue(int32_t V) {
  target_ = std::max(0, V);
  GrowDigits(target_);
  Notify();
}

void TJackpotScore::SetValueNow(int32_t V) {
  shown_ = next_ = target_ = std::max(0, V);
  StopRolls();
  GrowDigits(target_);
  Notify();
}

void TJackpotScore::Reset() {
  shown_ = next_ = target_ = 0;
  StopRolls();
  Notify();
}

void TJackpotScore::AddValueWithSound(int32_t Delta, uint8_t SoundKind) {
  AddValue(Delta);
  soundOn_ = true;
  soundKind_ = SoundKind;
  // At 2 the next Draw ticks at once; after that the sound comes on every second Draw until the
  // count arrives.
  tickCounter_ = 2;
}

void TJackpotScore::UpdateDigitSizes() {
  int32_t w = 0, h = 0;
  if (ListTileSize(OmgImgList, DigitImg, w, h)) {
    DigitWidth = w;
    DigitHeight = h;
  }
  if (ListTileSize(OmgImgList, DigitBlurImg, w, h)) DigitBlurHeight = h;
}

void TJackpotScore::Draw() {
  // 1. the tick
  if (soundOn_) {
    if (shown_ == target_) {
      soundOn_ = false;
    } else if (++tickCounter_ > 1) {
      tickCounter_ = 0;
      PlaySound(soundKind_ == 0 ? "ScoreCount" : "Click");
    }
  }
  // 2. the count step, waiting for every roll
  const int digits = std::clamp<int>(Digits, 1, kMaxDigits);
  if (!AnyRolling()) {
    if (shown_ != target_) {
      next_ = StepToward(next_, target_);
      const std::string a = Format(shown_, digits), b = Format(next_, digits);
      // From 98 to 100 with five digits, 00098 and 00100 differ in the last three places, so those
      // three roll. shown_ moves on at once; the blur hides the new digits until the roll ends.
      for (int i = 0; i < digits; ++i)
        if (a[i] != b[i]) rolling_[i] = true, rollPos_[i] = 0;
      shown_ = StepToward(shown_, target_);
    }
    // Above kMaxShown the text stays 999999 and nothing rolls, so the count goes on with every
    // Draw.
    if (!AnyRolling()) shown_ = next_;
  }
  // 3.-5. the digits
  const std::string text = Format(shown_, digits);
  int32_t offset = 0;
  // Moves the number left by half the width of its hidden zeros: 42 in five digits of width 15
  // leaves three blanks, half of which is 22.5 pixels, rounded to 22.
  if (!ShowLeadingZeros && AutoCentered)
    offset = -RoundHalfEven((digits - DecimalDigits(std::min(shown_, kMaxShown))) *
                            static_cast<double>(DigitWidth) / 2);
  bool leading = true;
  for (int i = 0; i < digits; ++i) {
    const int32_t x = Left + i * DigitWidth + offset;
    if (rolling_[i]) {
      rollPos_[i] += 1;  // "123", not looped: frames 0, 1, 2, stopping on the last
      const int frame = rollPos_[i] - 1;
      if (rollPos_[i] >= 3) rolling_[i] = false;
      DrawFrameEx(OmgImgList, DigitBlurImg, x, Top - (DigitBlurHeight - DigitHeight) / 2, 0, 0, 0,
                  1, 1, 255, 255, 255, BlurAlpha, frame);
      // A rolling place counts as visible, so zeros to its right are drawn.
      leading = false;
      continue;
    }
    const int d = text[i] - '0';
    // The last place is exempt, so the value 0 still shows one digit.
    if (d != 0 || i == digits - 1) leading = false;
    if (!ShowLeadingZeros && leading && d == 0) continue;
    DrawFramePlain(OmgImgList, DigitImg, x, Top, d);
  }
}

int32_t TJackpotScore::StepToward(int32_t from, int32_t to) const {
  // In 64 bits: a target near the top of the range is reached, never stepped past.
  const int64_t step = from < to ? int64_t(from) + Increment : int64_t(from) - Increment;
  return static_cast<int32_t>(from < to ? std::min<int64_t>(step, to)
                                        : std::max<int64_t>(step, to));
}

int TJackpotScore::DecimalDigits(int32_t v) {
  int n = 1;
  while (v >= 10) v /= 10, ++n;
  return n;
}

std::string TJackpotScore::Format(int32_t v, int digits) {
  std::string s = std::to_string(std::clamp(v, 0, kMaxShown));
  if (static_cast<int>(s.size()) < digits) s.insert(0, digits - s.size(), '0');
  if (static_cast<int>(s.size()) > digits) s = s.substr(s.size() - digits);
  return s;
}

// Widens only, up to six places; a smaller value later keeps the width.
void TJackpotScore::GrowDigits(int32_t v) {
  const int n = std::min(DecimalDigits(v), kMaxDigits);
  if (n > Digits) Digits = static_cast<uint8_t>(n);
}

void TJackpotScore::StopRolls() {
  for (int i = 0; i < kMaxDigits; ++i) rolling_[i] = false, rollPos_[i] = 0;
}

void TJackpotScore::Notify() {
  if (OnValueUpdate) OnValueUpdate();
}
