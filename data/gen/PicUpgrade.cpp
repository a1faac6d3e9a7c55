// The upgrade book: stickers of the 20 upgrades, the scene's animals, citizens, birds and
// clouds, and the book's light and shadow.
#include <cmath>
#include <string>

#include "Art.h"
#include "Gen.h"

namespace gen {
namespace {

const std::string kDir = "Images/UpgradeScene/";

void Trees(cairo_t* cr, double w, double h, const RGBA& leaf, int n, uint32_t seed, double scale = 1.0) {
  Rng rng(seed);
  for (int k = 0; k < n; ++k) {
    double x = w * (k + 0.5) / n + rng.Range(-10, 10), base = h - 4;
    double th = h * rng.Range(0.55, 0.9) * scale;
    cairo_rectangle(cr, x - 5, base - th * 0.45, 10, th * 0.45);
    SetColor(cr, Hex(0x6a4220));
    cairo_fill(cr);
    for (int b = 0; b < 4; ++b) {
      cairo_arc(cr, x + rng.Range(-th * 0.2, th * 0.2), base - th * rng.Range(0.55, 0.85), th * 0.22, 0, 2 * M_PI);
      SetColor(cr, b % 2 ? leaf : Lighter(leaf, 0.15));
      cairo_fill(cr);
    }
  }
}

void House(cairo_t* cr, double w, double h, const RGBA& roof, bool tall) {
  double bx = w * 0.2, bw = w * 0.6, by = h * (tall ? 0.35 : 0.45);
  cairo_rectangle(cr, bx, by, bw, h - by - 4);
  VGrad(cr, by, h, Hex(0xfbeed0), Hex(0xd8c098));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  SetColor(cr, Hex(0x5a3a1a));
  cairo_stroke(cr);
  cairo_move_to(cr, w * 0.06, by + 6);
  cairo_curve_to(cr, w * 0.3, by - 10, w * 0.7, by - 10, w * 0.94, by + 6);
  cairo_line_to(cr, w * 0.5, by - h * 0.3);
  cairo_close_path(cr);
  SetColor(cr, roof);
  cairo_fill_preserve(cr);
  SetColor(cr, Darker(roof, 0.5));
  cairo_stroke(cr);
  cairo_rectangle(cr, w * 0.44, h - 4 - h * 0.25, w * 0.12, h * 0.25);
  SetColor(cr, Hex(0x7a4a20));
  cairo_fill(cr);
}

void Person(cairo_t* cr, double w, double h, int kind, int step) {
  static const uint32_t robe[8] = {0xc0392b, 0x2e86c1, 0x27ae60, 0x8e44ad, 0xd68910, 0x16a085, 0xcb4335, 0x5d6d7e};
  RGBA c = Hex(robe[kind % 8]);
  double swing = std::sin(step * M_PI / 2) * 6;
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, Hex(0x3a2a1a));
  cairo_move_to(cr, w / 2, h * 0.7);
  cairo_line_to(cr, w / 2 - swing, h - 3);
  cairo_move_to(cr, w / 2, h * 0.7);
  cairo_line_to(cr, w / 2 + swing, h - 3);
  cairo_stroke(cr);
  cairo_move_to(cr, w / 2 - 10, h * 0.75);
  cairo_line_to(cr, w / 2 + 10, h * 0.75);
  cairo_line_to(cr, w / 2 + 6, h * 0.32);
  cairo_line_to(cr, w / 2 - 6, h * 0.32);
  cairo_close_path(cr);
  SetColor(cr, c);
  cairo_fill(cr);
  cairo_arc(cr, w / 2 + 1, h * 0.22, h * 0.11, 0, 2 * M_PI);
  SetColor(cr, Hex(0xf5cfa0));
  cairo_fill(cr);
  // Facing right: a nose on the right and a hat.
  cairo_arc(cr, w / 2 + h * 0.11, h * 0.23, 2, 0, 2 * M_PI);
  SetColor(cr, Hex(0xd8a070));
  cairo_fill(cr);
  cairo_move_to(cr, w / 2 - h * 0.16, h * 0.17);
  cairo_line_to(cr, w / 2 + 1, h * 0.04);
  cairo_line_to(cr, w / 2 + h * 0.18, h * 0.17);
  cairo_close_path(cr);
  SetColor(cr, Hex(0xe8c870));
  cairo_fill(cr);
}

void Panda(cairo_t* cr, double w, double h, int pose) {
  double cx = w / 2, cy = h * 0.6;
  Ellipse(cr, cx, cy, w * 0.32, h * 0.3);
  SetColor(cr, Hex(0xf8f8f8));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  SetColor(cr, Hex(0x202020));
  cairo_stroke(cr);
  double hx = cx + (pose ? w * 0.08 : 0), hy = h * 0.3;
  for (int s = -1; s <= 1; s += 2) {
    cairo_arc(cr, hx + s * w * 0.14, hy - h * 0.12, w * 0.07, 0, 2 * M_PI);
    SetColor(cr, Hex(0x202020));
    cairo_fill(cr);
  }
  Ellipse(cr, hx, hy, w * 0.2, h * 0.17);
  SetColor(cr, Hex(0xffffff));
  cairo_fill_preserve(cr);
  SetColor(cr, Hex(0x202020));
  cairo_stroke(cr);
  for (int s = -1; s <= 1; s += 2) {
    Ellipse(cr, hx + s * w * 0.08, hy, w * 0.05, h * 0.05);
    SetColor(cr, Hex(0x202020));
    cairo_fill(cr);
    Ellipse(cr, cx + s * w * 0.26, cy + h * 0.15, w * 0.08, h * 0.1);
    cairo_fill(cr);
  }
}

void Cow(cairo_t* cr, double x, double y, double s) {
  Ellipse(cr, x, y, 34 * s, 20 * s);
  SetColor(cr, Hex(0xffffff));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  SetColor(cr, Hex(0x3a2a1a));
  cairo_stroke(cr);
  Ellipse(cr, x - 8 * s, y - 4 * s, 10 * s, 8 * s);
  SetColor(cr, Hex(0x3a2a1a));
  cairo_fill(cr);
  for (int k = 0; k < 4; ++k) {
    cairo_rectangle(cr, x - 26 * s + k * 15 * s, y + 14 * s, 5 * s, 18 * s);
    cairo_fill(cr);
  }
}

void Statue(cairo_t* cr, double w, double h, bool dragon) {
  RoundRect(cr, w * 0.2, h * 0.82, w * 0.6, h * 0.16, 6);
  SetColor(cr, Hex(0x8a8a80));
  cairo_fill(cr);
  if (dragon) {
    cairo_move_to(cr, w * 0.3, h * 0.82);
    cairo_curve_to(cr, w * 0.1, h * 0.5, w * 0.7, h * 0.5, w * 0.5, h * 0.3);
    cairo_curve_to(cr, w * 0.4, h * 0.15, w * 0.7, h * 0.05, w * 0.8, h * 0.2);
    cairo_curve_to(cr, w * 0.9, h * 0.35, w * 0.6, h * 0.4, w * 0.75, h * 0.6);
    cairo_curve_to(cr, w * 0.85, h * 0.75, w * 0.7, h * 0.82, w * 0.7, h * 0.82);
    cairo_close_path(cr);
  } else {
    Ellipse(cr, w / 2, h * 0.22, w * 0.12, h * 0.1);
    cairo_move_to(cr, w * 0.32, h * 0.82);
    cairo_line_to(cr, w * 0.38, h * 0.32);
    cairo_line_to(cr, w * 0.62, h * 0.32);
    cairo_line_to(cr, w * 0.68, h * 0.82);
    cairo_close_path(cr);
  }
  VGrad(cr, 0, h, Hex(0x8affc8), Hex(0x0a7a52));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  SetColor(cr, Hex(0x064a32));
  cairo_stroke(cr);
}

void Sticker(const std::string& name, int w, int h, DrawFn fn) { Png(kDir + name, w, h, fn); }

// Fades what is drawn to nothing within `margin` pixels of the picture's left, right and
// bottom edges, so that light drawn near them ends softly instead of on a cut.
void FadedEdges(cairo_t* cr, double w, double h, double margin, const DrawFn& fn) {
  cairo_push_group(cr);
  fn(cr, w, h);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
  cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, w, 0);
  cairo_pattern_add_color_stop_rgba(across, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(across, margin / w, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(across, 1 - margin / w, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(across, 1, 0, 0, 0, 0);
  cairo_set_source(cr, across);
  cairo_paint(cr);
  cairo_pattern_destroy(across);
  cairo_pattern_t* down = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(down, 1 - margin / h, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(down, 1, 0, 0, 0, 0);
  cairo_set_source(cr, down);
  cairo_paint(cr);
  cairo_pattern_destroy(down);
  cairo_pop_group_to_source(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_paint(cr);
}

void OldOverlay(const std::string& name, const RGBA& tint, uint32_t seed) {
  // Small pictures drawn at five times their size: grey haze with a few blotches.
  Sticker(name, 276, 156, [tint, seed](cairo_t* cr, double w, double h) {
    Rng rng(seed);
    cairo_rectangle(cr, 0, 0, w, h);
    SetColor(cr, tint);
    cairo_fill(cr);
    for (int k = 0; k < 14; ++k) Glow(cr, rng.Range(0, w), rng.Range(0, h), rng.Range(20, 50), Darker(tint, 0.2));
  });
}

}  // namespace

void AddUpgradePictures() {
  Sticker("Upg1-1", 220, 170, [](cairo_t* cr, double w, double h) { House(cr, w, h, Hex(0xc0392b), false); });
  // The pond reaches down to where the fish circle (their pivot lies three fish to the left).
  Sticker("Upg1-2", 460, 240, [](cairo_t* cr, double, double) {
    Ellipse(cr, 250, 170, 190, 66);
    RadialSource(cr, 250, 170, 190, Hex(0x7ad8f0), Hex(0x2a7aa8));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 5);
    SetColor(cr, Hex(0x8a7a5a));
    cairo_stroke(cr);
    for (int k = 0; k < 4; ++k) {
      double x = 110 + k * 90, y = 140 + (k % 2) * 50;
      Ellipse(cr, x, y, 20, 10);
      SetColor(cr, Hex(0x3aa83a));
      cairo_fill(cr);
      DrawElement(cr, 13, x + 2, y - 4, 18);
    }
  });
  Sticker("Upg1-3", 260, 340, [](cairo_t* cr, double w, double h) { Trees(cr, w, h, Hex(0xd87aa8), 1, 13, 1.1); });
  Sticker("Upg1-4", 360, 200, [](cairo_t* cr, double w, double h) {
    cairo_move_to(cr, 0, h * 0.6);
    cairo_line_to(cr, w, h * 0.6);
    cairo_move_to(cr, 0, h * 0.75);
    cairo_line_to(cr, w, h * 0.75);
    for (int k = 0; k <= 6; ++k) {
      cairo_move_to(cr, k * w / 6, h * 0.5);
      cairo_line_to(cr, k * w / 6, h * 0.85);
    }
    cairo_set_line_width(cr, 5);
    SetColor(cr, Hex(0x8a5a2a));
    cairo_stroke(cr);
  });
  Sticker("Upg2-1a", 300, 240, [](cairo_t* cr, double w, double h) { Trees(cr, w, h, Hex(0xff9ac8), 3, 21); });
  Sticker("Upg2-1b", 450, 150, [](cairo_t* cr, double w, double h) { Trees(cr, w, h, Hex(0xff9ac8), 4, 22); });
  Sticker("Upg2-2", 260, 200, [](cairo_t* cr, double w, double h) { House(cr, w, h, Hex(0x1f7a5a), true); });
  Sticker("Upg2-3", 280, 300, [](cairo_t* cr, double w, double h) {
    Trees(cr, w, h, Hex(0x4a9a3a), 1, 23, 1.0);
    cairo_save(cr);
    cairo_translate(cr, w * 0.3, h * 0.15);
    House(cr, w * 0.4, h * 0.3, Hex(0xc8862a), false);
    cairo_restore(cr);
  });
  Sticker("Upg2-4", 520, 160, [](cairo_t* cr, double w, double h) {
    for (int k = 0; k < 12; ++k) {
      cairo_save(cr);
      cairo_translate(cr, 10 + k * 42, h - 90 - (k % 3) * 8);
      Person(cr, 40, 80, k, k % 4);
      cairo_restore(cr);
    }
    (void)w;
  });
  Sticker("Upg3-1", 500, 200, [](cairo_t* cr, double w, double h) {
    Rng rng(31);
    for (int k = 0; k < 60; ++k) {
      double x = rng.Range(0, w), y = h - rng.Range(0, 40);
      cairo_move_to(cr, x, h);
      cairo_line_to(cr, x + rng.Range(-6, 6), y - 30);
    }
    cairo_set_line_width(cr, 2);
    SetColor(cr, Hex(0x6aa83a));
    cairo_stroke(cr);
    for (int k = 0; k < 3; ++k) {
      double x = 100 + k * 140, y = 110;
      Ellipse(cr, x, y, 30, 14);
      SetColor(cr, Hex(0xffffff));
      cairo_fill(cr);
      cairo_move_to(cr, x + 24, y - 6);
      cairo_line_to(cr, x + 34, y - 46);
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
      cairo_arc(cr, x + 34, y - 50, 6, 0, 2 * M_PI);
      SetColor(cr, Hex(0xe02a2a));
      cairo_fill(cr);
    }
  });
  Sticker("Upg3-2a", 300, 300, [](cairo_t* cr, double w, double h) { Trees(cr, w, h, Hex(0x3a8a3a), 3, 32); });
  Sticker("Upg3-2b", 489, 300, [](cairo_t* cr, double w, double h) { Trees(cr, w, h, Hex(0x3a8a3a), 4, 33); });
  Sticker("Upg3-3", 690, 390, [](cairo_t* cr, double w, double h) {
    VGrad(cr, 0, h * 0.5, Hex(0x5ab8f0, 0.85), Hex(0x5ab8f0, 0));
    cairo_rectangle(cr, 0, 0, w, h * 0.5);
    cairo_fill(cr);
  });
  Sticker("Upg3-4a", 1372, 774, [](cairo_t* cr, double w, double h) {
    for (int side = 0; side < 2; ++side)
      for (int k = 0; k < 9; ++k) {
        double x = side ? w - 20 - k * 26 : 20 + k * 26;
        cairo_rectangle(cr, x, h * 0.2 + (k % 3) * 30, 12, h);
        VGrad(cr, 0, h, Hex(0x8ad84a), Hex(0x2a7a2a));
        cairo_fill(cr);
        for (int n = 0; n < 8; ++n) {
          cairo_rectangle(cr, x - 1, h * 0.25 + n * 70, 14, 4);
          SetColor(cr, Hex(0x1a5a1a));
          cairo_fill(cr);
        }
      }
  });
  OldOverlay("Upg3-4b", Hex(0x8a8a7a, 0.55), 34);
  OldOverlay("Upg4-1", Hex(0xa0a0a8, 0.5), 41);
  Sticker("Upg4-2a", 400, 220, [](cairo_t* cr, double w, double h) { Trees(cr, w, h, Hex(0xd8502a), 3, 42); });
  Sticker("Upg4-2b", 300, 260, [](cairo_t* cr, double w, double h) { Trees(cr, w, h, Hex(0xe87a2a), 2, 43); });
  Sticker("Upg4-2c", 200, 200, [](cairo_t* cr, double w, double h) { Trees(cr, w, h, Hex(0xf0a02a), 1, 44); });
  Sticker("Upg4-3a", 300, 120, [](cairo_t* cr, double w, double h) {
    cairo_move_to(cr, 0, h * 0.8);
    cairo_curve_to(cr, w * 0.3, h * 0.1, w * 0.7, h * 0.1, w, h * 0.8);
    cairo_line_to(cr, w, h);
    cairo_curve_to(cr, w * 0.7, h * 0.35, w * 0.3, h * 0.35, 0, h);
    cairo_close_path(cr);
    VGrad(cr, 0, h, Hex(0xc8c0b0), Hex(0x7a7060));
    cairo_fill(cr);
  });
  Sticker("Upg4-3b", 200, 160, [](cairo_t* cr, double w, double h) { House(cr, w, h, Hex(0x8a3a1a), true); });
  Sticker("Upg4-3c", 200, 150, [](cairo_t* cr, double w, double h) {
    RoundRect(cr, 10, h * 0.4, w - 20, h * 0.55, 10);
    VGrad(cr, 0, h, Hex(0xc8c0b0), Hex(0x7a7060));
    cairo_fill(cr);
  });
  Sticker("Upg4-4", 180, 170, [](cairo_t* cr, double w, double h) { Statue(cr, w, h, false); });
  Sticker("Upg5-1", 1372, 774, [](cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    VGrad(cr, 0, h, Hex(0x3a3a5a, 0.55), Hex(0x6a6a7a, 0.35));
    cairo_fill(cr);
  });
  Sticker("Upg5-2a", 1372, 774, [](cairo_t* cr, double w, double h) {
    for (int side = 0; side < 2; ++side) {
      double x0 = side ? w - 160 : 160;
      for (int k = 0; k < 14; ++k) {
        cairo_move_to(cr, x0, 40);
        double dx = (side ? -1 : 1) * (k * 14 - 60);
        cairo_curve_to(cr, x0 + dx, 120, x0 + dx * 1.4, h * 0.4, x0 + dx * 1.3, h * 0.6 + k * 8);
      }
      cairo_set_line_width(cr, 3);
      SetColor(cr, Hex(0x7ab83a), 0.9);
      cairo_stroke(cr);
    }
  });
  Sticker("Upg5-2b", 250, 200, [](cairo_t* cr, double w, double h) { Trees(cr, w, h, Hex(0x8ac84a), 2, 52); });
  Sticker("Upg5-2c", 250, 220, [](cairo_t* cr, double w, double h) { Trees(cr, w, h, Hex(0x8ac84a), 2, 53); });
  Sticker("Upg5-3a", 260, 300, [](cairo_t* cr, double w, double h) { Statue(cr, w, h, true); });
  Sticker("Upg5-3b", 200, 200, [](cairo_t* cr, double w, double h) { Statue(cr, w, h, false); });
  OldOverlay("Upg5-4", Hex(0xd0d8e0, 0.45), 54);
  Sticker("Zeppelin", 1366, 768, [](cairo_t* cr, double w, double h) {
    Glow(cr, w / 2, h * 0.35, 420, Hex(0xfff8d0, 0.6));
    Ellipse(cr, w / 2, 230, 260, 90);
    VGrad(cr, 140, 320, Hex(0xffe0a0), Hex(0xd0802a));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 5);
    SetColor(cr, Hex(0x6a3a10));
    cairo_stroke(cr);
    RoundRect(cr, w / 2 - 70, 330, 140, 44, 10);
    SetColor(cr, Hex(0x8a4a1a));
    cairo_fill(cr);
    Text(cr, "Jadewander", w / 2, 230, 54, Hex(0x1f5a48), true);
    Text(cr, "The garden is whole again", w / 2, 470, 44, Hex(0xfff8e0), true, 0, Hex(0x2a1a08), 4);
  });
  SheetPng(kDir + "UpgPondFish", 40, 24, [](cairo_t* cr, int f, double w, double h) {
    static const uint32_t c[4] = {0xff8a2a, 0xffd040, 0xffffff, 0xff4a3a};
    Ellipse(cr, w * 0.45, h / 2, w * 0.32, h * 0.3);
    cairo_move_to(cr, w * 0.75, h / 2);
    cairo_line_to(cr, w - 2, h * 0.15);
    cairo_line_to(cr, w - 2, h * 0.85);
    cairo_close_path(cr);
    SetColor(cr, Hex(c[f]));
    cairo_fill(cr);
  });
  Sticker("UpgFarmAnimals", 360, 200, [](cairo_t* cr, double, double) {
    Cow(cr, 80, 120, 1.0);
    Cow(cr, 200, 140, 1.1);
    Cow(cr, 300, 110, 0.9);
  });
  SheetPng(kDir + "UpgAnimalHeads", 60, 52, [](cairo_t* cr, int f, double w, double h) {
    Ellipse(cr, w / 2, h / 2, w * 0.3, h * 0.35);
    SetColor(cr, f ? Hex(0x8a5a2a) : Hex(0xffffff));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    SetColor(cr, Hex(0x3a2a1a));
    cairo_stroke(cr);
    cairo_arc(cr, w * 0.42, h * 0.42, 3, 0, 2 * M_PI);
    cairo_fill(cr);
  });
  Sticker("UpgPanda1", 108, 102, [](cairo_t* cr, double w, double h) { Panda(cr, w, h, 0); });
  SheetPng(kDir + "UpgPanda2", 134, 112, [](cairo_t* cr, int f, double w, double h) { Panda(cr, w, h, f); });
  SheetPng(kDir + "UpgPanda3", 100, 112, [](cairo_t* cr, int f, double w, double h) { Panda(cr, w, h, f); });
  Sticker("UpgSceneClouds", 1200, 120, [](cairo_t* cr, double w, double h) {
    Rng rng(61);
    for (int k = 0; k < 18; ++k) Glow(cr, rng.Range(0, w), h / 2 + rng.Range(-20, 20), rng.Range(40, 70), Hex(0xffffff, 0.8));
  });
  Sticker("UpgSceneCloudCover", 1372, 774, [](cairo_t* cr, double w, double h) {
    Rng rng(62);
    for (int k = 0; k < 40; ++k) {
      double t = rng.Uni();
      double x = k % 2 ? rng.Range(0, w) : (rng.Int(2) ? rng.Range(0, 120) : rng.Range(w - 120, w));
      double y = k % 2 ? (rng.Int(2) ? rng.Range(0, 60) : rng.Range(h - 60, h)) : rng.Range(0, h);
      Glow(cr, x, y, 80 + 60 * t, Hex(0xffffff, 0.75));
    }
  });
  for (int k = 1; k <= 8; ++k) {
    if (k == 4) {
      Sticker("WalkingCitizen4", 40, 70, [](cairo_t* cr, double w, double h) { Person(cr, w, h, 3, 0); });
      continue;
    }
    SheetPng(kDir + "WalkingCitizen" + std::to_string(k), 40, 70,
             [k](cairo_t* cr, int f, double w, double h) { Person(cr, w, h, k - 1, f); });
  }
  Sticker("IdleCitizen1", 40, 70, [](cairo_t* cr, double w, double h) { Person(cr, w, h, 5, 1); });
  SheetPng(kDir + "Birds", 48, 32, [](cairo_t* cr, int f, double w, double h) {
    double flap = std::cos(f * M_PI / 4) * h * 0.35;
    cairo_move_to(cr, 4, h / 2 - flap);
    cairo_curve_to(cr, w * 0.3, h / 2 - flap * 0.5, w * 0.4, h / 2, w / 2, h / 2 + 2);
    cairo_curve_to(cr, w * 0.6, h / 2, w * 0.7, h / 2 - flap * 0.5, w - 4, h / 2 - flap);
    cairo_set_line_width(cr, 3);
    SetColor(cr, Hex(0x2a2a3a));
    cairo_stroke(cr);
    cairo_arc(cr, w * 0.56, h / 2 + 1, 3, 0, 2 * M_PI);
    cairo_fill(cr);
  });
  Sticker("BookEffectShine", 400, 300, [](cairo_t* cr, double w, double h) {
    FadedEdges(cr, w, h, 60, [](cairo_t* c, double cw, double ch) {
      Rays(c, cw * 0.3, 0, ch * 1.1, 9, 0.08, Hex(0xfff8d0, 0.8), 0.3);
    });
  });
  Sticker("BookGlobalShadow", 683, 384, [](cairo_t* cr, double w, double h) {
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, h * 0.3, w / 2, h / 2, w * 0.6);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.9);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
  });
  Sticker("BookGlobalShine", 588, 384, [](cairo_t* cr, double w, double h) {
    // Drawn at x 190, so the glow must be gone before the picture's left edge.
    Glow(cr, w * 0.5, h * 0.2, w * 0.5, Hex(0xfff8e0, 0.6));
  });
}

}  // namespace gen
