/*
 * Collects the small helpers for random numbers, per-frame timers, stepping, game values and
 * player names. The random functions share one seed, so every draw shifts the sequence for all
 * later ones, and setting the same seed repeats it. Motion works in two parts: StepsTowards works
 * out a step per axis once, then MoveTowardsPoint applies it on each call until the target is
 * reached. Most other helpers depend only on their arguments.
 */
#include "foundation/GeneralMethods.h"

#include <cmath>
#include <cstdlib>

#include "platform/Platform.h"

// --- random ----------------------------------------------------------------------------

namespace {
uint32_t gRandSeed = 0;
// Borrowed, not owned: the clock must outlive its use here or be replaced by null.
const plat::IClock* gRandClock = nullptr;
uint32_t NextSeed() {
  // Unsigned arithmetic wraps modulo 2^32, which the generator relies on. Seed 0 gives 1, then
  // 134775814.
  gRandSeed = gRandSeed * 134775813u + 1u;
  return gRandSeed;
}
}  // namespace

void SetRandomSeed(uint32_t seed) {
  gRandSeed = seed;
}
uint32_t GetRandomSeed() {
  return gRandSeed;
}

void SetRandomClock(const plat::IClock* clock) {
  gRandClock = clock;
}
const plat::IClock* RandomClock() {
  return gRandClock;
}

void Randomize() {
  // Without a clock the seed stays as it is, which keeps runs repeatable.
  if (gRandClock) {
    uint64_t now = gRandClock->NowMicros();
    gRandSeed = static_cast<uint32_t>(now ^ (now >> 32));
  }
}

int32_t R(int32_t n) {
  // Returns without drawing, so the seed does not advance.
  if (n <= 0) return 0;
  // Scales the 32-bit draw to 0..n-1 by taking the upper half of the product. From seed 0, R(100)
  // gives 0 and then 3.
  uint64_t product = static_cast<uint64_t>(NextSeed()) * static_cast<uint64_t>(n);
  return static_cast<int32_t>(product >> 32);
}

double RandomFloat() {
  // Dividing by 2^32 keeps the result at 0 or above and below 1.
  return static_cast<double>(NextSeed()) / 4294967296.0;
}

// --- timers and stepping ---------------------------------------------------------------

bool IncTimer(int32_t& T, int32_t Limit) {
  int64_t next = static_cast<int64_t>(T) + FrameInterval;
  if (next >= Limit) {
    // T stays at Limit, so later calls return true again until the caller resets T.
    T = Limit;
    return true;
  }
  T = static_cast<int32_t>(next);
  return false;
}

void IncCapped(int32_t& V, int32_t Step, int32_t Max) {
  // The sum is formed in 64 bits so that it cannot overflow before it is limited.
  int64_t next = static_cast<int64_t>(V) + Step;
  if (next > Max) next = Max;
  if (next < INT32_MIN) next = INT32_MIN;
  V = static_cast<int32_t>(next);
}

namespace {
template <class T>
bool Approach(T& V, T Step, T Target) {
  // Step is a positive distance; the comparison supplies the direction. 7 with step 5 and target
  // 10 becomes 12 and is set back to 10, so the final equality test is exact even for
  // floating-point values.
  if (V < Target) {
    V = V + Step;
    if (V > Target) V = Target;
  } else if (V > Target) {
    V = V - Step;
    if (V < Target) V = Target;
  }
  return V == Target;
}
}  // namespace

bool ApproachInt(int32_t& V, int32_t Step, int32_t Target) {
  int64_t v = V;
  bool done = Approach<int64_t>(v, Step, Target);
  if (v > INT32_MAX) v = INT32_MAX;
  if (v < INT32_MIN) v = INT32_MIN;
  V = static_cast<int32_t>(v);
  return done;
}
bool ApproachSingle(float& V, float Step, float Target) {
  return Approach<float>(V, Step, Target);
}
bool ApproachDouble(double& V, double Step, double Target) {
  return Approach<double>(V, Step, Target);
}

