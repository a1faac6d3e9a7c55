#include "round/ResultMedalClass.h"

#include <algorithm>

#include "foundation/GeneralMethods.h"
#include "platform/OmegaImageList.h"

void TResultTrophyStandIn::Reset() {
  phase_ = 0;
  alpha_ = 120;
  scale_ = 2.0;
  shine_ = false;
  shineAlpha_ = 110;
  shineScale_ = 1.0;
  pending_ = false;
  delay_ = 0;
  delayTimer_ = 0;
}

void TResultTrophyStandIn::StartAfter(int32_t delay) {
  pending_ = true;
  delay_ = delay;
  delayTimer_ = 0;
}

void TResultTrophyStandIn::UpdateAndDraw(double alphaFactor) {
  if (pending_ && IncTimer(delayTimer_, delay_)) {
    Reset();
    phase_ = 1;
  }
  if (phase_ == 1) {
    alpha_ = std::min(255, alpha_ + 25);
    scale_ -= 0.15;
    if (scale_ <= 1.0) {
      scale_ = 1.0;
      phase_ = 2;
      PlaySound("Stamper");
      shine_ = true;
    }
  } else if (phase_ == 2) {
    alpha_ = std::min(255, alpha_ + 25);  // held for ever
  }
  TOmegaImageItem* pic = OmgImgList ? OmgImgList->Find("ResultTrophy") : nullptr;
  if (phase_ != 0 && pic)
    OmgImgList->DrawColor(pic, Left, Top, 0, 0.5f, 0.5f, float(scale_), float(scale_), 255, 255,
                          255, RoundHalfEven(alpha_ * alphaFactor), 0, 0);
  if (shine_) {
    shineAlpha_ -= 6;
    if (shineAlpha_ <= 10) shine_ = false;
    shineScale_ += 0.05;
    if (shine_ && pic)
      OmgImgList->DrawColor(pic, Left, Top, 0, 0.5f, 0.5f, float(shineScale_),
                            float(shineScale_), 255, 255, 255,
                            RoundHalfEven(alphaFactor * shineAlpha_), 0, 0);
  }
}

TResultMedal::TResultMedal() = default;

void TResultMedal::CreateTrophy() { trophy_.Reset(); }

void TResultMedal::DecideMedal(int32_t seconds) {
  medalKind_ = MedalForTime(seconds, SilverReqTime, GoldReqTime);
}

void TResultMedal::StartTrophy() { trophy_.StartAfter(450); }

void TResultMedal::Reset() { trophy_.Reset(); }

void TResultMedal::Draw() {
  trophy_.OmgImgList = OmgImgList;
  trophy_.Left = Left;
  trophy_.Top = Top;
  trophy_.UpdateAndDraw(1.0);
}
