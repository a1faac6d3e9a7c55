/*
 * Draws the rows of a frame that belong to one band, a strip at a time: the strip's damaged tiles
 * are first filled or copied back, then its planned commands go over them in order. The tiles, the
 * plan and the order of the copies are read as given, so they must be settled before Draw is
 * called. The start runs and tile runs are scratch lists refilled as the work goes on, so a drawer
 * serves one band at a time.
 */
#include "platform/sdl/SoftStrips.h"

#include <algorithm>
#include <cstring>

namespace plat::soft {

void TBandDrawer::Draw(const TFrameWork& work, int band) {
  spans_.BeginFrame(work.Pixels, band, work.Bands);
  for (int ty = 0; ty < kTilesY; ++ty) {
    StartTiles(work, ty, band);
    DrawDraws(work, ty, band);
  }
}

void TBandDrawer::StartTiles(const TFrameWork& work, int ty, int band) {
  // The runs of tiles along the strip that start cleared or from their copies, alike on
  // every row.
  starts_.clear();
  // An undamaged tile counts as AsItWas, so its pixels are left alone.
  const auto startOf = [&](int tx) {
    const int tile = TileAt(tx, ty);
    return work.Tiles.Damaged(tile) ? work.Tiles.Start(tile) : TTileStart::AsItWas;
  };
  for (int tx = 0; tx < kTilesX;) {
    const TTileStart start = startOf(tx);
    const int from = tx;
    while (tx < kTilesX && startOf(tx) == start) ++tx;
    if (start != TTileStart::AsItWas)
      starts_.push_back({from * kTileW, std::min(tx * kTileW, kWidth), start});
  }
  if (starts_.empty()) return;
  const int ya = ty * kTileH, yb = std::min(ya + kTileH, kHeight);
  for (int y = ya; y < yb; ++y) {
    if (!OwnsRow(y, band, work.Bands)) continue;
    uint32_t* line = work.Pixels + RowStart(y);
    const uint32_t* copy = work.Copies.Row(y);
    for (const TStartRun& run : starts_) {
      if (run.Start == TTileStart::Cleared)
        std::fill(line + run.X0, line + run.X1, work.ClearColour);
      else
        std::memcpy(line + run.X0, copy + run.X0, static_cast<size_t>(run.X1 - run.X0) * 4);
    }
  }
}

// Walks the strip's commands and its due copies side by side, c marking the next copy. A copy due
// before command 5 must hold commands up to 4 and nothing later, so it is taken just before the
// first draw numbered 5 or more.
void TBandDrawer::DrawDraws(const TFrameWork& work, int ty, int band) {
  const int ya = ty * kTileH, yb = std::min(ya + kTileH, kHeight);
  const std::vector<std::pair<int, int>>& copies = work.Copies.Along(ty);
  const std::vector<int>& draws = work.Plan.Along(ty);
  size_t c = 0;
  const auto takeCopiesBefore = [&](int command) {
    for (; c < copies.size() && copies[c].first <= command; ++c)
      work.Copies.Take(copies[c].second, work.Pixels, band, work.Bands);
  };
  int drawn = -1;  // drawn along with the one before
  for (size_t k = 0; k < draws.size(); ++k) {
    const int i = draws[k];
    takeCopiesBefore(i);
    if (i == drawn) continue;
    const TCommand& cmd = work.Commands[static_cast<size_t>(i)];
    const TPrepared& p = work.Plan.Of(i);
    // Not where a tile's copy is taken between the two.
    const bool fuse = p.Aligned && p.FuseNext && k + 1 < draws.size() && draws[k + 1] == i + 1 &&
                      !(c < copies.size() && copies[c].first == i + 1);
    FindTileRuns(work, cmd, i, ty, fuse);
    if (spans_.Runs().empty()) continue;
    if (p.Aligned) {
      spans_.DrawAligned(cmd, p, fuse ? &work.Plan.Of(i + 1).Ink : nullptr, ya, yb);
      // If commands 4 and 5 fuse, both inks are down already, so drawn becomes 5 and the next turn
      // skips it.
      if (fuse) drawn = i + 1;
    } else if (p.Whole) {
      spans_.DrawWhole(cmd, p, ya, yb);
    } else {
      spans_.DrawTriangle(cmd, p.Ink, p.First, cmd.V[0], cmd.V[1], cmd.V[2], ya, yb);
      spans_.DrawTriangle(cmd, p.Ink, p.Second, cmd.V[0], cmd.V[2], cmd.V[3], ya, yb);
    }
  }
  // Copies due after the strip's last draw are still waiting here; one due after the whole frame
  // carries the command count, which no draw reaches.
  takeCopiesBefore(static_cast<int>(work.Commands.size()));
}

void TBandDrawer::FindTileRuns(const TFrameWork& work, const TCommand& cmd, int command, int ty,
                               bool withNext) {
  std::vector<TTileRun>& runs = spans_.Runs();
  runs.clear();
  // Per tile: drawn from this command on (both inks), from the next one (the second only), or
  // kept.
  const auto takes = [&](int tx) {
    if (!work.Reach.Reaches(cmd, tx, ty)) return TTakes::Nothing;
    // With a first draw of 5, command 4 alone gives Nothing, 4 fused with 5 gives SecondOnly, and
    // 5 or later gives Both.
    const int first = work.Tiles.FirstDraw(TileAt(tx, ty));
    return first <= command                   ? TTakes::Both
           : withNext && first == command + 1 ? TTakes::SecondOnly
                                              : TTakes::Nothing;
  };
  for (int tx = std::max(cmd.Tx0, 0), last = std::min(cmd.Tx1, kTilesX - 1); tx <= last;) {
    const TTakes how = takes(tx);
    const int from = tx;
    while (tx <= last && takes(tx) == how) ++tx;
    if (how != TTakes::Nothing) runs.push_back({from, tx, how});
  }
}

}  // namespace plat::soft
