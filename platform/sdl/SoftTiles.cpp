#include "platform/sdl/SoftTiles.h"

#include <algorithm>

namespace plat::soft {

TTileLists::TTileLists() : starts_(kTiles + 1, 0), lastStarts_(kTiles + 1, 0), next_(kTiles, 0) {}

void TTileLists::Build(const std::vector<TCommand>& commands, const TDrawReach& reach,
                       uint64_t clearHash) {
  const auto eachTile = [&](const TCommand& cmd, auto&& f) {
    for (int ty = cmd.Ty0; ty <= cmd.Ty1; ++ty)
      for (int tx = cmd.Tx0; tx <= cmd.Tx1; ++tx)
        if (reach.Reaches(cmd, tx, ty)) f(TileAt(tx, ty));
  };
  // Counted into the entry after each tile's, then summed: where each list begins.
  std::fill(starts_.begin(), starts_.end(), 0);
  for (const TCommand& cmd : commands)
    eachTile(cmd, [&](int tile) { ++starts_[static_cast<size_t>(tile) + 1]; });
  for (size_t t = 0; t < kTiles; ++t) starts_[t + 1] += starts_[t] + 1;
  hashes_.resize(static_cast<size_t>(starts_[kTiles]));
  commands_.resize(hashes_.size());
  for (int t = 0; t < kTiles; ++t) {
    const size_t first = static_cast<size_t>(Start(t));
    hashes_[first] = clearHash;
    commands_[first] = -1;
    next_[static_cast<size_t>(t)] = Start(t) + 1;
  }
  for (size_t i = 0; i < commands.size(); ++i) {
    const TCommand& cmd = commands[i];
    const uint64_t h = Mix(cmd.Where ^ (uint64_t{cmd.Colour} << 8));
    eachTile(cmd, [&](int tile) {
      const size_t at = static_cast<size_t>(next_[static_cast<size_t>(tile)]++);
      hashes_[at] = h;
      commands_[at] = static_cast<int>(i);
    });
  }
}

int TTileLists::SharedWithLast(int tile) const {
  const size_t t = static_cast<size_t>(tile);
  const int from = starts_[t], length = starts_[t + 1] - from;
  const int lastFrom = lastStarts_[t], lastLength = lastStarts_[t + 1] - lastFrom;
  const int most = std::min(length, lastLength);
  int same = 0;
  while (same < most && hashes_[static_cast<size_t>(from + same)] ==
                            lastHashes_[static_cast<size_t>(lastFrom + same)])
    ++same;
  return same == length && length == lastLength ? -1 : same;
}

void TTileLists::Keep() {
  std::swap(hashes_, lastHashes_);
  std::swap(starts_, lastStarts_);
}

TChangedTiles::TChangedTiles()
    : damaged_(kTiles, 1), start_(kTiles, TTileStart::Cleared), firstDraw_(kTiles, 0) {}

void TChangedTiles::Find(std::vector<TCommand>& commands, const TDrawReach& reach,
                         TTileCopies& copies, bool cleared, uint32_t clearColour, bool drawWhole) {
  const bool compare = cleared && !drawWhole && lastValid_;
  lists_.Build(commands, reach, Mix(clearColour ^ (cleared ? 0x5EEDull : 0x5EEEull)));
  const int n = static_cast<int>(commands.size());
  damagedTiles_ = 0;
  copies.BeginFrame();
  for (int t = 0; t < kTiles; ++t) {
    const int same = compare ? lists_.SharedWithLast(t) : 0;
    // A tile to leave out is left out the next time it changes.
    const bool forget = same >= 0 && t == forgetTile_;
    if (forget) forgetTile_ = -1;
    if (same < 0 || forget)
      KeepTile(t, n, copies);
    else
      PlanTile(t, same, n, cleared, copies);
  }
  copies.Order();
  lists_.Keep();
  lastValid_ = cleared;
  MergeDamage();
  MarkDamagedCommands(commands, reach);
}

void TChangedTiles::KeepTile(int tile, int commands, TTileCopies& copies) {
  const size_t t = static_cast<size_t>(tile);
  copies.HeldSame(tile, lists_.Length(tile));
  damaged_[t] = 0;
  start_[t] = TTileStart::AsItWas;
  firstDraw_[t] = commands;
}

void TChangedTiles::PlanTile(int tile, int same, int commands, bool cleared, TTileCopies& copies) {
  const size_t t = static_cast<size_t>(tile);
  const int length = lists_.Length(tile);
  damaged_[t] = 1;
  ++damagedTiles_;
  // Without a clear the tile keeps its pixels and takes every draw.
  int start = 1;
  start_[t] = cleared ? TTileStart::Cleared : TTileStart::AsItWas;
  const int copied = copies.Length(tile);
  if (copied > 1 && copied <= same) {
    start = copied;
    start_[t] = TTileStart::FromCopy;
  } else {
    copies.Drop(tile);
  }
  const auto commandAt = [&](int k) { return k < length ? lists_.CommandAt(tile, k) : commands; };
  firstDraw_[t] = commandAt(start);
  // A tile without a copy takes one at once. One with a copy moves it on only over entries
  // that stayed the same for the last few frames: a draw that changes every frame or two (a
  // slow pulse) would otherwise, on the odd frames it holds, take the copy past itself and
  // lose it on the next.
  const int held = copies.HeldSame(tile, same);
  const int keep = start_[t] == TTileStart::FromCopy ? held : same;
  if (keep > start && keep > 1 && cleared) copies.TakeBefore(tile, commandAt(keep), keep);
}

void TChangedTiles::MergeDamage() {
  damage_.clear();
  size_t rowRects = 0;  // where the last row's rectangles begin
  for (int ty = 0; ty < kTilesY; ++ty) {
    const size_t rectsBefore = damage_.size();
    const int top = ty * kTileH, bottom = std::min(top + kTileH, kHeight);
    for (int tx = 0; tx < kTilesX;) {
      if (!Damaged(TileAt(tx, ty))) {
        ++tx;
        continue;
      }
      const int fromTile = tx;
      while (tx < kTilesX && Damaged(TileAt(tx, ty))) ++tx;
      const int x0 = fromTile * kTileW, x1 = std::min(tx * kTileW, kWidth);
      bool extended = false;
      for (size_t r = rowRects; r < rectsBefore && !extended; ++r)
        if (damage_[r].X0 == x0 && damage_[r].X1 == x1 && damage_[r].Y1 == top) {
          damage_[r].Y1 = bottom;
          extended = true;
        }
      if (!extended) damage_.push_back({x0, top, x1, bottom});
    }
    // The rectangles that reach this row stay open for the next.
    size_t keep = damage_.size();
    for (size_t r = rowRects; r < damage_.size(); ++r)
      if (damage_[r].Y1 == bottom) keep = std::min(keep, r);
    rowRects = keep;
  }
}

void TChangedTiles::MarkDamagedCommands(std::vector<TCommand>& commands,
                                        const TDrawReach& reach) const {
  for (size_t i = 0; i < commands.size(); ++i) {
    TCommand& cmd = commands[i];
    const int command = static_cast<int>(i);
    cmd.Damaged = false;
    for (int ty = cmd.Ty0; ty <= cmd.Ty1 && !cmd.Damaged; ++ty)
      for (int tx = cmd.Tx0; tx <= cmd.Tx1; ++tx)
        if (FirstDraw(TileAt(tx, ty)) <= command && reach.Reaches(cmd, tx, ty)) {
          cmd.Damaged = true;
          break;
        }
  }
}

}  // namespace plat::soft
