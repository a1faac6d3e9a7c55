// Drawings shared by several pictures: the board elements, tile backgrounds, border pieces.
#pragma once

#include <cairo.h>

#include "Canvas.h"

namespace gen {

// Element code 1..18 (fruits, extra fruits, flowers, potions) centred on (cx, cy) in a box of
// size x size; 19 is the spider icon, 20..23 the gold tiles (standard 1/2, upgraded 1/2).
void DrawElement(cairo_t* cr, int code, double cx, double cy, double size);
// The signature colour of an element (for bubbles, trails and blurs).
RGBA ElementColor(int code);
// Tile background, frame 0 normal, 1 the "shown background" tile; size x size at (x, y).
void DrawTileBackground(cairo_t* cr, int frame, double x, double y, double size);
// Gold tile: level 1 or 2, upgraded kind or not.
void DrawGoldTile(cairo_t* cr, double cx, double cy, double size, int level, bool upgraded);
// Spider seen from above, legs in a walking pose 0..8.
void DrawSpider(cairo_t* cr, double cx, double cy, double size, int pose, double tilt = 0);
// Tool icon: 0 hammer, 1 bomb, 2 row lightning, 3 column lightning, 4 blaster, 5 big bomb.
void DrawToolIcon(cairo_t* cr, int kind, double cx, double cy, double size);
// One border piece of the "BoardBorder" sheet (frame 0..23) in a 74 x 76 tile.
void DrawBorderPiece(cairo_t* cr, int frame);

}  // namespace gen
