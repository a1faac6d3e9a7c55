// In-level display: panels, digits, energy flask, tools and the tool effects.
#include <cmath>
#include <string>

#include "Art.h"
#include "Gen.h"
#include "Svg.h"

namespace gen {
namespace {

// Paints the display around the board: panels, digits, flask, tools and the flashes that tools
// cause. The icon functions draw around 0, 0 in a space of about 100 units and leave the scaling
// to their callers. Two paths use them: DrawToolIcon places a single icon at a given size, while
// AddHudPictures wraps the same icons in ToolFrame to get the states of a tool sheet. Painters
// receive a frame number and the cell size, and several use that number directly as a table index,
// so the table sets how many frames a sheet can have.
void Digit(cairo_t* cr, int d, double w, double h, const RGBA& fill, double blur) {
  // Turns the number into one character, which works for 0 to 9 only; the callers take their
  // values modulo 10.
  std::string s(1, static_cast<char>('0' + d));
  if (blur > 0) {
    // Five faded copies above and below the centre make the smear: a blur of 3 puts them at -6,
    // -3, 0, 3 and 6 pixels. The sharp digit goes on top of them.
    for (int k = -2; k <= 2; ++k)
      Text(cr, s, w / 2, h / 2 + k * blur, h * 0.8, Mix(fill, Hex(0, 0), 0.6), true);
  }
  Text(cr, s, w / 2, h / 2, h * 0.78, fill, true, w - 1, Hex(0x0b2a20), 1.6);
}

// A tool on its hook: frame 0 normal, 1 highlighted, 2 carried, 3 disabled.
void ToolFrame(cairo_t* cr, int f, double w, double h, const std::function<void(cairo_t*)>& icon) {
  double cx = w / 2, cy = h / 2;
  // The glows come before the icon so that they shine from behind it.
  if (f == 1) Glow(cr, cx, cy, w * 0.55, Hex(0xfff0a0, 0.85));
  if (f == 2) Glow(cr, cx, cy, w * 0.5, Hex(0x9affd0, 0.5));
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Converts the icons' 100 units to the cell. In a 64 pixel cell a unit is 0.64, and 0.69 when
  // carried, which makes the tool in hand slightly larger.
  double s = (f == 2 ? 1.08 : 1.0) * w / 100.0;
  cairo_scale(cr, s, s);
  // The icon is collected in a group so that the disabled state fades it as one picture; fading
  // its shapes separately would let the covered ones show through.
  cairo_push_group(cr);
  icon(cr);
  cairo_pattern_t* g = cairo_pop_group(cr);
  cairo_set_source(cr, g);
  cairo_paint_with_alpha(cr, f == 3 ? 0.35 : 1.0);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
  // The disabled tool also gets a grey disc over the faded icon, drawn after the restore and
  // therefore in cell pixels.
  if (f == 3) {
    cairo_arc(cr, cx, cy, w * 0.4, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.3, 0.3, 0.3, 0.35);
    cairo_fill(cr);
  }
}

// The radius changes only the ball; fuse and cap keep their places. With 28 the ball's top is at y
// -20, with 34 at -26, and the cap still meets it in both cases.
void BombIcon(cairo_t* cr, double r, const RGBA& body) {
  cairo_new_path(cr);
  cairo_arc(cr, -4, 8, r, 0, 2 * M_PI);
  RadialSource(cr, -14, -4, r * 1.3, Lighter(body, 0.5), Darker(body, 0.5));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2.5);
  SetColor(cr, Hex(0x101010));
  cairo_stroke(cr);
  cairo_move_to(cr, 10, -22);
  cairo_curve_to(cr, 18, -34, 28, -30, 30, -40);
  cairo_set_line_width(cr, 4);
  SetColor(cr, Hex(0x8a5a2a));
  cairo_stroke(cr);
  // The cap comes last and covers the fuse's lower end at 10, -22 and part of the ball's upper
  // edge.
  RoundRect(cr, 2, -28, 14, 10, 2);
  SetColor(cr, Hex(0x9aa0a8));
  cairo_fill(cr);
}

void HammerIcon(cairo_t* cr) {
  cairo_save(cr);
  // Handle and head are laid out upright and tilted together by this turn of about 34 degrees to
  // the left.
  cairo_rotate(cr, -0.6);
  RoundRect(cr, -5, -16, 10, 60, 4);
  SetColor(cr, Hex(0x9a6a3a));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  SetColor(cr, Hex(0x4a2a10));
  cairo_stroke(cr);
  // The head reaches down to y -12 and the handle up to -16, so the head must be drawn second to
  // cover the joint. Its outline reuses the line width of 2 set for the handle.
  RoundRect(cr, -26, -36, 52, 24, 5);
  VGrad(cr, -36, -12, Hex(0xe0e6ee), Hex(0x6a7480));
  cairo_fill_preserve(cr);
  SetColor(cr, Hex(0x2a3038));
  cairo_stroke(cr);
  cairo_restore(cr);
}

void LightningIcon(cairo_t* cr, bool vertical, const RGBA& c) {
  cairo_save(cr);
  // The bolt lies across the strike; the arrows point along the row or column it clears.
  if (!vertical) cairo_rotate(cr, M_PI / 2);
  cairo_move_to(cr, 6, -44);
  cairo_line_to(cr, -16, 4);
  cairo_line_to(cr, -2, 4);
  cairo_line_to(cr, -8, 44);
  cairo_line_to(cr, 18, -8);
  cairo_line_to(cr, 4, -8);
  cairo_close_path(cr);
  VGrad(cr, -44, 44, Lighter(c, 0.6), c);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2.5);
  SetColor(cr, Darker(c, 0.6));
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_save(cr);
  // The arrows are laid out along x, while the bolt above is laid out upright. That is why the
  // quarter turn is made here for the vertical icon and for the other one above.
  if (vertical) cairo_rotate(cr, M_PI / 2);
  // The sign mirrors one arrow to the other side: a shaft from 26 to 38 and a head with its tip at
  // 40. Both are gathered into one path and stroked together.
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, 26 * s, 0);
    cairo_line_to(cr, 38 * s, 0);
    cairo_move_to(cr, 34 * s, -5);
    cairo_line_to(cr, 40 * s, 0);
    cairo_line_to(cr, 34 * s, 5);
  }
  cairo_set_line_width(cr, 3);
  SetColor(cr, Hex(0xffffff));
  cairo_stroke(cr);
  cairo_restore(cr);
}

