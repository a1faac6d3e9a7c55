/*
 * Moves a window picture along one axis between a hiding and a shown position, one step per
 * Update. StartShowing and StartHiding only set up the slide; Update moves the picture, ends the
 * slide and runs the timer while the window is shown. ShowDir selects the axis and the sign of the
 * step, and hiding runs the same path backwards.
 */
#include "foundation/GameMenuWindowClass.h"

#include "foundation/GeneralMethods.h"
#include "foundation/SharedGlobals.h"

void TGameMenuWindow::StartShowing() {
  if (Horizontal())
    pos_ = TPoint{HidingXPos, Top};
  else
    pos_ = TPoint{Left, HidingYPos};
  shownTimer_ = 0;
  timerFired_ = false;
  // Runs before the state changes, so the handler still sees the old state. StartHiding does it
  // the other way round.
  if (OnStartShowing) OnStartShowing();
  state_ = wsShowing;
}

void TGameMenuWindow::StartHiding() {
  state_ = wsHiding;
  if (OnStartHiding) OnStartHiding();
}

void TGameMenuWindow::HideNow() {
  // Moves both axes away at once and reports the position, but does not fire OnHidingComplete.
  pos_ = TPoint{HidingXPos, HidingYPos};
  state_ = wsHidden;
  Tag.clear();
  shownTimer_ = 0;
  timerFired_ = false;
  if (OnPosUpdate) OnPosUpdate(pos_);
}

void TGameMenuWindow::Update() {
  TPoint before = pos_;
  // +1 for the showing directions right and down, -1 for left and up.
  int32_t sign = (ShowDir == sdToRight || ShowDir == sdToDown) ? 1 : -1;
  int32_t& coord = Horizontal() ? pos_.X : pos_.Y;
  const int32_t shownAt = Horizontal() ? Left : Top;
  const int32_t hiddenAt = Horizontal() ? HidingXPos : HidingYPos;
  bool showingDone = false, hidingDone = false;
  switch (state_) {
    case wsShowing:
      coord += sign * MoveStep;
      // The slide ends only once the step passes the target. With the defaults, -400 reaches 185
      // after nine steps, and the tenth gives 250, which is set back to 220. Landing exactly on
      // the target takes one more update to finish.
      if ((sign > 0 && coord > shownAt) || (sign < 0 && coord < shownAt)) {
        coord = shownAt;
        state_ = wsShown;
        showingDone = true;
      }
      break;
    case wsShown:
      if (ShownTimerEnabled && !timerFired_) {
        if (IncTimer(shownTimer_, ShownTimeToTriggerEvent)) {
          timerFired_ = true;
          if (OnShownTimerReached) OnShownTimerReached();
        }
      }
      break;
    case wsHiding:
      coord -= sign * MoveStep;
      if ((sign > 0 && coord < hiddenAt) || (sign < 0 && coord > hiddenAt)) {
        coord = hiddenAt;
        state_ = wsHidden;
        hidingDone = true;
      }
      break;
    case wsHidden:
      break;
  }
  // Completion events come after the position report, so their handlers find the widgets already
  // in place.
  if (!(pos_ == before) && OnPosUpdate) OnPosUpdate(pos_);
  if (showingDone && OnShowingComplete) OnShowingComplete();
  if (hidingDone && OnHidingComplete) OnHidingComplete();
}

void TGameMenuWindow::Draw() {
  if (state_ == wsHidden) return;
  DrawImageWith(OmgImgList, WindowImg, pos_.X, pos_.Y, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0, 0);
}
