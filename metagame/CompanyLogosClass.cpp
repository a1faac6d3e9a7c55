/*
 * Steps through the logos on a white ground: Draw raises the current one to full, holds it, then
 * moves on while the one before fades out. IsFinished turns true when the last logo begins to
 * fade, not when it is gone.
 */
#include "metagame/CompanyLogosClass.h"

#include <string>

#include "foundation/GeneralMethods.h"
#include "foundation/SharedGlobals.h"

namespace {
constexpr int32_t kHoldTime[TCompanyLogos::kMaxLogos] = {750, 500, 200};
constexpr std::string_view kWhiteGround = "WhiteRect";
constexpr std::string_view kLogo = "CompanyLogo";
}  // namespace

bool TCompanyLogos::DrawsPicture(std::string_view name, int current) {
  if (name == kWhiteGround) return true;
  if (name.size() != kLogo.size() + 1 || name.substr(0, kLogo.size()) != kLogo) return false;
  const char digit = name[kLogo.size()];
  return digit >= '1' && digit <= '9' && digit - '0' <= current;
}

void TCompanyLogos::Draw() {
  if (current_ <= count_)
    DrawImageWith(OmgImgList, std::string(kWhiteGround), 0, 0, 0, 0, 0, 2, 2, 255, 255, 255, 255, 0,
                  0);
  // current_ may rise inside the loop. Without this copy the next logo would start in the same
  // frame.
  int shownCurrent = current_;
  for (int n = 1; n <= count_; ++n) {
    int32_t& a = alpha_[n - 1];
    if (n == shownCurrent) {
      a += AlphaInc;
      if (a > 254) {
        a = 255;
        holdTimer_ += FrameInterval;
        if (holdTimer_ >= kHoldTime[n - 1]) {
          holdTimer_ = 0;
          if (current_ <= count_) ++current_;
        }
      }
    } else {
      a -= AlphaDec;
      if (a < 0) a = 0;
    }
    if (n == shownCurrent || n == shownCurrent - 1)
      DrawImageWith(OmgImgList, std::string(kLogo) + std::to_string(n), 0, 0, 0, 0, 0, 1, 1, 255,
                    255, 255, a, 0, 0);
  }
}

void TCompanyLogos::SkipLogo() {
  // Only the hold is skipped: a logo still fading in reaches full alpha first, then moves on at
  // once.
  if (current_ >= 1 && current_ <= count_) holdTimer_ = kHoldTime[current_ - 1];
}
