// The game screen drawn by our own rasteriser, for when SDL has only its software renderer:
// SDL's software blitters handle turned, scaled, tinted and additive pictures slowly (and
// through a bounding box per triangle), while every layer of a scene is one of those.
//
// All 14 blend modes are exact; the screen's alpha stays 255. The draws of a frame are kept
// until Finish, which draws a row of tiles at a time with every draw over it in turn (the
// pixels stay in the cache) and shares the rows out among a few threads (each pixel still sees
// every draw in order). Only what changed is drawn again, and the frame is the full redraw's,
// bit for bit. The frame may be drawn straight into memory handed over (the window's own).
// JW_FULL_REDRAW=1 in the environment draws every frame whole, for comparison.
//
// Its parts, each in its own files:
//   SoftPicture   the pictures, with where they are clear, and the boxes of their parts
//   SoftReach     where each draw may change the screen: its pixels and its tiles
//   SoftTiles     the changed tiles: each tile's list of draws against the last frame's
//   SoftTileCopies  the tiles' copies of their pixels part way down their lists
//   SoftPlan      the span set-up: each draw's kernels, maps and shape; the draws of each strip
//   SoftStrips    a thread's strips: how their tiles start, then each draw over them
//   SoftSpans     a draw's rows cut into spans; SoftFetch the texels of a span
//   SoftKernels   the blend and fetch kernels, one table per instruction set (JW_KERNELS)
//   SoftBands     the threads and how many a frame takes
#pragma once

#include <cstdint>
#include <vector>

#include "platform/PlatformTypes.h"
#include "platform/sdl/SoftBands.h"
#include "platform/sdl/SoftDraws.h"
#include "platform/sdl/SoftKernels.h"
#include "platform/sdl/SoftPicture.h"
#include "platform/sdl/SoftPlan.h"
#include "platform/sdl/SoftReach.h"
#include "platform/sdl/SoftStrips.h"
#include "platform/sdl/SoftTileCopies.h"
#include "platform/sdl/SoftTiles.h"

namespace plat {

class TSoftFrame {
 public:
  static constexpr int kWidth = soft::kWidth;
  static constexpr int kHeight = soft::kHeight;
  static constexpr int kCopy = soft::kCopyBlend;  // the blend index of an opaque copy
  static constexpr int kMaxBands = soft::kMaxBands;
  static constexpr int kTileW = soft::kTileW, kTileH = soft::kTileH;
  static constexpr int kTilesX = soft::kTilesX, kTilesY = soft::kTilesY;
  using TRect = soft::TRect;
  using TPicture = soft::TSoftPicture;
  using TPictureRef = soft::TSoftPictureRef;

  // swapRedBlue: the frame holds B, G, R, A bytes (else R, G, B, A). threads 0: as many as
  // the work needs (one while one draws a frame well inside the frame time), up to kMaxBands
  // and what the machine has. Without shortcuts every span takes the plain road (the same
  // pixels, more slowly: for comparing the two). kernels: the set its spans go through (null:
  // the one chosen at start).
  explicit TSoftFrame(bool swapRedBlue, int threads = 0, bool shortcuts = true,
                      const soft::TKernels* kernels = nullptr);
  TSoftFrame(const TSoftFrame&) = delete;
  TSoftFrame& operator=(const TSoftFrame&) = delete;

  TPictureRef MakePicture(const TImageData& rgba) const;
  bool SwapsRedBlue() const { return swapRedBlue_; }
  void Clear(uint32_t argb);
  // blend: 0..13 as the image list defines them, or kCopy. The picture is kept until Finish.
  void Draw(TPictureRef picture, const TQuad& quad, int blend);
  // Draws what was asked since the last Finish.
  void Finish();
  // The frame: in its own memory, or in what DrawInto handed it.
  const uint32_t* Pixels() const { return frame_; }
  const uint32_t* OwnPixels() const { return own_.data(); }
  // From the next Finish on, the frame is drawn straight into target (kWidth x kHeight
  // pixels, one row after another: the window's own, say), null: into its own memory again.
  // Moving out of its own memory takes the frame along; moving out of memory handed over
  // leaves it there (that memory may be gone), and the next frame is drawn whole.
  void DrawInto(uint32_t* target);
  void ReadRgba(std::vector<uint8_t>& out) const;
  // The threads that draw the next frame.
  int Bands() const { return threads_.Bands(); }
  // The kernels its spans go through (the plain set without shortcuts).
  const soft::TKernels& Kernels() const { return kernels_; }

  // Every frame drawn whole (the comparison road); the next frame is drawn whole either way.
  void SetFullRedraw(bool full);
  bool FullRedraw() const { return fullRedraw_; }
  // The rectangles the last Finish drew (tiles merged into rows of runs); the rest of the
  // frame is as it was.
  const std::vector<TRect>& Damage() const { return tiles_.Damage(); }
  // The share of the screen's tiles that the last Finish drew, 0..1.
  double DamagedShare() const;
  // The pixels the last Finish drew into, every draw counted (the work it did).
  uint64_t DrawnPixels() const { return drawnPixels_; }
  // Tests: the tile at (tx, ty) is left as it was whatever changed, once (a missed region).
  void ForgetTileOnce(int tx, int ty) { tiles_.ForgetTileOnce(soft::TileAt(tx, ty)); }
  // Tests: the frame after this one is drawn on this many threads, as the work may choose.
  void ChooseBandsOnce(int bands) { threads_.ChooseOnce(bands); }
  // Tests: the clear runs left out taken this many texels longer at their end (a fault).
  void StretchClearRuns(int texels);

 private:
  // The colour in the frame's channel order, opaque.
  uint32_t Native(uint32_t argb) const;

  bool swapRedBlue_;
  bool shortcuts_;
  const soft::TKernels& kernels_;
  std::vector<uint32_t> own_;  // its own memory
  uint32_t* frame_;            // where the frame is drawn: own_, or memory handed over
  bool fullRedraw_ = false;
  // The draws since the last Finish, after the clear (if any).
  std::vector<soft::TCommand> commands_;
  bool cleared_ = false;
  uint32_t clearColour_ = 0;
  soft::TDrawReach reach_;
  soft::TTileCopies copies_;
  soft::TChangedTiles tiles_;
  soft::TStripPlan plan_;
  soft::TBandThreads threads_;
  std::vector<soft::TBandDrawer> drawers_;  // one per thread
  uint64_t drawnPixels_ = 0;
};

}  // namespace plat
