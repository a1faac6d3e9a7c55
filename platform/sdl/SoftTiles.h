// The changed tiles. The screen is cut into tiles, and each tile has the list of the draws that
// may touch it (a hash of each, with its picture, corners, tint and blend), after its clear
// colour. A tile whose list is the last frame's keeps its pixels. Of the others, the part of
// the list that stayed the same since the last frame is kept too: the tile starts from its
// copy (TTileCopies) and draws the rest. A pixel's colour depends on nothing but the draws over
// it, and a draw clipped to a tile gives the pixels the whole draw would, so the frame is the
// full redraw's, bit for bit. A frame without a clear is drawn whole.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/sdl/SoftDraws.h"
#include "platform/sdl/SoftReach.h"
#include "platform/sdl/SoftTileCopies.h"

namespace plat::soft {

// Each tile's list of this frame and of the last.
class TTileLists {
 public:
  TTileLists();

  // This frame's lists, each the clear's hash first.
  void Build(const std::vector<TCommand>& commands, const TDrawReach& reach, uint64_t clearHash);
  int Length(int tile) const { return Start(tile + 1) - Start(tile); }
  // The command of the tile's entry k (-1: the clear).
  int CommandAt(int tile, int k) const { return commands_[static_cast<size_t>(Start(tile) + k)]; }
  // How many entries from its start the tile's list shares with the last frame's; -1: all of
  // it, and the last is as long.
  int SharedWithLast(int tile) const;
  // This frame's lists become the last frame's.
  void Keep();

 private:
  int Start(int tile) const { return starts_[static_cast<size_t>(tile)]; }

  std::vector<uint64_t> hashes_, lastHashes_;
  std::vector<int> starts_, lastStarts_;  // where each tile's list begins, then the end
  std::vector<int> commands_;             // each entry's command
  std::vector<int> next_;                 // while listing: each tile's next entry
};

enum class TTileStart : uint8_t { AsItWas, Cleared, FromCopy };

class TChangedTiles {
 public:
  TChangedTiles();

  // Which tiles change this frame, how each starts and where its copy is taken; marks each
  // command Damaged where it touches a tile drawn this frame. Without a clear, or drawn whole,
  // nothing is compared.
  void Find(std::vector<TCommand>& commands, const TDrawReach& reach, TTileCopies& copies,
            bool cleared, uint32_t clearColour, bool drawWhole);
  // The next frame compares with nothing (its pixels may not be the last frame's).
  void Forget() { lastValid_ = false; }
  // Tests: the tile is left as it was the next time it changes (a missed region).
  void ForgetTileOnce(int tile) { forgetTile_ = tile; }

  bool Damaged(int tile) const { return damaged_[static_cast<size_t>(tile)] != 0; }
  TTileStart Start(int tile) const { return start_[static_cast<size_t>(tile)]; }
  // The first command drawn into the tile (the command count: none).
  int FirstDraw(int tile) const { return firstDraw_[static_cast<size_t>(tile)]; }
  // The tiles drawn this frame as rectangles: runs along each row of tiles, alike runs of rows
  // merged.
  const std::vector<TRect>& Damage() const { return damage_; }
  int DamagedTiles() const { return damagedTiles_; }

 private:
  // A tile whose list is the last frame's (or left out on purpose) keeps its pixels.
  void KeepTile(int tile, int commands, TTileCopies& copies);
  void PlanTile(int tile, int same, int commands, bool cleared, TTileCopies& copies);
  void MergeDamage();
  void MarkDamagedCommands(std::vector<TCommand>& commands, const TDrawReach& reach) const;

  TTileLists lists_;
  bool lastValid_ = false;
  int forgetTile_ = -1;
  std::vector<uint8_t> damaged_;
  std::vector<TTileStart> start_;
  std::vector<int> firstDraw_;
  std::vector<TRect> damage_;
  int damagedTiles_ = 0;
};

}  // namespace plat::soft
