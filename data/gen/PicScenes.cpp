// Full-screen pictures (JPEG): logos, splash, level backgrounds, the world map, the book
// pages, help, stories; the map islands, the sage puppet and the film masks.
#include <cmath>
#include <string>
#include <vector>

#include "Art.h"
#include "Gen.h"

namespace gen {
namespace {

struct Palette {
  uint32_t skyTop, skyBottom, far, mid, near, water, accent;
};
const Palette kIslands[5] = {
    {0x8fd3f0, 0xe8f6e0, 0x9ac0b0, 0x5aa86a, 0x2f7a3f, 0x5ab0c8, 0xffd83a},  // jade meadow
    {0xf5b8c8, 0xfff0e8, 0xc8a0b8, 0xd888a8, 0x7a9a4a, 0x88b8d8, 0xff8fc0},  // cherry hills
    {0xc8e8a0, 0xf8fce0, 0xa8c878, 0xa8c83a, 0x6a8a1a, 0x6ab8a8, 0xe8ff7a},  // bamboo vale
    {0xf0b070, 0xfff0c8, 0xb88a6a, 0xc8622a, 0x7a3a1a, 0x6a98b8, 0xff8c1a},  // maple cliffs
    {0x6a5a9a, 0xf8c8a0, 0x8a7aa8, 0x5a5a7a, 0x3a3050, 0x7a8ab8, 0xffc21a},  // dragon peak
};

void Hills(cairo_t* cr, double w, double base, double amp, double freq, double phase, const RGBA& c,
           double h) {
  auto ridge = [&](double x) {
    return base - amp * (0.6 * std::sin(x * freq + phase) + 0.4 * std::sin(x * freq * 2.3 + phase * 1.7));
  };
  cairo_move_to(cr, 0, h);
  for (double x = 0; x < w; x += 8) cairo_line_to(cr, x, ridge(x));
  // The ridge reaches the right edge itself: a last step short of it would leave a thin
  // wedge of the layer behind showing down the screen's edge.
  cairo_line_to(cr, w, ridge(w));
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  VGrad(cr, base - amp, h, Lighter(c, 0.1), Darker(c, 0.25));
  cairo_fill(cr);
}

void Mountains(cairo_t* cr, double w, double base, double height, Rng& rng, const RGBA& c) {
  cairo_move_to(cr, 0, base);
  double x = 0;
  while (x < w) {
    double peakW = rng.Range(120, 260);
    cairo_line_to(cr, x + peakW / 2, base - rng.Range(height * 0.5, height));
    cairo_line_to(cr, x + peakW, base - rng.Range(0, height * 0.2));
    x += peakW;
  }
  cairo_line_to(cr, w, base + 400);
  cairo_line_to(cr, 0, base + 400);
  cairo_close_path(cr);
  VGrad(cr, base - height, base, Lighter(c, 0.25), c);
  cairo_fill(cr);
}

void Tree(cairo_t* cr, double x, double y, double s, const RGBA& leaf) {
  cairo_rectangle(cr, x - 4 * s, y - 30 * s, 8 * s, 30 * s);
  SetColor(cr, Hex(0x5a3a1a));
  cairo_fill(cr);
  for (int k = 0; k < 3; ++k) {
    cairo_arc(cr, x + (k - 1) * 14 * s, y - 40 * s - (k == 1 ? 10 * s : 0), 18 * s, 0, 2 * M_PI);
    SetColor(cr, k == 1 ? Lighter(leaf, 0.1) : leaf);
    cairo_fill(cr);
  }
}

void Pagoda(cairo_t* cr, double x, double y, double s, const RGBA& roof) {
  for (int k = 0; k < 3; ++k) {
    double yy = y - k * 34 * s, ww = (70 - k * 14) * s;
    cairo_rectangle(cr, x - ww * 0.35, yy - 24 * s, ww * 0.7, 24 * s);
    SetColor(cr, Hex(0xf0e0c0));
    cairo_fill(cr);
    cairo_move_to(cr, x - ww * 0.62, yy - 22 * s);
    cairo_curve_to(cr, x - ww * 0.3, yy - 30 * s, x + ww * 0.3, yy - 30 * s, x + ww * 0.62, yy - 22 * s);
    cairo_line_to(cr, x, yy - 40 * s);
    cairo_close_path(cr);
    SetColor(cr, roof);
    cairo_fill(cr);
  }
}

void Landscape(cairo_t* cr, double w, double h, int island, uint32_t seed, bool details) {
  const Palette& p = kIslands[island];
  Rng rng(seed);
  VGrad(cr, 0, h * 0.7, Hex(p.skyTop), Hex(p.skyBottom));
  cairo_paint(cr);
  Glow(cr, w * 0.8, h * 0.18, 120, Hex(0xfffbe0, 0.8));
  for (int k = 0; k < 5; ++k) {
    double cx = rng.Range(0, w), cy = rng.Range(40, h * 0.3);
    for (int b = 0; b < 4; ++b) {
      Ellipse(cr, cx + b * 40, cy + (b % 2) * 8, 50, 20);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
      cairo_fill(cr);
    }
  }
  Mountains(cr, w, h * 0.52, h * 0.3, rng, Hex(p.far));
  Hills(cr, w, h * 0.62, 40, 0.006, seed % 7, Hex(p.mid), h);
  cairo_rectangle(cr, 0, h * 0.7, w, h * 0.08);
  VGrad(cr, h * 0.7, h * 0.78, Hex(p.water), Darker(Hex(p.water), 0.2));
  cairo_fill(cr);
  Hills(cr, w, h * 0.82, 30, 0.009, seed % 5 + 1, Hex(p.near), h);
  if (details) {
    Pagoda(cr, w * 0.12, h * 0.66, 1.2, Hex(0xb8442e));
    for (int k = 0; k < 9; ++k)
      Tree(cr, rng.Range(0, w), h * 0.86 + rng.Range(0, h * 0.1), rng.Range(1.0, 1.8), Darker(Hex(p.near), 0.15));
    for (int k = 0; k < 40; ++k) {
      Ellipse(cr, rng.Range(0, w), rng.Range(h * 0.84, h), 4, 3);
      SetColor(cr, Hex(p.accent), 0.8);
      cairo_fill(cr);
    }
  }
}

void Vignette(cairo_t* cr, double w, double h, double strength) {
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, h * 0.35, w / 2, h / 2, w * 0.62);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, strength);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
}

