#include "round/Tutorial.h"

#include "foundation/GameScreen.h"

TTutorial::TTutorial(TGameContext& context) : ctx_(context) {
  TutorialOKButton = std::make_unique<TGameButton>();
  ToolTipOKButton = std::make_unique<TGameButton>();
  TutorialOKButton->OmgImgList = &ctx_.Images;
  TutorialOKButton->ImageName = "TutorialOKButton";
  TutorialOKButton->SetPos(630, 427);
  ToolTipOKButton->OmgImgList = &ctx_.Images;
  ToolTipOKButton->ImageName = "TutorialOKButton";
  ToolTipOKButton->SetPos(kOffScreen, kOffScreen);
}

void TTutorial::UpdateImageSizes() {
  TutorialOKButton->UpdateSizeFromImage();
  ToolTipOKButton->UpdateSizeFromImage();
}

bool TTutorial::TutorialPageDue(int, int, TGameObjective) const {
  return false;
}
void TTutorial::Reset() {}
void TTutorial::StartLevelToolTips() {}
void TTutorial::FinishToolTip() {}
