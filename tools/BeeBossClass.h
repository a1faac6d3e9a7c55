// TBeeBoss lives with the rest of its family.
#pragma once

#include "tools/BossOpponentClass.h"
