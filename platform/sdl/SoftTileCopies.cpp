#include "platform/sdl/SoftTileCopies.h"

#include <algorithm>
#include <cstring>

namespace plat::soft {

TTileCopies::TTileCopies()
    : pixels_(kScreenPixels, 0),
      length_(kTiles, 0),
      held_(static_cast<size_t>(kTiles) * kHeld, 0),
      strips_(kTilesY) {}

int TTileCopies::HeldSame(int tile, int same) {
  int* held = &held_[static_cast<size_t>(tile) * kHeld];
  int least = same;
  for (int k = 0; k < kHeld; ++k) least = std::min(least, held[k]);
  for (int k = kHeld - 1; k > 0; --k) held[k] = held[k - 1];
  held[0] = same;
  return least;
}

void TTileCopies::BeginFrame() {
  for (std::vector<std::pair<int, int>>& strip : strips_) strip.clear();
}

void TTileCopies::TakeBefore(int tile, int before, int length) {
  length_[static_cast<size_t>(tile)] = length;
  strips_[static_cast<size_t>(tile / kTilesX)].push_back({before, tile});
}

void TTileCopies::Order() {
  // Each strip's copies came in the order of their tiles.
  for (std::vector<std::pair<int, int>>& strip : strips_)
    std::stable_sort(strip.begin(), strip.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

void TTileCopies::Take(int tile, const uint32_t* frame, int band, int bands) {
  const int x0 = tile % kTilesX * kTileW, y0 = tile / kTilesX * kTileH;
  const int w = std::min(kTileW, kWidth - x0), y1 = std::min(y0 + kTileH, kHeight);
  for (int y = y0; y < y1; ++y) {
    if (!OwnsRow(y, band, bands)) continue;
    const size_t at = RowStart(y) + static_cast<size_t>(x0);
    // A whole tile's row is copied inline, without a call.
    if (w == kTileW)
      std::copy_n(frame + at, kTileW, &pixels_[at]);
    else
      std::copy_n(frame + at, w, &pixels_[at]);
  }
}

}  // namespace plat::soft
