/*
 * Drifts puffs leftwards while they slowly swell and shrink. Draw and the prewarm in Reset share
 * the same spawn and move steps, so a reset fog looks as if it had long been running.
 */
#include "effects/FogClass.h"

#include "board/BoardGeometry.h"
#include "effects/ParticleDrawing.h"
#include "foundation/SharedGlobals.h"

void TFog::SpawnStep() {
  if (!spawning_) return;
  spawnTimer_ += FrameInterval;
  if (spawnTimer_ < kSpawnInterval) return;
  spawnTimer_ = 0;
  TPuff* p = puffs_.TakeFirstFree();
  // With all slots taken this spawn is skipped, and the next try comes a full interval later.
  if (!p) return;
  p->X = 1366 + 25 * R(7);
  p->Y = TopLimit + 165 * R(3);
  p->Scale = 1 + 0.1f * R(6);
  p->Growing = R(2) == 0;
  // Gives 45, 51 or 57 on the world map, otherwise 22, 25 or 28; with an AlphaAdd of 50, 28 is
  // drawn at 78.
  p->Alpha = Kind == TFogKind::fkWorldMap ? 45 + 6 * R(3) : 22 + 3 * R(3);
  p->Kind = static_cast<uint8_t>(1 + R(3));
  p->Active = true;
}

void TFog::PuffStep(TPuff& p) {
  p.X -= MoveStep;
  if (p.X < kLeftEnd) p.Active = false;
  if (p.Growing) {
    p.Scale += 0.0035f;
    if (p.Scale > 1.5f) p.Growing = false;
  } else {
    p.Scale -= 0.0025f;
    if (p.Scale < 1.0f) p.Growing = true;
  }
}

void TFog::Reset() {
  puffs_.FreeAll();
  spawning_ = true;
  for (int i = 0; i < kPrewarmSteps; ++i) {
    SpawnStep();
    for (TPuff& p : puffs_)
      if (p.Active) PuffStep(p);
  }
}

void TFog::Draw() {
  SpawnStep();
  const TEffectPicture picture(OmgImgList, "Fog");
  for (TPuff& p : puffs_) {
    if (!p.Active) continue;
    PuffStep(p);  // a puff gone past the left end is drawn this last time
    picture.Draw(p.X, p.Y, p.Scale, p.Scale, AlphaAdd + p.Alpha, p.Kind - 1, 0, 0.5f, 0.5f, 0);
  }
}