void RotateAngle(uint8_t Dir, double& Angle, double Step) {
  if (Dir == 0) {
    Angle = Angle - Step;
    // Corrects by one turn only, so Step should stay below 360. Going up, 350 + 15 = 365 becomes
    // 5, while exactly 360 is kept.
    if (Angle < 0) Angle = Angle + 360;
  } else if (Dir == 1) {
    Angle = Angle + Step;
    if (Angle > 360) Angle = Angle - 360;
  }
}

// --- motion ----------------------------------------------------------------------------

void MoveTowardsPoint(double& X, double& Y, double StepX, double StepY, double TargetX,
                      double TargetY) {
  Approach<double>(X, StepX, TargetX);
  Approach<double>(Y, StepY, TargetY);
}

void StepsTowards(TPoint From, TPoint To, int32_t MaxStep, TDoublePoint& Step) {
  Step = TDoublePoint{0, 0};
  if (MaxStep <= 0) return;
  double dx = std::fabs(static_cast<double>(From.X) - static_cast<double>(To.X));
  double dy = std::fabs(static_cast<double>(From.Y) - static_cast<double>(To.Y));
  // n is the number of moves the longer axis needs, and sharing it makes both axes arrive
  // together. From (0,0) to (30,40) with MaxStep 10, n is 4 and the step is (7.5, 10). The steps
  // carry no sign, as MoveTowardsPoint finds the direction itself.
  double n = (dx > dy ? dx : dy) / MaxStep;
  // Equal points would otherwise divide 0 by 0.
  if (n == 0) n = 1;
  Step.X = dx / n;
  Step.Y = dy / n;
}

void StepsTowardsD(TDoublePoint From, TDoublePoint To, int32_t MaxStep, TDoublePoint& Step) {
  StepsTowards(TPoint{RoundHalfEven(From.X), RoundHalfEven(From.Y)},
               TPoint{RoundHalfEven(To.X), RoundHalfEven(To.Y)}, MaxStep, Step);
}

void MakeDoublePoint(TDoublePoint& P, double X, double Y) {
  P.X = X;
  P.Y = Y;
}

bool SameDoublePoint(const TDoublePoint& A, const TDoublePoint& B) {
  // Exact comparison is enough after MoveTowardsPoint, which stores the target value itself on
  // arrival.
  return A.X == B.X && A.Y == B.Y;
}

bool PointInRect(int32_t X, int32_t Y, const TRect& R) {
  return R.Left <= X && X <= R.Right && R.Top <= Y && Y <= R.Bottom;
}

// --- random values ---------------------------------------------------------------------

int32_t RandomStepValue(int32_t Min, int32_t Max, int32_t Step) {
  if (Max < Min) Max = Min;
  if (Step <= 0) return Min;
  // Counts both ends: 10 to 25 in steps of 5 gives four choices. With Max 24 there are three, and
  // 20 is the highest.
  int64_t choices = (static_cast<int64_t>(Max) - Min) / Step + 1;
  if (choices > INT32_MAX) choices = INT32_MAX;
  return static_cast<int32_t>(Min + static_cast<int64_t>(Step) * R(static_cast<int32_t>(choices)));
}

int32_t AddRandomPercent(int32_t Value) {
  // Picks 0 to 4, which adds 0 to 40 percent in steps of ten: 50 becomes 50, 55, 60, 65 or 70.
  int32_t pick = R(5);
  return Value + RoundHalfEven(static_cast<double>(Value) * pick / 10.0);
}

// --- game values -----------------------------------------------------------------------

TMedalKind MedalForTime(int32_t Time, int32_t SilverReq, int32_t GoldReq) {
  // Lower times are better and a time equal to the limit still earns the medal. Gold is tested
  // first because a gold time normally meets the silver limit too.
  if (Time <= GoldReq) return mdGold;
  if (Time <= SilverReq) return mdSilver;
  return mdBronze;
}

TElementsCount MakeElementsCount(int32_t Fruit, int32_t Flower, int32_t Potion, int32_t GoldTile,
                                 int32_t Spider) {
  TElementsCount c;
  c[elFruit] = static_cast<float>(Fruit);
  c[elFlower] = static_cast<float>(Flower);
  c[elPotion] = static_cast<float>(Potion);
  c[elGoldTile] = static_cast<float>(GoldTile);
  c[elSpider] = static_cast<float>(Spider);
  return c;
}

