// Board pictures: elements, bubbles, trails, tile backgrounds, chains, webs, selection,
// gold tiles, border pieces, spiders and the pre-rendered board of each level.
#include <cmath>

#include "Art.h"
#include "Gen.h"
#include "Levels.h"

namespace gen {
namespace {

// Paints the pictures of the playing board with cairo. AddElementPictures names each sheet and its
// cell size and passes a painter, which gets the frame number and the cell's width and height; the
// frame number picks the element code, strength or phase to draw. Chain, WebDraw and the icon
// helpers hold the longer drawings, and two of them serve more than one sheet. DrawBoardPicture
// works apart from the sheets: it reads a level record, finds the rectangle in use, paints tile
// backgrounds, then border pieces, and saves one PNG itself. No state is kept between calls beyond
// constant tables, but painters do lean on cairo's current path and transform.
void Chain(cairo_t* cr, double w, double h, int level, double breakT) {
  // Two diagonal chains crossing the tile; breakT 0 whole .. 1 gone.
  double a = 1.0 - breakT;
  RGBA steel = level >= 2 ? Hex(0x5a6470) : Hex(0xb8c2cc);
  double lw = level >= 2 ? 4.2 : 3.2;
  for (int d = 0; d < 2; ++d) {
    for (int k = 0; k < 6; ++k) {
      // The half step centres the six links along the diagonal, from 1/12 to 11/12 of it. On a 56
      // pixel tile the first sits at 4.7 and the last at 51.3.
      double t = (k + 0.5) / 6.0;
      double x = d ? w * (1 - t) : w * t, y = h * t;
      // Runs from negative at the top to positive at the bottom, and its sign is flipped for the
      // second chain, so on both chains the links move sideways away from the middle. At breakT 1
      // the end links shift by about 5.8 pixels and drop by about 13.5.
      double spread = breakT * 14 * (t - 0.5);
      cairo_save(cr);
      cairo_translate(cr, x + (d ? -spread : spread), y + std::fabs(spread) * 0.6 + breakT * 10);
      // Odd links get a quarter turn more, so neighbours lie at right angles like a real chain.
      // The last term tumbles them as the chain breaks, up to 1.25 radians one way for the first
      // link and the other way for the last.
      cairo_rotate(cr, (d ? -1 : 1) * M_PI / 4 + (k % 2) * M_PI / 2 + breakT * (k - 2.5) * 0.5);
      cairo_new_path(cr);
      Ellipse(cr, 0, 0, w * 0.085, w * 0.05);
      // The same ellipse is stroked twice, wide and dark, then 1.6 narrower in steel, which leaves
      // a dark edge of 0.8 on either side. The first stroke must preserve the path for the second.
      cairo_set_line_width(cr, lw);
      SetColor(cr, Darker(steel, 0.5), a);
      cairo_stroke_preserve(cr);
      cairo_set_line_width(cr, lw - 1.6);
      SetColor(cr, steel, a);
      cairo_stroke(cr);
      cairo_restore(cr);
    }
  }
  // Padlock in the middle.
  if (breakT < 0.5) {
    double s = level >= 2 ? 1.2 : 1.0;
    cairo_save(cr);
    // The lock falls up to 20 pixels but is gone from breakT 0.5 on, so in the steps of 0.25 used
    // by the ChainLock sheet it shows at 0 and at 0.25, 5 pixels lower.
    cairo_translate(cr, w / 2, h / 2 + 3 + breakT * 20);
    cairo_scale(cr, s, s);
    cairo_new_path(cr);
    // cairo_arc adds a full turn to an end angle below the start, so this goes from pi to 2 pi.
    // With y pointing down that is the upper half circle, the shackle.
    cairo_arc(cr, 0, -6, 6, M_PI, 0);
    cairo_set_line_width(cr, 2.5);
    SetColor(cr, Hex(0x4a4a4a), a);
    cairo_stroke(cr);
    RoundRect(cr, -8, -6, 16, 13, 2.5);
    SetColor(cr, level >= 2 ? Hex(0xc0392b) : Hex(0xe0b040), a);
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x3a2a10), a);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

// Eight straight spokes and four sagging rings, computed with the same angle formula so that the
// ring corners land on the spokes. Frame 0 is the plain web, which the web-making spider also
// uses; higher frames add a glint.
void WebDraw(cairo_t* cr, double w, double h, int frame) {
  double cx = w / 2, cy = h / 2, R = w * 0.5;
  cairo_set_line_width(cr, 1.2);
  cairo_set_source_rgba(cr, 0.95, 0.97, 1.0, 0.85);
  const int spokes = 8;
  for (int k = 0; k < spokes; ++k) {
    double a = k * 2 * M_PI / spokes + 0.2;
    cairo_move_to(cr, cx, cy);
    // The spokes overrun the half width by 30 percent: in a 54 pixel cell they are 35 long against
    // 27, so they reach the cell's edge in their slanted directions too.
    cairo_line_to(cr, cx + R * 1.3 * std::cos(a), cy + R * 1.3 * std::sin(a));
  }
  cairo_stroke(cr);
  for (int ring = 1; ring <= 4; ++ring) {
    double r = R * ring / 4.4;
    // One step more than there are spokes: step 0 only places the pen, and the ninth point falls
    // on the first again and closes the ring.
    for (int k = 0; k <= spokes; ++k) {
      double a = k * 2 * M_PI / spokes + 0.2;
      double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
      if (k == 0)
        cairo_move_to(cr, x, y);
      else {
        // The angle halfway between two spokes. Both control points lie there at 0.8 of the
        // radius, which pulls the thread inwards to about 0.83 of the radius at its middle.
        double am = (k - 0.5) * 2 * M_PI / spokes + 0.2;
        cairo_curve_to(cr, cx + r * 0.8 * std::cos(am), cy + r * 0.8 * std::sin(am),
                       cx + r * 0.8 * std::cos(am), cy + r * 0.8 * std::sin(am), x, y);
      }
    }
    cairo_stroke(cr);
  }
  if (frame > 0) {
    // The glint moves 1.1 radians round the centre per frame, at half the web's radius.
    double a = frame * 1.1;
    Glow(cr, cx + R * 0.5 * std::cos(a), cy + R * 0.5 * std::sin(a), 5, Hex(0xffffff, 0.9));
  }
}

// A small woven basket heaped with fruit: the icon of all the fruits together.
void DrawFruitBasket(cairo_t* cr, double cx, double cy, double size) {
  // The basket is laid out in a space about 100 units wide around 0, 0, the width of its rim. At
  // size 32 a unit is 0.32 pixels. The fruit is placed in the same units, so it scales along.
  const double s = size / 100.0;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, s, s);
  // Fruit heaped above the rim: grapes behind, a banana across, orange and apple in front.
  DrawElement(cr, 4, 2, -26, 46);
  DrawElement(cr, 1, -6, -18, 50);
  DrawElement(cr, 5, -24, -8, 46);
  DrawElement(cr, 3, 24, -10, 48);
  DrawElement(cr, 2, 2, -2, 34);
  // The basket: a rim, then the body narrowing to its foot, woven in two tones.
  cairo_new_path(cr);
  cairo_move_to(cr, -46, 6);
  cairo_line_to(cr, 46, 6);
  cairo_line_to(cr, 34, 46);
  cairo_curve_to(cr, 20, 50, -20, 50, -34, 46);
  cairo_close_path(cr);
  VGrad(cr, 6, 48, Hex(0xd89a4a), Hex(0x8a5420));
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  cairo_set_line_width(cr, 3);
  SetColor(cr, Hex(0x6a3a12), 0.55);
  // Nine staves, spaced 11 apart at the rim and 8 at the foot, so they lean inwards with the
  // sides: the outer one goes from 44 to 32 while the body narrows from 46 to 34.
  for (int k = -4; k <= 4; ++k) {
    cairo_move_to(cr, k * 11, 6);
    cairo_line_to(cr, k * 8, 50);
  }
  for (int k = 0; k < 3; ++k) {
    cairo_move_to(cr, -48, 18 + k * 11);
    cairo_line_to(cr, 48, 18 + k * 11);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_set_line_width(cr, 3.5);
  SetColor(cr, Hex(0x4a2608));
  cairo_stroke(cr);
  RoundRect(cr, -50, 0, 100, 12, 6);
  VGrad(cr, 0, 12, Hex(0xf0b866), Hex(0xa0621e));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  SetColor(cr, Hex(0x4a2608));
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The icon of an element kind (fruit, flower, potion, gold tile, spider) at the given width.
void DrawKindIcon(cairo_t* cr, int kind, double cx, double cy, double size) {
  // Element code for each kind, so kind must be 0 to 4. The first entry is only a filler, because
  // kind 0 is drawn as the basket and never looks it up.
  static const int codes[5] = {0, 13, 17, 20, 19};
  if (kind == 0)
    DrawFruitBasket(cr, cx, cy + size * 0.02, size);
  else
    DrawElement(cr, codes[kind], cx, cy, size);
}

}  // namespace

// Draws a level's board cropped to its used tiles and writes it to path. Both passes use the same
// minC and minR as origin, so a change to the tile offsets has to be matched in the border's
// offsets.
void DrawBoardPicture(const TLevelFileRecord& rec, const std::string& path) {
  // The minimums start above the board's range and the maximums below it, so the first used tile
  // sets all four. A maxC still at 0 afterwards means that no tile is used.
  int minC = 17, maxC = 0, minR = 13, maxR = 0;
  auto used = [&](int x, int y) {
    // The range is tested before the record is read, so the border code may ask about neighbours
    // at column 0 or 17 and gets false.
    return x >= 1 && x <= 16 && y >= 1 && y <= 12 && IsUsedTile(rec.Board(x, y));
  };
  for (int x = 1; x <= 16; ++x)
    for (int y = 1; y <= 12; ++y)
      if (used(x, y)) {
        minC = std::min(minC, x), maxC = std::max(maxC, x);
        minR = std::min(minR, y), maxR = std::max(maxR, y);
      }
  // An empty board becomes a blank one-tile picture; with the starting values the width would come
  // out as -810.
  if (maxC == 0) minC = maxC = minR = maxR = 1;
  // The tiles plus a margin for the border. A single tile gives 74 by 76, the same as a cell of
  // the BoardBorder sheet; eight columns give a width of 438.
  int W = (maxC - minC + 1) * 52 + 22, H = (maxR - minR + 1) * 52 + 24;
  Canvas c(W, H);
  cairo_t* cr = c.cr();
  // Tile (x, y) sits at (10 + (x - minC) * 52, 11 + (y - minR) * 52) in the picture.
  for (int x = minC; x <= maxC; ++x)
    for (int y = minR; y <= maxR; ++y)
      if (used(x, y)) {
        const TBoardTile& t = rec.Board(x, y);
        // The background is 56 wide on a 52 pixel grid, reaching 2 pixels past the tile on each
        // side. All backgrounds are painted before the first border piece, so none of them covers
        // the border.
        DrawTileBackground(cr, t.ObjectKind == okUnused ? 1 : 0, 10 + (x - minC) * 52 - 2,
                           11 + (y - minR) * 52 - 2, 56);
      }
  // Border: the segment rules of the live border, drawn with the same pieces.
  for (int x = minC; x <= maxC; ++x)
    for (int y = minR; y <= maxR; ++y) {
      if (!used(x, y)) continue;
      // Two half segments per side: 0 and 1 on top, 2 and 3 on the right, 4 and 5 below, 6 and 7
      // on the left. 0 means no border, 1 a straight piece, and higher codes are corners.
      int seg[8] = {};
      if (!used(x, y - 1)) seg[0] = seg[1] = 1;
      if (!used(x + 1, y)) seg[2] = seg[3] = 1;
      if (!used(x, y + 1)) seg[4] = seg[5] = 1;
      if (!used(x - 1, y)) seg[6] = seg[7] = 1;
      auto refine = [&](int s, bool edge, int eCode, bool diag, int dCode, bool nb, int nCode) {
        // Only a side that has a border is refined. The board's rim is tested first, then a used
        // diagonal neighbour, then a missing side neighbour; if none applies, the segment stays
        // straight.
        if (seg[s] != 1) return;
        if (edge)
          seg[s] = eCode;
        else if (diag)
          seg[s] = dCode;
        else if (nb)
          seg[s] = nCode;
      };
      // The rim gets the same code as a missing neighbour, the outward corner; a used diagonal
      // tile gives the inward one. The two codes swap their roles between the top and bottom
      // segments, and likewise between right and left.
      refine(0, x == 1, 4, y > 1 && used(x - 1, y - 1), 2, !used(x - 1, y), 4);
      refine(1, x == 16, 4, y > 1 && used(x + 1, y - 1), 2, !used(x + 1, y), 4);
      refine(4, x == 1, 2, y < 12 && used(x - 1, y + 1), 4, !used(x - 1, y), 2);
      refine(5, x == 16, 2, y < 12 && used(x + 1, y + 1), 4, !used(x + 1, y), 2);
      refine(2, y == 1, 5, x < 16 && used(x + 1, y - 1), 3, !used(x, y - 1), 5);
      refine(3, y == 12, 5, x < 16 && used(x + 1, y + 1), 3, !used(x, y + 1), 5);
      refine(6, y == 1, 3, x > 1 && used(x - 1, y - 1), 5, !used(x, y - 1), 3);
      refine(7, y == 12, 3, x > 1 && used(x - 1, y + 1), 5, !used(x, y + 1), 3);
      // Row is the segment, column its code, and the value the border frame, with -1 where a
      // segment cannot have that code. Frames 0 to 23 occur once each. A tile with no neighbours
      // has codes 4, 4, 5, 5, 2, 2, 3, 3 and draws frames 16, 20, 9, 13, 10, 14, 19, 23.
      static const int kFrame[8][6] = {{-1, 0, 8, -1, 16, -1},  {-1, 4, 12, -1, 20, -1},
                                       {-1, 1, -1, 17, -1, 9},  {-1, 5, -1, 21, -1, 13},
                                       {-1, 2, 10, -1, 18, -1}, {-1, 6, 14, -1, 22, -1},
                                       {-1, 3, -1, 19, -1, 11}, {-1, 7, -1, 23, -1, 15}};
      for (int s = 0; s < 8; ++s) {
        int f = seg[s] ? kFrame[s][seg[s]] : -1;
        if (f < 0) continue;
        cairo_save(cr);
        // The piece's cell starts 11 pixels left of the tile and 12 above it. Save and restore
        // around the move keep the offsets from adding up over the pieces.
        cairo_translate(cr, (x - minC) * 52 - 1, (y - minR) * 52 - 1);
        DrawBorderPiece(cr, f);
        cairo_restore(cr);
      }
    }
  c.SavePng(path);
}

// Issues the board's picture sheets one after another. Element codes start at 1 and frames at 0,
// hence the f + 1 in several painters; changing it would shift the whole sheet by one element.
void AddElementPictures() {
  SheetPng("Images/Elements", 52, 52, [](cairo_t* cr, int f, double w, double h) {
    DrawElement(cr, f + 1, w / 2, h / 2, w * 0.86);
  });
  SheetPng("Images/BubbleInside", 52, 52, [](cairo_t* cr, int f, double w, double h) {
    DrawElement(cr, f + 1, w / 2, h / 2, w * 0.58);
    // cairo_arc draws a line from any current point to its start, so the path is cleared before
    // the bubble's circle.
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, h / 2, w * 0.45, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    SetColor(cr, Lighter(ElementColor(f + 1), 0.5), 0.9);
    cairo_stroke(cr);
    Ellipse(cr, w * 0.36, h * 0.3, w * 0.1, w * 0.06);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_fill(cr);
  });
  SheetPng("Images/ElementsFlashHorz", 71, 52, [](cairo_t* cr, int f, double w, double h) {
    RGBA c = ElementColor(f + 1);
    // The colour fades to nothing at both ends, so the flash has no hard edge. cairo_set_source
    // takes its own reference, and the one made here is released after the fill.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, c.r, c.g, c.b, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    RoundRect(cr, 2, h * 0.2, w - 4, h * 0.6, h * 0.3);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  });
  SheetPng("Images/ElementsFlashVert", 52, 71, [](cairo_t* cr, int f, double w, double h) {
    RGBA c = ElementColor(f + 1);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, c.r, c.g, c.b, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    RoundRect(cr, w * 0.2, 2, w * 0.6, h - 4, w * 0.3);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  });
  SheetPng("Images/BackgroundTile", 56, 56,
           [](cairo_t* cr, int f, double w, double) { DrawTileBackground(cr, f, 0, 0, w); });
  SheetPng("Images/ChainLock", 56, 56, [](cairo_t* cr, int f, double w, double h) {
    // Five breaking steps for each of two strengths: frame 1 is the light chain at 0.25, frame 6
    // the heavy one at 0.25. Frames 4 and 9 reach 1, where the chain is fully transparent.
    Chain(cr, w, h, f >= 5 ? 2 : 1, (f % 5) / 4.0);
  });
  SheetPng("Images/Web", 54, 54,
           [](cairo_t* cr, int f, double w, double h) { WebDraw(cr, w, h, f); });
  SheetPng("Images/TileSelection", 56, 56, [](cairo_t* cr, int f, double w, double h) {
    RGBA c = f == 0 ? Hex(0xffe27a) : Hex(0xff4a3a);
    RoundRect(cr, 3, 3, w - 6, h - 6, 9);
    cairo_set_line_width(cr, 4);
    SetColor(cr, c);
    cairo_stroke(cr);
    // The coloured ring covers 1 to 5 pixels from the edge and this thin white one 5.25 to 6.75,
    // so they lie side by side without overlapping.
    RoundRect(cr, 6, 6, w - 12, h - 12, 7);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, Hex(0xffffff), 0.8);
    cairo_stroke(cr);
    if (f == 1) {
      cairo_move_to(cr, 14, 14);
      cairo_line_to(cr, w - 14, h - 14);
      cairo_move_to(cr, w - 14, 14);
      cairo_line_to(cr, 14, h - 14);
      cairo_set_line_width(cr, 3);
      SetColor(cr, c, 0.8);
      cairo_stroke(cr);
    }
  });
  Png("Images/ToolHighlight", 56, 56, [](cairo_t* cr, double w, double h) {
    RoundRect(cr, 2, 2, w - 4, h - 4, 9);
    RadialSource(cr, w / 2, h / 2, w * 0.6, Hex(0xffffff, 0.9), Hex(0xffffff, 0.25));
    cairo_fill(cr);
  });
  SheetPng("Images/BrownTile", 52, 52, [](cairo_t* cr, int f, double w, double h) {
    DrawGoldTile(cr, w / 2, h / 2, w * 0.9, (f % 2) + 1, f >= 2);
  });
  SheetPng("Images/BoardBorder", 74, 76,
           [](cairo_t* cr, int f, double, double) { DrawBorderPiece(cr, f); });
  // The five kinds: fruit (every fruit, a basket of them), flower, potion, gold tile, spider.
  // The pocket pops an icon to 1.4 times its size about its middle, 25 pixels left of its
  // count: drawn 32 pixels wide, it grows to 45 and stays clear of the digits.
  SheetPng("Images/ElementIcons", 40, 40,
           [](cairo_t* cr, int f, double w, double h) { DrawKindIcon(cr, f, w / 2, h / 2, 32); });
  // One glow per element kind, shaped by the kind's icon (drawn tinted and additive).
  SheetPng("Images/ElementHighlight", 48, 48, [](cairo_t* cr, int f, double w, double h) {
    Glow(cr, w / 2, h / 2, w / 2, Hex(0xffffff, 0.75));
    // The icon is drawn into a group and then used as a mask. Only its opacity counts there, so
    // the result is a plain white silhouette that can take any tint.
    cairo_push_group(cr);
    DrawKindIcon(cr, f, w / 2, h / 2, 38);
    cairo_pattern_t* shape = cairo_pop_group(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_mask(cr, shape);
    cairo_pattern_destroy(shape);
  });
  SheetPng("Images/DiamondsBig", 169, 172, [](cairo_t* cr, int f, double w, double h) {
    Glow(cr, w / 2, h / 2, w / 2, Hex(f ? 0xffd84a : 0x3affb0, 0.45));
    DrawElement(cr, 17 + f, w / 2, h / 2, w * 0.82);
  });
  SheetPng("Images/TileShine", 52, 52, [](cairo_t* cr, int f, double w, double h) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, h, w, 0);
    // The bright band sits at 0.38 or 0.62 of the diagonal, with a fade of 0.14 on both sides. For
    // frame 0 the stops are 0.24, 0.38 and 0.52.
    double m = f ? 0.62 : 0.38;
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, m - 0.14, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, m, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(p, m + 0.14, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
  });
  // Spiders: walking, anchoring (lowering on a thread), making a web, hit (tile 5 rolls).
  SheetPng("Images/SpiderWalking", 60, 60, [](cairo_t* cr, int f, double w, double h) {
    DrawSpider(cr, w / 2, h / 2, w * 0.9, f);
  });
  SheetPng("Images/SpiderAnchoring", 60, 60, [](cairo_t* cr, int f, double w, double h) {
    cairo_move_to(cr, w / 2, 0);
    cairo_line_to(cr, w / 2, h / 2 - 10);
    cairo_set_line_width(cr, 1.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_stroke(cr);
    // The body bobs by -1, 0 and 1 pixel in turn, while the pose advances by two and wraps at
    // nine, so frame 5 shows pose 1.
    DrawSpider(cr, w / 2, h / 2 + (f % 3) - 1, w * 0.9, f * 2 % 9);
  });
  SheetPng("Images/SpiderMakingWeb", 60, 60, [](cairo_t* cr, int f, double w, double h) {
    cairo_save(cr);
    // A tenth of the cell as offset and a scale of 0.8 keep the smaller web centred: 6 to 54 in a
    // 60 pixel cell.
    cairo_translate(cr, w * 0.1, h * 0.1);
    cairo_scale(cr, 0.8, 0.8);
    WebDraw(cr, w, h, 0);
    cairo_restore(cr);
    DrawSpider(cr, w / 2, h / 2, w * 0.8, f * 2, (f % 2 ? 0.15 : -0.15));
  });
  SheetPng("Images/SpiderHit", 60, 60, [](cairo_t* cr, int f, double w, double h) {
    DrawSpider(cr, w / 2, h / 2, w * 0.9, f, f * 0.5);
    if (f < 5) {
      StarPath(cr, w * 0.75, h * 0.25, 8, 3, 5);
      SetColor(cr, Hex(0xfff070), 0.9);
      cairo_fill(cr);
    }
  });
  SheetPng("Images/BurstingBubble", 48, 48, [](cairo_t* cr, int f, double w, double h) {
    // Frame 0 is the whole bubble and returns early; later frames throw out eight drops. At frame
    // 3 they are 18 pixels from the centre with a radius of 2.75, and at frame 6 they reach the
    // cell's edge with a radius of 1.
    double t = f / 6.0;
    if (f == 0) {
      cairo_arc(cr, w / 2, h / 2, w * 0.42, 0, 2 * M_PI);
      cairo_set_line_width(cr, 2.5);
      cairo_set_source_rgba(cr, 0.85, 0.95, 1, 0.9);
      cairo_stroke(cr);
      return;
    }
    for (int k = 0; k < 8; ++k) {
      double a = k * M_PI / 4;
      double r = w * (0.25 + 0.25 * t);
      cairo_arc(cr, w / 2 + r * std::cos(a), h / 2 + r * std::sin(a), 3.5 * (1 - t) + 1, 0,
                2 * M_PI);
      cairo_set_source_rgba(cr, 0.85, 0.95, 1, 0.9 * (1 - t * 0.8));
      cairo_fill(cr);
    }
  });
  // The blaster's spinning blur: frame code - 1 for the element codes 1..16.
  SheetPng("Images/CollectorBlur", 64, 64, [](cairo_t* cr, int f, double w, double h) {
    const int code = f + 1;
    RGBA c = ElementColor(code);
    c.a = 0.85;
    Glow(cr, w / 2, h / 2, w / 2, c);
    // Grouping the element first lets the 0.55 apply to the finished picture; painted directly,
    // its overlapping shapes would show through one another.
    cairo_push_group(cr);
    DrawElement(cr, code, w / 2, h / 2, w * 0.7);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.55);
  });
}

}  // namespace gen
