// The energy bar of the left tool panel: counts removed elements up to FullRequiredFruits,
// shows the count as a liquid that follows it smoothly, and reports six energy levels.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/GeneralDataClass.h"

class TOmegaImageList;
class TAnimData;

class TMannaEnergy;
using TEnergyFactorReachedEvent = std::function<void(TMannaEnergy* Sender, uint8_t ReachedLevel)>;
using TBelowEnergyFactorEvent = std::function<void(TMannaEnergy* Sender, uint8_t BelowLevel)>;

class TMannaEnergy {
 public:
  explicit TMannaEnergy(TOmegaImageList* images);
  ~TMannaEnergy();

  int Left = 0;
  int Top = 0;
  int EnergyWidth = 68;
  int EnergyHeight = 62;
  int MaxPixelProgress = 79;
  int LiquidAdjustY = 5;
  int OrigWaveWidth = 36;
  int OrigWaveHeight = 13;
  int32_t FullRequiredFruits = 200;
  float ReqEnergyFactor1 = 0.15f;
  float ReqEnergyFactor2 = 0.32f;
  float ReqEnergyFactor3 = 0.40f;
  float ReqEnergyFactor4 = 0.48f;
  float ReqEnergyFactor5 = 0.56f;
  float ReqEnergyFactor6 = 1.0f;
  int32_t TempCounterIncDivFactor = 200;
  int32_t TempCounterDecDivFactor = 40;

  std::function<void(TMannaEnergy*)> OnFull;
  TEnergyFactorReachedEvent OnEnergyFactorReached;
  TBelowEnergyFactorEvent OnBelowEnergyFactor;

  int32_t FruitsCounter() const { return fruitsCounter_; }
  void SetFruitsCounter(int32_t value);
  double DisplayValue() const { return displayValue_; }

  void AddFruit();
  void AddFruitsInstantly(int32_t n);
  void ConsumeForTool(TNewToolKind kind);
  void Draw();
  void DrawOverlay() {}
  void Reset();
  void ReadImageSizes();
  bool IsFull() const;
  // The advance of the shown value and its events, the first step of Draw.
  void UpdateDisplayValue();

  // Threshold of level 1..6 in energy units, formed in double from the stored factor.
  double Threshold(int level) const;
  // The energy a tool costs (its level's threshold), in double.
  double ToolCost(TNewToolKind kind) const;
  // Whether level 1..6 is currently reported as reached.
  bool LevelReached(int level) const { return level >= 1 && level <= 6 && levelFlags_[level - 1]; }
  int LiquidDepth() const { return liquidDepth_; }
  int FullDepth() const { return fullDepth_; }

 private:
  TOmegaImageList* OmgImgList;
  float Factor(int level) const;
  int32_t Full() const { return FullRequiredFruits > 0 ? FullRequiredFruits : 0; }

  int32_t fruitsCounter_ = 0;
  double displayValue_ = 0;
  bool full_ = false;
  bool levelFlags_[6] = {};
  int liquidDepth_ = 0;
  int fullDepth_ = 0;
  std::unique_ptr<TAnimData> waves_[3];
};
