/*
 * Paints the game's elements, gold tiles, spider, tile backgrounds and border pieces as vector art
 * on a cairo context. DrawElement picks a drawing by code and maps a 100 by 100 box onto the
 * wanted centre and size, so the drawings use fixed coordinates with y pointing down. Many shapes
 * build a path and hand it to FillShaded, which fills, outlines and empties it. Order matters:
 * later shapes cover earlier ones, and a leftover path would join the next one.
 */
#include "Art.h"

#include <cmath>

namespace gen {
namespace {

// The light centre sits up and to the left of the middle. r sizes only the gradient: at r 40 it
// runs from a circle of radius 4 to one of radius 44, and past that cairo goes on with the darkest
// stop.
void Shade(cairo_t* cr, double cx, double cy, double r, const RGBA& c) {
  cairo_pattern_t* p =
      cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r * 1.1);
  RGBA hi = Lighter(c, 0.45), lo = Darker(c, 0.35);
  cairo_pattern_add_color_stop_rgba(p, 0, hi.r, hi.g, hi.b, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.55, c.r, c.g, c.b, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, lo.r, lo.g, lo.b, 1);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

void Outline(cairo_t* cr, const RGBA& c, double w) {
  cairo_set_line_width(cr, w);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, Darker(c, 0.55));
  cairo_stroke(cr);
}

// cx, cy and r place the shading only; the shape is the path the caller has built. The fill must
// keep that path for Outline, whose stroke then clears it, so the next shape starts from an empty
// one.
void FillShaded(cairo_t* cr, double cx, double cy, double r, const RGBA& c, double lw = 1.6) {
  Shade(cr, cx, cy, r, c);
  cairo_fill_preserve(cr);
  Outline(cr, c, lw);
}

void Highlight(cairo_t* cr, double cx, double cy, double rx, double ry) {
  Ellipse(cr, cx, cy, rx, ry);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
  cairo_fill(cr);
}

// The leaf grows from its base at (x, y) along angle, with its tip len away. Angle 0 points right
// and -M_PI / 2 up, as y grows downwards. Saving the state also gives the caller back its colour
// and line width.
void Leaf(cairo_t* cr, double x, double y, double len, double angle, const RGBA& c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, len * 0.3, -len * 0.35, len * 0.8, -len * 0.3, len, 0);
  cairo_curve_to(cr, len * 0.8, len * 0.3, len * 0.3, len * 0.35, 0, 0);
  cairo_close_path(cr);
  SetColor(cr, c);
  cairo_fill_preserve(cr);
  Outline(cr, c, 1.0);
  cairo_restore(cr);
}

void Stem(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_set_line_width(cr, 2.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, Hex(0x6b4a22));
  cairo_stroke(cr);
}

// Each drawing works in a 100 x 100 box centred at (0, 0).

void DrawBananas(cairo_t* cr) {
  RGBA y = Hex(0xffd83a);
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    // Turns of -0.32, 0 and 0.32 radians fan the bananas out about the origin; the last lies on
    // top, and only the middle one has the full yellow.
    cairo_rotate(cr, (i - 1) * 0.32);
    cairo_new_path(cr);
    cairo_move_to(cr, -32, -24);
    cairo_curve_to(cr, -42, 22, -4, 46, 38, 22);
    cairo_curve_to(cr, 4, 22, -14, 2, -18, -26);
    cairo_close_path(cr);
    FillShaded(cr, 0, 10, 40, i == 1 ? y : Darker(y, 0.08), 2.2);
    cairo_restore(cr);
  }
  cairo_rectangle(cr, -33, -32, 10, 10);
  SetColor(cr, Hex(0x5a7a22));
  cairo_fill(cr);
}

