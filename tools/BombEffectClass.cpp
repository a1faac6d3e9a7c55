/*
 * Provides the particle burst that the small and the big bomb share, and runs the small one.
 * StartBombParticles fills the whole array with random motion, size and picture; UpdateAndDraw
 * then moves, grows, fades and draws each active particle, so one call is one animation step. A
 * particle ends when its alpha runs out.
 */
#include "tools/BombEffectClass.h"

#include "board/BoardViewDraw.h"
#include "foundation/GeneralMethods.h"

namespace {
// A speed of -2..3 pixels per frame; never 0, which becomes +1 or -1.
double BurstSpeed() {
  // C++ leaves the order of operands in a subtraction open, so a separate statement fixes which
  // random draw is which.
  const int added = R(3) + 1;  // drawn before the subtracted one
  const int v = added - R(3);
  if (v != 0) return v;
  return R(2) == 0 ? 1.0 : -1.0;
}
}  // namespace

void StartBombParticles(TBombParticle (&Particles)[kBombParticles], int32_t X, int32_t Y,
                        TPoint Offset, float AlphaBase, float AlphaStep) {
  for (int i = 1; i <= kBombParticles; ++i) {
    TBombParticle& p = Particles[i - 1];
    p.Active = true;
    p.X = X + Offset.X;
    p.Y = Y + Offset.Y;
    p.VX = BurstSpeed();
    p.VY = BurstSpeed();
    p.Angle = 10.0f * R(20);
    p.Spin = 1 + 0.6f * R(5);
    if (R(2) == 0) p.Spin = -p.Spin;
    p.Scale = 0.1f + 0.1f * R(5);
    if (i >= 10) p.Scale += 0.1f * R(3);
    p.Alpha = AlphaBase + AlphaStep * R(7);
    p.Kind = static_cast<uint8_t>(1 + R(5));
    p.Blend = i <= 9 ? 0 : 2;
  }
}

void MoveAndTurnBombParticle(TBombParticle& P) {
  P.X += P.VX;
  P.Y += P.VY;
  P.Angle += P.Spin;
  // One correction is enough, since the spin is at most 3.4 degrees a step.
  if (P.Angle >= 360)
    P.Angle -= 360;
  else if (P.Angle < 0)
    P.Angle += 360;
}

void DrawBombParticle(TOmegaImageList* List, const TBombParticle& P) {
  const int frame = P.Scale <= 2.0f ? P.Kind + 4 : P.Kind - 1;
  DrawFrameEx(List, "BombParticle", RoundHalfEven(P.X), RoundHalfEven(P.Y), P.Angle, 0.5f, 0.5f,
              P.Scale, P.Scale, 255, 255, 255, RoundHalfEven(P.Alpha), frame, P.Blend);
}

void TBombEffect::Start(int32_t X, int32_t Y) {
  StartBombParticles(particles_, X, Y, StartOffset, 100, 12);
  PlaySound("Bomb");
}

void TBombEffect::Reset() {
  for (TBombParticle& p : particles_) p.Active = false;
}

bool TBombEffect::AnyActive() const {
  for (const TBombParticle& p : particles_)
    if (p.Active) return true;
  return false;
}

void TBombEffect::UpdateAndDraw() {
  if (!Visible) return;
  for (TBombParticle& p : particles_) {
    if (!p.Active) continue;
    MoveAndTurnBombParticle(p);
    // Fast growth comes first: a scale of 0.5 passes 2.8 on the seventh step, then grows slowly
    // while the particle drifts right and down.
    if (p.Scale <= 2.8f) {
      p.Scale += 0.38f;
    } else {
      p.Scale += 0.08f;
      p.VX = p.VY = 0.5;
    }
    p.Alpha -= 4.85f;
    if (p.Alpha <= 0) {
      p.Alpha = 0;
      p.Active = false;
    }
    DrawBombParticle(OmgImgList, p);
  }
}
