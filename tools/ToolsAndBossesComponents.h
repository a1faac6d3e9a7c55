// The tools' and bosses' components, for the part's own files (its header only names them).
#pragma once

#include "board/HammeredObjectsEffectClass.h"
#include "tools/AbsorbedEnergyClass.h"
#include "tools/BigBombEffectClass.h"
#include "tools/BombEffectClass.h"
#include "tools/BossOpponentClass.h"
#include "tools/CollectorBombToolClass.h"
#include "tools/CollectorEffectClass.h"
#include "tools/FlowingToolClass.h"
#include "tools/HammerEffectClass.h"
#include "tools/KOStarsClass.h"
#include "tools/LightningEffectClass.h"
#include "tools/MonsterAuraClass.h"
#include "tools/PickingToolsClass.h"
