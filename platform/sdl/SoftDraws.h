// The rasteriser's screen and its tiles, and the draws of a frame as its parts share them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdl/SoftKernels.h"
#include "platform/sdl/SoftPicture.h"

namespace plat::soft {

constexpr int kWidth = 1366;
constexpr int kHeight = 768;
constexpr size_t kScreenPixels = size_t{kWidth} * kHeight;
constexpr int kMaxBands = 4;
constexpr int kTileW = 32, kTileH = 32;
constexpr int kTilesX = (kWidth + kTileW - 1) / kTileW;
constexpr int kTilesY = (kHeight + kTileH - 1) / kTileH;
constexpr int kTiles = kTilesX * kTilesY;

// The tile at (tx, ty), as tiles are counted (a row after another).
inline int TileAt(int tx, int ty) {
  return ty * kTilesX + tx;
}

// A row's pixels at y.
inline size_t RowStart(int y) {
  return static_cast<size_t>(y) * kWidth;
}

// Which of the threads drawing a frame draws row y: rows go out eight at a time.
inline bool OwnsRow(int y, int band, int bands) {
  return (y >> 3) % bands == band;
}

struct TRect {
  int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;  // pixels [X0, X1) x [Y0, Y1)
};

struct TVertex {
  double X, Y, U, V;  // U, V in texels
};

// A draw kept until the frame is finished, with what was found about where it reaches.
struct TCommand {
  TSoftPictureRef Picture;
  TVertex V[4];
  uint32_t Colour = 0;
  int Blend = 0;
  int Tx0 = 0, Ty0 = 0, Tx1 = -1, Ty1 = -1;  // the tiles it may change (inclusive)
  // The pixels it may change: outside, its texels are clear (and the blend leaves the
  // screen as it is there).
  int X0 = 0, Y0 = 0, X1 = kWidth, Y1 = kHeight;
  // The texels (u0, u1, v0, v1, with one to spare) outside which every texel it may fetch
  // is clear, when Boxed.
  bool Boxed = false;
  double Box[4] = {};
  bool Damaged = true;   // touches a tile drawn this frame
  bool Upright = false;  // its sides along the screen's rows and columns
  // Whether each tile of its box (a row after another from Ty0, Tx0) holds a pixel whose
  // texel may be not clear: from Reach on in the frame's list of tiles reached; none kept
  // when all do.
  bool Sparse = false;
  size_t Reach = 0;
  uint64_t Where = 0;  // a hash of its picture, blend and corners

  bool Reaches(int tx, int ty, const std::vector<uint8_t>& reached) const {
    return !Sparse || reached[Reach + static_cast<size_t>((ty - Ty0) * (Tx1 - Tx0 + 1) + tx - Tx0)];
  }
  bool Empty() const { return X1 <= X0 || Y1 <= Y0; }
};

// Normal and additive blending leave the screen as it is under a clear texel.
inline bool LeavesClearTexelsAlone(int blend) {
  return blend == 0 || blend == 2;
}

// The map from the screen to a triangle's texels: u = Ux x + Uy y + U0, and the same for v.
struct TMap {
  double Ux = 0, Uy = 0, Vx = 0, Vy = 0, U0 = 0, V0 = 0;
  double StepU = 0, StepV = 0;  // along a row, in fixed point
  bool Valid = false;

  double U(double x, double y) const { return Ux * x + Uy * y + U0; }
  double V(double x, double y) const { return Vx * x + Vy * y + V0; }
};

// The triangle (a, b, c)'s map; not Valid when it has no area.
TMap MapOf(const TVertex& a, const TVertex& b, const TVertex& c);

// A well-mixed 64-bit hash step.
inline uint64_t Mix(uint64_t x) {
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace plat::soft