void BlasterIcon(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 34, 0, 2 * M_PI);
  RadialSource(cr, -10, -10, 44, Hex(0xe8d0ff), Hex(0x7a3ac8));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  SetColor(cr, Hex(0x3a1a6a));
  cairo_stroke(cr);
  StarPath(cr, 0, 0, 22, 9, 6);
  SetColor(cr, Hex(0xfff7a0));
  cairo_fill(cr);
}

}  // namespace

// Draws a tool by number, without the state effects of ToolFrame. The sizes and colours repeat
// those passed to the tool sheets in AddHudPictures, so a change to one should be made in both for
// the pictures to agree.
void DrawToolIcon(cairo_t* cr, int kind, double cx, double cy, double size) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, size / 100.0, size / 100.0);
  switch (kind) {
    case 0:
      HammerIcon(cr);
      break;
    case 1:
      BombIcon(cr, 28, Hex(0x30343a));
      break;
    case 2:
      LightningIcon(cr, false, Hex(0x3ab8ff));
      break;
    case 3:
      LightningIcon(cr, true, Hex(0xb8ff3a));
      break;
    case 4:
      BlasterIcon(cr);
      break;
    // The big bomb is also what any number outside 0 to 4 gives.
    default:
      BombIcon(cr, 34, Hex(0x8a1a1a));
      Text(cr, "XL", -4, 10, 22, Hex(0xffe27a), true);
      break;
  }
  cairo_restore(cr);
}

