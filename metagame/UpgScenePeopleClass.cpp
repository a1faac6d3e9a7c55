/*
 * Animates walkers, a resting citizen and two bird flocks, all moved by the draw calls themselves
 * rather than by a separate update. The constructor turns a fixed table into walkers; Draw then
 * picks those of the current island, sets their target alpha from the bought slots and lets them
 * fade towards it. Flocks are shared by the three pages, so a flight pauses while another page is
 * shown and goes on later.
 */
#include "metagame/UpgScenePeopleClass.h"

#include <string>

#include "platform/OmegaImageList.h"

namespace {

// The offset swings between min and max by step, with 0 and clampMax as its range limits; slope is
// the change in y per pixel of offset.
struct TWalkerDef {
  int island, slot, kind;
  double scale;
  int x, y;
  float min, max, step;
  float clampMax;
  double slope;
};

// Walkers of the pages of islands 2 (C1..C7), 4 (E1..E3) and 5 (F1..F9).
const TWalkerDef kWalkers[] = {
    {2, 2, 3, 0.8, 205, 775, -350, 600, 2, 474, -0.308},
    {2, 4, 6, 0.8, 319, 563, -60, 315, 1, 275, -0.22},
    {2, 3, 1, 0.8, 197, 484, -105, 140, 1, 88, 0.93},
    {2, 1, 8, 0.85, 240, 612, -50, 400, 1, 317, -0.189},
    {2, 2, 8, 0.9, 841, 623, -40, 195, 1, 155, -0.148},
    {2, 3, 5, 0.8, 616, 496, -95, 140, 1, 124, 0.266},
    {2, 4, 6, 0.65, 542, 443, -85, 110, 1, 38, -0.1},
    {4, 2, 1, 0.55, 301, 624, -50, 250, 1, 122, 0.065},
    {4, 3, 2, 0.55, 1076, 461, -240, 280, 1, 142, -0.02},
    {4, 3, 1, 0.55, 910, 661, -130, 154, 1, 139, 0},
    {5, 0, 3, 1.0, 3, 634, -130, 1250, 2, 794, 0.178},
    {5, 1, 7, 0.8, 376, 618, -240, 230, 1, 217, 0.105},
    {5, 3, 1, 0.5, 841, 641, -20, 85, 1, 69, -0.58},
    {5, 1, 7, 0.5, 802, 614, -30, 200, 1, 187, -0.016},
    {5, 3, 6, 0.5, 781, 612, -25, 250, 1, 215, -0.1},
    {5, 3, 4, 1.0, 911, 451, -70, 120, 0.5f, 82, 0.0366},
    {5, 3, 4, 1.0, 937, 452, -50, 110, 0.5f, 87, 0.0344},
    {5, 3, 4, 1.0, 963, 330, -90, 160, 0.5f, 62, -0.0322},
    {5, 4, 2, 0.5, 690, 605, -24, 290, 1, 261, 0.11},
};

}  // namespace

TUpgScenePeople::TUpgScenePeople(TOmegaImageList* images) : OmgImgList(images) {
  for (const TWalkerDef& d : kWalkers) {
    TWalkingCitizen w;
    w.Island = d.island;
    w.Slot = d.slot;
    w.Kind = d.kind;
    w.Scale = d.scale;
    w.X = d.x;
    w.Y = d.y;
    w.Offset.Init(d.min, d.max, d.step, d.step);
    w.Offset.SetRangeMin(0);
    w.Offset.SetRangeMax(d.clampMax);
    w.Walk.SetSeq("111111222222333333444444");
    w.Walk.Looped = true;
    w.Slope = d.slope;
    walkers_.push_back(std::move(w));
  }
  // Different head starts keep the eight sways from all swinging in step.
  static const int kWarmUp[8] = {2, 2, 0, 6, 6, 0, 9, 9};
  for (size_t i = 0; i < sway_.size(); ++i) {
    sway_[i].Init(-1.2f, 1.2f, 0.03f, 0.032f);
    for (int k = 0; k < kWarmUp[i]; ++k) sway_[i].Step();
  }
  TBirdFlock& a = flocks_[0];
  a.Target = MakeDoublePoint(1386, 62);
  a.Start = MakeDoublePoint(-273, 35);
  a.Scale = 0.67;
  a.WaitBase = 38500;
  a.WaitSpread = 4500;
  TBirdFlock& b = flocks_[1];
  b.Target = MakeDoublePoint(-303, 184);
  b.Start = MakeDoublePoint(1377, 105);
  b.Scale = 1.0;
  b.Mirrored = true;
  b.WaitBase = 65000;
  b.WaitSpread = 4200;
  for (TBirdFlock& f : flocks_) {
    f.Pos = f.Target;  // a new flock rests at its target with a limit of 0
    f.Flap.SetSeq("111222333444555666777888777666555444333222");
    f.Flap.Looped = true;
  }
}

