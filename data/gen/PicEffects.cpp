// Decorative effects: shines, particles, motes, butterflies, fog, fireworks and confetti.
#include <cmath>
#include <string>

#include "Art.h"
#include "Gen.h"

namespace gen {
namespace {

void Butterfly(cairo_t* cr, int f, double w, double h, const RGBA& wing) {
  // Frames 0-3 face left, 4-7 face right; the wings open and close.
  bool right = f >= 4;
  // Gives 1, 0.81, 0.35 and 0.81 for the four frames of a direction, so the flap loops without a
  // jump and the wings never close fully.
  double open = 0.35 + 0.65 * std::fabs(std::cos((f % 4) * M_PI / 4));
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  // Mirroring comes after the move to the tile's centre, so the butterfly flips in place.
  if (right) cairo_scale(cr, -1, 1);
  for (int s = -1; s <= 1; s += 2) {
    // One wing lies above the body and one below. Their distance and height both shrink with open,
    // which folds them towards the body that is painted over them.
    Ellipse(cr, -w * 0.05, s * h * 0.2 * open, w * 0.3, h * 0.22 * open);
    SetColor(cr, wing);
    cairo_fill(cr);
  }
  Ellipse(cr, 0, 0, w * 0.28, h * 0.06);
  SetColor(cr, Hex(0x2a1a2a));
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

// The pictures don't depend on each other, so their order is free. Sizes inside the lambdas are
// fractions of w and h, so most drawings scale with the tile, while line widths are fixed.
void AddEffectPictures() {
  Png("Images/GeneralShine", 110, 110, [](cairo_t* cr, double w, double h) {
    Rays(cr, w / 2, h / 2, w / 2, 1, 0.35, Hex(0xfff8d0, 0.9), -M_PI / 2);
    Glow(cr, w / 2, h / 2, w * 0.15, Hex(0xffffff, 0.7));
  });
  Png("Images/DiamondShine", 259, 259, [](cairo_t* cr, double w, double h) {
    Rays(cr, w / 2, h / 2, w / 2, 1, 0.3, Hex(0xc8fff0, 0.9), -M_PI / 2);
    Glow(cr, w / 2, h / 2, w * 0.12, Hex(0xffffff, 0.8));
  });
  SheetPng("Images/DustParticle", 51, 45, [](cairo_t* cr, int f, double w, double h) {
    static const uint32_t c[7] = {0xfff0c0, 0xe8d8a0, 0xd0c090, 0xfff8e0,
                                  0xc0e8d0, 0xf0d0a0, 0xffffff};
    // Three sizes for each of seven colours, so f must stay below 21. Frame 7 is row 2, v = 1: the
    // third colour with a radius of 0.43 * 45 = 19.35.
    int row = f / 3, v = f % 3;
    Glow(cr, w / 2, h / 2, (0.35 + 0.08 * v) * h, Hex(c[row], 0.8));
  });
  SheetPng("Images/CyanParticle", 38, 38, [](cairo_t* cr, int f, double w, double h) {
    // The glow widens with the frame while the star over it keeps its size; at f = 5 the glow
    // would reach half the tile.
    Glow(cr, w / 2, h / 2, w * (0.3 + 0.04 * f), Hex(0x5affff, 0.9));
    StarPath(cr, w / 2, h / 2, w * 0.3, w * 0.06, 4, f * 0.3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
  });
  SheetPng("Images/LittleStars", 24, 24, [](cairo_t* cr, int f, double w, double h) {
    StarPath(cr, w / 2, h / 2, w * 0.45, w * 0.12, f ? 4 : 5);
    SetColor(cr, Hex(f ? 0xffffff : 0xfff080));
    cairo_fill(cr);
  });
  SheetPng("Images/ScreenDustEffect", 27, 27, [](cairo_t* cr, int f, double w, double h) {
    Glow(cr, w / 2, h / 2, w * (0.2 + 0.12 * f), Hex(f == 2 ? 0xd0ffe8 : 0xfff8d8, 0.8));
  });
  Png("Images/BookEffect1_1", 27, 27,
      [](cairo_t* cr, double w, double h) { DrawElement(cr, 13, w / 2, h / 2, w); });
  SheetPng("Images/PinkButterfly", 28, 28,
           [](cairo_t* cr, int f, double w, double h) { Butterfly(cr, f, w, h, Hex(0xff8fc8)); });
  SheetPng("Images/BlueButterfly", 28, 28,
           [](cairo_t* cr, int f, double w, double h) { Butterfly(cr, f, w, h, Hex(0x5ab8ff)); });
  SheetPng("Images/Fog", 256, 128, [](cairo_t* cr, int f, double w, double h) {
    // The seed depends on the frame alone, 70 for the first and 71 for the next, so the frames get
    // different puffs. Centres stay between 0.3 and 0.7 of the width and radii at or below 64,
    // which keeps the fog at least 12 away from the left and right edges.
    Rng rng(70u + static_cast<uint32_t>(f));
    for (int k = 0; k < 6; ++k)
      Glow(cr, w * rng.Range(0.3, 0.7), h * rng.Range(0.4, 0.6), h * rng.Range(0.3, 0.5),
           Hex(0xffffff, 0.35));
  });
  // k is both the number in the file name and, less one, the index of the colour, so a fourth
  // butterfly needs a fourth entry in c.
  for (int k = 1; k <= 3; ++k)
    SheetPng("Images/DiamondButterfly" + std::to_string(k), 64, 64,
             [k](cairo_t* cr, int f, double w, double h) {
               static const uint32_t c[3] = {0x7affc8, 0xffe27a, 0xc8a0ff};
               // Repeats after five frames: 1, 0.87, 0.52, 0.52, 0.87.
               double open = 0.3 + 0.7 * std::fabs(std::cos(f * M_PI / 5));
               cairo_save(cr);
               cairo_translate(cr, w / 2, h / 2);
               for (int s = -1; s <= 1; s += 2) {
                 // The wing's offset from the middle equals its half width, so the inner edges
                 // meet at the centre however far the wings are folded.
                 Ellipse(cr, s * w * 0.2 * open, -h * 0.05, w * 0.2 * open, h * 0.28);
                 SetColor(cr, Hex(c[k - 1], 0.85));
                 cairo_fill(cr);
               }
               cairo_restore(cr);
               Glow(cr, w / 2, h / 2, w * 0.2, Hex(0xffffff, 0.6));
             });
  Png("Images/Firework", 64, 64, [](cairo_t* cr, double w, double h) {
    Glow(cr, w / 2, h / 2, w / 2, Hex(0xffe080, 0.8));
    StarPath(cr, w / 2, h / 2, w * 0.35, w * 0.08, 6);
    SetColor(cr, Hex(0xffffff));
    cairo_fill(cr);
  });
  // Columns are the colours a piece changes through, rows its shape (strip, round flake).
  SheetPng("Images/Confetti", 32, 32, [](cairo_t* cr, int f, double w, double h) {
    static const uint32_t c[6] = {0xff3030, 0xffc020, 0x30e060, 0x3090ff, 0xff60c0, 0xff8020};
    // Frames 0 to 2 are the strip's row and 3 to 5 the flake's, with a colour of their own in
    // each. f must stay below 6.
    if (f < 3)
      cairo_rectangle(cr, w * 0.2, h * 0.3, w * 0.6, h * 0.4);
    else
      cairo_arc(cr, w / 2, h / 2, w * 0.32, 0, 2 * M_PI);
    SetColor(cr, Hex(c[f]));
    cairo_fill(cr);
  });
  Png("Images/BirdScoring", 80, 60, [](cairo_t* cr, double w, double h) {
    Ellipse(cr, w * 0.45, h * 0.55, w * 0.28, h * 0.22);
    SetColor(cr, Hex(0xf4f4f4));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    SetColor(cr, Hex(0x5a5a6a));
    cairo_stroke(cr);
    // The wing and the beak are left as open paths, since a fill closes them by itself. The wing
    // is drawn over the outlined body.
    cairo_move_to(cr, w * 0.35, h * 0.5);
    cairo_curve_to(cr, w * 0.45, h * 0.05, w * 0.6, h * 0.1, w * 0.62, h * 0.45);
    SetColor(cr, Hex(0xd8d8e0));
    cairo_fill(cr);
    cairo_arc(cr, w * 0.72, h * 0.42, h * 0.14, 0, 2 * M_PI);
    SetColor(cr, Hex(0xf4f4f4));
    cairo_fill(cr);
    cairo_move_to(cr, w * 0.8, h * 0.42);
    cairo_line_to(cr, w * 0.95, h * 0.46);
    cairo_line_to(cr, w * 0.8, h * 0.5);
    SetColor(cr, Hex(0xffa02a));
    cairo_fill(cr);
  });
  // One sparkle per particle; the game tints it gold.
  Png("Images/ScoringDust", 32, 32, [](cairo_t* cr, double w, double h) {
    Glow(cr, w / 2, h / 2, w * 0.3, Hex(0xffffff, 0.5));
    StarPath(cr, w / 2, h / 2, w * 0.48, w * 0.07, 4);
    SetColor(cr, Hex(0xffffff));
    cairo_fill(cr);
  });
  SheetPng("Images/BookEffectWaves", 120, 50, [](cairo_t* cr, int f, double w, double h) {
    // The ring grows as it fades. Frame 2 has radii of 55.2 and 17.5 and alpha 0.4; by frame 4 the
    // alpha would be 0.
    Ellipse(cr, w / 2, h / 2, w * (0.2 + 0.13 * f), h * (0.15 + 0.1 * f));
    cairo_set_line_width(cr, 2.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8 - f * 0.2);
    cairo_stroke(cr);
  });
  SheetPng("Images/RainDrop", 8, 24, [](cairo_t* cr, int f, double w, double h) {
    // The drop keeps its width and gets longer, from a half height of 4.8 in frame 0 to 8.16 in
    // frame 2.
    Ellipse(cr, w / 2, h / 2, w * 0.25, h * (0.2 + 0.07 * f));
    cairo_set_source_rgba(cr, 0.7, 0.85, 1, 0.7);
    cairo_fill(cr);
  });
}

}  // namespace gen
