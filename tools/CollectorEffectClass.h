// The blaster's spin: 20 coloured rings turning around a rotating blur of the blasted
// element (element mode); the upgrade scene shows the rings alone for an island (island
// mode). While the element spin grows and spins the board takes no mouse press.
#pragma once

#include <cstdint>

class TOmegaImageList;

class TCollectorEffect {
 public:
  static constexpr int kRings = 20;

  struct TRing {
    float Angle = 0;
    float Size = 0;
    int32_t Alpha = 0;
  };

  explicit TCollectorEffect(TOmegaImageList* images);

  bool Visible = true;
  int32_t SpinningTime = 1050;  // ms

  void StartForElement(int32_t X, int32_t Y, uint8_t Element);
  // Islands 1..5; any other island starts nothing.
  void StartForIsland(int32_t X, int32_t Y, uint8_t Island);
  bool IsBusy() const { return !islandMode_ && (state_ == 1 || state_ == 2); }
  void Reset();
  void UpdateAndDraw();

  // Ring colour tile 1..6 of an element code.
  static int32_t WaveTileOf(int32_t ElementIndex);

  uint8_t State() const { return state_; }  // 0 idle, 1 growing, 2 spinning, 3 fading
  bool IslandMode() const { return islandMode_; }
  uint8_t ElementIndex() const { return element_; }
  int32_t WaveTile() const { return waveTile_; }
  float BlurScale() const { return blurScale_; }
  int32_t BlurAlpha() const { return blurAlpha_; }
  const TRing& Ring(int i) const { return rings_[i - 1]; }  // 1..20

 private:
  TOmegaImageList* OmgImgList;
  void Start(int32_t X, int32_t Y, uint8_t Element, bool IslandMode);

  uint8_t state_ = 0;
  bool islandMode_ = false;
  uint8_t element_ = 1;
  int32_t x_ = 0, y_ = 0;
  float blurAngle_ = 0, blurScale_ = 0.5f;
  int32_t blurAlpha_ = 255;
  int32_t spinTimer_ = 0;
  float growthRate_ = 0.00075f;
  float alphaFactor_ = 1.0f;
  int32_t waveTile_ = 1;
  TRing rings_[kRings];
};
