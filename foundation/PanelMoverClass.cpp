/*
 * Moves a position towards its shown or hidden place a step per Update, and leaves the moving
 * state only in the call where both axes have arrived.
 */
#include "foundation/PanelMoverClass.h"

#include "foundation/GeneralMethods.h"

void TPanelMover::StartShowing() {
  state_ = psShowing;
  pos_ = TPoint{HideLeft, HideTop};
}

void TPanelMover::StartHiding() {
  state_ = psHiding;
}

void TPanelMover::HideNow() {
  state_ = psHidden;
  pos_ = TPoint{HideLeft, HideTop};
}

void TPanelMover::Update() {
  if (state_ == psShowing || state_ == psHiding) {
    bool showing = state_ == psShowing;
    bool xDone = ApproachInt(pos_.X, HorzStep, showing ? Left : HideLeft);
    bool yDone = ApproachInt(pos_.Y, VertStep, showing ? Top : HideTop);
    if (xDone && yDone) {
      state_ = showing ? psShown : psHidden;
      // The state is settled and the final position reported before the completion callback runs,
      // so a move started inside that callback is not overwritten.
      if (OnPosUpdate) OnPosUpdate(pos_);
      TNotifyEvent& done = showing ? OnShowingCompleted : OnHidingCompleted;
      if (done) done();
      return;
    }
  }
  if (OnPosUpdate) OnPosUpdate(pos_);
}

TPoint TPanelMover::GetPos() const {
  if (state_ == psHidden) return TPoint{-999, -999};
  return pos_;
}