void DrawStrawberry(cairo_t* cr) {
  RGBA r = Hex(0xe8283a);
  cairo_move_to(cr, 0, 42);
  cairo_curve_to(cr, -38, 18, -40, -22, -18, -26);
  cairo_curve_to(cr, -8, -28, 8, -28, 18, -26);
  cairo_curve_to(cr, 40, -22, 38, 18, 0, 42);
  cairo_close_path(cr);
  FillShaded(cr, 0, 4, 40, r, 2.2);
  SetColor(cr, Hex(0xffe9a0));
  for (int k = 0; k < 11; ++k) {
    // Multiples of 37 and 23 modulo 50 scatter the seeds without a random source, so each run
    // gives the same picture. k = 1 gives (12, 7).
    double sx = ((k * 37) % 50) - 25, sy = ((k * 23) % 50) - 16;
    // The berry narrows towards the bottom, so the allowed width shrinks as sy grows. For k = 4,
    // sx is 23 and sy 26, which makes 29.8, and the seed is left out.
    if (std::abs(sx) * 0.9 + sy * 0.35 > 26) continue;
    Ellipse(cr, sx * 0.9, sy, 1.8, 2.6);
    cairo_fill(cr);
  }
  for (int k = 0; k < 5; ++k) Leaf(cr, 0, -26, 20, -M_PI / 2 + (k - 2) * 0.65, Hex(0x3aa83a));
}

void DrawApple(cairo_t* cr) {
  RGBA g = Hex(0x7ed321);
  cairo_move_to(cr, 0, -24);
  cairo_curve_to(cr, 20, -38, 44, -22, 40, 6);
  cairo_curve_to(cr, 38, 30, 18, 44, 0, 38);
  cairo_curve_to(cr, -18, 44, -38, 30, -40, 6);
  cairo_curve_to(cr, -44, -22, -20, -38, 0, -24);
  cairo_close_path(cr);
  FillShaded(cr, 0, 4, 42, g, 2.2);
  Stem(cr, 0, -22, 4, -40);
  Leaf(cr, 4, -34, 22, -0.5, Hex(0x2f8f2f));
  Highlight(cr, -16, -8, 6, 10);
}

void DrawGrapes(cairo_t* cr) {
  RGBA p = Hex(0x8e44ad);
  const double pts[][2] = {{-20, -14}, {0, -16}, {20, -14}, {-11, 4}, {11, 4},
                           {-20, 22},  {20, 22}, {0, 22},   {0, 38},  {-10, 34}};
  // The last two are swapped: the berry at (0, 38) is painted after the one at (-10, 34) and lies
  // over it.
  const int order[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 8};
  for (int k : order) {
    double x = pts[k][0], y = pts[k][1];
    // cairo_arc draws a line from the current point to its start if there is one, so each berry
    // begins with an empty path.
    cairo_new_path(cr);
    cairo_arc(cr, x, y, 12, 0, 2 * M_PI);
    FillShaded(cr, x, y, 12, p, 1.6);
    Highlight(cr, x - 4, y - 4, 2.5, 3.5);
  }
  Stem(cr, 0, -26, 2, -42);
  Leaf(cr, 2, -32, 26, -0.25, Hex(0x3c9a3c));
}

void DrawOrange(cairo_t* cr) {
  RGBA o = Hex(0xff8c1a);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 4, 38, 0, 2 * M_PI);
  FillShaded(cr, 0, 4, 38, o, 2.2);
  SetColor(cr, Darker(o, 0.2), 0.5);
  for (int k = 0; k < 16; ++k) {
    // 2.4 radians is close to the golden angle, which spreads successive dots around the fruit.
    // The radius stays between 10 and 31, inside the fruit's 38: k = 3 gives 31, k = 4 gives 16.
    double a = k * 2.4, r = 10 + (k * 7) % 22;
    Ellipse(cr, r * std::cos(a), 4 + r * std::sin(a), 1.3, 1.3);
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  Ellipse(cr, 0, -32, 5, 3);
  SetColor(cr, Hex(0x4a7a1a));
  cairo_fill(cr);
  Leaf(cr, 2, -34, 22, -0.6, Hex(0x2f8f2f));
  Highlight(cr, -14, -10, 7, 9);
}