void IslandShape(cairo_t* cr, double w, double h, int island, double alpha) {
  const Palette& p = kIslands[island];
  Rng rng(77u + static_cast<uint32_t>(island));
  cairo_save(cr);
  cairo_translate(cr, w / 2, h * 0.55);
  cairo_new_path(cr);
  const int n = 14;
  double radius[n];
  for (double& r : radius) r = 1.0 + rng.Range(-0.1, 0.1);
  for (int k = 0; k <= n; ++k) {
    double a = k * 2 * M_PI / n;
    double r = radius[k % n];
    double x = std::cos(a) * w * 0.44 * r, y = std::sin(a) * h * 0.36 * r;
    if (k == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  SetColor(cr, Hex(0xf0e0b0), alpha);  // beach
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 6);
  SetColor(cr, Hex(0xffffff), 0.5 * alpha);
  cairo_stroke(cr);
  Ellipse(cr, 0, -4, w * 0.38, h * 0.29);
  RadialSource(cr, -w * 0.1, -h * 0.1, w * 0.4, Lighter(Hex(p.mid), 0.2), Darker(Hex(p.near), 0.1));
  cairo_fill(cr);
  for (int k = 0; k < 6; ++k)
    Tree(cr, rng.Range(-w * 0.3, w * 0.3), rng.Range(-h * 0.05, h * 0.2), 0.7, Darker(Hex(p.near), 0.1));
  Pagoda(cr, w * 0.05, -h * 0.02, 0.8 + 0.1 * island, Hex(0xb8442e));
  cairo_restore(cr);
  static const char* names[5] = {"Jade Meadow", "Cherry Hills", "Bamboo Vale", "Maple Cliffs", "Dragon Peak"};
  // Island 2's name goes above it: below it the island banner of the map would cover it.
  Text(cr, std::to_string(island + 1) + "  " + names[island], w / 2, island == 1 ? 18 : h - 18, 22,
       Hex(0xfff8e0), true, w - 20, Hex(0x2a1a08), 3);
}

void Strip(cairo_t* cr, double w, double h, int scene, bool ending) {
  Landscape(cr, w, h, ending ? (scene == 0 ? 4 : 0) : scene % 5, 500u + scene + (ending ? 50u : 0u), true);
  if (!ending && scene == 1) {  // the storm
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source_rgba(cr, 0.1, 0.1, 0.2, 0.45);
    cairo_fill(cr);
    cairo_move_to(cr, w * 0.6, 0);
    cairo_line_to(cr, w * 0.55, h * 0.2);
    cairo_line_to(cr, w * 0.62, h * 0.22);
    cairo_line_to(cr, w * 0.56, h * 0.45);
    cairo_set_line_width(cr, 6);
    cairo_set_source_rgba(cr, 1, 1, 0.8, 0.9);
    cairo_stroke(cr);
  }
  // The jade heart: cracked in the opening, whole and glowing at the end.
  double cx = w * 0.5, cy = h * 0.42;
  Glow(cr, cx, cy, 120, Hex(0x7affc0, ending ? 0.8 : 0.4));
  cairo_move_to(cr, cx, cy + 50);
  cairo_curve_to(cr, cx - 80, cy, cx - 50, cy - 60, cx, cy - 25);
  cairo_curve_to(cr, cx + 50, cy - 60, cx + 80, cy, cx, cy + 50);
  cairo_close_path(cr);
  RadialSource(cr, cx - 15, cy - 20, 80, Hex(0xb8ffe0), Hex(0x0a8a5a));
  cairo_fill(cr);
  if (!ending && scene <= 1) {
    cairo_move_to(cr, cx + 2, cy - 25);
    cairo_line_to(cr, cx - 8, cy);
    cairo_line_to(cr, cx + 6, cy + 14);
    cairo_line_to(cr, cx - 2, cy + 48);
    cairo_set_line_width(cr, 3);
    SetColor(cr, Hex(0x103020));
    cairo_stroke(cr);
  }
}

void Logo(cairo_t* cr, double w, double h, int k) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  if (k == 1) {
    cairo_translate(cr, w / 2, h / 2 - 40);
    for (int i = 0; i < 6; ++i) {
      cairo_save(cr);
      cairo_rotate(cr, i * M_PI / 3);
      Ellipse(cr, 0, -60, 26, 60);
      SetColor(cr, Hex(0x2e8a6a), 0.85);
      cairo_fill(cr);
      cairo_restore(cr);
    }
    cairo_identity_matrix(cr);
    Text(cr, "Jadewander Team", w / 2, h / 2 + 110, 44, Hex(0x1f5a48), true);
    Text(cr, "presents", w / 2, h / 2 + 160, 24, Hex(0x5a7a6a), false);
  } else if (k == 3) {
    for (int i = 0; i < 5; ++i) {
      cairo_arc(cr, w / 2 + (i - 2) * 90, h / 2 - 40, 34, 0, 2 * M_PI);
      SetColor(cr, Hex(0x2e8a6a), 0.3 + 0.14 * i);
      cairo_fill(cr);
    }
    Text(cr, "Five islands. One garden.", w / 2, h / 2 + 70, 40, Hex(0x1f5a48), true);
  } else {
    Text(cr, "Made with free software", w / 2, h / 2 - 60, 30, Hex(0x3a3a3a), false);
    Text(cr, "cairo  -  SDL2  -  Ogg Vorbis  -  DejaVu", w / 2, h / 2, 36, Hex(0x1f5a48), true);
    Text(cr, "pictures, sounds and music made by our own generator", w / 2, h / 2 + 60, 22,
         Hex(0x5a5a5a), false);
  }
}

}  // namespace

