// Everything the main window's own .cpp files use.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/GameScreen.h"
#include "foundation/GeneralMethods.h"
#include "platform/Files.h"
#include "platform/ImageDecode.h"
#include "shell/GameGlobals.h"
#include "shell/UMain.h"
