// The level timer: counts the playing time of a level, warns shortly before the level time
// is up and reports time up. Draws nothing; its position and progress feed the tube effects.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/GeneralDataClass.h"

class TOmegaImageList;

class TTubeTimer {
 public:
  explicit TTubeTimer(TOmegaImageList* images);

  int Left = 0;
  int HideLeft = 1200;
  int Top = 0;
  int EnergyWidth = 22;
  int EnergyHeight = 305;
  TGameObjective GameObjective = goNormalMode;
  int32_t Time = 300;  // seconds
  int32_t AbsorbedMiliSecsPerUpdate = 1500;
  int32_t AlmostTimeUpTimeLeft = 28;  // seconds
  bool Paused = true;
  int MaxPixelProgress = 325;
  int EnergyAdjustX = 36;
  int EnergyAdjustY = 27;
  int MoveStep = 1;
  int32_t FillingUpStepFactor = 50;

  std::function<void(TTubeTimer*)> OnAlmostTimeUp;
  std::function<void(TTubeTimer*)> OnTimeUp;

  void Reset();
  void StartShowing();
  void StartHiding();
  void Update();
  void AbsorbTime(int32_t seconds);

  int Phase() const { return phase_; }
  bool Running() const { return running_; }
  int32_t ElapsedMiliSecs() const { return elapsed_; }
  int32_t ElapsedSeconds() const { return seconds_; }
  // The playing time so far: while the tube still slides in or fills, none has been played
  // (the elapsed value then shows the filling, counting down from the level time).
  int32_t PlayingSeconds() const {
    return phase_ == 4 || phase_ == 2 || phase_ == 0 ? seconds_ : 0;
  }
  int PixelProgress() const { return pixelProgress_; }
  int PercentLeft() const { return percentLeft_; }
  int PosX() const { return x_; }
  int PosY() const { return y_; }
  bool Absorbing() const { return absorbing_; }

 private:
  TOmegaImageList* OmgImgList;
  // Level time in milliseconds; a non-positive time counts as one second.
  int32_t TimeMs() const;

  int phase_ = 0;  // 0 hidden, 1 sliding in, 2 sliding out, 3 filling, 4 running
  int x_ = 0, y_ = 0;
  bool running_ = false;
  int32_t elapsed_ = 0;
  int32_t seconds_ = 0;
  int32_t fillStep_ = 600;
  bool warned_ = false;
  bool absorbing_ = false;
  int32_t absorbTarget_ = 0;
  int pixelProgress_ = 0;
  int percentLeft_ = 100;
};
