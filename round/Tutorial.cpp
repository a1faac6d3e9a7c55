/*
 * Builds and owns the tutorial page, the tool tip, their OK buttons, the pocket and the slot-done
 * badges, and treats page and tip as one layer. What a button click or a finished tip does is set
 * from outside through callbacks; this code decides which of the two is active, draws them and
 * clears them between levels.
 */
#include "round/Tutorial.h"

#include "effects/LirrelPocketClass.h"
#include "effects/SlotDoneEffectClass.h"
#include "foundation/GameButtonClass.h"
#include "foundation/GameScreen.h"
#include "foundation/SharedGlobals.h"
#include "round/LirrelTutorialClass.h"
#include "round/TutorialToolTipClass.h"

TTutorial::TTutorial(TGameContext& context) : ctx_(context) {
  TutorialOKButton = std::make_unique<TGameButton>(&ctx_.Images, &ctx_.Cursor);
  ToolTipOKButton = std::make_unique<TGameButton>(&ctx_.Images, &ctx_.Cursor);
  TutorialOKButton->ImageName = "TutorialOKButton";
  TutorialOKButton->SetPos(630, 427);
  TutorialOKButton->Visible = false;
  ToolTipOKButton->ImageName = "TutorialOKButton";
  // The tip reports a button position each time it opens; until then the button waits off screen.
  ToolTipOKButton->SetPos(kOffScreen, kOffScreen);
  ToolTipOKButton->Visible = false;

  Page = std::make_unique<TLirrelTutorial>(&ctx_.Images, &ctx_.GameText, &ctx_.Texts,
                                           ctx_.ReducedEffects);
  Page->Left = 453;
  Page->Top = 137;
  Page->CreateNarrationText(ctx_.ReducedEffects);
  Page->LoadPages();

  Tip = std::make_unique<TTutorialToolTip>(&ctx_.Images, &ctx_.Texts, ctx_.ReducedEffects);
  // Must come before LoadTexts, which wraps the lines with the font and spacing set here.
  Tip->CreateNarrationText(ctx_.ReducedEffects);
  Tip->LoadTexts();

  LirrelPocket = std::make_unique<TLirrelPocket>(&ctx_.Images, &ctx_.GameText);
  // The pocket has no place of its own: it follows the elements panel's position updates.
  LirrelPocket->Left = LirrelPocket->Top = kOffScreen;
  SlotDoneEffect = std::make_unique<TSlotDoneEffect>(&ctx_.Images);
}

// Defined here because the header only forward-declares the owned classes, and unique_ptr needs
// the full types to delete them.
TTutorial::~TTutorial() = default;

bool TTutorial::LayerShown() const {
  return Page->Active() || Tip->Active();
}

void TTutorial::UpdateImageSizes() {
  TutorialOKButton->UpdateSizeFromImage();
  ToolTipOKButton->UpdateSizeFromImage();
}

bool TTutorial::TutorialPageDue(int island, int level, TGameObjective objective) const {
  return Page->ShouldShow(island, level, objective);
}

TGameButton* TTutorial::LayerButton() const {
  // The page comes first, so its button wins if both are active during a fade.
  if (Page->Active()) return TutorialOKButton.get();
  if (Tip->Active()) return ToolTipOKButton.get();
  return nullptr;
}

void TTutorial::Reset() {
  Page->Reset();
  Tip->Reset();
  LirrelPocket->Reset();
  SlotDoneEffect->Clear();
  // Resetting the tip does not call its OnFinish, which would otherwise hide the button, so the
  // buttons are hidden here.
  TutorialOKButton->Visible = false;
  ToolTipOKButton->Visible = false;
}

void TTutorial::FinishToolTip() {
  // Without this test OnFinish would run although no tip had been opened.
  if (Tip->Active()) Tip->Finish();
}

// Has to be called every frame while a tip is active, because the tip's fade advances in its Draw.
void TTutorial::Draw() {
  Page->Draw();
  TutorialOKButton->Draw();
  Tip->Draw();
  ToolTipOKButton->Draw();
}
