// Everything the main window's own .cpp files use, with the parts' headers; the drivers, the
// benches and the test fixtures that work the parts include it too.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "effects/Effects.h"
#include "foundation/BuySlotsClass.h"
#include "foundation/GameLoggerClass.h"
#include "foundation/GameSceneClass.h"
#include "foundation/GameScreen.h"
#include "foundation/GeneralMethods.h"
#include "foundation/GlobalGameTextClass.h"
#include "foundation/LoadedImageListClass.h"
#include "foundation/MusicBoxClass.h"
#include "foundation/SFXPlayerClass.h"
#include "foundation/SceneTransitionClass.h"
#include "foundation/ScreenDarkenerClass.h"
#include "foundation/SettingLoaderClass.h"
#include "foundation/SpriteTileCountClass.h"
#include "foundation/TextStringsClass.h"
#include "foundation/VirtualKeys.h"
#include "foundation/VoicePlayerClass.h"
#include "metagame/CompanyLogosClass.h"
#include "metagame/MetaGame.h"
#include "metagame/StickerBookObjectsClass.h"
#include "metagame/UpgradeScenePicturesClass.h"
#include "platform/Files.h"
#include "platform/ImageDecode.h"
#include "platform/OmegaImageList.h"
#include "platform/OmegaScreen.h"
#include "platform/OmegaTimer.h"
#include "round/RoundPlay.h"
#include "shell/FrontEnd.h"
#include "shell/GameGlobals.h"
#include "shell/LoadingBarClass.h"
#include "shell/UMain.h"
#include "tools/ToolsAndBosses.h"
