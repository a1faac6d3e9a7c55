/*
 * Defines one global flag for the whole program, initially false.
 */
#include "foundation/SharedGlobals.h"

bool ReducedEffects = false;
