/*
 * Drives a boss through walking, front view, absorbing and knocked out. Update times the absorb
 * attempts, runs one step of the current state, then steps the animations and rounds the position
 * into drawPos_, from which the places of aura, stars and energy stream derive. Hit works on the
 * same state from outside: it lowers the energy, can cancel an attempt that is still preparing,
 * and at zero energy starts the fall. From knocked out only Reset leads back to walking. The five
 * boss classes add no behaviour, just a constant table each.
 */
#include "tools/BossOpponentClass.h"

#include <algorithm>
#include <cmath>

#include "board/BoardGeometry.h"
#include "foundation/GeneralMethods.h"
#include "foundation/SharedGlobals.h"
#include "tools/BossLooks.h"

namespace {

const char kWalkSeq[] = "112233445566776655443322";
// Twice as long as kWalkSeq, 48 entries to 24, so the cat's steps take twice as many updates. Both
// end on 2, because the loop supplies the 1 that follows.
const char kCatWalkSeq[] = "111122223333444455556666777766665555444433332222";
const char kKOSeq[] = "11223344556677";

// Where the six knock-out bits come to rest: turn (degrees) and offset (pixels).
constexpr float kKOTargetAngle[TBossOpponent::kKOBits] = {26, 10, 40, 178, 143, -120};
constexpr double kKOTargetX[TBossOpponent::kKOBits] = {-2, 7, 1, 23, -47, 52};
constexpr double kKOTargetY[TBossOpponent::kKOBits] = {12, 20, 14, -80, -87, -67};

constexpr float kRecoilDepth = -4.0f;
constexpr float kRecoilStep = 1.1f;

// island, kind, top, left, right, drop, hit from, hit to, hit from y, aura, stars, front adj
constexpr TBossConstants kOwl{5,   0,  478,       115,        795, 52,      15,
                              242, 25, {185, 87}, {190, 108}, -4,  kWalkSeq};
constexpr TBossConstants kSquirrel{4,   1,   415,       113,        843, 41,      136,
                                   344, 142, {150, 66}, {135, 149}, -4,  kWalkSeq};
constexpr TBossConstants kBee{2,   2,  534,      155,       958, 5,       92,
                              286, 70, {90, 75}, {193, 50}, -4,  kWalkSeq};
constexpr TBossConstants kBat{3,   3,   444,       107,       850, 45,      148,
                              303, 116, {155, 80}, {157, 43}, -4,  kWalkSeq};
constexpr TBossConstants kCat{1,   4,  526,       156,       830, 5,          140,
                              308, 55, {133, 20}, {117, 83}, 0,   kCatWalkSeq};

}  // namespace

TBossOpponent::TBossOpponent(const TBossConstants& c, TOmegaImageList* images)
    : TopPos(c.TopPos),
      MaxLeftPos(c.MaxLeftPos),
      MaxRightPos(c.MaxRightPos),
      FrontDeadGroundPos(c.TopPos + c.DeadDrop),
      DeadMoveStep(static_cast<float>(c.DeadDrop) / 20.0f),
      FrontViewAdjX(c.FrontViewAdjX),
      OmgImgList(images),
      c_(c) {
  const std::string prefix = boss_looks::kLooks[c.BossKind % 5].Prefix;
  const char* const suffix[5] = {"Walk", "Front", "KO", "KOBits", "Shadow"};
  for (int i = 0; i < 5; ++i) pictures_[i] = prefix + suffix[i];
  walkAnim_.SetSeq(c.WalkSeq);
  walkAnim_.Looped = true;
  koAnim_.SetSeq(kKOSeq);
  koAnim_.Looped = false;
  bob_.Init(-8.0f, 0.0f, 0.25f, 0.25f);
  pulse_.Init(0.35f, 1.0f, 0.06f, 0.05f);
  wobble_.Init(-2.0f, 2.0f, 4.0f, 4.0f);
  x_ = MaxRightPos;
  y_ = TopPos;
  drawPos_ = TPoint{MaxRightPos, TopPos};
}

