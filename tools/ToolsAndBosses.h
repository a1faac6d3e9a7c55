// The energy tools, the picking tools and the boss opponent of a level, as round play calls
// on them. Each call does nothing: no tool is ever carried or busy, and no boss takes part.
#pragma once

#include <cstdint>

#include "board/LevelParamsClass.h"
#include "foundation/GameContext.h"
#include "foundation/SceneTable.h"

class TToolsAndBosses {
 public:
  explicit TToolsAndBosses(TGameContext& context);
  TToolsAndBosses(const TToolsAndBosses&) = delete;
  TToolsAndBosses& operator=(const TToolsAndBosses&) = delete;

  void RegisterScenes(TSceneTable& table);
  void UpdateImageSizes();

  // Energy tools.
  void ResetEnergyTools();
  void PutDownCarriedTools();
  void SetEnergyToolsAccessible(bool accessible);
  void StartShuffleButtonShine();

  // Picking tools.
  void SetPickingToolsEnabled(bool enabled);
  bool PickingToolBlocksBoard() const;  // a picked tool takes the board's clicks
  bool ToolEffectBusy() const;          // a tool's effect is still running on the board

  // Bosses, their aura, knock-out stars and absorbed energy.
  void ResetBosses();
  void ApplyBossParams(uint8_t island, const TBossParams& params);
  void SetBossAbsorbAttempts(uint8_t island, bool enabled);
  void ShowBossHud(uint8_t island);
  void HideBossHud();

 private:
  TGameContext& ctx_;
};
