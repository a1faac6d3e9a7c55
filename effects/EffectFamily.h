// What every decorative effect shares.
//
// Shape of an effect component:
//   - a class of its own in a unit named after it ("TStarsEffect" in StarsEffectClass), with a
//     constructor that sets the defaults and clears the pools, and no virtual operations;
//   - the image list it draws on given to its constructor; configuration by public fields,
//     `Visible` (where it has one) gates the per-frame call: while false nothing moves,
//     nothing is drawn and no event fires (the pause writes it);
//   - picture sizes as `Orig...Width/Height` fields with built-in defaults that `LocateImages`
//     replaces from the loaded picture; sizes only turn a wanted pixel size into a scale;
//   - events as `std::function` members `OnX`, fired only when set;
//   - start operations (a burst at a point, a start on a tile), one per-frame `Draw` or
//     `UpdateAndDraw` that advances one frame and draws in the same pass, and `Clear`,
//     `Reset` or `Stop` that end everything at once without any event.
// Time is integer milliseconds that grow by FrameInterval once per frame; motion is pixels
// per frame; alphas are 0..255. Random numbers come from the shared R(n).
//
// Drawing: unless a member says otherwise a sprite is drawn white, unturned, with blend
// mode 2 (additive, weighted by alpha), and positions, sizes and alphas held as fractions
// are rounded half to even when drawn.
//
// Pools are fixed arrays of slots numbered from 1, allocated with the component; a spawn
// and a frame never allocate. A slot type carries `bool Active`. A pool takes a new particle
// in one of three ways:
//   - ring overwrite: the ring counter (0 at first) goes up by one and wraps from the pool
//     size back to 1; the slot it names is taken whatever it holds;
//   - ring drop-while-alive: the counter moves the same way, but a slot still active refuses
//     the particle (the counter stays advanced), so a burst into a busy ring comes out thinner;
//   - first free: the first inactive slot from 1 upwards; none when all are active.
#pragma once

#include <cstdint>
#include <string_view>

#include "board/BoardViewDraw.h"
#include "foundation/GeneralMethods.h"

template <class TSlot, int N>
class TEffectPool {
 public:
  static constexpr int kSize = N;

  TSlot& operator[](int slot) { return slots_[slot - 1]; }  // 1..N
  const TSlot& operator[](int slot) const { return slots_[slot - 1]; }
  int RingCounter() const { return ring_; }

  TSlot& TakeRingOverwrite() { return slots_[AdvanceRing() - 1]; }
  // nullptr when the slot the ring names is still active.
  TSlot* TakeRingDropWhileAlive() {
    TSlot& s = slots_[AdvanceRing() - 1];
    return s.Active ? nullptr : &s;
  }
  TSlot* TakeFirstFree() {
    for (TSlot& s : slots_)
      if (!s.Active) return &s;
    return nullptr;
  }

  // Every slot inactive; the ring counter stays where it is.
  void FreeAll() {
    for (TSlot& s : slots_) s.Active = false;
  }
  int ActiveCount() const {
    int n = 0;
    for (const TSlot& s : slots_) n += s.Active ? 1 : 0;
    return n;
  }

  TSlot* begin() { return slots_; }
  TSlot* end() { return slots_ + N; }
  const TSlot* begin() const { return slots_; }
  const TSlot* end() const { return slots_ + N; }

 private:
  int AdvanceRing() {
    ring_ = ring_ % N + 1;
    return ring_;
  }

  TSlot slots_[N] = {};
  int ring_ = 0;
};

// Wanted size in pixels over the picture's original size; a missing size counts as 1.
inline float ScaleFor(double wanted, int32_t orig) {
  return static_cast<float>(wanted / (orig > 0 ? orig : 1));
}

// LocateImages helper: the picture's tile size into Width/Height when it is loaded.
inline void LocateImageSize(TOmegaImageList* list, std::string_view name, int32_t& width,
                            int32_t& height) {
  ListTileSize(list, name, width, height);
}

// One effect sprite: white, blend mode 2 unless given.
inline void DrawEffectSprite(TOmegaImageList* list, std::string_view name, int32_t x, int32_t y,
                             float scaleX, float scaleY, int32_t alpha, int32_t frame,
                             float angle = 0, float centerX = 0, float centerY = 0,
                             int32_t blend = 2) {
  DrawFrameEx(list, name, x, y, angle, centerX, centerY, scaleX, scaleY, 255, 255, 255, alpha,
              frame, blend);
}
