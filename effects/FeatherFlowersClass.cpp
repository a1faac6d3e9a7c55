/*
 * Keeps a few motes drifting, with all motion done inside Draw, so their speed follows the number
 * of draws. Each call spawns at most one mote, so after a reset the pool refills over several
 * frames. The wobbles belong to the slots and carry on when a new mote takes one.
 */
#include "effects/FeatherFlowersClass.h"

#include "effects/ParticleDrawing.h"

TFeatherFlowers::TFeatherFlowers(TOmegaImageList* images) : OmgImgList(images) {
  for (TValueUpDown& w : wobbles_) {
    // Swings reach 12 to 16 degrees each way, at speeds of 0.8 to 1.2.
    const float min = static_cast<float>(-(12 + R(5)));
    const float max = static_cast<float>(12 + R(5));
    const float up = 0.8f + 0.1f * R(5);
    const float down = 0.8f + 0.1f * R(5);
    w.Init(min, max, up, down);
  }
}

void TFeatherFlowers::LocateImages() {
  LocateImageSize(OmgImgList, "BookEffect1_1", DustOrigWidth, DustOrigHeight);
}

void TFeatherFlowers::Draw() {
  const TMoteSettings s{MoveStepSpeedLimit, MinSize,       MaxSize, MinAlpha,
                        MaxAlpha,           StartingAlpha, MaxKind};
  if (TDriftMote* m = motes_.TakeFirstFree()) SpawnMote(*m, kArea, s);
  const TEffectPicture picture(OmgImgList, "BookEffect1_1");
  for (int i = 1; i <= kMotes; ++i) {
    TDriftMote& m = motes_[i];
    if (!m.Active) continue;
    StepMote(m, s);
    TValueUpDown& wobble = wobbles_[i - 1];
    wobble.Step();
    // A mote that has left is still drawn once; its slot is free from the next Draw.
    if (kArea.Outside(m.X, m.Y)) m.Active = false;
    picture.Draw(RoundHalfEven(m.X), RoundHalfEven(m.Y), ScaleFor(m.Size, DustOrigWidth),
                 ScaleFor(m.Size, DustOrigHeight), RoundHalfEven(m.Alpha), m.Kind - 1, wobble.Value,
                 0.5f, 0.5f, 0);
  }
}