void DrawPlum(cairo_t* cr) {
  RGBA b = Hex(0x3350c8);
  cairo_move_to(cr, 0, -34);
  cairo_curve_to(cr, 34, -34, 38, 20, 6, 40);
  cairo_curve_to(cr, -28, 42, -38, 0, -26, -20);
  cairo_curve_to(cr, -20, -30, -10, -34, 0, -34);
  cairo_close_path(cr);
  FillShaded(cr, 0, 2, 40, b, 2.2);
  cairo_move_to(cr, 2, -32);
  cairo_curve_to(cr, 14, -10, 14, 14, 4, 36);
  cairo_set_line_width(cr, 2);
  SetColor(cr, Darker(b, 0.4), 0.6);
  cairo_stroke(cr);
  Stem(cr, 0, -32, -4, -44);
  Highlight(cr, -14, -12, 5, 9);
}

void DrawCherries(cairo_t* cr) {
  RGBA r = Hex(0xb0102a);
  // Both stalks form one path whose two parts meet at (8, -40). They are drawn before the fruits,
  // whose discs then hide the lower ends.
  cairo_move_to(cr, -16, 16);
  cairo_curve_to(cr, -14, -10, -2, -30, 8, -40);
  cairo_move_to(cr, 18, 22);
  cairo_curve_to(cr, 18, -6, 12, -28, 8, -40);
  cairo_set_line_width(cr, 3);
  SetColor(cr, Hex(0x4f7a1f));
  cairo_stroke(cr);
  Leaf(cr, 8, -40, 22, 0.2, Hex(0x3c9a3c));
  for (int k = 0; k < 2; ++k) {
    double x = k ? 18 : -16, y = k ? 26 : 20;
    cairo_new_path(cr);
    cairo_arc(cr, x, y, 17, 0, 2 * M_PI);
    FillShaded(cr, x, y, 17, r, 2);
    Highlight(cr, x - 6, y - 6, 3, 5);
  }
}

void DrawGuava(cairo_t* cr) {
  RGBA g = Hex(0xb8e07a);
  cairo_move_to(cr, 0, -36);
  cairo_curve_to(cr, 16, -36, 18, -14, 28, 4);
  cairo_curve_to(cr, 42, 30, 20, 42, 0, 42);
  cairo_curve_to(cr, -20, 42, -42, 30, -28, 4);
  cairo_curve_to(cr, -18, -14, -16, -36, 0, -36);
  cairo_close_path(cr);
  FillShaded(cr, 0, 6, 42, g, 2.2);
  Glow(cr, 14, 22, 20, Hex(0xff6f91, 0.55));
  Stem(cr, 0, -34, 2, -44);
  Highlight(cr, -10, -8, 5, 9);
}

void DrawLemon(cairo_t* cr) {
  RGBA y = Hex(0xfff36b);
  cairo_move_to(cr, -42, 0);
  cairo_curve_to(cr, -30, -34, 30, -34, 42, 0);
  cairo_curve_to(cr, 30, 34, -30, 34, -42, 0);
  cairo_close_path(cr);
  FillShaded(cr, 0, 0, 40, y, 2.2);
  Highlight(cr, -12, -10, 10, 5);
}

void DrawKiwi(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 38, 0, 2 * M_PI);
  SetColor(cr, Hex(0x8a6a3a));
  cairo_fill(cr);
  // The smaller disc leaves a brown rim 6 wide. The fill before it has emptied the path, so no
  // line joins the two circles.
  cairo_arc(cr, 0, 0, 32, 0, 2 * M_PI);
  RadialSource(cr, 0, 0, 32, Hex(0xe8f5a0), Hex(0x6fb52c));
  cairo_fill(cr);
  SetColor(cr, Hex(0x201a10));
  for (int k = 0; k < 12; ++k) {
    double a = k * M_PI / 6;
    Ellipse(cr, 16 * std::cos(a), 16 * std::sin(a), 2, 2);
    cairo_fill(cr);
  }
}

