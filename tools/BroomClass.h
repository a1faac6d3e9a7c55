// TBroom lives with the rest of its family.
#pragma once

#include "tools/PickingToolsClass.h"