bool ElementsCountCovers(const TElementsCount& A, const TElementsCount& B) {
  // Every kind must suffice by itself; a surplus of one does not make up for another. The negated
  // test also refuses NaN.
  for (int k = 0; k < kElementKindCount; ++k)
    if (!(A[k] >= B[k])) return false;
  return true;
}

bool ElementsCountIsZero(const TElementsCount& A) {
  for (int k = 0; k < kElementKindCount; ++k)
    if (A[k] != 0) return false;
  return true;
}

int32_t BonusElementFrame(TElementKind Kind) {
  if (Kind <= elSpider) return static_cast<int32_t>(Kind) + 1;
  return 0;
}

int32_t SlotInfoImageIndex(int32_t UpgradeKind) {
  // Kinds count from 1, so entry 0 only fills the place.
  static const int32_t kFrames[11] = {0, 4, 5, 6, 7, 8, 14, 15, 16, 99, 18};
  if (UpgradeKind < 1 || UpgradeKind > 10) return 0;
  return kFrames[UpgradeKind];
}

bool IsSpecialObjectCell(int32_t ElementCode, bool IsFruitBomb) {
  if (IsFruitBomb) return true;
  // Code 102 is left out of the range on purpose of the test: only 0, 101 and 103 to 106 match.
  return ElementCode == 0 || ElementCode == 101 || (ElementCode >= 103 && ElementCode <= 106);
}

int32_t BalloonDisplayTime(uint8_t Conversation, int32_t Kind) {
  static const double kSeconds[23] = {5,   3.7, 11.9, 5,   3.9, 5.6, 5.3, 3.1, 6.5, 3.9, 5.8, 3.8,
                                      4.7, 3.3, 5,    2.3, 7,   3.3, 4.5, 4.8, 2.8, 4.9, 8.7};
  double t = 5;
  // Only kind 1 uses the table; anything else keeps 5 seconds. Two seconds are added before
  // converting to milliseconds, so conversation 2 gives (3.7 + 2) * 1000 = 5700 and the default
  // gives 7000.
  if (Kind == 1 && Conversation >= 1 && Conversation <= 22) t = kSeconds[Conversation];
  double sum = t + 2;
  return RoundHalfEven(sum * 1000);
}

// --- player names ----------------------------------------------------------------------

bool IsNameEntryChar(uint8_t ch) {
  if (ch == ' ') return true;
  if (ch >= '0' && ch <= '9') return true;
  if (ch >= 'A' && ch <= 'Z') return true;
  // Single-byte Windows-1252 codes of accented capitals, ligatures and the sharp s. Lower-case a
  // to z is refused.
  switch (ch) {
    case 140:
    case 159:
    case 192:
    case 194:
    case 196:
    case 198:
    case 199:
    case 200:
    case 201:
    case 202:
    case 203:
    case 206:
    case 207:
    case 212:
    case 214:
    case 217:
    case 219:
    case 220:
    case 223:
      return true;
    default:
      return false;
  }
}

bool IsValidPlayerFileName(const std::string& name) {
  // The limit counts bytes before the conversion to UTF-8, which can make the file name longer.
  if (name.empty() || name.size() > 16) return false;
  bool anyNonBlank = false;
  for (unsigned char ch : name) {
    if (!IsNameEntryChar(ch)) return false;
    if (ch != ' ') anyNonBlank = true;
  }
  return anyNonBlank;
}

std::string SaveFileName(const std::string& saveFolder, const std::string& name) {
  // An empty result means that there is no file for this name, so callers must test for it.
  if (!IsValidPlayerFileName(name)) return std::string();
  return saveFolder + plat::Cp1252ToUtf8(name) + ".sav";
}

std::string UpperCaseAscii(std::string text) {
  // Bytes outside a to z, accented letters included, stay unchanged.
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return text;
}

std::string TrimBlanks(const std::string& text) {
  // Control characters count as blanks too. The unsigned casts keep accented bytes from comparing
  // as negative and being trimmed. Text made only of blanks gives an empty string.
  size_t first = 0;
  size_t last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  return text.substr(first, last - first);
}
