// Full-screen pictures (JPEG): logos, splash, level backgrounds, the world map, the book
// pages, help, stories; the map islands, the sage puppet and the film masks.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Art.h"
#include "Gen.h"
#include "Svg.h"

namespace gen {
namespace {

void Vignette(cairo_t* cr, double w, double h, double strength) {
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, h * 0.35, w / 2, h / 2, w * 0.62);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, strength);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
}

SvgArt IslandArt(int island);

// An island of the world map: its own landscape seen inside the island's outline, a beach
// and surf around it, the name on a banner.
void IslandShape(cairo_t* cr, double w, double h, int island, double alpha) {
  Rng rng(77u + static_cast<uint32_t>(island));
  const int n = 18;
  double radius[n];
  for (double& r : radius) r = 1.0 + rng.Range(-0.08, 0.08);
  auto outline = [&](double scale) {
    cairo_new_path(cr);
    for (int k = 0; k <= n; ++k) {
      double a0 = (k - 1) * 2 * M_PI / n, a1 = k * 2 * M_PI / n;
      double r0 = radius[(k + n - 1) % n] * scale, r1 = radius[k % n] * scale;
      double x1 = w / 2 + std::cos(a1) * w * 0.45 * r1,
             y1 = h * 0.52 + std::sin(a1) * h * 0.40 * r1;
      if (k == 0) {
        cairo_move_to(cr, x1, y1);
      } else {
        double am = (a0 + a1) / 2, rm = (r0 + r1) / 2 * 1.02;
        double cx = w / 2 + std::cos(am) * w * 0.45 * rm,
               cy = h * 0.52 + std::sin(am) * h * 0.40 * rm;
        cairo_curve_to(cr, cx, cy, cx, cy, x1, y1);
      }
    }
    cairo_close_path(cr);
  };
  cairo_push_group(cr);
  outline(1.06);  // surf
  SetColor(cr, Hex(0xffffff), 0.45);
  cairo_fill(cr);
  outline(1.0);  // beach
  SetColor(cr, Hex(0xf2dfa8));
  cairo_fill(cr);
  outline(0.9);
  cairo_save(cr);
  cairo_clip(cr);
  const double vw = w * 1.25, vh = vw * 768 / 1366;
  DrawSvg(cr, IslandArt(island), (w - vw) / 2, h * 0.52 - vh / 2, vw, vh);
  cairo_restore(cr);
  outline(0.9);
  cairo_set_line_width(cr, 3);
  SetColor(cr, Hex(0x6a4a22), 0.8);
  cairo_stroke(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
  static const char* names[5] = {"Jade Meadow", "Cherry Hills", "Bamboo Vale", "Maple Cliffs",
                                 "Dragon Peak"};
  // Island 2's name goes above it: below it the island banner of the map would cover it.
  Text(cr, std::to_string(island + 1) + "  " + names[island], w / 2, island == 1 ? 18 : h - 18, 22,
       Hex(0xfff8e0), true, w - 20, Hex(0x2a1a08), 3);
}

SvgArt IslandArt(int island) {
  return SvgArt{"island" + std::to_string(island + 1) + ".svg", {}, {}};
}

// The illustration as a page of a book: warm paper under the picture's colours, a printed
// frame, the paper's deckled margin and the shade of the binding on the left.
void BookPage(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
  cairo_set_source_rgba(cr, 1.0, 0.95, 0.84, 0.55);
  cairo_paint(cr);
  cairo_restore(cr);
  Rng rng(4242);
  const double m = 16;
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_move_to(cr, m, m);
  for (double x = m; x < w - m; x += 12) cairo_line_to(cr, x, m + rng.Range(-2, 2));
  for (double y = m; y < h - m; y += 12) cairo_line_to(cr, w - m + rng.Range(-2, 2), y);
  for (double x = w - m; x > m; x -= 12) cairo_line_to(cr, x, h - m + rng.Range(-2, 2));
  for (double y = h - m; y > m; y -= 12) cairo_line_to(cr, m + rng.Range(-2, 2), y);
  cairo_close_path(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  SetColor(cr, Hex(0xf4e6c4));
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_rectangle(cr, m + 8, m + 8, w - 2 * m - 16, h - 2 * m - 16);
  cairo_set_line_width(cr, 2.5);
  SetColor(cr, Hex(0x7a4f1e), 0.75);
  cairo_stroke(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 90, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.25, 0.15, 0.05, 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.25, 0.15, 0.05, 0);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, 0, 0, 90, h);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// The sage whole, from his puppet drawing (its box starts at 145, 63), with the given face.
void Sage(cairo_t* cr, double x, double y, double scale, int face) {
  DrawSvg(cr,
          SvgArt{"sage.svg",
                 {"arm-right", "arm-left", "body", "fan", "head", "face-" + std::to_string(face)},
                 {}},
          x - 145 * scale, y - 63 * scale, 1366 * scale, 768 * scale);
}

// The young gardener the sage finds: a villager of the client drawing in a green tunic.
void Gardener(cairo_t* cr, double x, double y, double scale, bool laughing) {
  SvgArt art{"client.svg",
             {"body", "cheeks", "hair-short", "hat-straw", laughing ? "eyes-happy" : "eyes-wide",
              laughing ? "mouth-grin" : "mouth-smile"},
             {{"#4a7ac8", "#4aa04a"}, {"#2a4a88", "#2a6a2a"}, {"#3a2a1e", "#5a3a1e"}}};
  DrawSvg(cr, art, x, y, 300 * scale, 460 * scale);
}

// A story strip: the strip's drawing (art/story<n>.svg or art/ending<n>.svg), the figures in
// their panels, then the panel frames over them.
// The strip zooms about its middle while it holds, up to about 1.12 on the longest
// narration: its panels stand on black, shrunk to kStripArt of the picture, so that at the
// largest zoom they stay inside the screen's sides and above the narration (y 660).
constexpr double kStripArt = 0.84;

void Strip(cairo_t* cr, double w, double h, int scene, bool ending) {
  const std::string file = (ending ? "ending" : "story") + std::to_string(scene + 1) + ".svg";
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  cairo_save(cr);
  cairo_translate(cr, w * (1 - kStripArt) / 2, h * (1 - kStripArt) / 2);
  cairo_scale(cr, kStripArt, kStripArt);
  DrawSvg(cr, SvgArt{file, {"art"}, {}}, 0, 0, w, h);
  auto panel = [&](double x, double y, double pw, double ph, const std::function<void()>& draw) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, pw, ph);
    cairo_clip(cr);
    draw();
    cairo_restore(cr);
  };
  if (!ending && scene == 0) {  // the sage looks over his five islands
    panel(14, 14, 1338, 550, [&] { Sage(cr, 70, 40, 0.5, 1); });
  } else if (!ending && scene == 2) {  // he searches the paths, then finds you
    panel(14, 14, 660, 550, [&] { Sage(cr, 220, 246, 0.36, 1); });
    panel(692, 14, 660, 550, [&] {
      Sage(cr, 730, 150, 0.52, 4);
      Gardener(cr, 1060, 200, 0.78, false);
    });
  } else if (ending && scene == 1) {  // the sage smiles beside the gardener
    panel(692, 14, 660, 550, [&] {
      Sage(cr, 730, 130, 0.56, 5);
      Gardener(cr, 1060, 190, 0.8, true);
    });
  }
  DrawSvg(cr, SvgArt{file, {"frames"}, {}}, 0, 0, w, h);
  cairo_restore(cr);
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
    Text(cr, "SDL2  -  cairo  -  librsvg  -  FluidSynth  -  festival  -  Ogg Vorbis", w / 2, h / 2,
         32, Hex(0x1f5a48), true);
    Text(cr, "pictures, music and voices built from our own sources", w / 2, h / 2 + 60, 22,
         Hex(0x5a5a5a), false);
  }
}

}  // namespace

