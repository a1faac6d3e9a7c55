/*
 * Turns a mask of tiles into bursts of sparks taken from one fixed ring of particles, which Draw
 * then moves, fades and shrinks until they switch off. Fifteen full bursts fill the ring.
 */
#include "effects/MatchedCyanEffectClass.h"

#include "board/BoardGeometry.h"
#include "effects/ParticleDrawing.h"
#include "foundation/BoardPlace.h"
#include "foundation/SharedGlobals.h"

void TMatchedCyanEffect::StartOnMask(const TSimpleObjectArray& Mask) {
  // Tiles count from 1: column 3, row 2 bursts at Left + 121, Top + 74.
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y)
      if (Mask(x, y)) Burst(Place.Left + (x - 1) * 52 + 17, Place.Top + (y - 1) * 52 + 22);
}

void TMatchedCyanEffect::Burst(int32_t X, int32_t Y) {
  for (int i = 0; i < kPerBurst; ++i) {
    // No particle is given while the ring's next slot is still alive; that spark is dropped and
    // the burst goes on with fewer.
    TParticle* p = pool_.TakeRingDropWhileAlive();
    if (!p) continue;
    p->X = X + 2 * R(5);
    p->Y = Y + R(5);
    p->VX = 0.3 * (1 + R(8));
    if (R(2) == 0) p->VX = -p->VX;
    p->VY = 0.4 * (1 + R(5));
    if (R(2) == 0) p->VY = -p->VY;
    // Takes the sign of VX, and Draw subtracts it, so the spark slows sideways and may turn back.
    p->AX = 0.012 * (1 + R(5));
    if (p->VX < 0) p->AX = -p->AX;
    p->AY = 0.03 * (1 + R(5));
    if (p->VX < 0) p->AY = -p->AY;  // follows the horizontal direction, not the vertical
    p->Rise = -(0.28 + 0.17 * R(5));
    p->Alpha = 220;
    p->AlphaStep = 0.4 + 0.4 * R(6);
    p->Frame = 1 + R(5);
    p->Size = 21 + 4 * R(6);
    p->SizeStep = 0.3 * (1 + R(6));
    p->Active = true;
  }
}

void TMatchedCyanEffect::LocateImages() {
  LocateImageSize(OmgImgList, "CyanParticle", OrigParticleWidth, OrigParticleHeight);
}

void TMatchedCyanEffect::Draw() {
  if (!Visible) return;
  const TEffectPicture picture(OmgImgList, "CyanParticle");
  for (TParticle& p : pool_) {
    if (!p.Active) continue;
    p.VX -= p.AX;
    p.VY -= p.AY;
    p.X += p.VX;
    p.Y += p.VY + p.Rise;
    p.Alpha -= p.AlphaStep;
    // A spark that ends here or by its size is still drawn once in this frame.
    if (p.Alpha <= 10) p.Active = false;
    p.Size -= p.SizeStep;
    if (p.Size < 8) p.Active = false;
    const int32_t h = RoundHalfEven(p.Size) / 2;
    picture.Draw(RoundHalfEven(p.X) - h, RoundHalfEven(p.Y) - h,
                 ScaleFor(p.Size, OrigParticleWidth), ScaleFor(p.Size, OrigParticleHeight),
                 RoundHalfEven(p.Alpha), p.Frame - 1);
  }
}
