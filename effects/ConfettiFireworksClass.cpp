/*
 * Runs a small firework show as a state machine stepped by Draw. Launch aims the rocket and starts
 * the climb, during which each frame leaves a spark; arrival switches to the burst, and the frame
 * after that fills the confetti pool. Sparks and confetti are then moved and painted on every
 * frame that is not idle. The last state stays until Clear or another Launch, even when both pools
 * have run empty.
 */
#include "effects/ConfettiFireworksClass.h"

#include <algorithm>

#include "board/BoardGeometry.h"
#include "foundation/SharedGlobals.h"

void TConfettiFireworks::Clear() {
  state_ = stIdle;
  syncTimer_ = 0;
  for (TSpark& s : sparks_) s = TSpark{};
  for (TConfetti& c : confetti_) c = TConfetti{};
}

void TConfettiFireworks::Launch(int32_t X, int32_t Y) {
  for (TSpark& s : sparks_) s.Active = false;
  rocketX_ = X;
  rocketY_ = Y;
  TDoublePoint step;
  StepsTowardsD(TDoublePoint{rocketX_, rocketY_}, TDoublePoint{kBurstX, kBurstY}, 14, step);
  rocketStepX_ = step.X;
  rocketStepY_ = step.Y;
  state_ = stClimbing;
  PlaySound("Fireworks");
  Randomize();
}

// Values past the sheet wrap and 0 counts as 1. Kind 4 with Colour 2 gives row 1, column 1, so
// tile 4; kinds 1 and 3 share the top row.
int32_t TConfettiFireworks::ConfettiFrame(uint8_t Kind, uint8_t Colour) {
  const int32_t column = (Colour > 0 ? Colour - 1 : 0) % 3;
  const int32_t row = (Kind > 0 ? Kind - 1 : 0) % 2;
  return row * 3 + column;
}

void TConfettiFireworks::AddSpark() {
  TSpark* s = sparks_.TakeFirstFree();
  if (!s) return;
  s->Active = true;
  s->Alpha = 255;
  s->Scale = 0.83f;
  s->Kind = 1;
  // Four statements, because C++ does not fix the order in which the operands of one expression
  // are evaluated. Each difference stays within one pixel of the rocket. Angle is not set, so a
  // reused slot goes on from its old angle.
  const double f1 = RandomFloat();
  const double f2 = RandomFloat();
  const double f3 = RandomFloat();
  const double f4 = RandomFloat();
  s->X = rocketX_ + f1 - f2;
  s->Y = rocketY_ + f3 - f4;
}

void TConfettiFireworks::AddConfetti(double PX, double PY) {
  TConfetti* c = confetti_.TakeFirstFree();
  if (!c) return;
  c->Active = true;
  c->Alpha = 100;
  c->Angle = 10 * R(10);
  c->SizeRatio = 0.15f;
  c->Growing = true;
  c->Kind = static_cast<uint8_t>(1 + R(MaxConfettiKind));
  c->Colour = static_cast<uint8_t>(1 + R(MaxConfettiColor));
  // Every draw on its own line: the order of the random numbers is fixed.
  int32_t a = R(19);
  c->X = PX + a - R(19);
  a = R(19);
  c->Y = PY + a - R(19);
  a = 17 * R(90);
  a += R(50);
  // For a burst at (683, 215) the targets span -141 to 1470 across and -274 to 701 down, partly
  // outside the screen.
  c->DestX = PX - 775 + a - R(50);
  a = 13 * R(70);
  a += R(40);
  c->DestY = PY - 450 + a - R(40);
  TDoublePoint step;
  StepsTowardsD(TDoublePoint{PX, PY}, TDoublePoint{c->DestX, c->DestY}, 23, step);
  // Each axis gets its own factor from 0.7 to 1.4, so the two usually arrive at different times
  // and the path bends.
  c->StepX = step.X * (0.7 + 0.1 * R(8));
  c->StepY = step.Y * (0.7 + 0.1 * R(8));
  c->FallSpeed = static_cast<float>(RandomFloat());
  c->MaxFallSpeed = 1.9f + 0.32f * static_cast<float>(R(10));
  c->Released = false;
}

