/*
 * Animates removed elements with a ring of 50 slots, each running its own small state machine.
 * Start picks the tiles and stores the mode that Launch reads for its random speeds. Draw then
 * advances each busy slot by one frame: falling turns into bouncing at the ground line, while
 * drifting goes on until it is below the screen. The hit, ground and dust callbacks are called
 * from inside Draw, so hiding the object also freezes its flights.
 */
#include "board/FallingElementsClass.h"

#include <initializer_list>

#include "board/BoardViewDraw.h"
#include "board/BoardViewTiles.h"
#include "foundation/BoardPlace.h"
#include "foundation/GeneralMethods.h"

namespace {
using Raw = std::initializer_list<TPoint>;
// Offsets from the landing point, one per bounce step, with negative Y going up. The first three
// paths lead right and the last three left, and Launch relies on that order to choose the rolling
// direction. Entries beyond kMaxBounceStep would be dropped.
const Raw kRawPaths[TFallingElements::kPathCount] = {
    {{0, 0},    {0, -10},  {0, -24},  {0, -38}, {1, -60},  {5, -77},  {9, -66},  {11, -52},
     {11, -38}, {12, -23}, {12, -13}, {12, -2}, {12, -17}, {16, -35}, {21, -41}, {25, -31},
     {26, -15}, {26, -4},  {26, 11},  {27, 22}, {28, 35},  {29, 50}},
    {{0, 0},    {2, -16},   {5, -33},  {12, -48}, {22, -61}, {35, -63}, {44, -52},
     {50, -36}, {52, -23},  {55, -10}, {56, 2},   {60, -15}, {70, -29}, {83, -36},
     {93, -27}, {100, -16}, {104, -5}, {107, 10}, {108, 25}, {108, 41}, {108, 57}},
    {{0, 0},     {9, -13},   {18, -27},  {27, -37},  {41, -46},  {57, -49}, {72, -50},
     {88, -48},  {100, -39}, {111, -27}, {120, -16}, {126, -6},  {129, 2},  {140, -11},
     {153, -18}, {170, -24}, {184, -23}, {201, -22}, {213, -17}, {223, -9}, {232, 1},
     {241, 13},  {248, 26},  {255, 42},  {263, 58}},
    {{0, 0},     {0, -15},   {0, -27},   {0, -43},  {-2, -63},  {-5, -77},  {-10, -64}, {-11, -51},
     {-13, -38}, {-13, -26}, {-13, -14}, {-13, -2}, {-13, -11}, {-15, -25}, {-19, -42}, {-24, -30},
     {-27, -13}, {-27, 1},   {-29, 17},  {-29, 34}, {-30, 52},  {-30, 70}},
    {{0, 0},      {-1, -21}, {-8, -38},  {-14, -56}, {-26, -65}, {-40, -61}, {-50, -41},
     {-55, -23},  {-60, -7}, {-60, 2},   {-62, -13}, {-68, -24}, {-78, -31}, {-91, -26},
     {-101, -16}, {-106, 0}, {-111, 16}, {-115, 31}, {-120, 50}, {-124, 65}},
    {{0, 0},      {-6, -15},   {-18, -27},  {-33, -42}, {-50, -49},  {-73, -49},  {-95, -45},
     {-106, -34}, {-115, -25}, {-124, -10}, {-129, 2},  {-141, -10}, {-158, -20}, {-173, -25},
     {-190, -23}, {-205, -19}, {-217, -12}, {-227, -1}, {-236, 11},  {-243, 25},  {-251, 41}},
};

// Corrects by one turn at most, so a step must not exceed 360.
void TurnAngle(int32_t& angle, bool increasing, int32_t step) {
  if (increasing) {
    angle += step;
    if (angle > 360) angle -= 360;
  } else {
    angle -= step;
    if (angle < 0) angle += 360;
  }
}

}  // namespace

