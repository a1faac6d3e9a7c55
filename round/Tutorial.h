// The tutorial pages and the tool tips of a level with their OK buttons, and the heroine's
// pocket beside the collection panel (its star opens a tip) with the slot-done badges.
#pragma once

#include <memory>

#include "foundation/GameContext.h"
#include "foundation/GeneralDataClass.h"

class TGameButton;
class TLirrelPocket;
class TLirrelTutorial;
class TSlotDoneEffect;
class TTutorialToolTip;

class TTutorial {
 public:
  explicit TTutorial(TGameContext& context);
  ~TTutorial();
  TTutorial(const TTutorial&) = delete;
  TTutorial& operator=(const TTutorial&) = delete;

  // A tutorial page opens at the start of this level instead of the "Go" comment.
  bool TutorialPageDue(int island, int level, TGameObjective objective) const;
  // A level starts: nothing open, both buttons hidden.
  void Reset();
  // A page or a tip shows (fading in, open or fading out).
  bool LayerShown() const;
  // The button that takes the mouse: the page's OK while a page shows, else the tip's.
  TGameButton* LayerButton() const;
  // The round stops or its result shows: an open tool tip closes.
  void FinishToolTip();
  void UpdateImageSizes();
  // The page and the tip over the level, with their buttons.
  void Draw();

  std::unique_ptr<TLirrelTutorial> Page;
  std::unique_ptr<TTutorialToolTip> Tip;
  std::unique_ptr<TGameButton> TutorialOKButton;
  std::unique_ptr<TGameButton> ToolTipOKButton;
  std::unique_ptr<TLirrelPocket> LirrelPocket;
  std::unique_ptr<TSlotDoneEffect> SlotDoneEffect;

 private:
  TGameContext& ctx_;
};
