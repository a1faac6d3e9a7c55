// The shop's info panel: while the pointer rests on a buy button it fades in with the slot's
// name and description, the completion it adds, its price (kinds the player cannot afford
// blink red), the feature it unlocks and the player's owned counts.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/BuySlotsClass.h"
#include "foundation/ValueUpDownClass.h"

class TGlobalGameText;
class TOmegaImageList;
class TTextStrings;

class TBuySlotsInfo {
 public:
  explicit TBuySlotsInfo(TOmegaImageList* images, TGlobalGameText* text = nullptr,
                         TTextStrings* texts = nullptr);

  int32_t Left = 0;
  int32_t Top = 0;
  int32_t ElementsCountGap = 123;
  int32_t ElementsCountLeft = 553;
  int32_t ElementsCountTop = 594;
  int32_t LeftMargin = 68;
  int32_t MaxDescTextWidth = 500;
  int32_t AlphaStep = 20;
  float MainTitleTextRatio = 0.78f;
  float SubTitleTextRatio = 0.6f;
  float DescTextRatio = 0.53f;
  bool ReducedEffects = false;  // the alpha takes its target at once

  void SetOwnedCounts(const TElementsCount& owned) { owned_ = owned; }
  void ShowSlot(int32_t islandIdx, int32_t slotIdx, const TBuySlotData& data);
  void Hide() { targetAlpha_ = 0; }
  void HideNow() { alpha_ = targetAlpha_ = 0; }
  void Draw();

  int32_t Alpha() const { return alpha_; }
  int32_t TargetAlpha() const { return targetAlpha_; }
  const std::string& DescLine(int k) const { return desc_[size_t((k - 1) & 3)]; }
  // Extra pixels before a count so that short numbers stand centred.
  static int32_t CountPad(int32_t count);
  // The frame of "Elements" that shows a feature (-1 for none).
  static int32_t FeatureFrame(int32_t feature);

 private:
  TOmegaImageList* OmgImgList;
  int32_t alpha_ = 0;
  int32_t targetAlpha_ = 0;
  int32_t island_ = 0;
  int32_t slot_ = 0;
  TBuySlotData data_;
  std::array<std::string, 4> desc_;
  TElementsCount owned_{};
  TValueUpDown blink_;
  TGlobalGameText* GlobGameText = nullptr;
  TTextStrings* TextStringsComp = nullptr;
};
