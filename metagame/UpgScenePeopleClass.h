// The book's inhabitants: citizens who walk to and fro on the pages of islands 2, 4 and 5
// once their island's upgrades are bought, a resting citizen on island 4's page, and two
// bird flocks that cross those pages now and then.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/AnimDataClass.h"
#include "foundation/GeneralMethods.h"
#include "foundation/ValueUpDownClass.h"

class TOmegaImageList;

struct TWalkingCitizen {
  int32_t X = 0, Y = 0;
  int32_t Kind = 1;  // "WalkingCitizen" + Kind
  double Scale = 1;
  int32_t Alpha = 0, TargetAlpha = 0;
  TValueUpDown Offset;
  TAnimData Walk;
  double Slope = 0;
  int Island = 0;
  int Slot = 0;  // the slot of Island that brings the walker; 0: always there
};

struct TBirdFlock {
  TDoublePoint Pos, Target, Start, Step;
  int32_t WaitTimer = 0, WaitLimit = 0;
  int32_t Alpha = 0, TargetAlpha = 0;
  double Scale = 1;
  bool Mirrored = false;
  int32_t WaitBase = 0, WaitSpread = 0;  // limit = base + spread x Random(6)
  TAnimData Flap;
  bool Resting() const { return SameDoublePoint(Pos, Target); }
};

class TUpgScenePeople {
 public:
  explicit TUpgScenePeople(TOmegaImageList* images);

  int32_t AlphaStep = 3;

  // Called twice per frame with pass 0 then pass 1; only pass 0 draws.
  void Draw(int islandIdx, const bool boughtFlags[5][4], int pass);
  // Every resting flock sets off at the next drawn frame.
  void ReleaseBirds();

  const std::vector<TWalkingCitizen>& Walkers() const { return walkers_; }
  const TBirdFlock& Flock(int i) const { return flocks_[size_t(i & 1)]; }
  int32_t RestingAlpha() const { return restingAlpha_; }
  const TValueUpDown& Sway(int i) const { return sway_[size_t((i - 1) & 7)]; }

 private:
  TOmegaImageList* OmgImgList;
  void DrawWalker(TWalkingCitizen& w);
  void DrawFlock(TBirdFlock& f);
  void DrawPicture(const std::string& name, int32_t x, int32_t y, float angle, float cx, float cy,
                   float scale, int32_t alpha, int32_t frame, bool mirrored);

  bool bought_[5][4] = {};
  std::vector<TWalkingCitizen> walkers_;
  std::array<TValueUpDown, 8> sway_;
  std::array<TBirdFlock, 2> flocks_;
  int32_t restingAlpha_ = 0;
};
