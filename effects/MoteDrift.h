// The slow aimless drift shared by the screen dust, the book's flower motes and the book's
// butterflies: a speck spawns on a 12 x 8 grid over its area, wanders with an acceleration
// that is re-rolled now and then and turns beyond a speed limit, and pulses in size and
// alpha between two bounds.
#pragma once

#include <cstdint>

struct TMoteArea {
  int32_t Left, Top, Right, Bottom;  // the bounds themselves are inside
  bool Outside(double x, double y) const { return x < Left || x > Right || y < Top || y > Bottom; }
};

struct TDriftMote {
  bool Active = false;
  double X = 0, Y = 0;  // top-left of the sprite
  double VX = 0, VY = 0;
  double AX = 0, AY = 0;
  double Size = 0, SizeStep = 0;
  bool SizeShrinking = false;
  double Alpha = 0, AlphaStep = 0;
  bool AlphaFalling = false;
  uint8_t Kind = 1;
};

struct TMoteSettings {
  int32_t MoveStepSpeedLimit;
  int32_t MinSize, MaxSize;
  int32_t MinAlpha, MaxAlpha;
  int32_t StartingAlpha;
  int32_t MaxKind;
};

// A grid point of the area: column R(12), row R(8).
void MoteGridPoint(const TMoteArea& area, double& x, double& y);
// One random term of a velocity or acceleration: Unit x R(n) - Unit x R(n), the subtracted
// draw made first.
double MoteSpread(double unit, int32_t n);
// Moves V by Step toward its bound; beyond the bound the direction turns on the next frame
// (the value is not clamped).
void MotePulse(double& value, double step, bool& falling, double min, double max);
// The acceleration changes sign while the speed is beyond the limit.
void MoteSpeedTurn(double v, double& a, int32_t limit);

// A new speck in the area.
void SpawnMote(TDriftMote& m, const TMoteArea& area, const TMoteSettings& s);
// The frame's movement and pulses (everything but the area test and the drawing).
void StepMote(TDriftMote& m, const TMoteSettings& s);