TFallingElements::TFallingElements(TOmegaImageList* images, const TBoardPlace& place,
                                   const bool& reducedEffects)
    : OmgImgList(images), Place(place), reducedEffects_(reducedEffects) {
  for (int p = 0; p < kPathCount; ++p) {
    int n = 0;
    for (const TPoint& o : kRawPaths[p]) {
      if (n >= kMaxBounceStep) break;
      // Scaling happens once here: {5, -77} becomes {6, -99}.
      paths_[p][n++] = TPoint{RoundHalfEven(o.X * 1.28), RoundHalfEven(o.Y * 1.28)};
    }
    pathLength_[p] = n;
  }
  Clear();
}

bool TFallingElements::PathOffset(int path, int step, TPoint& offset) const {
  // Paths differ in length, so the limit is the path's own count; Draw takes false as the end of
  // the bounce.
  if (path < 1 || path > kPathCount || step < 1 || step > pathLength_[path - 1]) return false;
  offset = paths_[path - 1][step - 1];
  return true;
}

void TFallingElements::Clear() {
  mode_ = 0;
  for (auto& s : slots_) s = TSlot{};
}

int TFallingElements::ActiveCount() const {
  int n = 0;
  for (const auto& s : slots_)
    if (s.State != fsIdle) ++n;
  return n;
}

void TFallingElements::Start(const TBoardData& NewBoardData,
                             const TSimpleObjectArray& GroupedFruits, uint8_t Mode) {
  // Must come before the loop, because Launch reads mode_. The board must still hold the codes of
  // the grouped tiles at this point.
  mode_ = Mode;
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y)
      if (GroupedFruits(x, y) && !IsSpecialObjectCell(NewBoardData(x, y)))
        Launch(NewBoardData(x, y).ElementCode, x, y);
}

void TFallingElements::Launch(uint8_t code, int32_t column, int32_t row) {
  // Goes from 50 back to 1. A slot still in use is overwritten without any callback, and since all
  // its fields are set again below, nothing of the earlier flight remains.
  last_ = last_ % kSlotCount + 1;
  TSlot& s = slots_[last_ - 1];
  s.Code = code;
  s.Tile = TPoint{column, row};
  s.X = Place.TileLeft(column);
  s.Y = Place.TileTop(row);
  s.Vy = 15;
  if (mode_ == 0) {
    const bool negative = R(2) == 1;
    const int32_t v = R(10);
    s.Vx = negative ? -v : v;
    // K is a fading upward push against the fall speed. With K = -25 and full effects the first
    // frames move Y by -6, -2 and +2: a short hop before the fall.
    s.K = -25 - R(10);
  } else {
    // Mode 1 scatters harder: 13 to 25 sideways, and a push of 30 to 59 that may also point down.
    const bool negX = R(2) == 1;
    const int32_t vx = 13 + R(13);
    s.Vx = negX ? -vx : vx;
    const bool negK = R(2) == 1;
    const int32_t k = 30 + R(30);
    s.K = negK ? -k : k;
  }
  // Fruits and flowers fall, grapes drift; anything else is not shown (a stale state of
  // the reused slot would otherwise decide).
  if ((code >= 1 && code <= 3) || (code >= 5 && code <= 16))
    s.State = fsFalling;
  else if (code == 4)
    s.State = fsDrifting;
  else
    s.State = fsIdle;
  s.Path = static_cast<uint8_t>(1 + R(6));
  s.AngleIncreasing = s.Path <= 3;
  s.BounceStep = 0;
  s.Angle = 0;
  s.Scale = 1.03f;
  s.BounceScaleInc = 0.008f;
  s.HitChecked = false;
  s.Absorbed = false;
  s.Alpha = 255;
  s.DriftX = 3 + R(5);
  s.DriftY = 5 + R(4);
  s.DriftRollStep = 6 + R(5);
}

