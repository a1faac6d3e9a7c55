// Includes of its own and lower layers.
#pragma once

#include <vector>

#include "board/Board.h"
#include "round/Round.h"
#include "shell/Other.h"
#include "Local.h"
