/*
 * Plays the large burst step by step: Start fills the shared particles and stores the tile, and
 * UpdateAndDraw moves, grows, fades and draws them, passing that tile to OnFullExplosion once.
 */
#include "tools/BigBombEffectClass.h"

#include "foundation/GeneralMethods.h"

void TBigBombEffect::Start(int32_t X, int32_t Y, TPoint Tile) {
  StartBombParticles(particles_, X, Y, StartOffset, 155, 16);
  tile_ = Tile;
  fired_ = false;
  PlaySound("Bomb");
}

void TBigBombEffect::Reset() {
  for (TBombParticle& p : particles_) p.Active = false;
  fired_ = false;
}

bool TBigBombEffect::AnyActive() const {
  for (const TBombParticle& p : particles_)
    if (p.Active) return true;
  return false;
}

void TBigBombEffect::UpdateAndDraw() {
  if (!Visible) return;
  for (TBombParticle& p : particles_) {
    if (!p.Active) continue;
    MoveAndTurnBombParticle(p);
    if (p.Scale > 7) {
      p.Scale += 0.2f;
      p.VX = p.VY = 1.25;
    } else {
      p.Scale += 0.95f;
    }
    if (p.Scale >= 5.5f && !fired_) {
      // Set before the call, so the handler already sees ExplosionPending as false; particles that
      // pass 5.5 later report nothing.
      fired_ = true;
      if (OnFullExplosion) OnFullExplosion(tile_);
    }
    if (p.Alpha >= 30)
      p.Alpha -= 7.25f;
    else
      p.Alpha -= 1.25f;
    if (p.Alpha <= 0) {
      p.Alpha = 0;
      p.Active = false;
    }
    DrawBombParticle(OmgImgList, p);
  }
}