void DrawCoconut(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 38, 0, 2 * M_PI);
  FillShaded(cr, 0, 0, 38, Hex(0x7a4a24), 2.2);
  SetColor(cr, Hex(0x2a1608));
  for (int k = 0; k < 3; ++k) {
    Ellipse(cr, -10 + k * 10, -12 + (k == 1 ? -4 : 0), 4, 5);
    cairo_fill(cr);
  }
}

void DrawPineapple(cairo_t* cr) {
  cairo_new_path(cr);
  Ellipse(cr, 0, 10, 26, 32);
  FillShaded(cr, 0, 10, 32, Hex(0xe0a526), 2);
  cairo_set_line_width(cr, 1.5);
  SetColor(cr, Hex(0x7a4e0a), 0.7);
  for (int k = -3; k <= 3; ++k) {
    cairo_move_to(cr, k * 10 - 20, -20);
    cairo_line_to(cr, k * 10 + 20, 40);
    cairo_move_to(cr, k * 10 + 20, -20);
    cairo_line_to(cr, k * 10 - 20, 40);
  }
  cairo_save(cr);
  cairo_new_path(cr);
  Ellipse(cr, 0, 10, 26, 32);
  cairo_clip(cr);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  for (int k = 0; k < 5; ++k) Leaf(cr, 0, -20, 24, -M_PI / 2 + (k - 2) * 0.45, Hex(0x2f9a3f));
}

// Each petal is an ellipse reaching from the centre out to len, and wid is half its width. With n
// 4 and rot M_PI / 4 the petals lie on the diagonals. They crowd at the middle, so the callers put
// a disc there afterwards.
void Petals(cairo_t* cr, int n, double len, double wid, const RGBA& c, double rot) {
  for (int k = 0; k < n; ++k) {
    cairo_save(cr);
    cairo_rotate(cr, rot + k * 2 * M_PI / n);
    cairo_new_path(cr);
    Ellipse(cr, 0, -len / 2, wid, len / 2);
    FillShaded(cr, 0, -len / 2, len / 2, c, 1.4);
    cairo_restore(cr);
  }
}

void DrawBlossom(cairo_t* cr) {  // flower 1: pink five-petal blossom
  RGBA pk = Hex(0xff8fc0);
  for (int k = 0; k < 5; ++k) {
    cairo_save(cr);
    cairo_rotate(cr, k * 2 * M_PI / 5);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, -26, -14, -22, -44, -6, -42);
    cairo_line_to(cr, 0, -36);
    cairo_line_to(cr, 6, -42);
    cairo_curve_to(cr, 22, -44, 26, -14, 0, 0);
    cairo_close_path(cr);
    FillShaded(cr, 0, -22, 24, pk, 1.5);
    cairo_restore(cr);
  }
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 9, 0, 2 * M_PI);
  FillShaded(cr, 0, 0, 9, Hex(0xffd23a), 1.2);
}

void DrawBellFlower(cairo_t* cr) {  // flower 2: blue four-petal star
  RGBA b = Hex(0x3aa0ff);
  Petals(cr, 4, 46, 17, b, M_PI / 4);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 12, 0, 2 * M_PI);
  FillShaded(cr, 0, 0, 12, Hex(0xffffff), 1.2);
  cairo_arc(cr, 0, 0, 5, 0, 2 * M_PI);
  SetColor(cr, Hex(0x1b4f9a));
  cairo_fill(cr);
}

void DrawDaisy(cairo_t* cr) {  // flower 3: white daisy with many petals
  Petals(cr, 14, 42, 6.5, Hex(0xf6f6ff), 0);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 14, 0, 2 * M_PI);
  FillShaded(cr, 0, 0, 14, Hex(0xffb000), 1.4);
}

