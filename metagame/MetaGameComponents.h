// The meta-game's components, for its own files (its header only names them).
#pragma once

#include "foundation/GameButtonClass.h"
#include "foundation/PanelMoverClass.h"
#include "metagame/BookProgressTubeClass.h"
#include "metagame/BuySlotsInfoClass.h"
#include "metagame/BuySlotsStripClass.h"
#include "metagame/ChapterDialogClass.h"
#include "metagame/StickerBookObjectsClass.h"
#include "metagame/StoryScenesClass.h"
#include "metagame/UpgSceneCloudsClass.h"
#include "metagame/UpgScenePeopleClass.h"
#include "metagame/UpgradeScenePicturesClass.h"
