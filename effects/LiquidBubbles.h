// Bubbles that rise in a liquid, float at its surface and burst: the state that the tube and
// gauge bubble effects keep. Nothing draws them. A ring of N bubbles, ring overwrite.
#pragma once

#include <algorithm>
#include <cstdint>

#include "board/BoardGeometry.h"
#include "effects/EffectFamily.h"
#include "foundation/SharedGlobals.h"

struct TLiquidBubble {
  enum : uint8_t { phRising = 0, phFloating = 1, phBursting = 2 };
  bool Active = false;
  double X = 0, Y = 0;  // top-left inside the liquid's area
  int32_t Size = 0;
  double Rise = 0;  // pixels per frame
  int32_t FloatTime = 0;
  int32_t Timer = 0;
  uint8_t Phase = phRising;
};

template <int N>
class TLiquidBubbles {
 public:
  static constexpr int kSize = N;

  // A new bubble at a random X along the bottom of the area.
  void Spawn(const TRect& Area, double ExtraRise, int32_t MinFloatTime) {
    TLiquidBubble& b = pool_.TakeRingOverwrite();
    b = TLiquidBubble{};
    b.Active = true;
    b.Size = 6 + R(7);
    const int32_t room = std::max(Area.Right - Area.Left - b.Size, 0);
    b.X = Area.Left + R(room + 1);
    b.Y = Area.Bottom - b.Size;
    b.Rise = 0.8 + 0.2 * R(6) + ExtraRise;
    b.FloatTime = MinFloatTime + FrameInterval * R(4);
  }

  // One frame: rise with a sideways wobble inside the area, stop at SurfaceY, float, burst.
  void Step(const TRect& Area, int32_t SurfaceY, int32_t BurstTime) {
    const int32_t surface = std::clamp(SurfaceY, Area.Top, Area.Bottom);
    int slot = 0;
    for (TLiquidBubble& b : pool_) {
      ++slot;
      if (!b.Active) continue;
      switch (b.Phase) {
        case TLiquidBubble::phRising:
          b.Y -= b.Rise;
          b.X += ((slot + b.Timer / FrameInterval) % 2 == 0) ? 0.5 : -0.5;
          b.X = std::clamp(b.X, static_cast<double>(Area.Left),
                           static_cast<double>(std::max(Area.Right - b.Size, Area.Left)));
          b.Timer += FrameInterval;
          if (b.Y <= surface) {
            b.Y = surface;
            b.Phase = TLiquidBubble::phFloating;
            b.Timer = 0;
          }
          break;
        case TLiquidBubble::phFloating:
          b.Y = surface;  // the surface may move
          if (IncTimer(b.Timer, b.FloatTime)) {
            b.Phase = TLiquidBubble::phBursting;
            b.Timer = 0;
          }
          break;
        default:
          if (IncTimer(b.Timer, BurstTime)) b.Active = false;
          break;
      }
    }
  }

  void Clear() { pool_.FreeAll(); }
  int ActiveCount() const { return pool_.ActiveCount(); }
  const TLiquidBubble& operator[](int slot) const { return pool_[slot]; }  // 1..N

 private:
  TEffectPool<TLiquidBubble, N> pool_;
};