void DrawTulip(cairo_t* cr) {  // flower 4: red tulip cup on a stem
  // Stem and leaf come first: the stem ends at y 4 and the cup reaches down to 12, so the cup
  // hides the join.
  cairo_move_to(cr, 0, 44);
  cairo_line_to(cr, 0, 4);
  cairo_set_line_width(cr, 4);
  SetColor(cr, Hex(0x2f8f2f));
  cairo_stroke(cr);
  Leaf(cr, 0, 36, 26, -0.9, Hex(0x3aa83a));
  RGBA r = Hex(0xff3b2f);
  cairo_new_path(cr);
  cairo_move_to(cr, -26, -30);
  cairo_line_to(cr, -13, -18);
  cairo_line_to(cr, 0, -36);
  cairo_line_to(cr, 13, -18);
  cairo_line_to(cr, 26, -30);
  cairo_curve_to(cr, 30, 0, 16, 12, 0, 12);
  cairo_curve_to(cr, -16, 12, -30, 0, -26, -30);
  cairo_close_path(cr);
  FillShaded(cr, 0, -10, 28, r, 2);
}

void DrawPotion(cairo_t* cr, bool golden) {
  if (!golden) {  // round jade flask
    cairo_new_path(cr);
    cairo_arc(cr, 0, 12, 30, 0, 2 * M_PI);
    FillShaded(cr, 0, 12, 30, Hex(0x18c48a), 2.2);
    // The neck runs down to y -14 while the round body begins at -18, so the two overlap without a
    // gap.
    cairo_rectangle(cr, -9, -34, 18, 20);
    SetColor(cr, Hex(0x9be8cc));
    cairo_fill_preserve(cr);
    Outline(cr, Hex(0x18c48a), 1.6);
    RoundRect(cr, -12, -42, 24, 9, 3);
    SetColor(cr, Hex(0x9a6a2a));
    cairo_fill(cr);
    Highlight(cr, -12, 2, 6, 10);
  } else {  // tall golden cone flask
    cairo_new_path(cr);
    cairo_move_to(cr, -8, -30);
    cairo_line_to(cr, 8, -30);
    cairo_line_to(cr, 34, 38);
    cairo_line_to(cr, -34, 38);
    cairo_close_path(cr);
    FillShaded(cr, 0, 14, 36, Hex(0xffc21a), 2.2);
    RoundRect(cr, -11, -42, 22, 12, 3);
    SetColor(cr, Hex(0xb0201a));
    cairo_fill(cr);
    StarPath(cr, 0, 16, 11, 5, 5);
    SetColor(cr, Hex(0xffffff), 0.85);
    cairo_fill(cr);
  }
}

}  // namespace

// The table has 24 entries for codes 0 to 23, and the range check must grow with it. Other codes
// give white, as code 0 does. Many of these colours are also written out in the drawings, so a
// change here does not reach the art.
RGBA ElementColor(int code) {
  static const uint32_t k[] = {0xffffff, 0xffd83a, 0xe8283a, 0x7ed321, 0x8e44ad, 0xff8c1a,
                               0x3350c8, 0xb0102a, 0xb8e07a, 0xfff36b, 0x8ac43a, 0x7a4a24,
                               0xe0a526, 0xff8fc0, 0x3aa0ff, 0xf6f6ff, 0xff3b2f, 0x18c48a,
                               0xffc21a, 0x6a3a8a, 0xffcc33, 0xffcc33, 0xfff0a0, 0xfff0a0};
  if (code < 0 || code > 23) return Hex(0xffffff);
  return Hex(k[code]);
}