TOwlBoss::TOwlBoss(TOmegaImageList* images) : TBossOpponent(kOwl, images) {}
TSquirrelBoss::TSquirrelBoss(TOmegaImageList* images) : TBossOpponent(kSquirrel, images) {}
TBeeBoss::TBeeBoss(TOmegaImageList* images) : TBossOpponent(kBee, images) {}
TBatBoss::TBatBoss(TOmegaImageList* images) : TBossOpponent(kBat, images) {}
TCatBoss::TCatBoss(TOmegaImageList* images) : TBossOpponent(kCat, images) {}

uint8_t BossKindForIsland(int32_t Island) {
  switch (Island) {
    case 1:
      return kCat.BossKind;
    case 2:
      return kBee.BossKind;
    case 3:
      return kBat.BossKind;
    case 4:
      return kSquirrel.BossKind;
    default:
      return kOwl.BossKind;
  }
}

void TBossOpponent::SetEnergy(int32_t value) {
  energy_ = value;
  energyLeft_ = value;
}

void TBossOpponent::ApplyParams(const TBossParams& p) {
  SetEnergy(p.Energy);
  RefTimeForAbsorbAttempt = p.RefTimeForAbsorbAttempt;
  HitsToCancelAbsorbAttempt = p.HitsToCancelAbsorbAttempt;
  OneAbsorbedTime = p.OneAbsorbedTime;
  PreparingTime = p.PreparingTime;
  AbsorbingTime = p.AbsorbingTime;
  FinishingTime = p.FinishingTime;
}

void TBossOpponent::Reset() {
  state_ = bsWalking;
  phase_ = apNone;
  direction_ = 0;
  energyLeft_ = energy_;
  // With the threshold at 0 the first visible Update starts an attempt at once;
  // SetAbsorbAttemptsEnabled(true) after Reset draws a waiting time first.
  attemptTimer_ = attemptThreshold_ = 0;
  preparingTimer_ = absorbingTimer_ = finishingTimer_ = 0;
  preparingHits_ = 0;
  aerosolContacts_ = 0;
  groundedReported_ = false;
  disappearing_ = false;
  x_ = MaxRightPos;
  y_ = TopPos;
  drawPos_ = TPoint{RoundHalfEven(x_), RoundHalfEven(y_)};
  attemptsEnabled_ = true;
  ResetAppearance();
}

void TBossOpponent::ResetAppearance() {
  hitAngle_ = 0;
  hitDown_ = 0;
  recoil_ = 0;
  recoilOut_ = false;
  bob_.Reset();
  pulse_.Reset();
  wobble_.Reset();
  walkAnim_.Reset();
  koAnim_.Reset();
  for (int i = 0; i < kKOBits; ++i) {
    koAngle_[i] = 0;
    koOffset_[i] = TDoublePoint{0, 0};
  }
}

void TBossOpponent::SetAbsorbAttemptsEnabled(bool value) {
  attemptsEnabled_ = value;
  // The timer keeps its count and just the limit is new. Switching off stops the timer but lets an
  // attempt already under way run to its end.
  if (value) attemptThreshold_ = AddRandomPercent(RefTimeForAbsorbAttempt);
}

void TBossOpponent::StartDisappearing() {
  if (Visible && state_ == bsKnockedOut) disappearing_ = true;
}

// --- per frame ------------------------------------------------------------------------------

void TBossOpponent::Update() {
  if (!Visible) return;
  // Runs before the switch, so an attempt that begins here counts its first preparing frame in the
  // same call.
  if (attemptsEnabled_) AttemptTimerStep();
  switch (state_) {
    case bsWalking:
      WalkStep();
      break;
    case bsFrontView:
    case bsAbsorbing:
      AbsorbPhaseStep();
      break;
    case bsKnockedOut:
      if (!disappearing_) {
        y_ += DeadMoveStep;
        // Landed once the fall has gone past the ground line.
        if (y_ > FrontDeadGroundPos) {
          y_ = FrontDeadGroundPos;
          // Later updates push the boss down and clamp it again, so this flag is what limits
          // OnDeadGrounded to one call.
          if (!groundedReported_) {
            groundedReported_ = true;
            if (OnDeadGrounded) OnDeadGrounded();
          }
        }
      } else {
        y_ += DisappearMoveStep;
        if (y_ > DisappearVertPos) y_ = DisappearVertPos;
      }
      break;
  }
  AppearanceStep();
  drawPos_ = TPoint{RoundHalfEven(x_), RoundHalfEven(y_)};
}

