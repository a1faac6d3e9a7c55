// An include of the layer beside.
#pragma once

#include "round/RoundRules.h"
