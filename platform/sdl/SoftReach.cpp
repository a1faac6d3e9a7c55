#include "platform/sdl/SoftReach.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat::soft {

namespace {

// A draw has the tiles of its box that its texels reach found only when the box holds more.
constexpr int kLeastSparse = 12;

// The pixels [a, b) whose centres may lie in [from, to]: a pixel's margin either side.
void PixelsOf(double from, double to, int size, int& a, int& b) {
  a = static_cast<int>(std::clamp(std::floor(from - 1), 0.0, double(size)));
  b = static_cast<int>(std::clamp(std::ceil(to + 1), 0.0, double(size)));
}

uint64_t Bits(double d) {
  uint64_t b;
  std::memcpy(&b, &d, sizeof b);
  return b;
}

// The picture, the blend and the corners: what decides the tiles a draw reaches.
uint64_t WhereOf(const TCommand& cmd) {
  uint64_t where = Mix(cmd.Picture->Serial ^ static_cast<uint64_t>(cmd.Blend));
  for (const TVertex& v : cmd.V)
    where = Mix(where ^ Bits(v.X)) + Mix(Bits(v.Y) ^ 0x9E3779B97F4A7C15ull) +
            Mix(Bits(v.U) * 3 ^ Bits(v.V));
  return where;
}

bool SameBox(const TCommand& cmd, int tx0, int ty0, int tx1, int ty1) {
  return cmd.Tx0 == tx0 && cmd.Ty0 == ty0 && cmd.Tx1 == tx1 && cmd.Ty1 == ty1;
}

}  // namespace

void TDrawReach::BeginFrame() {
  std::swap(reached_, lastReached_);
  std::swap(sparse_, lastSparse_);
  reached_.clear();
  sparse_.clear();
}

void TDrawReach::EndFrame() {
  std::sort(sparse_.begin(), sparse_.end(),
            [](const TSparse& a, const TSparse& b) { return a.Where < b.Where; });
}

void TDrawReach::Find(TCommand& cmd) {
  FindPixels(cmd);
  cmd.Tx0 = cmd.X0 / kTileW;
  cmd.Tx1 = cmd.X1 > cmd.X0 ? (cmd.X1 - 1) / kTileW : -1;
  cmd.Ty0 = cmd.Y0 / kTileH;
  cmd.Ty1 = cmd.Y1 > cmd.Y0 ? (cmd.Y1 - 1) / kTileH : -1;
  cmd.Where = WhereOf(cmd);
  FindTiles(cmd);
}

void TDrawReach::FindPixels(TCommand& cmd) {
  double x0 = cmd.V[0].X, x1 = x0, y0 = cmd.V[0].Y, y1 = y0;
  TTexelRange range{cmd.V[0].U, cmd.V[0].U, cmd.V[0].V, cmd.V[0].V};
  for (const TVertex& v : cmd.V) {
    x0 = std::min(x0, v.X);
    x1 = std::max(x1, v.X);
    y0 = std::min(y0, v.Y);
    y1 = std::max(y1, v.Y);
    range.U0 = std::min(range.U0, v.U);
    range.U1 = std::max(range.U1, v.U);
    range.V0 = std::min(range.V0, v.V);
    range.V1 = std::max(range.V1, v.V);
  }
  // A pixel is drawn when its centre is inside: a pixel's margin around the corners holds it.
  PixelsOf(x0, x1, kWidth, cmd.X0, cmd.X1);
  PixelsOf(y0, y1, kHeight, cmd.Y0, cmd.Y1);
  cmd.Boxed = false;
  if (!shortcuts_ || !LeavesClearTexelsAlone(cmd.Blend) || !cmd.Picture->KnowsRows()) return;
  const TTexelBox box = TexelBoxOf(cmd, range);
  if (box.Empty()) {
    cmd.X1 = cmd.X0;  // every texel it may fetch is clear
    cmd.Y1 = cmd.Y0;
    return;
  }
  SetTexelBox(cmd, box, range);
  CutToTexelBox(cmd);
}

TTexelBox TDrawReach::TexelBoxOf(const TCommand& cmd, const TTexelRange& range) {
  const TSoftPicture& p = *cmd.Picture;
  // The rows of texels the draw may fetch (clamped to the picture), and what is not clear in
  // them, across the columns it may fetch.
  const int r0 = std::clamp(static_cast<int>(std::floor(range.V0)) - 1, 0, p.Height - 1);
  const int r1 = std::clamp(static_cast<int>(std::floor(range.V1)) + 1, 0, p.Height - 1);
  const int c0 = std::clamp(static_cast<int>(std::floor(range.U0)) - 1, 0, p.Width - 1);
  const int c1 = std::clamp(static_cast<int>(std::floor(range.U1)) + 1, 0, p.Width - 1);
  return boxes_.Of(p, r0, r1, c0, c1);
}