void TBossOpponent::WalkStep() {
  if (direction_ == 0) {
    x_ -= 1;
    if (x_ <= MaxLeftPos) {
      x_ = MaxLeftPos;
      direction_ = 1;
    }
  } else {
    x_ += 1;
    if (x_ >= MaxRightPos) {
      x_ = MaxRightPos;
      direction_ = 0;
    }
  }
}

void TBossOpponent::AttemptTimerStep() {
  if (state_ != bsWalking) return;
  attemptTimer_ += FrameInterval;
  if (attemptTimer_ >= attemptThreshold_) {
    attemptTimer_ = 0;
    attemptThreshold_ = AddRandomPercent(RefTimeForAbsorbAttempt);
    StartAttempt();
  }
}

void TBossOpponent::StartAttempt() {
  if (phase_ != apNone && phase_ != apFinishing) return;
  phase_ = apPreparing;
  preparingHits_ = 0;
  preparingTimer_ = 0;
  state_ = bsFrontView;
  // Also called here, before absorbing has begun, so a handler has to accept a finish without a
  // matching start.
  if (OnFinishAbsorbing) OnFinishAbsorbing();
}

void TBossOpponent::AbsorbPhaseStep() {
  if (state_ == bsFrontView && phase_ == apPreparing) {
    // With the default times an attempt that is not cancelled lasts 3000 + 7000 + 3500 = 13500, in
    // the units of FrameInterval.
    preparingTimer_ += FrameInterval;
    if (preparingTimer_ >= PreparingTime) {
      phase_ = apAbsorbing;
      absorbingTimer_ = 0;
      state_ = bsAbsorbing;
      if (OnStartAbsorbing) OnStartAbsorbing();
    }
  } else if (state_ == bsAbsorbing) {
    absorbingTimer_ += FrameInterval;
    if (absorbingTimer_ >= AbsorbingTime) {
      phase_ = apFinishing;
      finishingTimer_ = 0;
      state_ = bsFrontView;
      if (OnFinishAbsorbing) OnFinishAbsorbing();
    }
  } else if (state_ == bsFrontView && phase_ == apFinishing) {
    finishingTimer_ += FrameInterval;
    if (finishingTimer_ >= FinishingTime) {
      phase_ = apNone;
      WalkAgain();
    }
  }
}

void TBossOpponent::WalkAgain() {
  state_ = bsWalking;
  // Turns the boss round if it would soon reach the end it is heading for: an owl at 200 walking
  // left is within 115 + 140 = 255, so it goes right.
  if (direction_ == 0 && x_ < MaxLeftPos + NewDirTolerance)
    direction_ = 1;
  else if (direction_ == 1 && x_ > MaxRightPos - NewDirTolerance)
    direction_ = 0;
}

// --- hits -------------------------------------------------------------------------------------

bool TBossOpponent::InHitArea(int32_t X, int32_t Y) const {
  if (state_ >= bsKnockedOut) return false;
  const int32_t bx = RoundHalfEven(x_), by = RoundHalfEven(y_);
  // FruitAvgSize widens the area to the left: an owl at x 400 is hit from 400 + 15 - 53 = 362 to
  // 642. There is no lower edge.
  return X >= bx + c_.HitFromX - FruitAvgSize && X <= bx + c_.HitToX && Y >= by + c_.HitFromY;
}

bool TBossOpponent::Hit(int32_t X, int32_t Y, uint8_t Force) {
  if (!Visible || energyLeft_ == 0) return false;
  const bool hit = Force == 1 || (Force == 0 && InHitArea(X, Y));
  // Worked out before the damage, because KnockOut changes state_ and the final hit would
  // otherwise report false.
  const bool result = hit && state_ < bsKnockedOut;
  if (hit && (state_ == bsWalking || state_ == bsFrontView)) {
    // Each damaging hit restarts the wait, so steady hits while walking hold off the next attempt.
    attemptTimer_ = 0;
    if (state_ == bsFrontView && phase_ == apPreparing) {
      preparingHits_ += 1;
      // The limit itself is still tolerated: with a limit of 3 the fourth hit cancels.
      if (preparingHits_ > HitsToCancelAbsorbAttempt) {
        phase_ = apNone;
        WalkAgain();
      }
    }
    hitAngle_ = std::min(hitAngle_ + OneHitAngle, MaxHitAngle);
    hitDown_ = std::min(hitDown_ + OneHitDownAdj, MaxHitDownAdj);
    recoilOut_ = true;
    energyLeft_ -= 1;
    if (energyLeft_ <= 0) {
      energyLeft_ = 0;
      KnockOut();
      if (OnDead) OnDead();
    }
  }
  return result;
}

