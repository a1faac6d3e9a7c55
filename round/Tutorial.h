// The tutorial pages and the tool tips of a level, as round play calls on them. No page is
// ever due and no tool tip shows.
#pragma once

#include <memory>

#include "foundation/GameButtonClass.h"
#include "foundation/GameContext.h"
#include "foundation/GeneralDataClass.h"

class TTutorial {
 public:
  explicit TTutorial(TGameContext& context);
  TTutorial(const TTutorial&) = delete;
  TTutorial& operator=(const TTutorial&) = delete;

  // A tutorial page opens at the start of this level instead of the "Go" comment.
  bool TutorialPageDue(int island, int level, TGameObjective objective) const;
  void Reset();
  void StartLevelToolTips();
  void FinishToolTip();
  void UpdateImageSizes();

  std::unique_ptr<TGameButton> TutorialOKButton;
  std::unique_ptr<TGameButton> ToolTipOKButton;

 private:
  TGameContext& ctx_;
};
