// The opponent of a boss level: walks to and fro along a line below the board, makes absorb
// attempts (front view, absorbing, front view) that cost the player level time, loses one
// energy point for each element that falls onto it, and is knocked out at energy 0.
// One behaviour; the five islands' bosses differ only in their constants.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "board/LevelParamsClass.h"
#include "foundation/AnimDataClass.h"
#include "foundation/GeneralDataClass.h"
#include "foundation/GeneralMethods.h"
#include "foundation/ValueUpDownClass.h"

class TOmegaImageList;

// What tells the five bosses apart.
struct TBossConstants {
  uint8_t Island;    // 1..5
  uint8_t BossKind;  // 0 owl, 1 squirrel, 2 bee, 3 bat, 4 cat
  int32_t TopPos, MaxLeftPos, MaxRightPos;
  int32_t DeadDrop;  // FrontDeadGroundPos - TopPos
  int32_t HitFromX;  // before FruitAvgSize is taken off
  int32_t HitToX;
  int32_t HitFromY;
  TPoint AuraOffset;   // where the aura goes, from DrawPos
  TPoint StarsOffset;  // where the knock-out stars go, from DrawPos
  int32_t FrontViewAdjX;
  const char* WalkSeq;
};

class TBossOpponent {
 public:
  enum TState : uint8_t { bsWalking = 0, bsFrontView = 1, bsAbsorbing = 2, bsKnockedOut = 3 };
  enum TAbsorbPhase : uint8_t { apNone = 0, apPreparing = 1, apAbsorbing = 2, apFinishing = 3 };
  static constexpr int kKOBits = 6;
  // The absorbed-energy stream flies to DrawPos + this.
  static constexpr TPoint kAbsorbTargetOffset{230, -13};

  TBossOpponent(const TBossConstants& c, TOmegaImageList* images);
  virtual ~TBossOpponent() = default;

  bool Visible = true;
  int32_t RefTimeForAbsorbAttempt = 10000;
  int32_t HitsToCancelAbsorbAttempt = 99999;
  int32_t OneAbsorbedTime = 60;
  int32_t PreparingTime = 3000;
  int32_t AbsorbingTime = 7000;
  int32_t FinishingTime = 3500;
  int32_t FruitAvgSize = 53;
  int32_t NewDirTolerance = 140;
  int32_t AerosolCanHitInterval = 5;
  int32_t TopPos, MaxLeftPos, MaxRightPos;
  int32_t FrontDeadGroundPos;
  float DeadMoveStep;
  float DisappearMoveStep = 0.0f;
  int32_t DisappearVertPos = 700;

  // Appearance.
  uint8_t ShadowAlpha = 90;
  int32_t HitSoundDelayTime = 1000;
  float HitAngleRecoverStep = 1.2f;
  float MaxHitAngle = 26.0f;
  float OneHitAngle = 8.0f;
  int32_t MaxHitDownAdj = 20;
  int32_t OneHitDownAdj = 5;
  int32_t FrontViewAdjX;
  int32_t FrontViewAdjY = 0;
  int32_t RightDirViewAdjX = 0;

  TNotifyEvent OnDead;
  TNotifyEvent OnDeadGrounded;
  TNotifyEvent OnStartAbsorbing;
  TNotifyEvent OnFinishAbsorbing;

  const TBossConstants& Constants() const { return c_; }

  int32_t Energy() const { return energy_; }
  // Energy and energy left.
  void SetEnergy(int32_t value);
  // The seven values of the level record, in their order.
  void ApplyParams(const TBossParams& p);

  void Update();
  // Draws the boss from its state (nothing when not Visible).
  void Draw();
  // Force 0: the point is tested against the hit area; 1: a certain hit; other: no hit.
  // True when the element hit; an absorbing boss reports the hit and takes no damage.
  bool Hit(int32_t X, int32_t Y, uint8_t Force);
  bool IsAbsorbing() const { return state_ == bsAbsorbing; }
  bool IsKnockedOut() const { return state_ == bsKnockedOut; }
  void SetAbsorbAttemptsEnabled(bool value);
  // The aerosol's spray rectangle (its right edge is not used).
  void AerosolHitCheck(const TRect& Rect);
  void StartDisappearing();
  void Reset();