void AddScenePictures() {
  Jpeg("Images/Logo/CompanyLogo1", 1366, 768, [](cairo_t* cr, double w, double h) { Logo(cr, w, h, 1); });
  Jpeg("Images/Logo/CompanyLogo2", 1366, 768, [](cairo_t* cr, double w, double h) { Logo(cr, w, h, 2); });
  Jpeg("Images/Logo/CompanyLogo3", 1366, 768, [](cairo_t* cr, double w, double h) { Logo(cr, w, h, 3); });
  Jpeg("Images/Logo/WhiteRect", 683, 384, [](cairo_t* cr, double, double) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  });
  Jpeg("Images/Splash/SplashBG", 1366, 768, [](cairo_t* cr, double w, double h) {
    Landscape(cr, w, h, 0, 11, true);
    Vignette(cr, w, h, 0.5);
    Text(cr, "Jadewander", w / 2, 250, 110, Hex(0xfff2b0), true, 0, Hex(0x0a2a1e), 7);
    Text(cr, "a garden of matches", w / 2, 340, 36, Hex(0xffffff), true, 0, Hex(0x0a2a1e), 3);
  });
  for (int i = 0; i < 5; ++i) {
    Jpeg("Images/LateLoad/GameBG" + std::to_string(i + 1), 1366, 768, [i](cairo_t* cr, double w, double h) {
      // No panel behind the board: boards of every size stand at their own centred places,
      // and their tiles and border keep them readable.
      Landscape(cr, w, h, i, 100u + i, true);
      Vignette(cr, w, h, 0.35);
    });
    Jpeg("Images/LateLoad/ciBG" + std::to_string(i + 1), 1366, 768, [i](cairo_t* cr, double w, double h) {
      Landscape(cr, w, h, i, 200u + i, true);
      // The book's page border.
      cairo_rectangle(cr, 6, 6, w - 12, h - 12);
      cairo_set_line_width(cr, 12);
      SetColor(cr, Hex(0x7a4f1e), 0.8);
      cairo_stroke(cr);
    });
  }
  Jpeg("Images/LateLoad/MapBG", 1366, 768, [](cairo_t* cr, double w, double h) {
    VGrad(cr, 0, h, Hex(0x4aa8c8), Hex(0x1a5a8a));
    cairo_paint(cr);
    Rng rng(31);
    for (int k = 0; k < 240; ++k) {
      double x = rng.Range(0, w), y = rng.Range(0, h);
      cairo_move_to(cr, x, y);
      cairo_curve_to(cr, x + 8, y - 4, x + 16, y - 4, x + 24, y);
      cairo_set_line_width(cr, 2);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
      cairo_stroke(cr);
    }
    // Mist and a compass rose.
    for (int k = 0; k < 8; ++k) Glow(cr, rng.Range(0, w), rng.Range(0, h), 160, Hex(0xffffff, 0.18));
    cairo_save(cr);
    cairo_translate(cr, 1240, 560);
    StarPath(cr, 0, 0, 60, 14, 4, -M_PI / 2);
    SetColor(cr, Hex(0xf0e0b0), 0.9);
    cairo_fill(cr);
    Text(cr, "N", 0, -78, 22, Hex(0xf0e0b0), true);
    cairo_restore(cr);
    Text(cr, "The Five Islands", w / 2, 730, 30, Hex(0xfff8e0), true, 0, Hex(0x0a2a40), 3);
    Vignette(cr, w, h, 0.45);
  });
  Jpeg("Images/LateLoad/Help1", 1366, 768, [](cairo_t* cr, double w, double h) {
    Landscape(cr, w, h, 2, 300, false);
    // The Done button is drawn at (663, 667), 100 x 50: the page stands centred over it
    // (x 713) and reaches below it.
    const double cx = 713, pageW = 1046;
    Parchment(cr, cx - pageW / 2, 30, pageW, h - 52, 24);
    Text(cr, "How to play", cx, 78, 40, Hex(0x000000), true);
    // Topics, a line each or two; a small gap between topics.
    static const std::vector<std::vector<const char*>> topics = {
        {"Swap two neighbouring tiles to line up three or more of a kind.",
         "The panel at the top shows what the level asks for: gather it all to win."},
        {"Golden frames hide gold tiles; chains hold tiles until they are matched;",
         "potions are collected when they reach the bottom of the board."},
        {"Cleared tiles fill the energy flask on the left and light up its tools: hammer,",
         "bomb, row and column lightning, blaster and big bomb. Click a lit tool, then",
         "a tile: the tool strikes there and uses up some of the energy."},
        {"Spiders drop onto the board and spin webs; a match or a tool knocks them off.",
         "A web holds its tile for one more hit."},
        {"The last level of each island brings its guardian: cleared tiles that fall onto it",
         "wear it down. While it glows it drains your time: knock it out before time runs out."},
        {"Between levels, spend what you gathered in the upgrade book: each upgrade adds",
         "stickers to the island's page, and the sage Thalvoran talks it over with a visitor."},
        {"Press Esc or the Menu button to pause."}};
    double y = 130;
    for (const auto& lines : topics) {
      for (const char* line : lines) {
        Text(cr, line, cx, y, 20, Hex(0x3a2208), false, pageW - 120);
        y += 29;
      }
      y += 8;
    }
    for (int k = 0; k < 6; ++k) DrawElement(cr, k + 1, cx - 325 + k * 130, 604, 48);
  });
  // Stories: strips with letterbox room (normal folders) and full screen (reduced effects).
  for (int s = 0; s < 3; ++s) {
    std::string n = "Story-0" + std::to_string(s + 1);
    Jpeg("Images/Story/" + n, 1366, 578, [s](cairo_t* cr, double w, double h) { Strip(cr, w, h, s, false); });
    Jpeg("Images/StoryW10/" + n, 1366, 768, [s](cairo_t* cr, double w, double h) {
      Strip(cr, w, h, s, false);
      cairo_rectangle(cr, 0, 0, w, 95);
      cairo_rectangle(cr, 0, h - 95, w, 95);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_fill(cr);
    });
  }
  for (int s = 0; s < 2; ++s) {
    std::string n = "Story-0" + std::to_string(s + 1);
    Jpeg("Images/Ending/" + n, 1366, 578, [s](cairo_t* cr, double w, double h) { Strip(cr, w, h, s, true); });
    Jpeg("Images/EndingW10/" + n, 1366, 768, [s](cairo_t* cr, double w, double h) {
      Strip(cr, w, h, s, true);
      cairo_rectangle(cr, 0, 0, w, 95);
      cairo_rectangle(cr, 0, h - 95, w, 95);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_fill(cr);
    });
  }
  static const int roomW[5] = {300, 300, 320, 300, 330}, roomH[5] = {250, 250, 260, 250, 280};
  for (int i = 0; i < 5; ++i)
    Png("Images/MapRoom" + std::to_string(i + 1), roomW[i], roomH[i],
        [i](cairo_t* cr, double w, double h) { IslandShape(cr, w, h, i, 1.0); });
  // The sage's puppet parts.
  Png("Images/ThalvoranBody", 210, 300, [](cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w * 0.5, 10);
    cairo_curve_to(cr, w * 0.95, 40, w, h * 0.7, w * 0.92, h - 2);
    cairo_line_to(cr, w * 0.08, h - 2);
    cairo_curve_to(cr, 0, h * 0.7, w * 0.05, 40, w * 0.5, 10);
    cairo_close_path(cr);
    VGrad(cr, 0, h, Hex(0x2e9a72), Hex(0x0f4a36));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    SetColor(cr, Hex(0x0a2a1e));
    cairo_stroke(cr);
    cairo_rectangle(cr, w * 0.2, h * 0.45, w * 0.6, 18);
    SetColor(cr, Hex(0xd9b45a));
    cairo_fill(cr);
  });
  SheetPng("Images/ThalvoranHead", 130, 160, [](cairo_t* cr, int f, double w, double h) {
    // Frames 0..4: eyes open to closed, mouth from rest to speaking.
    Ellipse(cr, w / 2, h * 0.55, 44, 52);
    RadialSource(cr, w * 0.45, h * 0.45, 60, Hex(0xffe0c0), Hex(0xd8a070));
    cairo_fill(cr);
    cairo_move_to(cr, w / 2 - 40, h * 0.72);
    cairo_curve_to(cr, w / 2 - 30, h + 10, w / 2 + 30, h + 10, w / 2 + 40, h * 0.72);
    cairo_curve_to(cr, w / 2, h * 0.84, w / 2, h * 0.84, w / 2 - 40, h * 0.72);
    SetColor(cr, Hex(0xf4f4f0));  // beard
    cairo_fill(cr);
    cairo_move_to(cr, w / 2 - 50, h * 0.32);
    cairo_line_to(cr, w / 2, 4);
    cairo_line_to(cr, w / 2 + 50, h * 0.32);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x1f5a48));  // hat
    cairo_fill(cr);
    double open = 1.0 - f * 0.22;
    for (int s = -1; s <= 1; s += 2) {
      Ellipse(cr, w / 2 + s * 16, h * 0.5, 6, std::max(1.0, 6 * open));
      SetColor(cr, Hex(0x2a1a0a));
      cairo_fill(cr);
    }
    Ellipse(cr, w / 2, h * 0.7, 10, 2 + f * 1.5);
    SetColor(cr, Hex(0x7a2a1a));
    cairo_fill(cr);
  });
  for (int left = 0; left < 2; ++left)
    Png(left ? "Images/ThalvoranLeftArm" : "Images/ThalvoranRightArm", 70, 170,
        [left](cairo_t* cr, double w, double h) {
          RoundRect(cr, left ? 10 : 18, 10, 38, h - 40, 18);
          VGrad(cr, 0, h, Hex(0x2e9a72), Hex(0x0f4a36));
          cairo_fill(cr);
          cairo_arc(cr, w / 2, h - 22, 16, 0, 2 * M_PI);
          SetColor(cr, Hex(0xffd8b0));
          cairo_fill(cr);
        });
  Png("Images/ThalvoranHandFan", 120, 110, [](cairo_t* cr, double w, double h) {
    cairo_move_to(cr, 12, h / 2);
    cairo_arc(cr, 12, h / 2, w - 16, -0.8, 0.8);
    cairo_close_path(cr);
    VGrad(cr, 0, h, Hex(0xff8fa0), Hex(0xd83a5a));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    SetColor(cr, Hex(0x6a1a2a));
    cairo_stroke(cr);
    for (int k = -3; k <= 3; ++k) {
      cairo_move_to(cr, 12, h / 2);
      cairo_line_to(cr, 12 + (w - 16) * std::cos(k * 0.22), h / 2 + (w - 16) * std::sin(k * 0.22));
    }
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  });
  // Film masks of the stories and conversations.
  Png("Images/MovieEffectMask", 683, 384, [](cairo_t* cr, double w, double h) { Vignette(cr, w, h, 0.85); });
  Png("Images/StoryDarkCorners", 342, 192, [](cairo_t* cr, double w, double h) { Vignette(cr, w, h, 1.0); });
  SheetPng("Images/StoryBGMask", 683, 96, [](cairo_t* cr, int f, double w, double h) {
    if (f == 0)
      VGrad(cr, 0, h, Hex(0, 1), Hex(0, 0));
    else
      VGrad(cr, 0, h, Hex(0, 0), Hex(0, 1));
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
  });
  SheetPng("Images/MovieEffect", 20, 768, [](cairo_t* cr, int f, double w, double h) {
    Rng rng(900u + static_cast<uint32_t>(f));
    cairo_move_to(cr, w / 2, 0);
    for (double y = 0; y < h; y += 32) cairo_line_to(cr, w / 2 + rng.Range(-3, 3), y + 32);
    cairo_set_line_width(cr, f ? 1.5 : 2.5);
    cairo_set_source_rgba(cr, 1, 1, 0.9, 0.6);
    cairo_stroke(cr);
  });
}

}  // namespace gen