void AddScenePictures() {
  Jpeg("Images/Logo/CompanyLogo1", 1366, 768,
       [](cairo_t* cr, double w, double h) { Logo(cr, w, h, 1); });
  Jpeg("Images/Logo/CompanyLogo2", 1366, 768,
       [](cairo_t* cr, double w, double h) { Logo(cr, w, h, 2); });
  Jpeg("Images/Logo/CompanyLogo3", 1366, 768,
       [](cairo_t* cr, double w, double h) { Logo(cr, w, h, 3); });
  Jpeg("Images/Logo/WhiteRect", 683, 384, [](cairo_t* cr, double, double) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  });
  // The loading bar stands at x 685..1085 (its middle at 885), so the title stands over it in
  // one column, and the sage welcomes the player from the meadow on the left.
  Jpeg("Images/Splash/SplashBG", 1366, 768, [](cairo_t* cr, double w, double h) {
    DrawSvg(cr, IslandArt(0), 0, 0, w, h);
    Vignette(cr, w, h, 0.5);
    const double column = 885;
    Glow(cr, column, 200, 420, Hex(0xfff8d8, 0.35));
    Sage(cr, 40, 176, 0.84, 4);
    Text(cr, "Jadewander", column, 170, 110, Hex(0xfff2b0), true, 0, Hex(0x0a2a1e), 7);
    Text(cr, "a garden of matches", column, 262, 36, Hex(0xffffff), true, 0, Hex(0x0a2a1e), 3);
  });
  for (int i = 0; i < 5; ++i) {
    Jpeg("Images/LateLoad/GameBG" + std::to_string(i + 1), 1366, 768,
         [i](cairo_t* cr, double w, double h) {
           // No panel behind the board: boards of every size stand at their own centred places,
           // and their tiles and border keep them readable.
           DrawSvg(cr, IslandArt(i), 0, 0, w, h);
           Vignette(cr, w, h, 0.35);
         });
    Jpeg("Images/LateLoad/ciBG" + std::to_string(i + 1), 1366, 768,
         [i](cairo_t* cr, double w, double h) {
           DrawSvg(cr, IslandArt(i), 0, 0, w, h);
           BookPage(cr, w, h);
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
    for (int k = 0; k < 8; ++k)
      Glow(cr, rng.Range(0, w), rng.Range(0, h), 160, Hex(0xffffff, 0.18));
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
    DrawSvg(cr, IslandArt(2), 0, 0, w, h);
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
    Jpeg("Images/Story/" + n, 1366, 578,
         [s](cairo_t* cr, double w, double h) { Strip(cr, w, h, s, false); });
    Jpeg("Images/StoryW10/" + n, 1366, 768, [s](cairo_t* cr, double w, double h) {
      cairo_save(cr);
      cairo_translate(cr, 0, 95);
      Strip(cr, w, 578, s, false);
      cairo_restore(cr);
      cairo_rectangle(cr, 0, 0, w, 95);
      cairo_rectangle(cr, 0, h - 95, w, 95);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_fill(cr);
    });
  }
  for (int s = 0; s < 2; ++s) {
    std::string n = "Story-0" + std::to_string(s + 1);
    Jpeg("Images/Ending/" + n, 1366, 578,
         [s](cairo_t* cr, double w, double h) { Strip(cr, w, h, s, true); });
    Jpeg("Images/EndingW10/" + n, 1366, 768, [s](cairo_t* cr, double w, double h) {
      cairo_save(cr);
      cairo_translate(cr, 0, 95);
      Strip(cr, w, 578, s, true);
      cairo_restore(cr);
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
  // The sage's puppet parts, cut out of one drawing in screen coordinates: each picture's
  // corner is where the conversation draws it.
  struct Part {
    const char* Name;
    const char* Group;
    int X, Y, W, H;
  };
  static const Part parts[] = {{"ThalvoranRightArm", "arm-right", 148, 285, 150, 210},
                               {"ThalvoranLeftArm", "arm-left", 390, 281, 180, 200},
                               {"ThalvoranBody", "body", 182, 201, 330, 567},
                               {"ThalvoranHandFan", "fan", 145, 344, 150, 150}};
  for (const Part& p : parts)
    Png(std::string("Images/") + p.Name, p.W, p.H, [p](cairo_t* cr, double, double) {
      DrawSvgPiece(cr, SvgArt{"sage.svg", {p.Group}, {}}, p.X, p.Y);
    });
  SheetPng("Images/ThalvoranHead", 180, 240, [](cairo_t* cr, int f, double, double) {
    DrawSvgPiece(cr, SvgArt{"sage.svg", {"head", "face-" + std::to_string(f + 1)}, {}}, 262, 63);
  });
  // The clients of the conversations, one per conversation where a villager speaks, each
  // with the face its line calls for. The book does not draw them yet: they wait beside the
  // client's balloon in the previews.
  struct Client {
    int Conversation;
    std::vector<std::string> Layers;
    std::vector<std::pair<std::string, std::string>> Colours;
  };
  const auto look = [](const char* skin, const char* skinDark, const char* hair, const char* robe,
                       const char* robeDark, const char* trim) {
    return std::vector<std::pair<std::string, std::string>>{
        {"#f4c8a0", skin}, {"#d89a70", skinDark}, {"#3a2a1e", hair},
        {"#4a7ac8", robe}, {"#2a4a88", robeDark}, {"#f0d070", trim}};
  };
  const std::vector<Client> clients = {
      // a roof again: the farmer's wife laughs
      {2,
       {"body", "cheeks", "hair-bun", "eyes-happy", "mouth-grin"},
       look("#f4c8a0", "#d89a70", "#4a2e1a", "#c8643a", "#8a3a1e", "#f0d070")},
      // the grandson of the plum tree's planter, moved to tears
      {4,
       {"body", "hair-short", "eyes-teary", "mouth-soft"},
       look("#e8b890", "#c08060", "#2a1e16", "#6a8a3a", "#3a5a1e", "#e8e0c0")},
      // petals everywhere: a girl with a flower in her hair
      {6,
       {"body", "cheeks", "hair-long", "flower", "eyes-wide", "mouth-grin"},
       look("#f8d4b4", "#e0a880", "#1e1410", "#e86a9a", "#a83a6a", "#ffffff")},
      // the children's father, laughing under his headband
      {8,
       {"body", "hair-short", "headband", "beard", "eyes-happy", "mouth-grin"},
       look("#d8a070", "#a86a40", "#1e1410", "#3a8a8a", "#1e5a5a", "#f0d070")},
      // the old crane keeper, quietly hopeful
      {10,
       {"body", "wrinkles", "hair-topknot", "eyes-happy", "mouth-soft"},
       look("#f0c8a8", "#c89a78", "#e8e8ea", "#8a7ab8", "#5a4a88", "#f0e0a0")},
      // the clouds have gone: a young woman looks up amazed
      {12,
       {"body", "cheeks", "scarf", "eyes-up", "mouth-o"},
       look("#f4d0b0", "#d8a888", "#1e1410", "#3a9ad8", "#1e5a98", "#ffffff")},
      // kites on the cliffs: a boy with his kite
      {14,
       {"body", "cheeks", "hair-pigtails", "kite", "eyes-wide", "mouth-grin"},
       look("#e8b48a", "#c08058", "#5a3a1e", "#d8a02a", "#a8701a", "#d83a2e")},
      // the bridge rebuilt: a grateful ferryman under his straw hat
      {16,
       {"body", "hair-short", "hat-straw", "eyes-happy", "mouth-smile"},
       look("#d8a478", "#a87048", "#2a1e16", "#7a5a3a", "#4a321e", "#e8c870")},
      // the sunrise over the peak: a monk in awe
      {18,
       {"body", "wrinkles", "eyes-wide", "mouth-o"},
       look("#e8bc94", "#c0906a", "#2a1e16", "#e88a2a", "#b0581a", "#f8e0a0")},
      // the dragon statue: a guardian of the peak, proud
      {20,
       {"body", "hair-short", "helmet", "beard", "eyes-open", "mouth-proud"},
       look("#d8a478", "#a87048", "#1e1410", "#a8322a", "#6a1a16", "#f0d070")},
  };
  for (const Client& c : clients)
    SvgPng("Images/UpgradeScene/ChatClient" + std::to_string(c.Conversation), 300, 460,
           SvgArt{"client.svg", c.Layers, c.Colours});
  // Film masks of the stories and conversations.
  Png("Images/MovieEffectMask", 683, 384,
      [](cairo_t* cr, double w, double h) { Vignette(cr, w, h, 0.85); });
  Png("Images/StoryDarkCorners", 342, 192,
      [](cairo_t* cr, double w, double h) { Vignette(cr, w, h, 1.0); });
  // The letterbox bars, drawn doubled: the top one over y 0..192, the bottom one over
  // 576..768. Solid black where the strip is not (above 95 and below 673), then a short fade
  // over the strip's edge.
  SheetPng("Images/StoryBGMask", 683, 96, [](cairo_t* cr, int f, double w, double h) {
    const double solid = 95.0 / 2, fade = 16;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    const double a = (f == 0 ? solid : h - solid) / h,
                 b = (f == 0 ? solid + fade : h - solid - fade) / h;
    cairo_pattern_add_color_stop_rgba(p, a, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, b, 0, 0, 0, 0);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  });
  // Film scratches, drawn unscaled from the top of the screen: they run over the strip's film
  // (y 100..668) and fade out before the black bars.
  SheetPng("Images/MovieEffect", 20, 768, [](cairo_t* cr, int f, double w, double) {
    const double top = 100, bottom = 668;
    Rng rng(900u + static_cast<uint32_t>(f));
    cairo_move_to(cr, w / 2, top);
    for (double y = top; y < bottom; y += 32)
      cairo_line_to(cr, w / 2 + rng.Range(-3, 3), std::min(bottom, y + 32));
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.9, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.08, 1, 1, 0.9, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 0.92, 1, 1, 0.9, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 0.9, 0);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, f ? 1.5 : 2.5);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
  });
}

}  // namespace gen
