#pragma once

#include "board/Board.h"
#include "tools/Tool.h"