void TDrawReach::SetTexelBox(TCommand& cmd, const TTexelBox& box, const TTexelRange& range) {
  const TSoftPicture& p = *cmd.Picture;
  // The box in texel space, one texel to spare; a side at the picture's edge takes in the
  // texels clamped to it, out to the draw's own.
  double bu0 = box.X0 - 1.0, bu1 = box.X1 + 2.0, bv0 = box.Y0 - 1.0, bv1 = box.Y1 + 2.0;
  if (box.X0 == 0) bu0 = std::min(bu0, range.U0 - 2);
  if (box.X1 == p.Width - 1) bu1 = std::max(bu1, range.U1 + 2);
  if (box.Y0 == 0) bv0 = std::min(bv0, range.V0 - 2);
  if (box.Y1 == p.Height - 1) bv1 = std::max(bv1, range.V1 + 2);
  // Each row of each triangle is cut to where its texels fall in the box, unless the box
  // holds every texel the draw may fetch.
  cmd.Boxed = bu0 > range.U0 - 1 || bu1 < range.U1 + 1 || bv0 > range.V0 - 1 || bv1 < range.V1 + 1;
  cmd.Box[0] = bu0;
  cmd.Box[1] = bu1;
  cmd.Box[2] = bv0;
  cmd.Box[3] = bv1;
}

void TDrawReach::CutToTexelBox(TCommand& cmd) {
  const TVertex* v = cmd.V;
  const auto same = [](double a, double b) { return std::abs(a - b) <= 1e-9 * (1 + std::abs(a)); };
  if (!same(v[0].X + v[2].X, v[1].X + v[3].X) || !same(v[0].Y + v[2].Y, v[1].Y + v[3].Y) ||
      !same(v[0].U + v[2].U, v[1].U + v[3].U) || !same(v[0].V + v[2].V, v[1].V + v[3].V))
    return;
  // The map from texels to the screen: the corner v[0] plus the edges towards v[1] and v[3].
  const double ex = v[1].X - v[0].X, ey = v[1].Y - v[0].Y, fx = v[3].X - v[0].X,
               fy = v[3].Y - v[0].Y;
  const double eu = v[1].U - v[0].U, ev = v[1].V - v[0].V, fu = v[3].U - v[0].U,
               fv = v[3].V - v[0].V;
  const double det = eu * fv - fu * ev;
  if (det == 0 || !std::isfinite(det)) return;
  double sx0 = 1e300, sx1 = -1e300, sy0 = 1e300, sy1 = -1e300;
  for (int k = 0; k < 4; ++k) {
    const double du = (k & 1 ? cmd.Box[1] : cmd.Box[0]) - v[0].U;
    const double dv = (k & 2 ? cmd.Box[3] : cmd.Box[2]) - v[0].V;
    // Texel offset (du, dv) = a (eu, ev) + b (fu, fv).
    const double a = (du * fv - fu * dv) / det, b = (eu * dv - du * ev) / det;
    const double x = v[0].X + a * ex + b * fx, y = v[0].Y + a * ey + b * fy;
    sx0 = std::min(sx0, x);
    sx1 = std::max(sx1, x);
    sy0 = std::min(sy0, y);
    sy1 = std::max(sy1, y);
  }
  if (!std::isfinite(sx0 + sx1 + sy0 + sy1)) return;
  int ax0, ax1, ay0, ay1;
  PixelsOf(sx0, sx1, kWidth, ax0, ax1);
  PixelsOf(sy0, sy1, kHeight, ay0, ay1);
  cmd.X0 = std::max(cmd.X0, ax0);
  cmd.X1 = std::max(cmd.X0, std::min(cmd.X1, ax1));
  cmd.Y0 = std::max(cmd.Y0, ay0);
  cmd.Y1 = std::max(cmd.Y0, std::min(cmd.Y1, ay1));
}

