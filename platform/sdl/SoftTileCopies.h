// The tiles' copies: a tile whose list of draws starts as the last frame's starts from a copy
// of its pixels as they were after that part, and draws only the rest. The copy is taken while
// the frame is drawn, before the first draw past the part of the list that has held for the
// last few frames.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "platform/sdl/SoftDraws.h"

namespace plat::soft {

class TTileCopies {
 public:
  TTileCopies();

  // How many entries of the tile's list its copy holds (0: it has none).
  int Length(int tile) const { return length_[static_cast<size_t>(tile)]; }
  void Drop(int tile) { length_[static_cast<size_t>(tile)] = 0; }
  // Of the `same` entries the tile's list shares with the last frame's from its start, those it
  // shared over the last kHeld frames too; `same` is remembered for the next frames.
  int HeldSame(int tile, int same) {
    int* held = &held_[static_cast<size_t>(tile) * kHeld];
    int least = same;
    for (int k = 0; k < kHeld; ++k) least = std::min(least, held[k]);
    for (int k = kHeld - 1; k > 0; --k) held[k] = held[k - 1];
    held[0] = same;
    return least;
  }

  // A new frame: no copy is to be taken yet.
  void BeginFrame();
  // This frame takes the tile's copy before the command `before` (the frame's command count:
  // after the last), holding `length` entries of its list.
  void TakeBefore(int tile, int before, int length);
  // After the frame's last TakeBefore: per row of tiles, the copies in the order of the
  // commands they come before.
  void Order();
  // The copies taken along a row of tiles: (the command they come before, the tile).
  const std::vector<std::pair<int, int>>& Along(int ty) const {
    return strips_[static_cast<size_t>(ty)];
  }

  // The tile's rows that the band draws, copied from the frame.
  void Take(int tile, const uint32_t* frame, int band, int bands);
  const uint32_t* Row(int y) const { return &pixels_[RowStart(y)]; }

 private:
  static constexpr int kHeld = 3;
  struct TFree {
    void operator()(uint32_t* p) const { std::free(p); }
  };
  // Every tile's copy, in the frame's layout: zeroed by the system page by page as it is
  // first written, not all at once when the frame is made.
  std::unique_ptr<uint32_t[], TFree> pixels_;
  std::vector<int> length_;
  // Per tile, the entries its list shared with the one before, over the last kHeld frames.
  std::vector<int> held_;
  std::vector<std::vector<std::pair<int, int>>> strips_;
};

}  // namespace plat::soft
