// The medal of a finished level, decided from the playing time, and the trophy that stamps
// onto the stage result window.
#pragma once

#include <cstdint>

#include "foundation/GeneralDataClass.h"

class TOmegaImageList;
class TGlobalGameText;

// The trophy stamp of the result window: drops from a larger size, lands with a sound and a
// short shine and stays. A stand-in for the plus-one heart stamp component of the tools,
// with the result window's settings, until that component is in the tree.
class TResultTrophyStandIn {
 public:
  TOmegaImageList* OmgImgList = nullptr;
  int Left = 0, Top = 0;
  void StartAfter(int32_t delay);
  void UpdateAndDraw(double alphaFactor);
  void Reset();
  int Phase() const { return phase_; }
  double Scale() const { return scale_; }
  int Alpha() const { return alpha_; }

 private:
  int phase_ = 0;  // 0 idle, 1 dropping, 2 landed
  int alpha_ = 120;
  double scale_ = 2.0;
  bool shine_ = false;
  int shineAlpha_ = 110;
  double shineScale_ = 1.0;
  bool pending_ = false;
  int32_t delayTimer_ = 0, delay_ = 0;
};

class TResultMedal {
 public:
  TResultMedal();

  TOmegaImageList* OmgImgList = nullptr;
  TGlobalGameText* GlobGameText = nullptr;
  int Left = 0;
  int Top = 0;
  int32_t SilverReqTime = 600;
  int32_t GoldReqTime = 400;

  TMedalKind MedalKind() const { return medalKind_; }
  void CreateTrophy();
  void DecideMedal(int32_t seconds);
  void StartTrophy();
  void Reset();
  void Draw();
  const TResultTrophyStandIn& Trophy() const { return trophy_; }

 private:
  TMedalKind medalKind_ = mdNone;
  TResultTrophyStandIn trophy_;
};
