// A position that moves between a hidden and a shown place by per-axis steps.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/GeneralDataClass.h"

using TPanelMoverPosUpdateEvent = std::function<void(TPoint APos)>;

class TPanelMover {
 public:
  enum TState : uint8_t { psHidden, psShowing, psShown, psHiding };

  TPanelMover() = default;

  int32_t Left = 0, Top = 0;          // shown position
  int32_t HideLeft = 0, HideTop = 0;  // hidden position
  int32_t HorzStep = 0, VertStep = 0;
  TPanelMoverPosUpdateEvent OnPosUpdate;
  TNotifyEvent OnShowingCompleted, OnHidingCompleted;

  void StartShowing();
  void StartHiding();
  void HideNow();
  void Update();
  TPoint GetPos() const;  // (-999, -999) while hidden
  TState State() const { return state_; }
  TPoint RawPos() const { return pos_; }

 private:
  TState state_ = psHidden;
  TPoint pos_{0, 0};
};
