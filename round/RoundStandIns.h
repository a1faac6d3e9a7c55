// Inert stand-ins for the parts of a level that later components bring: the energy tools,
// the picking tools, bosses and their aura, the tutorial pages and tool tips, and
// the decorative effects. The round's handlers call these at the places where those
// components act; each does nothing until its component is in the tree.
#pragma once

#include <cstdint>

#include "board/BoardDataClass.h"
#include "foundation/GeneralDataClass.h"

namespace RoundStandIn {

// Bosses, aura, knock-out stars, absorbed energy
inline void ResetBosses() {}
inline void ApplyBossParams(uint8_t, const void*) {}
inline void SetBossAbsorbAttempts(uint8_t, bool) {}
inline void ShowBossHud(uint8_t) {}
inline void HideBossHud() {}
// Energy tools and picking tools
inline void ResetEnergyTools() {}
inline void PutDownCarriedTools() {}
inline void SetEnergyToolsAccessible(bool) {}
inline void SetPickingToolsEnabled(bool) {}
inline bool PickingToolBlocksBoard() { return false; }
inline bool ToolEffectBusy() { return false; }
inline void StartShuffleButtonShine() {}
// Tutorial pages and tool tips
inline bool TutorialPageDue(int, int, TGameObjective) { return false; }
inline void ResetTutorial() {}
inline void StartLevelToolTips() {}
inline void FinishToolTip() {}
// Decorative effects (particles, shines, butterflies, confetti, pocket display, pigeon)
inline void ResetDecorativeEffects() {}
inline void StartMatchedParticles(const TSimpleObjectArray&) {}
inline void StartStarsAtTile(TPoint) {}
inline void RefreshPocketDisplay() {}
inline void StartPigeonScoring() {}
inline void GlobalShineNow() {}
// New-diamond sequence (potion flights): potions are credited at once.
inline bool NewDiamondBusy() { return false; }

}  // namespace RoundStandIn
