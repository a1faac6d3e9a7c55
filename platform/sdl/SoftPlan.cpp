#include "platform/sdl/SoftPlan.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/SoftKernelsPlain.h"

namespace plat::soft {

TInk InkOf(const TCommand& cmd, const TKernels& kernels, bool shortcuts) {
  TInk ink;
  const uint32_t colour = cmd.Colour;
  const int blend = cmd.Blend;
  const TKernels& k = shortcuts ? kernels : PlainKernels();
  const int tint = AlphaOf(colour);
  // A tint of white only scales the texels' alpha: normal and additive blending take it in.
  const bool folded =
      shortcuts && (colour & 0x00FFFFFFu) == 0x00FFFFFFu && LeavesClearTexelsAlone(blend);
  const bool tinted = tint < 255 && folded;
  ink.K = &k;
  ink.Modulate = colour != 0xFFFFFFFFu && !folded;
  ink.Tinted = blend == 0   ? (tinted ? k.AlphaTinted : k.Alpha)
               : blend == 2 ? (tinted ? k.AddTinted : k.Add)
                            : nullptr;
  ink.SpanTint = folded ? tint : 255;
  ink.Doubled = ink.Modulate ? nullptr
                : blend == 0 ? (tinted ? k.AlphaTintedDoubled : k.AlphaDoubled)
                : blend == 2 ? (tinted ? k.AddTintedDoubled : k.AddDoubled)
                             : nullptr;
  ink.Span = k.Spans[blend];
  ink.Runs = shortcuts && LeavesClearTexelsAlone(blend) &&
             cmd.Picture->ClearFrom.size() == static_cast<size_t>(cmd.Picture->Height);
  return ink;
}

void TStripPlan::Make(const std::vector<TCommand>& commands, const TDrawReach& reach,
                      const TChangedTiles& tiles, const TKernels& kernels, bool shortcuts) {
  prepared_.resize(commands.size());
  for (std::vector<int>& strip : strips_) strip.clear();
  for (size_t i = 0; i < commands.size(); ++i) {
    const TCommand& cmd = commands[i];
    TPrepared& p = prepared_[i];
    p.Aligned = p.Whole = p.FuseNext = false;
    if (!cmd.Damaged || cmd.Empty()) continue;
    Prepare(cmd, p, kernels, shortcuts);
    AddToStrips(cmd, static_cast<int>(i), reach, tiles);
  }
  FuseAddedThenBlended(commands);
}

void TStripPlan::Prepare(const TCommand& cmd, TPrepared& p, const TKernels& kernels,
                         bool shortcuts) {
  p.Ink = InkOf(cmd, kernels, shortcuts);
  p.First = MapOf(cmd.V[0], cmd.V[1], cmd.V[2]);
  p.Second = MapOf(cmd.V[0], cmd.V[2], cmd.V[3]);
  // Both triangles one map: each maps the other's far corner where it is, to within a
  // thousandth of a texel (corners worked out in floats, turned, miss by a little more than
  // the rounding of doubles). Two affine maps that agree at the corners agree all over.
  const auto lands = [](const TMap& m, const TVertex& c) {
    constexpr double kNear = 1e-3;
    return std::abs(m.U(c.X, c.Y) - c.U) <= kNear && std::abs(m.V(c.X, c.Y) - c.V) <= kNear;
  };
  const TMap &f = p.First, &g = p.Second;
  const bool oneMap = f.Valid && g.Valid && lands(f, cmd.V[3]) && lands(g, cmd.V[1]);
  p.Aligned =
      oneMap && cmd.Upright && f.Uy == 0 && f.Vx == 0 && g.Uy == 0 && g.Vx == 0 && f.Ux != 0;
  // Or one map over a convex quad (a turned picture): a span a row.
  double turns[4];
  for (int k = 0; k < 4; ++k) {
    const TVertex &a = cmd.V[k], &b = cmd.V[(k + 1) % 4], &c = cmd.V[(k + 2) % 4];
    turns[k] = (b.X - a.X) * (c.Y - b.Y) - (b.Y - a.Y) * (c.X - b.X);
  }
  p.Whole = oneMap && !p.Aligned &&
            ((turns[0] > 0 && turns[1] > 0 && turns[2] > 0 && turns[3] > 0) ||
             (turns[0] < 0 && turns[1] < 0 && turns[2] < 0 && turns[3] < 0));
  p.HullSpans.clear();
  if (p.Whole && p.Ink.Runs) FindHullRows(cmd, p);
}

void TStripPlan::AddToStrips(const TCommand& cmd, int command, const TDrawReach& reach,
                             const TChangedTiles& tiles) {
  // Each row of tiles where some tile it may change is drawn this frame from it on.
  for (int ty = std::max(cmd.Ty0, 0); ty <= std::min(cmd.Ty1, kTilesY - 1); ++ty)
    for (int tx = cmd.Tx0; tx <= cmd.Tx1; ++tx)
      if (tiles.FirstDraw(TileAt(tx, ty)) <= command && reach.Reaches(cmd, tx, ty)) {
        strips_[static_cast<size_t>(ty)].push_back(command);
        break;
      }
}

void TStripPlan::FuseAddedThenBlended(const std::vector<TCommand>& commands) {
  const auto plain = [](const TInk& k) { return k.Doubled && k.Tinted && !k.Modulate; };
  for (size_t i = 0; i + 1 < commands.size(); ++i) {
    const TCommand &a = commands[i], &b = commands[i + 1];
    const TPrepared &p = prepared_[i], &q = prepared_[i + 1];
    const auto sameQuad = [&] {
      for (int k = 0; k < 4; ++k)
        if (a.V[k].X != b.V[k].X || a.V[k].Y != b.V[k].Y || a.V[k].U != b.V[k].U ||
            a.V[k].V != b.V[k].V)
          return false;
      return true;
    };
    prepared_[i].FuseNext = a.Damaged && b.Damaged && !a.Empty() && p.Aligned && q.Aligned &&
                            a.Blend == 2 && b.Blend == 0 && a.Picture == b.Picture &&
                            plain(p.Ink) && plain(q.Ink) && p.Ink.K->AddThenAlphaDoubled &&
                            p.Ink.Runs == q.Ink.Runs && sameQuad();
  }
}

// Only for a draw whose texels all lie in the picture, none clamped to its edge (a clamped
// texel may lie outside the hull).
void TStripPlan::FindHullRows(const TCommand& cmd, TPrepared& p) {
  const TSoftPicture& picture = *cmd.Picture;
  const TMap& m = p.First;
  if (picture.Hull.size() < 3 || cmd.Y1 <= cmd.Y0) return;
  for (const TVertex& v : cmd.V)
    if (v.U < 0 || v.V < 0 || v.U > picture.Width || v.V > picture.Height) return;
  const double det = m.Ux * m.Vy - m.Uy * m.Vx;
  if (det == 0 || !std::isfinite(det)) return;
  p.HullRow = cmd.Y0;
  p.HullSpans.assign(static_cast<size_t>(cmd.Y1 - cmd.Y0), {1e300, -1e300});
  const auto spanAt = [&](int y) -> std::pair<double, double>& {
    return p.HullSpans[static_cast<size_t>(y - cmd.Y0)];
  };
  double top = 1e300, bottom = -1e300, left = 1e300, right = -1e300;
  const auto screen = [&](const std::pair<double, double>& t) {
    const double du = t.first - m.U0, dv = t.second - m.V0;
    return std::pair{(du * m.Vy - m.Uy * dv) / det, (m.Ux * dv - m.Vx * du) / det};
  };
  std::pair<double, double> a = screen(picture.Hull.back());
  for (const std::pair<double, double>& corner : picture.Hull) {
    const std::pair<double, double> b = screen(corner);
    top = std::min(top, b.second);
    bottom = std::max(bottom, b.second);
    left = std::min(left, b.first);
    right = std::max(right, b.first);
    // The rows whose centres this side crosses.
    const auto& [hi, lo] = a.second < b.second ? std::pair{b, a} : std::pair{a, b};
    if (hi.second > lo.second) {
      const int y0 = std::max(cmd.Y0, static_cast<int>(std::ceil(lo.second - 0.5)));
      const int y1 = std::min(cmd.Y1, static_cast<int>(std::ceil(hi.second - 0.5)));
      const double slope = (hi.first - lo.first) / (hi.second - lo.second);
      for (int y = y0; y < y1; ++y) {
        const double x = lo.first + (y + 0.5 - lo.second) * slope;
        auto& span = spanAt(y);
        span.first = std::min(span.first, x);
        span.second = std::max(span.second, x);
      }
    }
    a = b;
  }
  if (!std::isfinite(top + bottom + left + right)) {
    p.HullSpans.clear();
    return;
  }
  // A row just past the top or the bottom (rounding) takes the hull's whole width.
  for (int y = cmd.Y0; y < cmd.Y1; ++y) {
    auto& span = spanAt(y);
    if (span.first > span.second && y + 1.5 > top && y - 0.5 < bottom) span = {left, right};
  }
}

}  // namespace plat::soft
