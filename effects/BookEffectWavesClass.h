// Small water ripples that pulse at fixed places of an upgrade-book picture: up to 40 wave
// points, each with its own swinging angle, scales and alpha.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/ValueUpDownClass.h"

class TOmegaImageList;

enum class TBookEffectWavesKind : uint8_t { wkBookChapter1, wkBookGlobal };

class TBookEffectWaves {
 public:
  static constexpr int kSlots = 40;
  static constexpr int32_t kNoPoint = -999;

  struct TWave {
    int32_t X = kNoPoint, Y = kNoPoint;
    int32_t Pattern = 0;
    bool Mirrored = false;
    TValueUpDown Angle, ScaleX, ScaleY, Alpha;
  };

  // Builds the waves of the default kind.
  explicit TBookEffectWaves(TOmegaImageList* images);

  TBookEffectWavesKind Kind() const { return kind_; }
  // Stores the kind and builds every wave again with new random values.
  void SetKind(TBookEffectWavesKind value);
  void SetImage(const std::string& Name) { image_ = Name; }
  void Draw();

  const TWave& Wave(int i) const { return waves_[i - 1]; }  // 1..40

 private:
  TOmegaImageList* OmgImgList;
  void Build();

  TBookEffectWavesKind kind_ = TBookEffectWavesKind::wkBookChapter1;
  std::string image_;
  TWave waves_[kSlots];
};