// Issues the pictures of the display in turn. Positions inside a panel are pixels of that panel,
// so those that match separately drawn pieces, such as hooks and flask, have to move together with
// them.
void AddHudPictures() {
  Png("Images/TopPanel", 1362, 64, [](cairo_t* cr, double w, double h) {
    // The panel starts 12 pixels above the picture and ends at its lower edge, so its upper rim is
    // cut off and it seems to hang from the top of the screen.
    Panel(cr, 0, -12, w, h + 12, 14);
    Text(cr, "SCORE", 1100, 14, 12, Hex(0xf0dca0), true);
    Text(cr, "ISLAND - LEVEL", 1222, 14, 11, Hex(0xf0dca0), true);
    Text(cr, "-", 1220, 36, 18, Hex(0xffffff), true);
    RoundRect(cr, 1044, 22, 116, 30, 6);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    // Room for two-digit levels ("1 - 11") on both sides of the dash.
    RoundRect(cr, 1176, 22, 88, 30, 6);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
  });
  Png("Images/InGameMenuButton", 100, 44,
      [](cairo_t* cr, double w, double h) { ButtonFace(cr, 0, 0, w, h, "Menu", Hex(0x2e8a6a)); });
  // The energy flask (96 x 110 at +(14, 424)) is drawn before this panel, so the panel leaves
  // a window there. The six tools (64 x 64) are drawn over it at their hooks.
  Png("Images/LeftPanel", 124, 560, [](cairo_t* cr, double w, double h) {
    Panel(cr, -14, 0, w + 14, h, 18);
    // Upper left corners of the 64 pixel tool cells; adding 32 gives the centre of the dark disc.
    // The first hook at 9, 23 has its disc around 41, 55.
    static const int hooks[6][2] = {{9, 23}, {5, 77}, {6, 153}, {10, 223}, {12, 290}, {9, 346}};
    for (const auto& hk : hooks) {
      cairo_arc(cr, hk[0] + 32, hk[1] + 32, 27, 0, 2 * M_PI);
      cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
      cairo_fill(cr);
    }
    Text(cr, "ENERGY", 62, 414, 12, Hex(0xf0dca0), true);
    const double fx = 14, fy = 424, fw = 96, fh = 110;
    // The gold line is 3 wide on a rectangle 2.5 outside the flask, so it covers 1 to 4 pixels
    // around it. The cut below goes exactly 1 pixel beyond the flask and so meets the frame
    // without eating into it.
    cairo_rectangle(cr, fx - 2.5, fy - 2.5, fw + 5, fh + 5);
    cairo_set_line_width(cr, 3);
    SetColor(cr, Hex(0xd9b45a));
    cairo_stroke(cr);
    cairo_save(cr);
    // CLEAR erases to full transparency whatever the source colour is, which opens the window.
    // Save and restore keep the operator from affecting later drawing.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, fx - 1, fy - 1, fw + 2, fh + 2);
    cairo_fill(cr);
    cairo_restore(cr);
  });
  // Shown against the screen's right edge: the whole panel, its right rim included, stays on
  // the screen around the five slots.
  Png("Images/ElementsPanel", 141, 300, [](cairo_t* cr, double w, double h) {
    Panel(cr, 12, 0, w - 15, h, 18);
    // Below the counters: the pocket's star rests at the top.
    Text(cr, "POCKET", 78, 282, 14, Hex(0xf0dca0), true);
    for (int k = 0; k < 5; ++k) {
      // Light wells, so that the pocket's brown, yellow and red counters read on them.
      RoundRect(cr, 28, 56 + 42 * k, 100, 38, 8);
      SetColor(cr, Hex(0xf3e6c0, 0.9));
      cairo_fill(cr);
    }
  });
  SheetPng("Images/ElementPanel", 124, 86, [](cairo_t* cr, int f, double w, double h) {
    // Frame 0 is the left end of a row, 2 the right end, 3 a piece that stands alone, and other
    // frames are middles.
    bool roundL = f == 0 || f == 3, roundR = f == 2 || f == 3;
    // A side without an end is pushed 20 pixels outside the cell, so its rim and round corners are
    // cut off and neighbouring pieces join. A middle piece runs from -20 to 144 in its 124 pixel
    // cell.
    double x0 = roundL ? 2 : -20, x1 = roundR ? w - 2 : w + 20;
    cairo_save(cr);
    RoundRect(cr, x0, -16, x1 - x0, h + 14, 16);
    VGrad(cr, 0, h, Hex(0x2a7a5e), Hex(0x0f3a2c));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    SetColor(cr, Hex(0xd9b45a));
    cairo_stroke(cr);
    cairo_restore(cr);
    RoundRect(cr, 24, 6, 70, 54, 10);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
  });
  // Makes a sheet of digits in one colour, starting again at 0 after frame 9. The painter holds
  // its own copy of the colour, so it does not depend on the reference passed in.
  auto digits = [](const std::string& name, int w, int h, const RGBA& c) {
    SheetPng("Images/" + name, w, h,
             [c](cairo_t* cr, int f, double tw, double th) { Digit(cr, f % 10, tw, th, c, 0); });
  };
  digits("Score", 18, 24, Hex(0xfff2a8));
  digits("LevelInfoDigit", 12, 20, Hex(0xffffff));
  digits("ElementGatherNumber", 15, 20, Hex(0xffffff));
  SheetPng("Images/ScoreBlur", 18, 24, [](cairo_t* cr, int f, double w, double h) {
    // Steps of three mix the digits so that the roll does not look like counting: frames 0 to 3
    // show 2, 5, 8, 1. The smear grows by one pixel of spacing per frame.
    Digit(cr, (f * 3 + 2) % 10, w, h, Hex(0xfff2a8), 2.0 + f);
  });
  SheetPng("Images/ElementGatherNumberBlur", 15, 25, [](cairo_t* cr, int f, double w, double h) {
    Digit(cr, (f * 3 + 1) % 10, w, h, Hex(0xffffff), 2.0 + f);
  });
  SheetPng("Images/ComboText", 200, 70, [](cairo_t* cr, int f, double w, double h) {
    // One text and one colour per frame, so the sheet can have at most four.
    static const char* t[4] = {"COMBO x4", "COMBO x5", "SUPER x6", "MEGA x7"};
    static const uint32_t c[4] = {0xffe27a, 0xffb040, 0xff7a3a, 0xff4aa0};
    Text(cr, t[f], w / 2, h / 2, 34, Hex(c[f]), true, w - 8, Hex(0x3a1a08), 3);
  });
  SheetPng("Images/EnergyBonusText", 180, 50, [](cairo_t* cr, int f, double w, double h) {
    static const char* t[3] = {"+ENERGY", "++ENERGY", "+++ENERGY"};
    Text(cr, t[f], w / 2, h / 2, 26, Hex(0x7affd0), true, w - 6, Hex(0x0a3a2a), 3);
  });
  Png("Images/Paused", 200, 60, [](cairo_t* cr, double w, double h) {
    Text(cr, "PAUSED", w / 2, h / 2, 40, Hex(0xffffff), true, w - 6, Hex(0x0b2a20), 4);
  });
  // Energy flask: frame 0 glass, frame 1 full and glowing; liquid 90 x 96 below it.
  // It sits in a window of the left panel, so it fills its whole cell: a dark seat, the glass.
  // The energy flask (art/energy.svg): frame 0 the empty jar, 1 the jar full and glowing; the
  // liquid is the jar's inside, shown from its bottom up as the energy rises.
  SheetPng("Images/MannaEnergy", 96, 110, [](cairo_t* cr, int f, double w, double h) {
    DrawSvg(cr, SvgArt{"energy.svg", {"cell", f ? "full" : "glass", "rim"}, {}}, 0, 0, w, h);
  });
  Png("Images/MannaEnergyLiquid", 90, 96, [](cairo_t* cr, double, double) {
    DrawSvgPiece(cr, SvgArt{"energy.svg", {"liquid"}, {}}, 0, 5);
  });
  SheetPng("Images/MannaEnergyWave", 36, 13, [](cairo_t* cr, int f, double w, double h) {
    // The path starts at the lower left corner and follows the curve to the lower right one, so
    // the fill is the liquid under the wave. Just one period fits the 36 pixels, which lets copies
    // placed side by side join; the frame number shifts the phase by one radian.
    cairo_move_to(cr, 0, h);
    for (int x = 0; x <= 36; ++x)
      cairo_line_to(cr, x, h * 0.5 + std::sin(x / 36.0 * 2 * M_PI + f) * h * 0.35);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.8, 1, 0.9, 0.9);
    cairo_fill(cr);
  });
  Png("Images/MannaShine", 180, 180, [](cairo_t* cr, double w, double h) {
    Rays(cr, w / 2, h / 2, w / 2, 1, 0.5, Hex(0xc0fff0, 0.8), -M_PI / 2);
    Glow(cr, w / 2, h / 2, w * 0.2, Hex(0xffffff, 0.6));
  });
  auto tool = [](const std::string& name, std::function<void(cairo_t*)> icon) {
    // Frames 0 to 3 are the states of ToolFrame, and frame 4 is a glow without an icon. The icon
    // function is captured by copy, so the painter owns what it calls.
    SheetPng("Images/" + name, 64, 64, [icon](cairo_t* cr, int f, double w, double h) {
      if (f == 4) {  // blaster overlay over the carried tool
        Glow(cr, w / 2, h / 2, w / 2, Hex(0xffe0ff, 0.7));
        return;
      }
      ToolFrame(cr, f, w, h, icon);
    });
  };
  tool("CollectorTool", [](cairo_t* cr) { BlasterIcon(cr); });
  tool("BombTool", [](cairo_t* cr) { BombIcon(cr, 28, Hex(0x30343a)); });
  tool("BigBombTool", [](cairo_t* cr) {
    BombIcon(cr, 34, Hex(0x8a1a1a));
    Text(cr, "XL", -4, 10, 22, Hex(0xffe27a), true);
  });
  tool("HammerTool", [](cairo_t* cr) { HammerIcon(cr); });
  tool("HorzLightningTool", [](cairo_t* cr) { LightningIcon(cr, false, Hex(0x3ab8ff)); });
  tool("VertLightningTool", [](cairo_t* cr) { LightningIcon(cr, true, Hex(0xb8ff3a)); });
  SheetPng("Images/BombSparks", 40, 40, [](cairo_t* cr, int f, double w, double h) {
    // Glow and star grow together while the star turns by 0.4 radians per frame; at frame 4 both
    // have a radius of 16 in the 40 pixel cell.
    Glow(cr, w / 2, h / 2, 6 + f * 2.5, Hex(0xffd040, 0.95));
    StarPath(cr, w / 2, h / 2, 8 + f * 2, 3, 6, f * 0.4);
    SetColor(cr, Hex(0xffffff));
    cairo_fill(cr);
  });
  Png("Images/HammerHitting", 120, 120, [](cairo_t* cr, double w, double h) {
    cairo_translate(cr, w * 0.55, h * 0.55);
    cairo_scale(cr, 1.2, 1.2);
    HammerIcon(cr);
  });
  SheetPng("Images/BombParticle", 48, 48, [](cairo_t* cr, int f, double w, double h) {
    static const uint32_t c[5] = {0xffd040, 0xff7a2a, 0xfff6c0, 0x9a9a9a, 0xff3a2a};
    // The first five frames are large particles and the following ones repeat the five colours at
    // about half the size: frame 7 is a small one in the third colour.
    double r = f < 5 ? w * 0.42 : w * 0.22;
    int k = f % 5;
    if (k == 3) {
      Glow(cr, w / 2, h / 2, r, Hex(c[k], 0.7));  // smoke
    } else {
      Glow(cr, w / 2, h / 2, r, Hex(c[k], 0.95));
      // The star gains a point with each colour, from 4 upwards, and is also turned by the
      // colour's number in radians, so the particles differ in shape as well.
      StarPath(cr, w / 2, h / 2, r * 0.7, r * 0.25, 4 + k, k);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
      cairo_fill(cr);
    }
  });
  SheetPng("Images/LightningEffect", 832, 128, [](cairo_t* cr, int f, double w, double h) {
    // Seeding with the frame number gives the frames different bolts but makes every run draw the
    // same ones.
    Rng rng(1000u + static_cast<uint32_t>(f));
    // The generator runs on from the first pass into the second, so the thin bright bolt takes
    // another path than the wide faint one around it.
    for (int pass = 0; pass < 2; ++pass) {
      double y = h / 2;
      cairo_move_to(cr, 0, y);
      // Steps of 26 divide the 832 pixel width into 32 pieces, so the last point lands exactly on
      // the right edge. Each point strays up to 38.4 pixels from the middle line.
      for (double x = 0; x < w; x += 26) {
        y = h / 2 + rng.Range(-h * 0.3, h * 0.3);
        cairo_line_to(cr, x + 26, y);
      }
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_set_line_width(cr, pass == 0 ? 18 : 5);
      cairo_set_source_rgba(cr, 1, 1, 1, pass == 0 ? 0.25 : 1.0);
      cairo_stroke(cr);
    }
  });
  // 100 px tiles: the spin turns each ring about a pivot that then stays on the blaster.
  SheetPng("Images/CollectorWave", 100, 100, [](cairo_t* cr, int f, double w, double h) {
    static const uint32_t c[7] = {0xff5a5a, 0xffc23a, 0xfff05a, 0x5aff8a,
                                  0x5ac8ff, 0xc85aff, 0xffffff};
    cairo_arc(cr, w / 2, h / 2, w * 0.4, 0, 2 * M_PI);
    cairo_set_line_width(cr, 10);
    SetColor(cr, Hex(c[f], 0.85));
    cairo_stroke(cr);
  });
  Png("Images/ShineEffect", 180, 180, [](cairo_t* cr, double w, double h) {
    Glow(cr, w / 2, h / 2, w / 2, Hex(0xffffff, 0.9));
    Rays(cr, w / 2, h / 2, w / 2, 8, 0.12, Hex(0xffffe0, 0.9));
  });
}

}  // namespace gen
