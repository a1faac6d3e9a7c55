// The board's size in tiles and the tile size; its place on the screen is the context's
// TBoardPlace.
#pragma once

#include "foundation/BoardPlace.h"
