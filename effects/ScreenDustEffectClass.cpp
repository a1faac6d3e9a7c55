/*
 * Each Draw adds at most one mote, then moves, bounds-checks and draws every live one, scaled from
 * the picture size LocateImages looks up.
 */
#include "effects/ScreenDustEffectClass.h"

#include "board/BoardGeometry.h"
#include "effects/ParticleDrawing.h"
#include "foundation/SharedGlobals.h"

void TScreenDustEffect::LocateImages() {
  LocateImageSize(OmgImgList, "ScreenDustEffect", DustOrigWidth, DustOrigHeight);
}

void TScreenDustEffect::Draw() {
  // Returning here leaves the motes in their slots, so they go on from the same places when
  // effects come back.
  if (reducedEffects_) return;
  const TMoteSettings s{MoveStepSpeedLimit, MinSize,       MaxSize, MinAlpha,
                        MaxAlpha,           StartingAlpha, MaxKind};
  if (TDriftMote* m = motes_.TakeFirstFree()) SpawnMote(*m, kArea, s);
  const TEffectPicture picture(OmgImgList, "ScreenDustEffect");
  for (TDriftMote& m : motes_) {
    if (!m.Active) continue;
    StepMote(m, s);
    // A mote that has left the area frees its slot but is still drawn this one last time.
    if (kArea.Outside(m.X, m.Y)) m.Active = false;
    picture.Draw(RoundHalfEven(m.X), RoundHalfEven(m.Y), ScaleFor(m.Size, DustOrigWidth),
                 ScaleFor(m.Size, DustOrigHeight), RoundHalfEven(m.Alpha), m.Kind - 1);
  }
}