void TConfettiFireworks::StepSparks() {
  TOmegaImageItem* item = LookupPicture(OmgImgList, "Firework");
  for (TSpark& s : sparks_) {
    if (!s.Active) continue;
    // Losing at least 7 a frame, a spark ends within 35 frames, so one new spark per frame cannot
    // fill the 100 slots.
    s.Alpha -= 7 + R(5);
    if (s.Alpha < 15) s.Active = false;
    s.Scale -= 0.013f + 0.003f * static_cast<float>(R(5));
    if (s.Scale < 0.14f) s.Active = false;
    s.Angle += static_cast<float>(12 + R(8));
    if (s.Angle >= 360) s.Angle -= 360;
    s.Y += RandomFloat();
    if (s.Active && item)
      OmgImgList->DrawColor(item, RoundHalfEven(s.X), RoundHalfEven(s.Y), s.Angle, 0.45f, 0.45f,
                            s.Scale, s.Scale, 255, 255, 255, s.Alpha, s.Kind - 1, 2);
  }
}

void TConfettiFireworks::StepConfetti() {
  TOmegaImageItem* item = LookupPicture(OmgImgList, "Confetti");
  for (TConfetti& c : confetti_) {
    if (!c.Active) continue;
    if (!c.Released) c.Alpha = std::min(c.Alpha + 10 + R(5), MaxConfettiAlpha);
    // Only the vertical scale swings, which looks like twirling. From 0.1 it goes 0.2, 0.3, 0.4,
    // 0.5, then is held at 0.53 and turns back; the colour changes at the thinnest moment.
    if (c.Growing) {
      c.SizeRatio += 0.1f;
      if (c.SizeRatio > MaxConfettiSizeRatio) {
        c.SizeRatio = MaxConfettiSizeRatio;
        c.Growing = false;
      }
    } else {
      c.SizeRatio -= 0.1f;
      if (c.SizeRatio < 0.1f) {
        c.SizeRatio = 0.1f;
        c.Growing = true;
        c.Colour = static_cast<uint8_t>(1 + R(MaxConfettiColor));
      }
    }
    if (!c.Released) {
      ApproachDouble(c.X, c.StepX, c.DestX);
      ApproachDouble(c.Y, c.StepY, c.DestY);
      // Tested before the fall is added below, since falling moves Y off its target again. Pieces
      // that miss this exact match are released by the timer in Draw.
      if (c.X == c.DestX && c.Y == c.DestY) c.Released = true;
    }
    c.FallSpeed = std::min(c.FallSpeed + 0.3f, c.MaxFallSpeed);
    c.Y += c.FallSpeed;
    if (c.Y > 768) c.Active = false;
    c.Angle += 6 + R(8);
    if (c.Angle >= 360) c.Angle -= 360;
    if (c.Active && item)
      OmgImgList->DrawColor(item, RoundHalfEven(c.X), RoundHalfEven(c.Y),
                            static_cast<float>(c.Angle), 0.5f, 0.5f, MaxConfettiSizeRatio,
                            c.SizeRatio, 255, 255, 255, c.Alpha, ConfettiFrame(c.Kind, c.Colour),
                            2);
  }
}

void TConfettiFireworks::Draw() {
  if (state_ == stIdle) return;
  ApproachDouble(rocketX_, rocketStepX_, kBurstX);
  ApproachDouble(rocketY_, rocketStepY_, kBurstY);
  if (state_ == stClimbing) {
    // The exact comparison relies on ApproachDouble ending precisely on the target.
    if (rocketX_ != kBurstX || rocketY_ != kBurstY) {
      AddSpark();
    } else {
      state_ = stBursting;
      syncTimer_ = 0;
    }
  } else if (state_ == stBursting) {
    // Pieces of an earlier show keep their slots: with 30 still falling, only 80 are added.
    for (int i = 0; i < kConfetti; ++i) AddConfetti(rocketX_, rocketY_);
    state_ = stConfetti;
  }
  StepSparks();
  StepConfetti();
  // The timer also runs during the climb, which is why arrival sets it back to 0.
  if (IncTimer(syncTimer_, TimeToSyncExplodeParticlesToDest))
    for (TConfetti& c : confetti_) c.Released = true;
}