void TDrawReach::FindTiles(TCommand& cmd) {
  cmd.Sparse = false;
  const TSoftPicture& p = *cmd.Picture;
  const int w = cmd.Tx1 - cmd.Tx0 + 1, h = cmd.Ty1 - cmd.Ty0 + 1;
  if (!shortcuts_ || !LeavesClearTexelsAlone(cmd.Blend) || p.BlockSums.empty() || w <= 0 ||
      h <= 0 || w * h < kLeastSparse)
    return;
  cmd.Reach = reached_.size();
  if (const TSparse* last = LastFrames(cmd)) {
    TakeLastFrames(cmd, *last);
    return;
  }
  const TMap f = MapOf(cmd.V[0], cmd.V[1], cmd.V[2]), g = MapOf(cmd.V[0], cmd.V[2], cmd.V[3]);
  if (!f.Valid || !g.Valid) return;
  // One map where the first puts the second's far corner within a hundredth of a texel (the
  // texel to spare takes that in).
  const TVertex& far = cmd.V[3];
  const bool oneMap =
      std::abs(f.U(far.X, far.Y) - far.U) < 0.01 && std::abs(f.V(far.X, far.Y) - far.V) < 0.01;
  const TMap* const maps[2] = {&f, &g};
  bool all = true;
  for (int ty = cmd.Ty0; ty <= cmd.Ty1; ++ty)
    for (int tx = cmd.Tx0; tx <= cmd.Tx1; ++tx) {
      const bool reached = TileMayBeReached(cmd, maps, oneMap, tx, ty);
      all = all && reached;
      reached_.push_back(reached);
    }
  if (all) {
    reached_.resize(cmd.Reach);
    return;
  }
  cmd.Sparse = true;
  sparse_.push_back({cmd.Where, cmd.Reach, cmd.Tx0, cmd.Ty0, cmd.Tx1, cmd.Ty1});
}

const TDrawReach::TSparse* TDrawReach::LastFrames(const TCommand& cmd) const {
  const auto last =
      std::lower_bound(lastSparse_.begin(), lastSparse_.end(), cmd.Where,
                       [](const TSparse& a, uint64_t where) { return a.Where < where; });
  if (last == lastSparse_.end() || last->Where != cmd.Where ||
      !SameBox(cmd, last->Tx0, last->Ty0, last->Tx1, last->Ty1))
    return nullptr;
  return &*last;
}

void TDrawReach::TakeLastFrames(TCommand& cmd, const TSparse& last) {
  cmd.Sparse = true;
  const size_t tiles =
      static_cast<size_t>(cmd.Tx1 - cmd.Tx0 + 1) * static_cast<size_t>(cmd.Ty1 - cmd.Ty0 + 1);
  const auto from = lastReached_.begin() + static_cast<std::ptrdiff_t>(last.Reach);
  reached_.insert(reached_.end(), from, from + static_cast<std::ptrdiff_t>(tiles));
  sparse_.push_back({cmd.Where, cmd.Reach, cmd.Tx0, cmd.Ty0, cmd.Tx1, cmd.Ty1});
}

bool TDrawReach::TileMayBeReached(const TCommand& cmd, const TMap* const maps[2], bool oneMap,
                                  int tx, int ty) {
  // Where the centres of the tile's pixels fall in the picture under either triangle's map,
  // a texel to spare against rounding; texels past its edges are clamped to them.
  const double xs[2] = {tx * kTileW + 0.5, std::min((tx + 1) * kTileW, kWidth) - 0.5};
  const double ys[2] = {ty * kTileH + 0.5, std::min((ty + 1) * kTileH, kHeight) - 0.5};
  double u0 = 1e300, u1 = -1e300, v0 = 1e300, v1 = -1e300;
  for (int k = 0; k < (oneMap ? 1 : 2); ++k)
    for (const double x : xs)
      for (const double y : ys) {
        const double u = maps[k]->U(x, y), v = maps[k]->V(x, y);
        u0 = std::min(u0, u);
        u1 = std::max(u1, u);
        v0 = std::min(v0, v);
        v1 = std::max(v1, v);
      }
  if (!std::isfinite(u0 + u1 + v0 + v1)) return true;
  const TSoftPicture& p = *cmd.Picture;
  // Clamped first, the texel is never below 0: its floor is where it is cut.
  const auto block = [](double t, int size) {
    return static_cast<int>(std::clamp(t, 0.0, size - 1.0)) / kBlock;
  };
  const int bx0 = block(u0 - 1, p.Width), bx1 = block(u1 + 1, p.Width) + 1;
  const int by0 = block(v0 - 1, p.Height), by1 = block(v1 + 1, p.Height) + 1;
  const auto sum = [&](int bx, int by) {
    return p.BlockSums[static_cast<size_t>(by) * static_cast<size_t>(p.BlocksW + 1) +
                       static_cast<size_t>(bx)];
  };
  return sum(bx1, by1) - sum(bx1, by0) - sum(bx0, by1) + sum(bx0, by0) > 0;
}

}  // namespace plat::soft
