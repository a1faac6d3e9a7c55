// The upgrade book: stickers of the 20 upgrades, the scene's animals, citizens, birds and
// clouds, and the book's light and shadow.
#include <cmath>
#include <string>
#include <vector>

#include "Art.h"
#include "Gen.h"
#include "Svg.h"

namespace gen {
namespace {

const std::string kDir = "Images/UpgradeScene/";

void Sticker(const std::string& name, int w, int h, DrawFn fn) {
  Png(kDir + name, w, h, fn);
}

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
    for (int k = 0; k < 14; ++k)
      Glow(cr, rng.Range(0, w), rng.Range(0, h), rng.Range(20, 50), Darker(tint, 0.2));
  });
}

}  // namespace

void AddUpgradePictures() {
  // Stickers cut out of the drawings of their pages (art/stickers<island>.svg, in screen
  // coordinates): each picture is the group of its name from the corner where the book draws
  // it, at the scale the book draws it with.
  struct Cut {
    const char* Name;
    int Island, X, Y, W, H, Scale;
  };
  static const Cut cuts[] = {
      {"Upg1-1", 1, 496, 412, 220, 170, 1},   {"Upg1-2", 1, 111, 400, 460, 240, 1},
      {"Upg1-3", 1, -3, 220, 260, 340, 1},    {"Upg1-4", 1, 60, 526, 360, 200, 1},
      {"Upg2-1a", 2, -3, 529, 300, 240, 1},   {"Upg2-1b", 2, 916, 619, 450, 150, 1},
      {"Upg2-2", 2, 712, 201, 260, 200, 1},   {"Upg2-3", 2, -3, 256, 280, 300, 1},
      {"Upg2-4", 2, 94, 421, 520, 160, 1},    {"Upg3-1", 3, -3, 335, 500, 200, 1},
      {"Upg3-2a", 3, -3, 355, 300, 300, 1},   {"Upg3-2b", 3, 877, 355, 489, 300, 1},
      {"Upg3-3", 3, -3, -3, 690, 390, 2},     {"Upg3-4a", 3, -3, -3, 1372, 774, 1},
      {"Upg4-2a", 4, -3, 552, 400, 220, 1},   {"Upg4-2b", 4, 850, 125, 300, 260, 1},
      {"Upg4-2c", 4, 861, 455, 200, 200, 1},  {"Upg4-3a", 4, 257, 504, 300, 120, 1},
      {"Upg4-3b", 4, 616, 41, 200, 160, 1},   {"Upg4-3c", 4, 926, 332, 200, 150, 1},
      {"Upg4-4", 4, 4, 17, 180, 170, 2},      {"Upg5-1", 5, -3, -3, 1372, 774, 1},
      {"Upg5-2a", 5, -3, -3, 1372, 774, 1},   {"Upg5-2b", 5, 607, 362, 250, 200, 1},
      {"Upg5-2c", 5, 1047, 156, 250, 220, 1}, {"Upg5-3a", 5, 754, 118, 260, 300, 1},
      {"Upg5-3b", 5, 243, 272, 200, 200, 1},  {"Zeppelin", 5, 0, 0, 1366, 768, 1},
  };
  for (const Cut& c : cuts)
    Sticker(c.Name, c.W, c.H, [c](cairo_t* cr, double, double) {
      DrawSvgPiece(cr, SvgArt{"stickers" + std::to_string(c.Island) + ".svg", {c.Name}, {}}, c.X,
                   c.Y, 1.0 / c.Scale);
    });
  OldOverlay("Upg3-4b", Hex(0x8a8a7a, 0.55), 34);
  OldOverlay("Upg4-1", Hex(0xa0a0a8, 0.5), 41);
  OldOverlay("Upg5-4", Hex(0xd0d8e0, 0.45), 54);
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
  // The cattle and their two nodding heads, cut from the island's drawing like the stickers.
  Sticker("UpgFarmAnimals", 360, 200, [](cairo_t* cr, double, double) {
    DrawSvgPiece(cr, SvgArt{"stickers1.svg", {"UpgFarmAnimals"}, {}}, 60, 526);
  });
  SheetPng(kDir + "UpgAnimalHeads", 60, 52, [](cairo_t* cr, int f, double, double) {
    DrawSvgPiece(cr, SvgArt{"stickers1.svg", {"UpgAnimalHeads-" + std::to_string(f + 1)}, {}},
                 f ? 304 : 215, f ? 631 : 558);
  });
  // The pandas: one whole, two with their heads apart (frame 0 the body, 1 the head), each
  // frame cut where the book draws it.
  Sticker("UpgPanda1", 108, 102, [](cairo_t* cr, double, double) {
    DrawSvgPiece(cr, SvgArt{"stickers3.svg", {"UpgPanda1"}, {}}, 510, 609);
  });
  SheetPng(kDir + "UpgPanda2", 134, 112, [](cairo_t* cr, int f, double, double) {
    DrawSvgPiece(cr, SvgArt{"stickers3.svg", {"UpgPanda2-" + std::to_string(f + 1)}, {}},
                 f ? 823 : 833, f ? 565 : 610);
  });
  SheetPng(kDir + "UpgPanda3", 100, 112, [](cairo_t* cr, int f, double, double) {
    DrawSvgPiece(cr, SvgArt{"stickers3.svg", {"UpgPanda3-" + std::to_string(f + 1)}, {}},
                 f ? 734 : 713, f ? 499 : 519);
  });
  Sticker("UpgSceneClouds", 1200, 120, [](cairo_t* cr, double w, double h) {
    Rng rng(61);
    for (int k = 0; k < 18; ++k)
      Glow(cr, rng.Range(0, w), h / 2 + rng.Range(-20, 20), rng.Range(40, 70), Hex(0xffffff, 0.8));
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
  // The walkers of the pages, one small figure in eight kinds (art/walker.svg): clothes by
  // colour swaps, headwear and what they carry by groups, four steps of a walk. Kind 4 has
  // one tile in the sprite table: it stands with its staff in one pose.
  struct Kind {
    std::vector<std::string> Extras;
    const char *Robe, *RobeDark, *Skin, *Hair;
  };
  static const Kind kinds[8] = {
      {{"hat-straw"}, "#8a5a3a", "#5a3a22", "#e8b48a", "#3a2a1e"},            // farmer
      {{"hair-bun", "parasol"}, "#e86a9a", "#a83a6a", "#f8d4b4", "#1e1410"},  // lady with a parasol
      {{"hat-cap", "basket"}, "#3a78c8", "#24508a", "#f4c8a0", "#3a2a1e"},    // trader with fruit
      {{"staff"}, "#7a6a9a", "#4a3a6a", "#e8c0a0", "#e8e8ea"},  // old man with a staff
      {{}, "#4aa04a", "#2a6a2a", "#f4c8a0", "#5a3a1e"},         // child
      {{"bald"}, "#e88a2a", "#b0581a", "#e8bc94", "#3a2a1e"},   // monk
      {{"scarf"}, "#6a4ab8", "#3a2a88", "#f4d0b0", "#1e1410"},  // woman in a scarf
      {{"hat-straw", "basket"}, "#c0392b", "#8a1a14", "#d8a478", "#1e1410"},  // peddler
  };
  auto walker = [](const Kind& k, int step) {
    std::vector<std::string> layers = {"legs-" + std::to_string(step + 1),
                                       "arms-" + std::to_string(step + 1), "body"};
    layers.insert(layers.end(), k.Extras.begin(), k.Extras.end());
    return SvgArt{
        "walker.svg",
        layers,
        {{"#3a78c8", k.Robe}, {"#24508a", k.RobeDark}, {"#f4c8a0", k.Skin}, {"#3a2a1e", k.Hair}}};
  };
  for (int k = 1; k <= 8; ++k) {
    const Kind& kind = kinds[k - 1];
    if (k == 4) {
      Sticker("WalkingCitizen4", 40, 70, [kind, walker](cairo_t* cr, double w, double h) {
        DrawSvg(cr, walker(kind, 3), 0, 0, w, h);
      });
      continue;
    }
    SheetPng(kDir + "WalkingCitizen" + std::to_string(k), 40, 70,
             [kind, walker](cairo_t* cr, int f, double w, double h) {
               DrawSvg(cr, walker(kind, f), 0, 0, w, h);
             });
  }
  // Resting on island 4's page with a flute.
  Sticker("IdleCitizen1", 40, 70, [walker](cairo_t* cr, double w, double h) {
    Kind k{{"hat-straw", "flute"}, "#3a8a8a", "#1e5a5a", "#e8b48a", "#3a2a1e"};
    DrawSvg(cr, walker(k, 3), 0, 0, w, h);
  });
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
