#pragma once

#include "foundation/Shared.h"
#include "platform/Platform.h"
