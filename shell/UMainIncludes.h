// Everything the main window's own .cpp files use.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "board/JackpotScoreClass.h"
#include "board/LevelParamsClass.h"
#include "foundation/GameSceneClass.h"
#include "foundation/GeneralMethods.h"
#include "foundation/GlobalGameTextClass.h"
#include "foundation/LoadedImageListClass.h"
#include "foundation/MusicBoxClass.h"
#include "foundation/SFXPlayerClass.h"
#include "foundation/SceneTransitionClass.h"
#include "foundation/SettingLoaderClass.h"
#include "foundation/SpritePopperClass.h"
#include "foundation/SpriteTileCountClass.h"
#include "foundation/TextStringsClass.h"
#include "foundation/ValueUpDownClass.h"
#include "foundation/VoicePlayerClass.h"
#include "metagame/CompanyLogosClass.h"
#include "metagame/CompletedStampsClass.h"
#include "metagame/CreditLinesClass.h"
#include "metagame/MapIslandsClass.h"
#include "platform/Files.h"
#include "platform/ImageDecode.h"
#include "platform/OmegaImageList.h"
#include "platform/OmegaScreen.h"
#include "platform/OmegaTimer.h"
#include "round/GameCommentClass.h"
#include "foundation/GameButtonClass.h"
#include "shell/GameCheckBoxClass.h"
#include "shell/GameConfirmWindowClass.h"
#include "shell/GameGlobals.h"
#include "shell/GameMenuWindowClass.h"
#include "shell/HelpPagesClass.h"
#include "shell/LoadingBarClass.h"
#include "shell/NameInputClass.h"
#include "shell/NameListClass.h"
#include "shell/PanelMoverClass.h"
#include "shell/ScreenDarkenerClass.h"
#include "shell/UMain.h"
#include "shell/VolumeBarClass.h"
#include "foundation/GameLoggerClass.h"
#include "foundation/HighScoresClass.h"
#if __has_include("foundation/BuySlotsClass.h")
#include "foundation/BuySlotsClass.h"
#define JW_HAS_BUYSLOTS 1
#endif
