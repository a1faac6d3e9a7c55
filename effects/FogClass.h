// Large fog puffs moving from right to left behind the game board and in the upgrade book:
// 20 slots, first free, one new puff every 3000 ms. A reset starts with 75 seconds of fog
// already drifting.
#pragma once

#include <cstdint>

#include "effects/EffectFamily.h"

class TOmegaImageList;

enum class TFogKind : uint8_t { fkBurrikVillage, fkWorldMap, fkMainGame };

class TFog {
 public:
  static constexpr int kPuffs = 20;
  static constexpr int32_t kSpawnInterval = 3000;
  static constexpr int kPrewarmSteps = 2500;
  static constexpr int32_t kLeftEnd = -380;  // a puff left of this ends

  struct TPuff {
    bool Active = false;
    int32_t X = 0, Y = 0;  // top-left
    float Scale = 1;
    bool Growing = false;
    int32_t Alpha = 0;  // its own alpha; AlphaAdd comes on top
    uint8_t Kind = 1;   // frame Kind - 1 of "Fog"
  };

  explicit TFog(TOmegaImageList* images) : OmgImgList(images) {}

  TFogKind Kind = TFogKind::fkBurrikVillage;
  int32_t TopLimit = 250;
  int32_t MoveStep = 1;
  int32_t AlphaAdd = 20;

  void Draw();
  // All puffs free, spawning on, then the prewarm.
  void Reset();

  const TPuff& Puff(int slot) const { return puffs_[slot]; }  // 1..20
  int ActiveCount() const { return puffs_.ActiveCount(); }

 private:
  TOmegaImageList* OmgImgList;
  void SpawnStep();
  void PuffStep(TPuff& p);

  int32_t spawnTimer_ = 0;
  bool spawning_ = true;
  TEffectPool<TPuff, kPuffs> puffs_;
};