// Sets up its own 100 by 100 box, so line widths scale with size too. upgraded turns the rounded
// square into a diamond; level 2 adds a second inner frame to the square, or gives the diamond a
// larger gem in another colour.
void DrawGoldTile(cairo_t* cr, double cx, double cy, double size, int level, bool upgraded) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, size / 100.0, size / 100.0);
  if (!upgraded) {
    RoundRect(cr, -38, -38, 76, 76, 12);
    FillShaded(cr, 0, 0, 40, Hex(0xe8b830), 2.5);
    RoundRect(cr, -28, -28, 56, 56, 8);
    cairo_set_line_width(cr, 3);
    SetColor(cr, Hex(0xfff2b0), 0.8);
    cairo_stroke(cr);
    if (level >= 2) {
      RoundRect(cr, -20, -20, 40, 40, 6);
      SetColor(cr, Hex(0x9a6a10), 0.9);
      cairo_stroke(cr);
    }
    StarPath(cr, 0, 0, 13, 6, 4, 0);
    SetColor(cr, Hex(0xfff7d0));
    cairo_fill(cr);
  } else {
    cairo_move_to(cr, 0, -44);
    cairo_line_to(cr, 44, 0);
    cairo_line_to(cr, 0, 44);
    cairo_line_to(cr, -44, 0);
    cairo_close_path(cr);
    FillShaded(cr, 0, 0, 44, Hex(0xffd84a), 2.5);
    cairo_move_to(cr, 0, -30);
    cairo_line_to(cr, 30, 0);
    cairo_line_to(cr, 0, 30);
    cairo_line_to(cr, -30, 0);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 3);
    SetColor(cr, Hex(0xffffff), 0.8);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, level >= 2 ? 14 : 10, 0, 2 * M_PI);
    FillShaded(cr, 0, 0, 14, level >= 2 ? Hex(0xff3a6a) : Hex(0x3ad0ff), 1.5);
  }
  cairo_restore(cr);
}

