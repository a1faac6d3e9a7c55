#include "platform/sdl/SoftSpans.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/SoftFetch.h"
#include "platform/sdl/SoftFixed.h"

// A helper of a row's drawing, worth its place at each of its few calls.
#if defined(__GNUC__)
#define JW_INLINE __attribute__((always_inline))
#else
#define JW_INLINE
#endif

namespace plat::soft {

namespace {

// A clear run left out of a span only when it covers this many pixels.
constexpr int kLeastRun = 16;
// A turned span cut to its picture's hull has its clear ends walked only when it is longer.
constexpr int kLongSpan = 128;

// The pieces [a, b) of the pixels [reach0, reach1) of a row in each run of tiles that takes
// the draw, less the hole [hole0, hole1) (none where empty), each with its ink: from the
// draw on (the first, then the second if any) or the second alone.
template <class TPiece>
JW_INLINE inline void EachPiece(const std::vector<TTileRun>& runs, int reach0, int reach1,
                                int hole0, int hole1, const TInk& first, const TInk* then,
                                const TPiece& piece) {
  for (const TTileRun& run : runs) {
    const int a = std::max(reach0, run.From * kTileW);
    const int b = std::min(reach1, run.To * kTileW);
    if (run.From * kTileW >= reach1) break;
    if (b <= a) continue;
    const bool both = run.Takes == TTakes::Both;
    const TInk& ink = both ? first : *then;
    const TInk* two = both ? then : nullptr;
    if (hole1 > hole0) {
      piece(a, std::min(b, hole0), ink, two);
      piece(std::max(a, hole1), b, ink, two);
    } else {
      piece(a, b, ink, two);
    }
  }
}

// The pixels a fixed count of n pieces of ink covers.
uint64_t Inked(const TInk* two, int n) {
  return static_cast<uint64_t>(two ? 2 * n : n);
}

}  // namespace

void TSpanDrawer::BeginFrame(uint32_t* frame, int band, int bands) {
  frame_ = frame;
  band_ = band;
  bands_ = bands;
  drawn_ = 0;
}

TSpanDrawer::TWalk TSpanDrawer::WalkOf(const TMap& m, int x0, int n, double yc) {
  TWalk w;
  const double xc = x0 + 0.5;
  w.Us = m.Ux * xc + m.Uy * yc + m.U0;
  w.Vs = m.Vx * xc + m.Vy * yc + m.V0;
  const double ue = w.Us + m.Ux * (n - 1), ve = w.Vs + m.Vx * (n - 1);
  w.Fixed = std::max({std::abs(w.Us), std::abs(ue), std::abs(w.Vs), std::abs(ve)}) < kFixLimit;
  w.Fu = w.Fixed ? FloorFixed(w.Us * kFixOne) : 0;
  w.Fv = w.Fixed ? FloorFixed(w.Vs * kFixOne) : 0;
  return w;
}

TSpanDrawer::TEdge TSpanDrawer::EdgeOf(const TVertex& from, const TVertex& to) {
  const TVertex* p = &from;
  const TVertex* q = &to;
  if (q->Y < p->Y) std::swap(p, q);
  return {p->X, p->Y, q->Y, (q->X - p->X) / (q->Y - p->Y)};
}

void TSpanDrawer::RowsOf(const TCommand& cmd, double top, double bottom, int ya, int yb, int& y0,
                         int& y1) {
  // Rows and pixels outside the draw's reach stay as they are: left out.
  y0 = std::max(cmd.Y0, static_cast<int>(std::max(0.0, std::ceil(top - 0.5))));
  y1 = std::min(cmd.Y1, static_cast<int>(std::min<double>(kHeight, std::ceil(bottom - 0.5))));
  y0 = std::max(y0, ya);
  y1 = std::min(y1, yb);
}

bool TSpanDrawer::SpanOf(double xa, double xb, int& x0, int& x1) {
  if (xb < xa) std::swap(xa, xb);
  x0 = static_cast<int>(std::max(0.0, std::ceil(xa - 0.5)));
  x1 = static_cast<int>(std::min<double>(kWidth, std::ceil(xb - 0.5)));
  return x1 > x0;
}

void TSpanDrawer::DrawTriangle(const TCommand& cmd, const TInk& ink, const TMap& map,
                               const TVertex& a, const TVertex& b, const TVertex& c, int ya,
                               int yb) {
  if (!map.Valid) return;
  // Each edge runs downwards, worked out the same way in every triangle that has it.
  TEdge edges[3];
  int count = 0;
  const TVertex* corners[3] = {&a, &b, &c};
  for (int i = 0; i < 3; ++i)
    if (corners[i]->Y != corners[(i + 1) % 3]->Y)
      edges[count++] = EdgeOf(*corners[i], *corners[(i + 1) % 3]);
  const double top = std::min({a.Y, b.Y, c.Y}), bottom = std::max({a.Y, b.Y, c.Y});
  int y0 = 0, y1 = 0;
  RowsOf(cmd, top, bottom, ya, yb, y0, y1);
  for (int y = y0; y < y1; ++y) {
    if (!Owns(y)) continue;
    const double yc = y + 0.5;
    double xs[2];
    int found = 0;
    for (int i = 0; i < count && found < 2; ++i)
      if (yc >= edges[i].Y0 && yc < edges[i].Y1) xs[found++] = edges[i].At(yc);
    if (found < 2) continue;
    int x0 = 0, x1 = 0;
    if (!SpanOf(xs[0], xs[1], x0, x1)) continue;
    DrawSpan(cmd, ink, map, WalkOf(map, x0, x1 - x0, yc), y, yc, x0, x1);
  }
}

// One span a row, between the sides it crosses, with one texel walk.
void TSpanDrawer::DrawWhole(const TCommand& cmd, const TPrepared& p, int ya, int yb) {
  TEdge edges[4];
  int count = 0;
  double top = cmd.V[0].Y, bottom = top;
  for (int k = 0; k < 4; ++k) {
    const TVertex &a = cmd.V[k], &b = cmd.V[(k + 1) % 4];
    top = std::min(top, a.Y);
    bottom = std::max(bottom, a.Y);
    if (a.Y != b.Y) edges[count++] = EdgeOf(a, b);
  }
  int y0 = 0, y1 = 0;
  RowsOf(cmd, top, bottom, ya, yb, y0, y1);
  for (int y = y0; y < y1; ++y) {
    if (!Owns(y)) continue;
    const double yc = y + 0.5;
    double lo = 1e300, hi = -1e300;
    for (int i = 0; i < count; ++i)
      if (yc >= edges[i].Y0 && yc < edges[i].Y1) {
        const double x = edges[i].At(yc);
        lo = std::min(lo, x);
        hi = std::max(hi, x);
      }
    int x0 = 0, x1 = 0;
    if (!(lo < hi) || !SpanOf(lo, hi, x0, x1)) continue;
    double from = -1e300, to = 1e300;
    if (!p.HullSpans.empty()) {
      const auto& span = p.HullSpans[static_cast<size_t>(y - p.HullRow)];
      if (span.first > span.second) continue;
      from = span.first;
      to = span.second;
    }
    DrawSpan(cmd, p.Ink, p.First, WalkOf(p.First, x0, x1 - x0, yc), y, yc, x0, x1, from, to);
  }
}

// (u follows x, v follows y): one texel walk along each row from its left side, the same on
// every row but for the row of texels; what stays the same from row to row is worked out once.
void TSpanDrawer::DrawAligned(const TCommand& cmd, const TPrepared& p, const TInk* then, int ya,
                              int yb) {
  const TMap& m = p.First;
  const TSoftPicture& picture = *cmd.Picture;
  int y0 = 0, y1 = 0;
  RowsOf(cmd, std::min(cmd.V[0].Y, cmd.V[2].Y), std::max(cmd.V[0].Y, cmd.V[2].Y), ya, yb, y0, y1);
  int x0 = 0, x1 = 0;
  if (y1 <= y0 || !SpanOf(cmd.V[0].X, cmd.V[1].X, x0, x1)) return;
  const int n = x1 - x0;
  const double us = m.Ux * (x0 + 0.5) + m.U0, ue = us + m.Ux * (n - 1);
  const bool fixedU = std::max(std::abs(us), std::abs(ue)) < kFixLimit;
  TRowPart part{std::max(x0, cmd.X0), std::min(x1, cmd.X1)};
  if (cmd.Boxed) {
    // The pixel centres whose texels fall in the box's columns, a pixel to spare (its rows
    // are looked at row by row).
    const double a = (cmd.Box[0] - m.U0) / m.Ux, b = (cmd.Box[1] - m.U0) / m.Ux;
    const double lo = std::clamp(std::min(a, b), -1e6, 1e6);
    const double hi = std::clamp(std::max(a, b), -1e6, 1e6);
    if (!(lo <= hi)) return;
    part.Reach0 = std::max(part.Reach0, static_cast<int>(std::floor(lo - 0.5)) - 1);
    part.Reach1 = std::min(part.Reach1, static_cast<int>(std::ceil(hi - 0.5)) + 2);
  }
  if (part.Reach1 <= part.Reach0) return;
  TWalk w;
  w.Us = us;
  const int64_t fu = fixedU ? FloorFixed(us * kFixOne) : 0;  // the same on every row
  const int64_t fdu = static_cast<int64_t>(m.StepU);
  const bool plain =
      fixedU && shortcuts_ && m.StepV == 0 && !p.Ink.Modulate && (!then || !then->Modulate);
  int64_t lastRow = -1;
  for (int y = y0; y < y1; ++y) {
    if (!Owns(y)) continue;
    const double vs = m.Vy * (y + 0.5) + m.V0;
    if (cmd.Boxed && (vs < cmd.Box[2] || vs > cmd.Box[3])) continue;
    w.Vs = vs;
    w.Fixed = fixedU && std::abs(vs) < kFixLimit;
    w.Fu = w.Fixed ? fu : 0;
    w.Fv = w.Fixed ? FloorFixed(vs * kFixOne) : 0;
    // The hole is the same along every row on one row of texels.
    if (!w.Fixed || TexelOf(w.Fv) != lastRow) {
      HoleOf(p.Ink, picture, w, w.Fixed ? fdu : 0, 0, part.Reach0 - x0, part.Reach1 - x0,
             part.Hole0, part.Hole1);
      lastRow = w.Fixed ? TexelOf(w.Fv) : -1;
    }
    // One texel a pixel along a row of the picture (a frame of a sheet, a panel), the
    // commonest of all: blended straight from the picture's row, run by run.
    const uint32_t* texels = plain && w.Fixed ? PlainRun(picture, fu + fdu * (part.Reach0 - x0),
                                                         w.Fv, fdu, 0, part.Reach1 - part.Reach0)
                                              : nullptr;
    if (!texels) {
      DrawRun(cmd, p.Ink, m, w, y, x0, part, then);
      continue;
    }
    uint32_t* line = Row(y);
    const auto piece = [&](int a, int b, const TInk& ink, const TInk* two) JW_INLINE {
      if (b <= a) return;
      drawn_ += Inked(two, b - a);
      Blend(ink, two, line + a, texels + (a - part.Reach0), b - a);
    };
    EachPiece(runs_, part.Reach0, part.Reach1, x0 + part.Hole0, x0 + part.Hole1, p.Ink, then,
              piece);
  }
}

TSpanDrawer::TPixels TSpanDrawer::InTheBox(const TCommand& cmd, const TMap& m, double yc) {
  // The pixel centres whose texels fall in the box (u and v run straight along the row), a
  // pixel to spare.
  double lo = -1e300, hi = 1e300;
  const auto cut = [&](double d, double at, double from, double to) {
    if (d == 0) {
      if (at < from || at > to) hi = -1e300;
      return;
    }
    const double p = (from - at) / d, q = (to - at) / d;
    lo = std::max(lo, std::min(p, q));
    hi = std::min(hi, std::max(p, q));
  };
  cut(m.Ux, m.Uy * yc + m.U0, cmd.Box[0], cmd.Box[1]);
  cut(m.Vx, m.Vy * yc + m.V0, cmd.Box[2], cmd.Box[3]);
  if (!(lo <= hi)) return {0, 0};
  lo = std::clamp(lo, -1e6, 1e6);
  hi = std::clamp(hi, -1e6, 1e6);
  return {static_cast<int>(std::floor(lo - 0.5)) - 1, static_cast<int>(std::ceil(hi - 0.5)) + 2};
}

void TSpanDrawer::DrawSpan(const TCommand& cmd, const TInk& ink, const TMap& m, const TWalk& w,
                           int y, double yc, int x0, int x1, double lo, double hi) {
  const TSoftPicture& picture = *cmd.Picture;
  // The whole span's texel walk, then the parts of it in the tiles drawn this frame: each
  // part starts where the whole walk would be at its first pixel.
  const int64_t fdu = w.Fixed ? static_cast<int64_t>(m.StepU) : 0;
  const int64_t fdv = w.Fixed ? static_cast<int64_t>(m.StepV) : 0;
  TRowPart part{std::max(x0, cmd.X0), std::min(x1, cmd.X1)};
  // Within the hull (inside the box of texels not clear), or within the box.
  const bool hull = lo > -1e6 || hi < 1e6;
  if (lo > -1e6) part.Reach0 = std::max(part.Reach0, static_cast<int>(std::floor(lo - 0.5)) - 1);
  if (hi < 1e6) part.Reach1 = std::min(part.Reach1, static_cast<int>(std::ceil(hi - 0.5)) + 2);
  if (cmd.Boxed && !hull) {
    const TPixels box = InTheBox(cmd, m, yc);
    if (box.Last <= box.First) return;
    part.Reach0 = std::max(part.Reach0, box.First);
    part.Reach1 = std::min(part.Reach1, box.Last);
  }
  // Within the hull, a short span's clear ends cost more to walk than to draw; a long one's
  // may be long (a picture that is not convex). A long span is walked from both ends of each
  // half, which leaves out a clear middle too (a ring's).
  const bool across = ink.Runs && w.Fixed && fdv != 0;
  if (across && part.Reach1 - part.Reach0 > kLongSpan) {
    int a0 = part.Reach0, a1 = (part.Reach0 + part.Reach1) / 2, b0 = a1, b1 = part.Reach1;
    TrimClear(picture, w, fdu, fdv, x0, a0, a1);
    TrimClear(picture, w, fdu, fdv, x0, b0, b1);
    part.Reach0 = a1 > a0 ? a0 : b0;
    part.Reach1 = b1 > b0 ? b1 : a1;
    if (a1 > a0 && b1 > b0 && b0 - a1 >= kLeastRun) {
      part.Hole0 = a1 - x0;
      part.Hole1 = b0 - x0;
    }
    if (part.Reach1 <= part.Reach0) return;
  } else {
    if (across && !hull) TrimClear(picture, w, fdu, fdv, x0, part.Reach0, part.Reach1);
    if (part.Reach1 <= part.Reach0) return;
    HoleOf(ink, picture, w, fdu, fdv, part.Reach0 - x0, part.Reach1 - x0, part.Hole0, part.Hole1);
  }
  DrawRun(cmd, ink, m, w, y, x0, part);
}

// Along a row of texels, the pixels whose texels are in that row's longest clear run change
// nothing either.
inline void TSpanDrawer::HoleOf(const TInk& ink, const TSoftPicture& picture, const TWalk& w,
                                int64_t fdu, int64_t fdv, int first, int last, int& hole0,
                                int& hole1) const {
  hole0 = hole1 = 0;
  if (!ink.Runs || !w.Fixed || fdv != 0 || fdu <= 0 || last - first < kLeastRun) return;
  const size_t r = static_cast<size_t>(std::clamp<int64_t>(TexelOf(w.Fv), 0, picture.Height - 1));
  const int from = picture.ClearFrom[r], to = picture.ClearTo[r] + stretchRuns_;
  // The run must lie across the texels the steps walk over.
  if (to < from || to < TexelOf(w.Fu + fdu * first) || from > TexelOf(w.Fu + fdu * (last - 1)))
    return;
  if ((to - from + 1) * kFixOne >= kLeastRun * static_cast<double>(fdu)) {
    hole0 = FirstReaching(w.Fu, fdu, int64_t{from} << 32, first, last);
    hole1 = FirstReaching(w.Fu, fdu, int64_t{to + 1} << 32, hole0, last);
    if (hole1 - hole0 < kLeastRun) hole0 = hole1 = 0;
  }
}

// A span across rows of texels (a turned picture) loses the pixels at either end whose texels
// lie in blocks of clear texels: around a block n blocks from one that holds a texel not
// clear, the square of blocks within n - 1 of it holds none, and the walk is followed until it
// leaves that square (a square reaching the picture's edge takes in the texels clamped to it).
void TSpanDrawer::TrimClear(const TSoftPicture& picture, const TWalk& w, int64_t fdu, int64_t fdv,
                            int x0, int& reach0, int& reach1) {
  if (picture.Blocks.empty()) return;
  // The steps (each of dir pixels) from pixel x on whose texels surely are clear.
  const auto clearFor = [&](int x, int dir, int most) {
    const int64_t k = x - x0, fu = w.Fu + fdu * k, fv = w.Fv + fdv * k;
    const int u = static_cast<int>(std::clamp<int64_t>(TexelOf(fu), 0, picture.Width - 1));
    const int v = static_cast<int>(std::clamp<int64_t>(TexelOf(fv), 0, picture.Height - 1));
    const int bx = u / kBlock, by = v / kBlock;
    const int n = picture.Blocks[static_cast<size_t>(by) * static_cast<size_t>(picture.BlocksW) +
                                 static_cast<size_t>(bx)];
    if (n == 0) return 0;
    // The steps until the walk along one axis leaves [lo, hi) texels (unbounded at the edge).
    const auto inside = [&](int64_t f, int64_t step, int b, int blocks) {
      if (step > 0 && b + n < blocks)
        return FirstReaching(f, step, int64_t{(b + n) * kBlock} << 32, 0, most);
      if (step < 0 && b - n + 1 > 0)
        return FirstReaching(-f, -step, 1 - (int64_t{(b - n + 1) * kBlock} << 32), 0, most);
      return most;
    };
    return std::min(inside(fu, fdu * dir, bx, picture.BlocksW),
                    inside(fv, fdv * dir, by, picture.BlocksH));
  };
  while (reach1 > reach0) {
    const int n = clearFor(reach0, 1, reach1 - reach0);
    if (n <= 0) break;
    reach0 += n;
  }
  while (reach1 > reach0) {
    const int n = clearFor(reach1 - 1, -1, reach1 - reach0);
    if (n <= 0) break;
    reach1 -= n;
  }
}

JW_INLINE inline const uint32_t* TSpanDrawer::DoubledTexels(const TSoftPicture& picture, int64_t u,
                                                            int64_t v, int n) {
  const int64_t ue = u + kHalfStep * (n - 1);
  if (u < 0 || TexelOf(ue) >= picture.Width || v < 0 || TexelOf(v) >= picture.Height)
    return nullptr;
  return &picture.Pixels[picture.At(static_cast<int>(TexelOf(u)), static_cast<int>(TexelOf(v)))];
}

JW_INLINE inline void TSpanDrawer::BlendDoubled(const TInk& ink, const TInk* two,
                                                const uint32_t* texels, bool single, int n,
                                                uint32_t* dst) {
  // The first pixel perhaps on its own, as the fetch would give them.
  if (single) {
    ink.Tinted(dst, texels, 1, ink.SpanTint);
    if (two) two->Tinted(dst, texels, 1, two->SpanTint);
    ++texels;
    ++dst;
    --n;
  }
  if (two)
    ink.K->AddThenAlphaDoubled(dst, texels, n, ink.SpanTint, two->SpanTint);
  else
    ink.Doubled(dst, texels, n, ink.SpanTint);
}

JW_INLINE inline void TSpanDrawer::DrawRun(const TCommand& cmd, const TInk& first, const TMap& m,
                                           const TWalk& w, int y, int x0, const TRowPart& part,
                                           const TInk* then) {
  const TSoftPicture& picture = *cmd.Picture;
  const bool fixed = w.Fixed;
  const int64_t fu = w.Fu, fv = w.Fv;
  const int64_t fdu = fixed ? static_cast<int64_t>(m.StepU) : 0;
  const int64_t fdv = fixed ? static_cast<int64_t>(m.StepV) : 0;
  uint32_t* out = texels_.data();
  uint32_t* line = Row(y);
  // The pixels [a, b) with the ink, and then (two: the next command's, the same picture over
  // the same quad) with the second.
  const auto draw = [&](int a, int b, const TInk& ink, const TInk* two) JW_INLINE {
    if (b <= a) return;
    const int skip = a - x0, n = b - a;
    drawn_ += Inked(two, n);
    uint32_t* dst = line + a;
    // Twice the size along a row of texels: blended from the picture's row.
    const bool doubled = ink.Doubled && fixed && fdv == 0 && fdu == kHalfStep;
    const int64_t u0 = fu + fdu * skip;
    if (const uint32_t* row = doubled ? DoubledTexels(picture, u0, fv, n) : nullptr) {
      BlendDoubled(ink, two, row, (u0 & kHalfStep) != 0, n, dst);
      return;
    }
    const uint32_t* texels = out;
    if (fixed) {
      const int64_t u = fu + fdu * skip, v = fv + fdv * skip;
      const uint32_t* plain =
          ink.Modulate || !shortcuts_ ? nullptr : PlainRun(picture, u, v, fdu, fdv, n);
      texels = plain
                   ? plain
                   : FetchSpan(picture, u, v, fdu, fdv, n, out, !ink.Modulate, shortcuts_, *ink.K);
    } else {
      // Far beyond the picture: each texel found on its own, clamped to the edge.
      for (int i = 0; i < n; ++i) {
        const double u = std::clamp(w.Us + m.Ux * (i + skip), 0.0, picture.Width - 1.0);
        const double v = std::clamp(w.Vs + m.Vx * (i + skip), 0.0, picture.Height - 1.0);
        out[i] = picture.Pixels[picture.At(static_cast<int>(u), static_cast<int>(v))];
      }
    }
    if (ink.Modulate) ink.K->Modulate(out, n, cmd.Colour);
    Blend(ink, two, dst, texels, n);
  };
  EachPiece(runs_, part.Reach0, part.Reach1, x0 + part.Hole0, x0 + part.Hole1, first, then, draw);
}

void TSpanDrawer::Blend(const TInk& ink, const TInk* two, uint32_t* dst, const uint32_t* texels,
                        int n) {
  for (const TInk* k : {&ink, two}) {
    if (!k) continue;
    if (k->Tinted)
      k->Tinted(dst, texels, n, k->SpanTint);
    else
      k->Span(dst, texels, n);
  }
}

}  // namespace plat::soft

#undef JW_INLINE
