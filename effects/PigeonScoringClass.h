// The bird of the stage result: it shoots up and to the left from the bottom right, swings
// back to the right and speeds off to the left, reporting each position it reaches.
#pragma once

#include <cstdint>

#include "foundation/GeneralDataClass.h"

class TOmegaImageList;

class TPigeonScoring {
 public:
  explicit TPigeonScoring(TOmegaImageList* images) : OmgImgList(images) {}

  TCommonPosUpdateEvent OnPosUpdate;

  void Start();
  void Stop() { active_ = false; }
  void Draw();

  bool Active() const { return active_; }
  double X() const { return x_; }
  double Y() const { return y_; }
  double VX() const { return vx_; }
  bool Turned() const { return turned_; }
  float Scale() const { return scale_; }

 private:
  TOmegaImageList* OmgImgList;
  bool active_ = false;
  double x_ = 0, y_ = 0, vx_ = 0, vy_ = 0, ax_ = 0, ay_ = 0;
  bool turned_ = false;
  float scale_ = 1.0f;
};
