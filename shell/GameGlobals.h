// The values the lower layers share (the frame step, the reduced-effects switch, the cursor,
// the folder paths, the board's screen position), from their own headers.
#pragma once

#include <cstdint>

#include "board/BoardGeometry.h"
#include "foundation/FolderPaths.h"
#include "foundation/GeneralDataClass.h"
#include "foundation/SharedGlobals.h"
