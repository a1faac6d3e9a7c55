// A window picture that slides in from one side at a fixed speed, stays, and slides back
// out, reporting its position so that the owner can move the widgets that ride on it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/GeneralDataClass.h"

class TOmegaImageList;

enum TShowDir : uint8_t { sdToRight, sdToLeft, sdToDown, sdToUp };

using TGameMenuWindowPosUpdateEvent = std::function<void(TPoint NewPos)>;

class TGameMenuWindow {
 public:
  enum TState : uint8_t { wsHidden, wsShowing, wsShown, wsHiding };

  explicit TGameMenuWindow(TOmegaImageList* images) : OmgImgList(images) {}

  std::string WindowImg;
  int32_t Left = 220;
  int32_t Top = 140;
  int32_t HidingXPos = -400;
  int32_t HidingYPos = -400;
  int32_t MoveStep = 65;
  TShowDir ShowDir = sdToRight;
  bool ShownTimerEnabled = false;
  int32_t ShownTimeToTriggerEvent = 5000;
  std::string Tag;  // at most 255 characters
  TGameMenuWindowPosUpdateEvent OnPosUpdate;
  TNotifyEvent OnStartShowing, OnShowingComplete, OnShownTimerReached, OnStartHiding,
      OnHidingComplete;

  void StartShowing();
  void StartHiding();
  void HideNow();
  void Update();
  void Draw();
  void SetTag(const std::string& tag) { Tag = tag.substr(0, 255); }

  TState State() const { return state_; }
  TPoint Pos() const { return pos_; }
  bool IsHidden() const { return state_ == wsHidden; }

 private:
  TOmegaImageList* OmgImgList;
  bool Horizontal() const { return ShowDir == sdToRight || ShowDir == sdToLeft; }
  TState state_ = wsHidden;
  TPoint pos_{-999, -999};
  int32_t shownTimer_ = 0;
  bool timerFired_ = false;
};
