// An include of a higher layer.
#pragma once

#include "board/BoardDataClass.h"
#include "round/RoundRules.h"
