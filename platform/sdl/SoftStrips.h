// One thread's share of a frame: a row of tiles (a strip) at a time, each with every draw over
// it in turn, so that the pixels stay in the cache from one draw to the next. Each strip's tiles
// drawn this frame start cleared, from their copies or as they were; the copies of the strip's
// tiles are taken between the draws.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/sdl/SoftDraws.h"
#include "platform/sdl/SoftPlan.h"
#include "platform/sdl/SoftSpans.h"
#include "platform/sdl/SoftTileCopies.h"
#include "platform/sdl/SoftTiles.h"

namespace plat::soft {

// What the threads read while they draw a frame (the copies are written only where a thread
// draws).
struct TFrameWork {
  uint32_t* Pixels;
  const std::vector<TCommand>& Commands;
  const TDrawReach& Reach;
  const TChangedTiles& Tiles;
  TTileCopies& Copies;
  const TStripPlan& Plan;
  uint32_t ClearColour;
  int Bands;
};

class TBandDrawer {
 public:
  explicit TBandDrawer(bool shortcuts) : spans_(shortcuts) {}

  // The rows of every strip that band draws.
  void Draw(const TFrameWork& work, int band);
  uint64_t DrawnPixels() const { return spans_.DrawnPixels(); }
  void StretchClearRuns(int texels) { spans_.StretchClearRuns(texels); }

 private:
  // A run of pixels [X0, X1) along a strip that starts cleared or from its tiles' copies.
  struct TStartRun {
    int X0, X1;
    TTileStart Start;
  };
  void StartTiles(const TFrameWork& work, int ty, int band);
  void DrawDraws(const TFrameWork& work, int ty, int band);
  // The runs of tiles along the strip where the command takes effect (withNext: the next one
  // drawn along with it).
  void FindTileRuns(const TFrameWork& work, const TCommand& cmd, int command, int ty,
                    bool withNext);

  TSpanDrawer spans_;
  std::vector<TStartRun> starts_;
};

}  // namespace plat::soft
