#include "foundation/SharedGlobals.h"

bool ReducedEffects = false;
int16_t CurrentCursor = crDefault;
