/*
 * Defines the program-wide language variable, which starts as laUS.
 */
#include "shell/GameGlobals.h"

TSettingLoaderLanguage GameLanguage = laUS;