void TFallingElements::Draw() {
  if (!Visible) return;
  for (auto& s : slots_) {
    if (s.State == fsIdle) continue;
    int32_t px = 0, py = 0;
    if (s.State == fsFalling) {
      // Reduced effects only raise the gravity here; the sideways speed and the push fade at the
      // same rate as before.
      s.Vy += reducedEffects_ ? 3 : 2;
      ApproachDouble(s.Vx, 0.65, 0);
      ApproachDouble(s.K, 2, 0);
      s.X += s.Vx;
      s.Y += s.Vy + s.K;
      px = RoundHalfEven(s.X);
      py = RoundHalfEven(s.Y);
      s.Scale += FallSizeAdd;
      // The handler is asked again in each falling frame until it reports a hit, and then no more
      // for this element.
      if (OnMonsterHitCheck && !s.HitChecked) {
        bool hitting = false, absorbing = false;
        OnMonsterHitCheck(TPoint{px, py}, hitting, absorbing);
        if (hitting) s.HitChecked = true;
        if (hitting && absorbing) s.Absorbed = true;
      }
      // Y isn't pulled back to the ground line. It stays where the fall ended, and the bounce
      // offsets are added to that point.
      if (s.Y >= GroundVertPos) {
        s.State = fsBouncing;
        static const char* const kBounce[3] = {"ElementBounce1", "ElementBounce2",
                                               "ElementBounce3"};
        PlaySound(kBounce[R(3)]);
        if (OnGroundHit) OnGroundHit(s.Code, s.Tile.X);
      }
    } else if (s.State == fsDrifting) {
      s.X += s.DriftX;
      s.Y += s.DriftY;
      if (reducedEffects_) {
        // Reduced effects drift at one and a half times the speed. Dividing by 2.0 keeps the half
        // pixel of odd steps.
        s.X += s.DriftX / 2.0;
        s.Y += s.DriftY / 2.0;
      }
      px = RoundHalfEven(s.X);
      py = RoundHalfEven(s.Y);
      s.Scale += FloatSizeAdd;
      TurnAngle(s.Angle, s.AngleIncreasing, s.DriftRollStep);
      // Drifting elements have no ground test: they pass the line without a sound or OnGroundHit.
      if (s.Y >= 768) {
        s.State = fsIdle;
        continue;
      }
    } else if (s.State == fsBouncing) {
      s.BounceStep += reducedEffects_ ? 2 : 1;
      if (s.BounceStep > kMaxBounceStep) s.BounceStep = kMaxBounceStep;
      TPoint off;
      // The first path has 22 points, so its slot is freed at step 23, or at 24 when steps go by
      // two.
      if (s.BounceStep >= kMaxBounceStep || !PathOffset(s.Path, s.BounceStep, off)) {
        s.State = fsIdle;
        continue;
      }
      px = RoundHalfEven(s.X) + off.X;
      py = RoundHalfEven(s.Y) + off.Y;
      s.Scale += s.BounceScaleInc;
      TurnAngle(s.Angle, s.AngleIncreasing, RollAngleStep);
      // Steps of one and of two both land on 10, so the second bounce sound plays in either mode.
      if (s.BounceStep == 10) {
        static const char* const kBounce[3] = {"ElementBounce1", "ElementBounce2",
                                               "ElementBounce3"};
        PlaySound(kBounce[R(3)]);
      }
      if (OnDustEffectRequest) OnDustEffectRequest(px, py);
    }
    // Fading runs alongside any movement and starts in the frame of the hit: 190, 125, 60, then
    // the slot is freed.
    if (s.Absorbed) {
      s.Alpha -= 65;
      if (s.Alpha <= 0) {
        s.Alpha = 0;
        s.State = fsIdle;
        continue;
      }
    }
    const TElementPicture pic = ElementPicture(s.Code, 1);
    DrawFrameEx(OmgImgList, pic.Name, px + AdjustX, py + AdjustY, static_cast<float>(s.Angle), 0.5f,
                0.5f, s.Scale, s.Scale, 255, 255, 255, s.Alpha, pic.Frame);
  }
}
