// Globals of the main window and its widgets: the cursor and the text language. The values
// the lower layers share (the frame step, the reduced-effects switch, the folder paths, the
// board's screen position) come with it from their own headers.
#pragma once

#include <cstdint>

#include "board/BoardGeometry.h"
#include "foundation/FolderPaths.h"
#include "foundation/GeneralDataClass.h"
#include "foundation/SharedGlobals.h"

// Cursor identifiers of CurrentCursor.
constexpr int16_t crDefault = 0;
constexpr int16_t crHandPoint = -21;
constexpr int16_t crNone = -1;
// The cursor the main window shows after each mouse move.
extern int16_t CurrentCursor;

extern TSettingLoaderLanguage GameLanguage;
