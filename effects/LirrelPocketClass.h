// The heroine's pocket beside the collection panel: the five owned element amounts counting
// up as elements arrive, each icon pulsing when its amount grows, and a star that flies into
// the pocket while some upgrade of the current island is affordable.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/GeneralDataClass.h"
#include "foundation/GeneralMethods.h"

class TOmegaImageList;
class TGlobalGameText;

// Whether some slot has a price (not all zero) that the owned amounts cover.
bool PocketCanAffordSlot(const TElementsCount& owned, const std::array<TElementsCount, 4>& prices);
// Pixels the counter's text stands right of the numbers' origin for the shown value.
int32_t PocketCounterIndent(int32_t shown);

class TLirrelPocket {
 public:
  struct TIconPulse {
    float Value = 1.0f;
    bool Rising = false;
    float Inc = 0.1f, Dec = 0.027f, Max = 1.4f, Min = 1.0f;
  };
  enum TStarState : uint8_t { ssNone, ssFlyingIn, ssArrived, ssLeaving };

  static constexpr TPoint kStarStart{1037, 704};
  static constexpr TPoint kStarTarget{37, 4};
  static constexpr TPoint kNumbersOrigin{55, 73};
  static constexpr int32_t kStarSpeed = 33;
  static constexpr int32_t kGlowMax = 250, kGlowUp = 18, kGlowDown = 5;

  explicit TLirrelPocket(TOmegaImageList* images, TGlobalGameText* text = nullptr);

  int32_t Left = 0;
  int32_t Top = 0;
  int32_t NumbersGap = 42;
  TCommonPosUpdateEvent OnStarPosUpdate;
  TNotifyEvent OnStarArrived;

  void AddAmount(int kind, float amount);
  void SetAmounts(const TElementsCount& counts);
  void SetSlotPrices(const std::array<TElementsCount, 4>& prices);
  void FlagMissing(const TElementsCount& price);
  void ClearMissingFlags();
  void Reset();
  void Draw();

  const TElementsCount& Owned() const { return owned_; }
  const TElementsCount& Displayed() const { return displayed_; }
  bool Missing(int kind) const { return missing_[kind]; }
  const TIconPulse& Pulse(int kind) const { return pulses_[kind]; }
  uint8_t StarState() const { return starState_; }
  TDoublePoint StarPos() const { return {starX_, starY_}; }
  float StarScale() const { return starScale_; }
  float StarAngle() const { return starAngle_; }
  int32_t StarAlpha() const { return starAlpha_; }
  int32_t Glow() const { return glow_; }

 private:
  TOmegaImageList* OmgImgList;  // null: the shared image list
  void CheckStar();
  void StartStar();
  void StepStar();

  TElementsCount owned_, displayed_;
  std::array<bool, kElementKindCount> missing_{};
  std::array<TElementsCount, 4> prices_{};
  std::array<TIconPulse, kElementKindCount> pulses_{};
  uint8_t starState_ = ssNone;
  double starX_ = 0, starY_ = 0, starStepX_ = 0, starStepY_ = 0;
  float starScale_ = 0.6f;
  float starAngle_ = 0;
  int32_t starAlpha_ = 0;
  int32_t glow_ = 0;
  bool glowRising_ = false;
  TGlobalGameText* GlobGameText = nullptr;
};