void TUpgScenePeople::ReleaseBirds() {
  // A full timer lets the test in DrawFlock pass; a flock in flight is left alone.
  for (TBirdFlock& f : flocks_)
    if (f.Resting()) f.WaitTimer = f.WaitLimit;
}

void TUpgScenePeople::DrawPicture(const std::string& name, int32_t x, int32_t y, float angle,
                                  float cx, float cy, float scale, int32_t alpha, int32_t frame,
                                  bool mirrored) {
  TOmegaImageList* list = OmgImgList ? OmgImgList : SharedImageList();
  if (!list) return;
  // White tint with alpha in the top byte; the mask keeps eight bits, so an alpha of 256 would
  // wrap to 0.
  const uint32_t color = (uint32_t(alpha & 0xFF) << 24) | 0x00FFFFFFu;
  list->DrawAlt(list->Find(name), x, y, angle, cx, cy, scale, scale, color, false, mirrored, frame,
                0);
}

// The path is a straight line from X, Y: the first table row at offset 100 is drawn at x 305 and y
// 775 - 30.8, rounded to 744. The offset moves on even while the walker is invisible.
void TUpgScenePeople::DrawWalker(TWalkingCitizen& w) {
  const float before = w.Offset.Value;
  w.Offset.Step();
  const float now = w.Offset.Value;
  // The legs move only when the rounded offset differs from the previous one: 10 to 10.5 rounds to
  // 10 and keeps the frame, 10.5 to 11 advances it. A walker standing at a whole offset therefore
  // keeps its legs still.
  if (RoundHalfEven(now) != before) w.Walk.NextFrame();
  ApproachInt(w.Alpha, AlphaStep, w.TargetAlpha);
  if (w.Alpha <= 0) return;
  DrawPicture("WalkingCitizen" + std::to_string(w.Kind), w.X + RoundHalfEven(now),
              RoundHalfEven(w.Y + w.Slope * now), 0, 0, 0, static_cast<float>(w.Scale), w.Alpha,
              w.Walk.GetFrame(), !(now > before));
}

void TUpgScenePeople::DrawFlock(TBirdFlock& f) {
  // The timer comes first in the test, so it also counts during a flight.
  if (IncTimer(f.WaitTimer, f.WaitLimit) && f.Resting()) {
    f.WaitTimer = 0;
    // For the first flock, a random value of 2 gives 38500 + 2 x 4500 = 47500.
    f.WaitLimit = f.WaitBase + f.WaitSpread * Random(6);
    // Pos has to be at the start before the step towards the target is worked out from it.
    f.Pos = f.Start;
    StepsTowardsD(f.Pos, f.Target, 3, f.Step);
  }
  f.TargetAlpha = 255;
  // The fade runs on while the flock rests, so later flights can begin fully visible.
  ApproachInt(f.Alpha, AlphaStep, f.TargetAlpha);
  if (f.Resting() || f.Alpha <= 0) return;
  f.Flap.NextFrame();
  MoveTowardsPoint(f.Pos.X, f.Pos.Y, f.Step.X, f.Step.Y, f.Target.X, f.Target.Y);
  DrawPicture("Birds", RoundHalfEven(f.Pos.X), RoundHalfEven(f.Pos.Y), 0, 0, 0,
              static_cast<float>(f.Scale), f.Alpha, f.Flap.GetFrame(), f.Mirrored);
}

void TUpgScenePeople::Draw(int islandIdx, const bool boughtFlags[5][4], int pass) {
  for (int i = 0; i < 5; ++i)
    for (int s = 0; s < 4; ++s) bought_[i][s] = boughtFlags[i][s];
  // The sways step before the pass test, so two calls per frame step them twice.
  for (TValueUpDown& v : sway_) v.Step();
  if (pass != 0) return;
  if (islandIdx != 2 && islandIdx != 4 && islandIdx != 5) return;
  for (TWalkingCitizen& w : walkers_)
    if (w.Island == islandIdx)
      w.TargetAlpha = (w.Slot == 0 || bought_[w.Island - 1][w.Slot - 1]) ? 255 : 0;
  for (TWalkingCitizen& w : walkers_)
    if (w.Island == islandIdx) DrawWalker(w);
  if (islandIdx == 4) {
    ApproachInt(restingAlpha_, AlphaStep, 255);
    if (restingAlpha_ > 0)
      DrawPicture("IdleCitizen1", 710, 686, sway_[0].Value / 8, -3.0f, 0.5f, 1.0f, restingAlpha_, 0,
                  false);
  }
  for (TBirdFlock& f : flocks_) DrawFlock(f);
}
