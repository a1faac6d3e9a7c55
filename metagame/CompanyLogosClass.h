// The start-up logos, one after another on a white screen: fade in, hold, fade out.
#pragma once

#include <cstdint>
#include <string_view>

class TOmegaImageList;

class TCompanyLogos {
 public:
  static constexpr int kMaxLogos = 3;
  explicit TCompanyLogos(TOmegaImageList* images) : OmgImgList(images) {}

  int32_t AlphaInc = 6;
  int32_t AlphaDec = 12;

  void Draw();
  bool IsFinished() const { return current_ > count_; }
  void SkipLogo();
  void SetLogoCount(uint8_t count) { count_ = count > kMaxLogos ? kMaxLogos : count; }
  uint8_t LogoCount() const { return count_; }
  int Current() const { return current_; }
  int32_t Alpha(int n) const { return n >= 1 && n <= kMaxLogos ? alpha_[n - 1] : 0; }
  // Whether Draw, at logo `current`, has drawn or draws the picture of that name: the white
  // ground, and every logo up to the current one (the one before it fades out).
  static bool DrawsPicture(std::string_view name, int current);

 private:
  TOmegaImageList* OmgImgList;
  int current_ = 1;
  int32_t holdTimer_ = 0;
  int32_t alpha_[kMaxLogos] = {};
  uint8_t count_ = 3;
};