// pose walks through one leg cycle in nine steps, so pose 9 looks like pose 0. tilt turns the
// whole figure, in radians. The legs are painted first so that the body covers their inner ends.
void DrawSpider(cairo_t* cr, double cx, double cy, double size, int pose, double tilt) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, tilt);
  cairo_scale(cr, size / 100.0, size / 100.0);
  double swing = std::sin(pose * 2 * M_PI / 9) * 0.25;
  cairo_set_line_width(cr, 4.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, Hex(0x1a1024));
  for (int side = -1; side <= 1; side += 2)
    for (int k = 0; k < 4; ++k) {
      // The four legs of a side spread from -0.9 to 0.75 radians, and neighbours swing in opposite
      // directions. Pose 2 gives a swing of about 0.246, so leg 0 goes to -1.146 and leg 1 to
      // -0.104.
      double a = (-0.9 + k * 0.55) + ((k % 2) ? swing : -swing);
      double kx = side * (22 + 12 * std::cos(a)), ky = -4 + 26 * std::sin(a) * 0.6;
      double fx = side * (40 + 6 * std::cos(a)), fy = -10 + 46 * std::sin(a) * 0.8;
      cairo_move_to(cr, side * 8, 0);
      cairo_line_to(cr, kx, ky - 14);
      cairo_line_to(cr, fx, fy);
    }
  cairo_stroke(cr);
  cairo_new_path(cr);
  Ellipse(cr, 0, 12, 20, 24);
  FillShaded(cr, 0, 12, 24, Hex(0x4a2a6a), 2);
  cairo_new_path(cr);
  Ellipse(cr, 0, -14, 13, 12);
  FillShaded(cr, 0, -14, 13, Hex(0x2a1a3a), 2);
  // Red hourglass mark and white eyes make it read at a glance.
  cairo_move_to(cr, -7, 4);
  cairo_line_to(cr, 7, 4);
  // The corners are given crosswise, so the outline crosses itself at (0, 13) and fills as two
  // triangles.
  cairo_line_to(cr, -7, 22);
  cairo_line_to(cr, 7, 22);
  cairo_close_path(cr);
  SetColor(cr, Hex(0xff3a3a));
  cairo_fill(cr);
  for (int s = -1; s <= 1; s += 2) {
    cairo_arc(cr, s * 5, -18, 4, 0, 2 * M_PI);
    SetColor(cr, Hex(0xffffff));
    cairo_fill(cr);
    cairo_arc(cr, s * 5, -18, 1.8, 0, 2 * M_PI);
    SetColor(cr, Hex(0x000000));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void DrawElement(cairo_t* cr, int code, double cx, double cy, double size) {
  // Codes 20 and 21 are the plain tile at levels 1 and 2, 22 and 23 the upgraded one. These and
  // the spider return early because they set up their own transform; scaling here as well would
  // apply it twice.
  if (code >= 20 && code <= 23) {
    DrawGoldTile(cr, cx, cy, size, (code % 2) ? 2 : 1, code >= 22);
    return;
  }
  if (code == 19) {
    DrawSpider(cr, cx, cy, size * 0.95, 2);
    return;
  }
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, size / 100.0, size / 100.0);
  // Several drawings open with cairo_move_to, so a path left by the caller would be painted along
  // with theirs.
  cairo_new_path(cr);
  switch (code) {
    case 1:
      DrawBananas(cr);
      break;
    case 2:
      DrawStrawberry(cr);
      break;
    case 3:
      DrawApple(cr);
      break;
    case 4:
      DrawGrapes(cr);
      break;
    case 5:
      DrawOrange(cr);
      break;
    case 6:
      DrawPlum(cr);
      break;
    case 7:
      DrawCherries(cr);
      break;
    case 8:
      DrawGuava(cr);
      break;
    case 9:
      DrawLemon(cr);
      break;
    case 10:
      DrawKiwi(cr);
      break;
    case 11:
      DrawCoconut(cr);
      break;
    case 12:
      DrawPineapple(cr);
      break;
    case 13:
      DrawBlossom(cr);
      break;
    case 14:
      DrawBellFlower(cr);
      break;
    case 15:
      DrawDaisy(cr);
      break;
    case 16:
      DrawTulip(cr);
      break;
    case 17:
      DrawPotion(cr, false);
      break;
    case 18:
      DrawPotion(cr, true);
      break;
    default:
      break;
  }
  cairo_restore(cr);
}

// x and y are the top left corner, unlike the centre that DrawElement takes. The plate is inset by
// 2 on each side, hence size - 4. Any frame other than 0 gives the scenery tile.
void DrawTileBackground(cairo_t* cr, int frame, double x, double y, double size) {
  cairo_save(cr);
  if (frame == 0) {
    RoundRect(cr, x + 2, y + 2, size - 4, size - 4, 7);
    VGrad(cr, y, y + size, Hex(0x0d3a2c, 0.62), Hex(0x06241b, 0.72));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    cairo_set_source_rgba(cr, 0.55, 0.85, 0.7, 0.35);
    cairo_stroke(cr);
  } else {
    RoundRect(cr, x + 2, y + 2, size - 4, size - 4, 7);
    VGrad(cr, y, y + size, Hex(0x8a7a5a, 0.85), Hex(0x5a4a32, 0.9));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, Hex(0xd9b45a, 0.7));
    cairo_stroke(cr);
    // A carved lotus mark: this tile is scenery, not play.
    cairo_save(cr);
    cairo_translate(cr, x + size / 2, y + size / 2);
    for (int k = 0; k < 6; ++k) {
      cairo_save(cr);
      cairo_rotate(cr, k * M_PI / 3);
      // cairo_restore does not touch the path, so the six turned petals gather in one path and are
      // filled together. Filled one by one, the translucent colour would build up where they
      // overlap. At size 50 a petal reaches 16 from the centre.
      Ellipse(cr, 0, -size * 0.16, size * 0.07, size * 0.16);
      cairo_restore(cr);
    }
    SetColor(cr, Hex(0xf0dca0, 0.45));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_restore(cr);
}

