/*
 * Builds pictures from RGBA pixels and works out once, as each is made, where its clear texels
 * (alpha 0) lie, so that draws can leave them out. MakeSoftPicture copies the pixels and finds the
 * row runs first, because the block and hull steps both read First and Last. The picture is then
 * handed out as shared and const. TPartBoxes later uses the same row ends to box a part of a
 * picture, and keeps each answer under the picture's serial and the part's bounds.
 */
#include "platform/sdl/SoftPicture.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace plat::soft {

namespace {

bool Clear(uint32_t texel) {
  return (texel >> 24) == 0;
}

// Each row's first and last texel not clear, and its longest clear run between them.
void FindRowRuns(TSoftPicture& p) {
  const size_t rows = static_cast<size_t>(p.Height);
  p.First.assign(rows, p.Width);
  p.Last.assign(rows, -1);
  p.ClearFrom.assign(rows, 0);
  p.ClearTo.assign(rows, -1);
  for (int y = 0; y < p.Height; ++y) {
    const uint32_t* row = &p.Pixels[p.At(0, y)];
    // In a row wholly clear x0 runs to Width while x1 stays at Width - 1, so First > Last marks it
    // and the search for runs below is skipped.
    int x0 = 0, x1 = p.Width - 1;
    while (x0 <= x1 && Clear(row[x0])) ++x0;
    while (x1 >= x0 && Clear(row[x1])) --x1;
    const size_t r = static_cast<size_t>(y);
    p.First[r] = x0;
    p.Last[r] = x1;
    int from = 0, to = -1;
    for (int x = x0; x <= x1;) {
      if (!Clear(row[x])) {
        ++x;
        continue;
      }
      const int start = x;
      while (x <= x1 && Clear(row[x])) ++x;
      // The starting pair 0, -1 counts as length 0. With clear texels at 1-2 and 4-6, the second
      // run wins by 3 to 2; of equal runs the first is kept.
      if (x - start > to - from + 1) {
        from = start;
        to = x - 1;
      }
    }
    p.ClearFrom[r] = from;
    p.ClearTo[r] = to;
  }
}

// Per block of texels, how many blocks away (along rows, columns or diagonals) the nearest
// block is that holds a texel not clear: 0 for such a block itself; and the summed table of
// the blocks that hold one.
void FindBlocks(TSoftPicture& p) {
  const int bw = (p.Width + kBlock - 1) / kBlock, bh = (p.Height + kBlock - 1) / kBlock;
  p.BlocksW = bw;
  p.BlocksH = bh;
  const auto block = [bw](int bx, int by) {
    return static_cast<size_t>(by) * static_cast<size_t>(bw) + static_cast<size_t>(bx);
  };
  constexpr uint8_t kFar = 255;
  std::vector<uint8_t>& d = p.Blocks;
  d.assign(static_cast<size_t>(bw) * static_cast<size_t>(bh), kFar);
  for (int y = 0; y < p.Height; ++y)
    for (int x = p.First[static_cast<size_t>(y)]; x <= p.Last[static_cast<size_t>(y)]; ++x)
      if (!Clear(p.Pixels[p.At(x, y)])) d[block(x / kBlock, y / kBlock)] = 0;
  // One more column and row than there are blocks: the zeros along the top and left let the sums,
  // and lookups in them, do without edge cases.
  const auto corner = [bw](int bx, int by) {
    return static_cast<size_t>(by) * static_cast<size_t>(bw + 1) + static_cast<size_t>(bx);
  };
  std::vector<int>& sums = p.BlockSums;
  sums.assign(static_cast<size_t>(bw + 1) * static_cast<size_t>(bh + 1), 0);
  for (int by = 0; by < bh; ++by)
    for (int bx = 0; bx < bw; ++bx)
      sums[corner(bx + 1, by + 1)] = (d[block(bx, by)] == 0) + sums[corner(bx + 1, by)] +
                                     sums[corner(bx, by + 1)] - sums[corner(bx, by)];
  const auto relax = [&](int bx, int by, int dx, int dy) {
    const int nx = bx + dx, ny = by + dy;
    if (nx < 0 || ny < 0 || nx >= bw || ny >= bh) return;
    uint8_t& here = d[block(bx, by)];
    const uint8_t there = d[block(nx, ny)];
    // The distance stops at 254: one step further would be 255, which is not less than kFar, so
    // the block stays at kFar and the cast can't wrap.
    if (there < kFar && there + 1 < here) here = static_cast<uint8_t>(there + 1);
  };
  // This pass takes distances from the left and from above, the next from the right and from
  // below, each from neighbours it has already visited. A block two across and one down from the
  // only filled one gets 2.
  for (int by = 0; by < bh; ++by)
    for (int bx = 0; bx < bw; ++bx)
      for (const auto& [dx, dy] : {std::pair{-1, 0}, {-1, -1}, {0, -1}, {1, -1}})
        relax(bx, by, dx, dy);
  for (int by = bh - 1; by >= 0; --by)
    for (int bx = bw - 1; bx >= 0; --bx)
      for (const auto& [dx, dy] : {std::pair{1, 0}, {1, 1}, {0, 1}, {-1, 1}}) relax(bx, by, dx, dy);
}

// The hull of the corners of each row's run from its first to its last texel not clear: at
// each height v, the leftmost and the rightmost of the corners of rows v - 1 and v, in order
// of height, then of x.
void FindHull(TSoftPicture& p) {
  using TPoint = std::pair<double, double>;
  std::vector<TPoint> corners;
  for (int v = 0; v <= p.Height; ++v) {
    int lo = p.Width, hi = -1;
    for (const int y : {v - 1, v}) {
      if (y < 0 || y >= p.Height) continue;
      const size_t r = static_cast<size_t>(y);
      if (p.First[r] > p.Last[r]) continue;
      lo = std::min(lo, p.First[r]);
      // One past the last texel, since its square reaches to its right-hand edge.
      hi = std::max(hi, p.Last[r] + 1);
    }
    if (hi < 0) continue;
    corners.push_back({double(v), double(lo)});
    corners.push_back({double(v), double(hi)});
  }
  // One texel not clear already gives four corners, so this is a wholly clear picture and Hull
  // stays empty.
  if (corners.size() < 3) return;
  const auto turn = [](const TPoint& o, const TPoint& a, const TPoint& b) {
    return (a.first - o.first) * (b.second - o.second) -
           (a.second - o.second) * (b.first - o.first);
  };
  std::vector<TPoint>& hull = p.Hull;
  hull.resize(2 * corners.size());
  size_t k = 0;
  // The corners are already sorted by v, then u, so the chain is built without a sort. A turn of 0
  // is dropped too, which leaves no corner in the middle of a straight side.
  for (const TPoint& c : corners) {
    while (k >= 2 && turn(hull[k - 2], hull[k - 1], c) <= 0) --k;
    hull[k++] = c;
  }
  // The way back along the other side; lower keeps it from removing the end of the first chain. It
  // finishes on the starting corner again, which the resize drops.
  for (size_t i = corners.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && turn(hull[k - 2], hull[k - 1], corners[i]) <= 0) --k;
    hull[k++] = corners[i];
  }
  hull.resize(k - 1);
  // Kept as (v, u): as (u, v), the other way round.
  for (TPoint& c : hull) std::swap(c.first, c.second);
  std::reverse(hull.begin(), hull.end());
}

}  // namespace

