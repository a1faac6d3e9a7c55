// The rasteriser's pictures: the texels in the frame's channel order, with what the draws
// look up about where they are clear (worked out once, when the picture is made), and the box
// of the texels not clear in each part of a picture that draws ask for.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/PlatformTypes.h"

namespace plat::soft {

// A picture's blocks of texels, kBlock x kBlock.
constexpr int kBlock = 8;

struct TSoftPicture {
  int Width = 0, Height = 0;
  std::vector<uint32_t> Pixels;  // in the frame's channel order
  uint64_t Serial = 0;           // never the same for two pictures
  // Each row's first and last texel that is not fully clear (First > Last: none); empty
  // when not known.
  std::vector<int> First, Last;
  // Each row's longest run of clear texels between those (ClearFrom > ClearTo: none).
  std::vector<int> ClearFrom, ClearTo;
  // Per block of kBlock x kBlock texels, how many blocks away the nearest one is that holds
  // a texel not clear (0: it holds one; 255: none does, or far).
  std::vector<uint8_t> Blocks;
  int BlocksW = 0, BlocksH = 0;
  // (BlocksW + 1) x (BlocksH + 1): how many blocks above and left of each block corner hold
  // a texel not clear.
  std::vector<int> BlockSums;
  // The convex hull of its texels that are not clear (each a unit square), corners in
  // texels, counter-clockwise; empty when none or not known.
  std::vector<std::pair<double, double>> Hull;

  size_t At(int x, int y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x);
  }
  // Whether the rows' clear texels are known (every picture made here knows them).
  bool KnowsRows() const { return First.size() == static_cast<size_t>(Height); }
};
using TSoftPictureRef = std::shared_ptr<const TSoftPicture>;

inline uint32_t SwapRedBlue(uint32_t px) {
  return (px & 0xFF00FF00u) | ((px & 255u) << 16) | ((px >> 16) & 255u);
}

// The picture of RGBA bytes; swapRedBlue: in B, G, R, A order.
TSoftPictureRef MakeSoftPicture(const TImageData& rgba, bool swapRedBlue);

// Texel columns and rows, first to last (none: first past last).
struct TTexelBox {
  int X0, X1, Y0, Y1;
  bool Empty() const { return X0 > X1; }
};

// The box of the texels not clear within parts of pictures (rows r0 to r1, columns c0 to c1),
// kept: the same part of a picture is drawn again and again (a frame of a sheet, a still
// layer). Pictures never change and serials are never reused, so a kept box holds for good.
class TPartBoxes {
 public:
  TTexelBox Of(const TSoftPicture& picture, int r0, int r1, int c0, int c1);

 private:
  struct TPart {
    uint64_t Serial;
    int R0, R1, C0, C1;
    bool operator==(const TPart&) const = default;
  };
  struct TPartHash {
    size_t operator()(const TPart& b) const;
  };
  static constexpr size_t kMost = 4096;  // emptied past this
  std::unordered_map<TPart, TTexelBox, TPartHash> boxes_;
};

}  // namespace plat::soft