// frame must lie in 0 to 23, as the tables are read unchecked. Segments 0 and 1 are the left and
// right half of the top edge, 2 and 3 the upper and lower half of the right edge, 4 and 5 the
// halves of the bottom, 6 and 7 those of the left.
void DrawBorderPiece(cairo_t* cr, int frame) {
  // Frame -> (segment, code) from the border table.
  static const int kSeg[24] = {0, 2, 4, 6, 1, 3, 5, 7, 0, 2, 4, 6,
                               1, 3, 5, 7, 0, 2, 4, 6, 1, 3, 5, 7};
  static const int kCode[24] = {1, 1, 1, 1, 1, 1, 1, 1, 2, 5, 2, 5,
                                2, 5, 2, 5, 4, 3, 4, 3, 4, 3, 4, 3};
  int seg = kSeg[frame], code = kCode[frame];
  const double L = 11, T = 12, S = 52, B = 9;  // tile rect inside the piece, band width
  bool convex = false;
  // Each segment has one code for which the band runs on round the tile's outer corner; the other
  // codes give a straight band. Frame 9 is segment 2 with code 5, so it is convex, while frame 1,
  // the same segment with code 1, is straight.
  switch (seg) {
    case 0:
    case 1:
      convex = code == 4;
      break;
    case 4:
    case 5:
      convex = code == 2;
      break;
    case 2:
    case 3:
      convex = code == 5;
      break;
    case 6:
    case 7:
      convex = code == 3;
      break;
  }
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // band rectangle
  bool horizontal = seg == 0 || seg == 1 || seg == 4 || seg == 5;
  if (horizontal) {
    bool top = seg <= 1;
    y0 = top ? T - B : T + S;
    y1 = y0 + B;
    bool leftHalf = seg == 0 || seg == 4;
    x0 = leftHalf ? L : L + S / 2;
    x1 = leftHalf ? L + S / 2 : L + S;
    // The band is lengthened by its own width to fill the corner. Frame 16 (segment 0, code 4)
    // starts as x 11 to 37, y 3 to 12, and x0 then moves to 2.
    if (convex) {
      if (leftHalf)
        x0 -= B;
      else
        x1 += B;
    }
  } else {
    bool right = seg == 2 || seg == 3;
    x0 = right ? L + S : L - B;
    x1 = x0 + B;
    bool upper = seg == 2 || seg == 6;
    y0 = upper ? T : T + S / 2;
    y1 = upper ? T + S / 2 : T + S;
    if (convex) {
      if (upper)
        y0 -= B;
      else
        y1 += B;
    }
  }
  cairo_save(cr);
  cairo_new_path(cr);
  if (convex) {
    // Round the outer corner: clip with a rounded rectangle around the whole tile.
    RoundRect(cr, L - B, T - B, S + 2 * B, S + 2 * B, B + 3);
    // cairo_clip also empties the path, so the band's rectangle starts afresh; the final
    // cairo_restore lifts the clip again.
    cairo_clip(cr);
  }
  cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
  if (horizontal)
    VGrad(cr, y0, y1, Hex(0xf3d98a), Hex(0x9a6a1c));
  else {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.95, 0.85, 0.54);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.6, 0.42, 0.11);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
  }
  cairo_fill(cr);
  // A thin jade line along the inner side of the band.
  cairo_set_source_rgba(cr, 0.12, 0.45, 0.33, 0.9);
  // The inner side faces the tile: the lower edge of a top band, the upper edge of a bottom one,
  // the left edge of a right band and the right edge of a left one.
  if (horizontal)
    cairo_rectangle(cr, x0, seg <= 1 ? y1 - 2 : y0, x1 - x0, 2);
  else
    cairo_rectangle(cr, (seg == 2 || seg == 3) ? x0 : x1 - 2, y0, 2, y1 - y0);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace gen
