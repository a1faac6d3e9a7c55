#include "shell/GameGlobals.h"

int16_t CurrentCursor = crDefault;
TSettingLoaderLanguage GameLanguage = laUS;
