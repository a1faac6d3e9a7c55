// The span set-up of a frame: for each draw that touches a tile drawn this frame, what its rows
// share (its kernels, its maps, its shape); for each row of tiles, the draws over it in order.
// A quad whose two triangles share one map from the screen to its texels (a picture upright or
// turned) is drawn a span a row with one texel walk; others as their two triangles.
#pragma once

#include <utility>
#include <vector>

#include "platform/sdl/SoftDraws.h"
#include "platform/sdl/SoftKernels.h"
#include "platform/sdl/SoftReach.h"
#include "platform/sdl/SoftTiles.h"

namespace plat::soft {

// The kernels a draw's spans go through, by its blend and tint.
struct TInk {
  const TKernels* K = nullptr;
  TTintSpanFn Tinted = nullptr, Doubled = nullptr;
  TSpanFn Span = nullptr;
  int SpanTint = 255;
  bool Modulate = false;
  bool Runs = false;  // its rows' clear runs may be left out
};

// Without shortcuts, the plain kernels a pixel at a time.
TInk InkOf(const TCommand& cmd, const TKernels& kernels, bool shortcuts);

// What a draw's rows share, worked out once a frame.
struct TPrepared {
  TInk Ink;
  TMap First, Second;    // its triangles (v0, v1, v2) and (v0, v2, v3)
  bool Aligned = false;  // upright, its texels along its rows and columns: First maps it all
  bool Whole = false;    // convex, First maps it all
  // Drawn along with the next command, where both apply: the same picture over the same quad,
  // added and then blended.
  bool FuseNext = false;
  // Where on each row from HullRow the centres fall whose texels may be not clear (a Whole
  // draw's, where its picture's hull is known; lo > hi: nowhere), else empty.
  int HullRow = 0;
  std::vector<std::pair<double, double>> HullSpans;
};

class TStripPlan {
 public:
  TStripPlan() : strips_(kTilesY) {}

  void Make(const std::vector<TCommand>& commands, const TDrawReach& reach,
            const TChangedTiles& tiles, const TKernels& kernels, bool shortcuts);
  const TPrepared& Of(int command) const { return prepared_[static_cast<size_t>(command)]; }
  // The draws over the row of tiles that some tile of theirs drawn this frame takes.
  const std::vector<int>& Along(int ty) const { return strips_[static_cast<size_t>(ty)]; }

 private:
  static void Prepare(const TCommand& cmd, TPrepared& p, const TKernels& kernels, bool shortcuts);
  // The hull of the picture's texels that are not clear, on the screen: on each row of the
  // draw, where its centres fall inside.
  static void FindHullRows(const TCommand& cmd, TPrepared& p);
  void AddToStrips(const TCommand& cmd, int command, const TDrawReach& reach,
                   const TChangedTiles& tiles);
  // A picture added and then blended over the same quad: both in one pass.
  void FuseAddedThenBlended(const std::vector<TCommand>& commands);

  std::vector<TPrepared> prepared_;
  std::vector<std::vector<int>> strips_;
};

}  // namespace plat::soft
