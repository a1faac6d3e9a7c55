// Shared includes of the round's TFormMain handlers.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>

#include "shell/UMainIncludes.h"

#include "board/BoardBorderClass.h"
#include "board/BoardDataClass.h"
#include "board/ChainLockEffectClass.h"
#include "board/CombosClass.h"
#include "board/CombosConveyerClass.h"
#include "board/ElementGatherClass.h"
#include "board/FallingElementsClass.h"
#include "board/FlowingElementsClass.h"
#include "board/GameBoardClass.h"
#include "board/GroupedElementsEffectClass.h"
#include "board/JackpotScoreClass.h"
#include "board/LevelParamsClass.h"
#include "board/LockerFillerClass.h"
#include "board/LockerFramesClass.h"
#include "board/LockerPiecesClass.h"
#include "board/LockersAwayEffectClass.h"
#include "board/LostBoardEffectClass.h"
#include "board/OpeningLockersClass.h"
#include "board/ShuffleAwayEffectClass.h"
#include "board/SwapEffectClass.h"
#include "foundation/GeneralMethods.h"
#include "foundation/BuySlotsClass.h"
#include "round/GameCommentClass.h"
#include "round/InfoDigitClass.h"
#include "round/ObjectiveInfoClass.h"
#include "round/ResultMedalClass.h"
#include "round/ResultStatsClass.h"
#include "round/RoundRules.h"
#include "round/RoundStandIns.h"
#include "round/TubeTimerClass.h"
#include "shell/GameGlobals.h"
#include "tools/CrawlingSpidersClass.h"
#include "tools/MannaEnergyClass.h"
#include "tools/UniBubbleEffectClass.h"
#include "tools/WebEffectClass.h"
