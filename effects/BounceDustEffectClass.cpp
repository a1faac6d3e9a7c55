/*
 * Keeps a fixed pool of dust puffs that drift down, shrink and fade. Burst seeds up to five puffs
 * from a table row chosen by kind, and Draw, called once per frame, ages, frees and paints them.
 */
#include "effects/BounceDustEffectClass.h"

#include "board/BoardGeometry.h"
#include "effects/ParticleDrawing.h"
#include "foundation/SharedGlobals.h"

namespace {

// value = Base + Mul x R(N)
struct TRandomTerm {
  double Base, Mul;
  int32_t N;
  double Draw() const { return Base + Mul * R(N); }
};

struct TDustKind {
  uint8_t Row;
  double Alpha;
  TRandomTerm AlphaStep, Size, SizeStep;
};

// Indexed directly by Kind, so a new row needs kKinds raised with it.
constexpr TDustKind kDustKinds[TBounceDustEffect::kKinds] = {
    {1, 90, {2.5, 1.15, 5}, {15, 3, 5}, {0.1, 0.06, 6}},     // falling and flowing elements
    {3, 100, {1.5, 1.15, 5}, {25, 3, 7}, {0.12, 0.05, 6}},   // flying picking tool
    {4, 110, {2.5, 1.15, 7}, {20, 3, 5}, {0.13, 0.075, 9}},  // falling spider
    {6, 70, {2.0, 1.15, 5}, {18, 3, 5}, {0.14, 0.065, 6}},   // narration tail, pocket star
    {7, 150, {1.5, 0.85, 4}, {10, 2, 4}, {0.12, 0.055, 4}},  // no caller
};

}  // namespace

void TBounceDustEffect::Burst(int32_t X, int32_t Y, uint8_t Kind) {
  if (Kind >= kKinds) return;
  const TDustKind& k = kDustKinds[Kind];
  for (int i = 0; i < kPerBurst; ++i) {
    TParticle* p = pool_.TakeRingDropWhileAlive();
    // A refused slot costs one puff, not the burst: the ring has already moved on, and the next
    // slot may be free.
    if (!p) continue;
    p->X = X + 2 * R(5);
    p->Y = Y + R(5);
    p->VY = -(0.3 + 0.05 * R(5));
    p->Variant = static_cast<uint8_t>(1 + R(3));
    p->Row = k.Row;
    p->Alpha = k.Alpha;
    p->AlphaStep = k.AlphaStep.Draw();
    p->Size = k.Size.Draw();
    p->SizeStep = k.SizeStep.Draw();
    p->Active = true;
  }
}

void TBounceDustEffect::LocateImages() {
  LocateImageSize(OmgImgList, "DustParticle", OrigDustWidth, OrigDustHeight);
}

void TBounceDustEffect::Draw() {
  // Nothing ages here either, so active puffs keep their slots until the switch goes off.
  if (reducedEffects_) return;
  const TEffectPicture picture(OmgImgList, "DustParticle");
  for (TParticle& p : pool_) {
    if (!p.Active) continue;
    // VY is negative, so subtracting it moves the puff down 0.3 to 0.5 pixels a frame.
    p.Y -= p.VY;
    p.Alpha -= p.AlphaStep;
    if (p.Alpha <= 6) {
      p.Alpha = 0;
      p.Active = false;
    }
    p.Size -= p.SizeStep;
    if (p.Size < 5) p.Active = false;
    // A puff that has just ended is still drawn this once. Row 4, Variant 2 gives tile 10.
    picture.Draw(RoundHalfEven(p.X), RoundHalfEven(p.Y), ScaleFor(p.Size, OrigDustWidth),
                 ScaleFor(p.Size, OrigDustHeight), RoundHalfEven(p.Alpha),
                 (p.Row - 1) * 3 + (p.Variant - 1));
  }
}
