// A relative include.
#pragma once

#include "../shell/GameGlobals.h"