TSoftPictureRef MakeSoftPicture(const TImageData& rgba, bool swapRedBlue) {
  // Atomic, so pictures made on different threads still get different serials, which TPartBoxes
  // relies on to tell them apart.
  static std::atomic<uint64_t> serials{0};
  auto p = std::make_shared<TSoftPicture>();
  p->Serial = ++serials;
  p->Width = rgba.Width;
  p->Height = rgba.Height;
  p->Pixels.resize(static_cast<size_t>(rgba.Width) * static_cast<size_t>(rgba.Height));
  std::memcpy(p->Pixels.data(), rgba.Pixels.data(), p->Pixels.size() * 4);
  if (swapRedBlue)
    for (uint32_t& px : p->Pixels) px = SwapRedBlue(px);
  FindRowRuns(*p);
  FindBlocks(*p);
  FindHull(*p);
  return p;
}

size_t TPartBoxes::TPartHash::operator()(const TPart& b) const {
  uint64_t h = b.Serial * 0x9E3779B97F4A7C15ull;
  for (const int v : {b.R0, b.R1, b.C0, b.C1})
    h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull;
  return static_cast<size_t>(h ^ (h >> 29));
}

TTexelBox TPartBoxes::Of(const TSoftPicture& p, int r0, int r1, int c0, int c1) {
  // Emptied before the lookup, so the entry filled in below can't be dropped halfway.
  if (boxes_.size() > kMost) boxes_.clear();
  const auto [at, fresh] = boxes_.try_emplace({p.Serial, r0, r1, c0, c1});
  if (!fresh) return at->second;
  TTexelBox box{p.Width, -1, p.Height, -1};
  for (int r = r0; r <= r1; ++r) {
    const size_t row = static_cast<size_t>(r);
    // Only the row's ends are consulted, so the box may take in clear texels but never misses one
    // that isn't: ends 0 and 9 with columns 3 to 5 give 3 to 5, even if those three are clear.
    const int a = std::max(p.First[row], c0), b = std::min(p.Last[row], c1);
    if (a > b) continue;
    box.X0 = std::min(box.X0, a);
    box.X1 = std::max(box.X1, b);
    box.Y0 = std::min(box.Y0, r);
    box.Y1 = std::max(box.Y1, r);
  }
  at->second = box;
  return box;
}

}  // namespace plat::soft
