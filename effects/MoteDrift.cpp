/*
 * Spawns and advances single motes on random draws, keeping no state of its own: everything lives
 * in the mote, the area and the settings the caller passes in.
 */
#include "effects/MoteDrift.h"

#include "foundation/GeneralMethods.h"

void MoteGridPoint(const TMoteArea& area, double& x, double& y) {
  // The cell size is a whole-number division: a width of 1366 gives cells of 113, and the last
  // column starts at 1243.
  x = area.Left + R(12) * ((area.Right - area.Left) / 12);
  y = area.Top + R(8) * ((area.Bottom - area.Top) / 8);
}

double MoteSpread(double unit, int32_t n) {
  // Drawn in its own statement because C++ does not fix the order in which the two sides of a
  // minus are evaluated.
  const int32_t subtracted = R(n);
  return unit * R(n) - unit * subtracted;
}

void MotePulse(double& value, double step, bool& falling, double min, double max) {
  if (falling) {
    value -= step;
    if (value < min) falling = false;
  } else {
    value += step;
    if (value > max) falling = true;
  }
}

void MoteSpeedTurn(double v, double& a, int32_t limit) {
  if (v > limit || v < -limit) a = -a;
}

namespace {
void RollAcceleration(TDriftMote& m) {
  m.AX = MoteSpread(0.05, 4);
  m.AY = MoteSpread(0.05, 4);
}
}  // namespace

void SpawnMote(TDriftMote& m, const TMoteArea& area, const TMoteSettings& s) {
  MoteGridPoint(area, m.X, m.Y);
  m.VX = MoteSpread(0.19, 5);
  m.VY = MoteSpread(0.19, 4);
  RollAcceleration(m);
  m.Size = s.MinSize;
  m.SizeShrinking = false;
  m.SizeStep = 0.025 + 0.015 * R(8);
  m.Alpha = s.StartingAlpha;
  m.AlphaFalling = false;
  m.AlphaStep = R(4);
  m.Kind = static_cast<uint8_t>(1 + R(s.MaxKind));
  m.Active = true;
}

void StepMote(TDriftMote& m, const TMoteSettings& s) {
  m.X += m.VX;
  m.Y += m.VY;
  // A step of 0 is possible and freezes the alpha until a later re-roll.
  if (R(20) == 0) m.AlphaStep = R(4);
  MotePulse(m.Alpha, m.AlphaStep, m.AlphaFalling, s.MinAlpha, s.MaxAlpha);
  m.VX += m.AX;
  m.VY += m.AY;
  MotePulse(m.Size, m.SizeStep, m.SizeShrinking, s.MinSize, s.MaxSize);
  if (R(6) == 0) RollAcceleration(m);
  MoteSpeedTurn(m.VX, m.AX, s.MoveStepSpeedLimit);
  MoteSpeedTurn(m.VY, m.AY, s.MoveStepSpeedLimit);
}
