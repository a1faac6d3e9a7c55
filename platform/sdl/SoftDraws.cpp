/*
 * Solves for the linear map that takes a screen point to its texel, from a triangle's three
 * corners.
 */
#include "platform/sdl/SoftDraws.h"

#include <cmath>

#include "platform/sdl/SoftFixed.h"

namespace plat::soft {

TMap MapOf(const TVertex& a, const TVertex& b, const TVertex& c) {
  TMap m;
  // Twice the triangle's signed area: zero when the corners lie on one line, and then Valid stays
  // false.
  const double det = (b.X - a.X) * (c.Y - a.Y) - (c.X - a.X) * (b.Y - a.Y);
  if (det == 0 || !std::isfinite(det)) return m;
  m.Ux = ((b.U - a.U) * (c.Y - a.Y) - (c.U - a.U) * (b.Y - a.Y)) / det;
  m.Uy = ((c.U - a.U) * (b.X - a.X) - (b.U - a.U) * (c.X - a.X)) / det;
  m.Vx = ((b.V - a.V) * (c.Y - a.Y) - (c.V - a.V) * (b.Y - a.Y)) / det;
  m.Vy = ((c.V - a.V) * (b.X - a.X) - (b.V - a.V) * (c.X - a.X)) / det;
  // The offsets make corner a land exactly on its own texel.
  m.U0 = a.U - m.Ux * a.X - m.Uy * a.Y;
  m.V0 = a.V - m.Vx * a.X - m.Vy * a.Y;
  // The steps along a row in fixed point, the same on every row.
  m.StepU = std::floor(m.Ux * kFixOne);
  m.StepV = std::floor(m.Vx * kFixOne);
  m.Valid = true;
  return m;
}

}  // namespace plat::soft
