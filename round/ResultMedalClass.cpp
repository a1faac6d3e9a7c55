/*
 * Picks a level's medal from its playing time and drives one trophy picture, whose look
 * CreateTrophy sets once, StartTrophy starts after a delay and Draw moves on.
 */
#include "round/ResultMedalClass.h"

#include <algorithm>

#include "foundation/GeneralMethods.h"
#include "platform/OmegaImageList.h"

TResultMedal::TResultMedal(TOmegaImageList* images, TGlobalGameText* text)
    : OmgImgList(images), trophy_(images), GlobGameText(text) {}

void TResultMedal::CreateTrophy() {
  trophy_.SetImage("ResultTrophy");
  trophy_.ShineFrameIdx = 0;
  trophy_.StartSize = 2.0;
  trophy_.StartSizeStep = 0.15;
  trophy_.EndSizeStep = 0.02;
  trophy_.ShineStartAlpha = 110;
  trophy_.ShineAlphaStep = 6;
  trophy_.ShineEndAlpha = 10;
  trophy_.ShineSizeStep = 0.05;
  trophy_.AttachedTime = 0;
  trophy_.Reset();
}

void TResultMedal::DecideMedal(int32_t seconds) {
  medalKind_ = MedalForTime(seconds, SilverReqTime, GoldReqTime);
}

void TResultMedal::StartTrophy() {
  trophy_.StartAfter(450);
}

// Only the trophy goes back; the medal stays as the last DecideMedal left it.
void TResultMedal::Reset() {
  trophy_.Reset();
}

void TResultMedal::Draw() {
  // Copied on each draw, so the trophy follows a change of Left and Top.
  trophy_.Left = Left;
  trophy_.Top = Top;
  trophy_.UpdateAndDraw(1.0);
}