void TBossOpponent::KnockOut() {
  state_ = bsKnockedOut;
  koAnim_.Reset();
  for (int i = 0; i < kKOBits; ++i) {
    koAngle_[i] = 0;
    koOffset_[i] = TDoublePoint{0, 0};
  }
}

void TBossOpponent::AerosolHitCheck(const TRect& Rect) {
  const int32_t x = drawPos_.X, y = drawPos_.Y;
  bool contact = false;
  if (state_ == bsWalking) {
    const bool vertical = Rect.Top >= y && Rect.Bottom <= y + 134;
    // The zone shifts with the walking direction: at x 400 the spray's left edge must lie in 400
    // to 582 going left, or 485 to 659 going right.
    const bool horizontal = direction_ == 0 ? (Rect.Left >= x && Rect.Left <= x + 182)
                                            : (Rect.Left >= x + 85 && Rect.Left <= x + 259);
    contact = vertical && horizontal;
  } else if (state_ == bsFrontView) {
    contact =
        Rect.Left >= x + 57 && Rect.Left <= x + 208 && Rect.Top >= y && Rect.Bottom <= y + 135;
  }
  if (!contact) return;
  // Contacts add up across calls and a miss does not clear them. By default the fifth one becomes
  // a single certain hit, which skips InHitArea.
  aerosolContacts_ += 1;
  if (aerosolContacts_ >= AerosolCanHitInterval) {
    aerosolContacts_ = 0;
    Hit(0, 0, 1);
  }
}

// --- appearance ----------------------------------------------------------------------------

float TBossOpponent::KOProgress(int i) const {
  // Turn and target share their sign, so the ratio is positive: -60 of -120 gives 0.5. The turn
  // can stand for the whole flight because the offsets advance in the same proportion.
  return std::clamp(koAngle_[i] / kKOTargetAngle[i], 0.0f, 1.0f);
}

void TBossOpponent::AppearanceStep() {
  // Hits come after the boss's step in a frame: the drop shows once and is gone on the next.
  hitDown_ = 0;
  // From rest the recoil goes -1.1, -2.2, -3.3, then is held to -4, and returns through -2.9, -1.8
  // and -0.7 to 0. A new hit on the way back sends it out again from where it is.
  if (recoilOut_) {
    recoil_ -= kRecoilStep;
    if (recoil_ <= kRecoilDepth) {
      recoil_ = kRecoilDepth;
      recoilOut_ = false;
    }
  } else if (recoil_ < 0) {
    recoil_ = std::min(0.0f, recoil_ + kRecoilStep);
  }
  bob_.Step();
  pulse_.Step();
  if (state_ == bsAbsorbing) wobble_.Step();
  if (state_ == bsKnockedOut) {
    koAnim_.NextFrame();
    for (int i = 0; i < kKOBits; ++i) {
      // Each step is a twentieth of the full distance, so turn and offsets arrive together: a
      // target of 40 moves by 2. The step is a magnitude, hence fabs for negative targets.
      ApproachSingle(koAngle_[i], std::fabs(kKOTargetAngle[i]) / 20.0f, kKOTargetAngle[i]);
      ApproachDouble(koOffset_[i].X, std::fabs(kKOTargetX[i]) / 20.0, kKOTargetX[i]);
      ApproachDouble(koOffset_[i].Y, std::fabs(kKOTargetY[i]) / 20.0, kKOTargetY[i]);
    }
  } else {
    walkAnim_.NextFrame();
    ApproachSingle(hitAngle_, HitAngleRecoverStep, 0.0f);
  }
}
