#pragma once

#include "effects/Effect.h"
#include "foundation/Shared.h"
