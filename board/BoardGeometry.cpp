#include "board/BoardGeometry.h"

int32_t BoardLeft = 391;
int32_t BoardTop = 90;