  TPoint DrawPos() const { return drawPos_; }
  TPoint AuraPos() const { return Add(drawPos_, c_.AuraOffset); }
  TPoint StarsPos() const { return Add(drawPos_, c_.StarsOffset); }
  TPoint AbsorbTargetPos() const { return Add(drawPos_, kAbsorbTargetOffset); }

  uint8_t State() const { return state_; }
  uint8_t Direction() const { return direction_; }  // 0 left, 1 right
  uint8_t AbsorbPhase() const { return phase_; }
  int32_t EnergyLeft() const { return energyLeft_; }
  double X() const { return x_; }
  double Y() const { return y_; }
  int32_t AttemptTimer() const { return attemptTimer_; }
  int32_t AttemptThreshold() const { return attemptThreshold_; }
  int32_t PreparingHits() const { return preparingHits_; }
  int32_t AerosolContacts() const { return aerosolContacts_; }
  bool AbsorbAttemptsEnabled() const { return attemptsEnabled_; }
  bool Disappearing() const { return disappearing_; }
  float HitAngle() const { return hitAngle_; }
  int32_t HitDown() const { return hitDown_; }
  float Recoil() const { return recoil_; }
  float KOAngle(int i) const { return koAngle_[i]; }
  TDoublePoint KOOffset(int i) const { return koOffset_[i]; }
  // How far knock-out bit i has come, 0 at the knock-out to 1 at its place.
  float KOProgress(int i) const;

 private:
  TOmegaImageList* OmgImgList;
  static TPoint Add(TPoint a, TPoint b) { return TPoint{a.X + b.X, a.Y + b.Y}; }
  void WalkStep();
  void AttemptTimerStep();
  void StartAttempt();
  void AbsorbPhaseStep();
  void WalkAgain();
  bool InHitArea(int32_t X, int32_t Y) const;
  void KnockOut();
  void AppearanceStep();
  void ResetAppearance();

  TBossConstants c_;
  // Picture names: walk, front view, knock-out, knock-out bits, shadow.
  std::string pictures_[5];
  int32_t energy_ = 60;
  int32_t energyLeft_ = 60;
  uint8_t state_ = bsWalking;
  uint8_t direction_ = 0;
  uint8_t phase_ = apNone;
  double x_ = 0, y_ = 0;
  TPoint drawPos_;
  int32_t attemptTimer_ = 0;
  int32_t attemptThreshold_ = 0;
  int32_t preparingTimer_ = 0, absorbingTimer_ = 0, finishingTimer_ = 0;
  int32_t preparingHits_ = 0;
  int32_t aerosolContacts_ = 0;
  bool attemptsEnabled_ = true;
  bool disappearing_ = false;
  bool groundedReported_ = false;

  // Appearance state.
  float hitAngle_ = 0;
  int32_t hitDown_ = 0;
  float recoil_ = 0;
  bool recoilOut_ = false;
  TValueUpDown bob_;
  TValueUpDown pulse_;
  TValueUpDown wobble_;
  TAnimData walkAnim_;
  TAnimData koAnim_;
  float koAngle_[kKOBits] = {};
  TDoublePoint koOffset_[kKOBits] = {};
};

// The boss kind of an island's boss: island 1 the cat (4), 2 the bee (2), 3 the bat (3), 4 the
// squirrel (1), 5 and any other the owl (0).
uint8_t BossKindForIsland(int32_t Island);

class TOwlBoss : public TBossOpponent {
 public:
  explicit TOwlBoss(TOmegaImageList* images);
};
class TSquirrelBoss : public TBossOpponent {
 public:
  explicit TSquirrelBoss(TOmegaImageList* images);
};
class TBeeBoss : public TBossOpponent {
 public:
  explicit TBeeBoss(TOmegaImageList* images);
};
class TBatBoss : public TBossOpponent {
 public:
  explicit TBatBoss(TOmegaImageList* images);
};
class TCatBoss : public TBossOpponent {
 public:
  explicit TCatBoss(TOmegaImageList* images);
};
