// Tool tips: a small dark box with a blinking arrow pointing at something on the screen,
// each shown once per player at its moment of the first levels or in the upgrade book. Of the
// 27 numbered slots five have texts and show: 3 (after the 8th match of island 1 level 1),
// 6 (a pocket star arrives), 13 (start of island 1 level 4), 22 (a spider lands) and 25 (a
// tutorial page closed in the book).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/AnimDataClass.h"
#include "foundation/GeneralDataClass.h"
#include "foundation/NarrationTextClass.h"
#include "foundation/SharedGlobals.h"

class TOmegaImageList;
class TTextStrings;

// Where a tip's box, text, button and arrow go for the point it shows.
struct TToolTipLayout {
  int32_t Quadrant = 0;  // 0 upper left, 1 upper right, 2 lower left, 3 lower right
  TPoint Arrow{-999, -999};
  TPoint Box{-999, -999};
  TPoint Text{-999, -999};
  TPoint Button{-999, -999};
  float ArrowAngle = 0;
};
// The layout for the pointing point; a point off the screen keeps the previous quadrant.
TToolTipLayout ToolTipLayoutFor(TPoint pointing, int32_t previousQuadrant);
// The point slot s shows (the spider's tip points beside its landing position).
TPoint ToolTipPointingPos(int32_t slot, TPoint spiderLanding);
// Whether the slot has a text and shows.
bool ToolTipSlotShows(int32_t slot);

class TTutorialToolTip {
 public:
  static constexpr int kSlots = 27;
  static constexpr int kCountedMatches = 8;
  // Events that open a tip.
  static constexpr int32_t kEventPocketStar = 0;
  static constexpr int32_t kEventSpiderLanding = 3;

  explicit TTutorialToolTip(TOmegaImageList* images, TTextStrings* texts = nullptr,
                            const bool& reducedEffects = kFullEffects);

  bool Enabled = true;
  uint8_t IslandIdx = 1;
  int32_t LevelIdx = 1;
  int32_t MaxRectTextWidth = 265;
  // Asks for the point a slot shows; without a handler the slot's own point stands.
  std::function<void(int32_t AToolTipIdx, TPoint& PointingPos)> OnPointingPosRequest;
  TCommonPosUpdateEvent OnButtonPosChange;
  TNotifyEvent OnStart;
  std::function<void(int32_t TutorialIdx)> OnSpecificToolTipIdxEvent;
  TNotifyEvent OnFinish;
  // Asked before an event opens a tip: the owner answers whether a tip may open now (only
  // over the running level). A refused event waits for ShowPendingEvent. Without a handler
  // every event may open its tip.
  std::function<void(bool& Allowed)> OnEventTipAllowed;

  void CreateNarrationText(bool reducedEffects);
  // The slot texts from the tool-tip lines of the text store, wrapped to MaxRectTextWidth.
  void LoadTexts();

  void StartForLevel();
  // One player-made match; counted only while no tip is open.
  void CountEvent();
  // The count tip of the level when the count has reached it.
  void CheckCount();
  void ShowForEvent(int32_t kind);
  // Opens the tip of an event that was refused earlier, when one is waiting and may open.
  void ShowPendingEvent();
  void ShowForStage(int32_t kind);
  void Finish();
  // A waiting pocket-star event survives (the star stays in the pocket); a waiting spider
  // landing is dropped with its position.
  void Reset();

  void SetSpiderLandingPos(TPoint p) { storedPoints_[0] = p; }
  TPoint SpiderLandingPos() const { return storedPoints_[0]; }
  // The four stored points, 1-based; the first is the spider landing position.
  void SetStoredPoint(int i, TPoint p);
  TPoint StoredPoint(int i) const;

  std::array<bool, kSlots> GetShownFlags() const { return shown_; }
  void SetShownFlags(const std::array<bool, kSlots>& flags) { shown_ = flags; }
  void Draw();
  // Opens any slot, with a text or not (fixtures of the slots no moment of the game opens).
  void OpenSlotForTest(int32_t slot);

  bool Active() const { return active_; }
  bool Open() const { return active_ && target_ > 0; }
  int32_t CurrentSlot() const { return slot_; }
  int32_t CountedEvents() const { return counted_; }
  bool EventPending(int32_t kind) const;
  double AlphaRatio() const { return ratio_; }
  const TToolTipLayout& Layout() const { return layout_; }
  const std::string& SlotText(int32_t slot) const;
  const TNarrationText& Narration() const { return narration_; }

 private:
  TOmegaImageList* OmgImgList;  // null: the shared image list
  void ShowSlot(int32_t slot);
  void OpenSlot(int32_t slot);
  int32_t EventSlot(int32_t kind) const;

  std::array<bool, kSlots> shown_{};
  std::array<std::string, kSlots> texts_;
  bool active_ = false;
  int32_t slot_ = 0;
  int32_t counted_ = 0;
  double ratio_ = 0;
  double target_ = 0;
  TPoint pointing_{-999, -999};
  TToolTipLayout layout_;
  std::array<TPoint, 4> storedPoints_{};
  bool pending_[2] = {false, false};  // pocket star, spider landing
  TAnimData arrow_;
  TNarrationText narration_;
  TTextStrings* TextStringsComp = nullptr;
  const bool& reducedEffects_;  // the game's switch, read as it goes
};
