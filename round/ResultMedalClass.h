// The medal of a finished level, decided from the playing time, and the trophy that stamps
// onto the stage result window.
#pragma once

#include <cstdint>

#include "foundation/GeneralDataClass.h"
#include "tools/PlusOneBigHeartClass.h"

class TOmegaImageList;
class TGlobalGameText;

class TResultMedal {
 public:
  explicit TResultMedal(TOmegaImageList* images, TGlobalGameText* text = nullptr);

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
  const TPlusOneBigHeart& Trophy() const { return trophy_; }

 private:
  TOmegaImageList* OmgImgList;
  TMedalKind medalKind_ = mdNone;
  TPlusOneBigHeart trophy_;
  TGlobalGameText* GlobGameText = nullptr;
};
