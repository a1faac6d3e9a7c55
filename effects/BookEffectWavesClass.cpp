/*
 * Animates wave pictures at one of two fixed lists of points, chosen by the kind. Build gives the
 * slots random limits and speeds for angle, both scales and opacity; Draw steps these four values
 * once per call and paints the result. The constructor and SetKind both go through Build, so
 * setting the kind, even to the same value, restarts the waves with new random values.
 */
#include "effects/BookEffectWavesClass.h"

#include <iterator>

#include "board/BoardViewDraw.h"
#include "foundation/GeneralDataClass.h"
#include "foundation/GeneralMethods.h"

namespace {

constexpr TPoint kChapter1Points[] = {{312, 567}, {390, 551}, {420, 554}, {288, 604},
                                      {382, 609}, {423, 597}, {466, 599}};
constexpr TPoint kGlobalPoints[] = {{2, 246},    {27, 265},   {1, 302},    {31, 301},   {10, 420},
                                    {90, 449},   {169, 469},  {206, 462},  {339, 505},  {429, 521},
                                    {463, 525},  {529, 529},  {595, 535},  {787, 509},  {977, 524},
                                    {1006, 533}, {1049, 535}, {1022, 555}, {1076, 542}, {1171, 564},
                                    {1212, 588}, {1107, 602}, {1042, 630}, {1071, 634}, {969, 684},
                                    {966, 736},  {1078, 697}, {1195, 744}, {1251, 757}};

// Init with (minimum, maximum, step up, step down), both steps then half as large again.
void InitWaveValue(TValueUpDown& v, double min, double max, double inc, double dec) {
  v.Init(static_cast<float>(min), static_cast<float>(max), static_cast<float>(inc),
         static_cast<float>(dec));
  // An upward angle step of 0.11 ends as 0.165: the speeds written in Build are two thirds of the
  // real ones.
  v.Inc *= 1.5f;
  v.Dec *= 1.5f;
}

}  // namespace

TBookEffectWaves::TBookEffectWaves(TOmegaImageList* images) : OmgImgList(images) {
  Build();
}

void TBookEffectWaves::SetKind(TBookEffectWavesKind value) {
  kind_ = value;
  Build();
}

void TBookEffectWaves::Build() {
  Randomize();
  const bool global = kind_ == TBookEffectWavesKind::wkBookGlobal;
  const TPoint* points = global ? kGlobalPoints : kChapter1Points;
  const int count = global ? static_cast<int>(std::size(kGlobalPoints))
                           : static_cast<int>(std::size(kChapter1Points));
  for (int i = 0; i < kSlots; ++i) {
    TWave& w = waves_[i];
    // Without this reset, going from the 29 global points to the 7 chapter points would leave old
    // positions in the later slots.
    w = TWave{};
    if (i < count) {
      w.X = points[i].X;
      w.Y = points[i].Y;
    }
    w.Pattern = R(3);
    w.Mirrored = R(2) == 0;
    // Each bound draws its own number, in the order written.
    double lo = -(1.2 + 0.2 * R(6));
    double hi = 1.2 + 0.2 * R(6);
    double up = 0.11 + 0.005 * R(6);
    // C++ does not fix the order in which arguments are evaluated, so just one R call may stand
    // inside this call.
    InitWaveValue(w.Angle, lo, hi, up, 0.12 + 0.005 * R(5));
    // With R(5) at 4 the lower bound is 1.14, still under the smallest upper bound of 1.15.
    lo = 0.9 + 0.06 * R(5);
    hi = 1.15 + 0.06 * R(5);
    up = 0.011 + 0.0005 * R(5);
    InitWaveValue(w.ScaleX, lo, hi, up, 0.0085 + 0.0003 * R(5));
    lo = 0.9 + 0.04 * R(5);
    hi = 1.1 + 0.04 * R(5);
    up = 0.008 + 0.0003 * R(5);
    InitWaveValue(w.ScaleY, lo, hi, up, 0.006 + 0.0002 * R(5));
    lo = 120 + 10 * R(5);
    hi = 200 + 10 * R(5);
    up = 10 + R(8);
    InitWaveValue(w.Alpha, lo, hi, up, 8 + R(7));
  }
}

void TBookEffectWaves::Draw() {
  TOmegaImageItem* item = LookupPicture(OmgImgList, image_);
  for (TWave& w : waves_) {
    if (w.X == kNoPoint && w.Y == kNoPoint) continue;
    w.Angle.Step();
    w.ScaleX.Step();
    w.ScaleY.Step();
    w.Alpha.Step();
    // The values have already stepped, so the waves keep moving on while the picture cannot be
    // found.
    if (!item) continue;
    const uint32_t alpha = static_cast<uint32_t>(RoundHalfEven(w.Alpha.Value)) & 0xFF;
    OmgImgList->DrawAlt(item, w.X, w.Y, w.Angle.Value, 0.45f, 0.55f, 0.93f * w.ScaleX.Value,
                        0.93f * w.ScaleY.Value, (alpha << 24) | 0xFFFFFFu, false, w.Mirrored,
                        w.Pattern, 0);
  }
}
