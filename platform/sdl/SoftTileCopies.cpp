#include "platform/sdl/SoftTileCopies.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace plat::soft {

TTileCopies::TTileCopies()
    : pixels_(static_cast<uint32_t*>(std::calloc(kScreenPixels, sizeof(uint32_t)))),
      length_(kTiles, 0),
      held_(static_cast<size_t>(kTiles) * kHeld, 0),
      strips_(kTilesY) {
  if (!pixels_) throw std::bad_alloc();
}

void TTileCopies::BeginFrame() {
  for (std::vector<std::pair<int, int>>& strip : strips_) strip.clear();
}

void TTileCopies::TakeBefore(int tile, int before, int length) {
  length_[static_cast<size_t>(tile)] = length;
  strips_[static_cast<size_t>(tile / kTilesX)].push_back({before, tile});
}

void TTileCopies::Order() {
  // By command, then by tile: each strip's copies came in the order of their tiles.
  for (std::vector<std::pair<int, int>>& strip : strips_) std::sort(strip.begin(), strip.end());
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
