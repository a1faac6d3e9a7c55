// Windows, buttons, check boxes, menus, map corners, tutorial, result and shop pictures.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "Art.h"
#include "Gen.h"
#include "Levels.h"
#include "Svg.h"

namespace gen {
namespace {

const RGBA kGreen = Hex(0x2e8a6a);
const RGBA kRed = Hex(0xb8442e);
const RGBA kGold = Hex(0xc8962a);
// Window titles: the colour and size the game writes the high-score and credits titles in
// (black, the font at 0.6), so every window's heading looks the same.
const RGBA kHeading = Hex(0x000000);
const double kHeadingSize = 18;

void Button(const std::string& rel, int w, int h, const std::string& label, RGBA base = kGreen,
            double font = 0) {
  Png(rel, w, h, [label, base, font](cairo_t* cr, double bw, double bh) {
    ButtonFace(cr, 0, 0, bw, bh, label, base, false, font);
  });
}

// Two-frame button sheet: frame 0 enabled, frame 1 disabled.
void Button2(const std::string& rel, int w, int h, const std::string& label, RGBA base = kGreen,
             double font = 0) {
  SheetPng(rel, w, h, [label, base, font](cairo_t* cr, int f, double bw, double bh) {
    ButtonFace(cr, 0, 0, bw, bh, label, base, f == 1, font);
  });
}

// One label size for buttons that stand together: the face's own size, made smaller only as
// far as the widest label of the group needs to keep clear of the rim.
double GroupLabelSize(std::initializer_list<const char*> labels, int w, int h) {
  Canvas probe(1, 1);
  double size = std::min(h * 0.48, 24.0);
  for (const char* label : labels) {
    const double wide = TextAdvance(probe.cr(), label, size, true);
    if (wide > w - 24) size *= (w - 24) / wide;
  }
  return size;
}

void Window(const std::string& rel, int w, int h, const std::string& title = "") {
  Png(rel, w, h, [title](cairo_t* cr, double ww, double wh) {
    Parchment(cr, 0, 0, ww, wh, 18);
    if (!title.empty()) Text(cr, title, ww / 2, 30, kHeadingSize, kHeading, true, ww - 60);
  });
}

void CheckBox(const std::string& name, const std::string& label) {
  SheetPng("Images/" + name, 150, 31, [label](cairo_t* cr, int f, double w, double h) {
    bool hover = f == 1 || f == 3, checked = f >= 2;
    if (hover) {
      RoundRect(cr, 0, 0, w, h, 8);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
      cairo_fill(cr);
    }
    RoundRect(cr, 4, 4, 23, 23, 5);
    SetColor(cr, Hex(0xfff8e0));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    SetColor(cr, Hex(0x6a4a1a));
    cairo_stroke(cr);
    if (checked) {
      cairo_move_to(cr, 8, 16);
      cairo_line_to(cr, 14, 23);
      cairo_line_to(cr, 25, 7);
      cairo_set_line_width(cr, 4);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      SetColor(cr, Hex(0x1a8a4a));
      cairo_stroke(cr);
    }
    TextLeft(cr, label, 36, h / 2 + 6, 17, Hex(0x4a2a0a), true);
  });
}

}  // namespace

void AddUiPictures() {
  // Main menu (PlayButton must come from the menu folder; the others from Images/).
  Png("Images/Menu/PlayButton", 210, 96, [](cairo_t* cr, double w, double h) {
    ButtonFace(cr, 0, 0, w, h, "PLAY", Hex(0xd08a1a), false, 44);
  });
  Png("Images/Menu/MenuPanel", 340, 520, [](cairo_t* cr, double w, double h) {
    Panel(cr, 0, 0, w, h, 24);
    for (int k = 0; k < 3; ++k) {
      cairo_arc(cr, 50 + k * 120, h - 24, 5, 0, 2 * M_PI);
      SetColor(cr, Hex(0xd9b45a));
      cairo_fill(cr);
    }
  });
  Png("Images/Menu/MenuPanel_Top", 420, 200, [](cairo_t* cr, double, double h) {
    // The picture stands at x 972, 26 pixels past the screen's right edge: the sign keeps
    // inside the screen, centred over the menu panel below it (x 1184).
    const double l = 42, r = 384, c = (l + r) / 2;
    cairo_move_to(cr, l + 40, 0);
    cairo_line_to(cr, l + 58, 40);
    cairo_move_to(cr, r - 40, 0);
    cairo_line_to(cr, r - 58, 40);
    cairo_set_line_width(cr, 4);
    SetColor(cr, Hex(0x7a5a2a));
    cairo_stroke(cr);
    Panel(cr, l, 36, r - l, h - 40, 30, Hex(0x1f5a48), Hex(0xe8c46a));
    Text(cr, "Jadewander", c, 100, 44, Hex(0xfff2b0), true, r - l - 36, Hex(0x0a2a1e), 4);
    Text(cr, "a garden of matches", c, 150, 18, Hex(0xd0f0e0), false, r - l - 36);
  });
  // The welcome card hangs from the top of the screen on two cords, whole inside it: the
  // game writes the welcome from (31, 33), 356 pixels wide, and puts the change-player link
  // at (20, 57).
  Png("Images/Menu/WelcomePanel", 420, 96, [](cairo_t* cr, double w, double h) {
    for (double x : {60.0, w - 60}) {
      cairo_move_to(cr, x, 0);
      cairo_line_to(cr, x, 14);
      cairo_set_line_width(cr, 3);
      SetColor(cr, Hex(0x7a5a2a));
      cairo_stroke(cr);
    }
    Parchment(cr, 8, 8, w - 16, h - 12, 12);
    for (double x : {60.0, w - 60}) {
      cairo_arc(cr, x, 14, 4, 0, 2 * M_PI);
      SetColor(cr, Hex(0xc8962a));
      cairo_fill_preserve(cr);
      cairo_set_line_width(cr, 1.5);
      SetColor(cr, Hex(0x5a3a10));
      cairo_stroke(cr);
    }
  });
  Png("Images/Menu/PlayShine", 200, 200, [](cairo_t* cr, double w, double h) {
    Rays(cr, w / 2, h / 2, w / 2, 2, 0.22, Hex(0xfff0b0, 0.7), 0.3);
  });
  const double menuFont = GroupLabelSize({"Options", "High Scores", "Help", "Exit"}, 170, 42);
  Button("Images/OptionsButton", 170, 42, "Options", kGreen, menuFont);
  Button("Images/HighScoresButton", 170, 42, "High Scores", kGreen, menuFont);
  Button("Images/HelpButton", 170, 42, "Help", kGreen, menuFont);
  Button("Images/ExitButton", 170, 42, "Exit", kRed, menuFont);
  Png("Images/ChangePlayerLink", 240, 24, [](cairo_t* cr, double w, double h) {
    const char* label = "Not you? Change player";
    TextLeft(cr, label, 2, h - 6, 15, Hex(0x1a5aa0), true);
    cairo_move_to(cr, 2, h - 3);
    cairo_line_to(cr, std::min(w - 2, 2 + TextAdvance(cr, label, 15, true)), h - 3);
    cairo_set_line_width(cr, 1);
    SetColor(cr, Hex(0x1a5aa0));
    cairo_stroke(cr);
  });
  // Player list and name entry.
  Window("Images/NameListWindow", 460, 420, "Who is playing?");
  // Drawn 10 pixels above a row whose name the game writes from 22 pixels below the row's
  // top: the letters run from 20 to 43 pixels down this picture, so the bar sits there.
  Png("Images/NameListSelection", 356, 52, [](cairo_t* cr, double w, double h) {
    (void)h;
    RoundRect(cr, 0, 13, w, 37, 10);
    VGrad(cr, 13, 50, Hex(0x7ad0a8), Hex(0x2e8a6a));
    cairo_fill(cr);
  });
  const double listFont = GroupLabelSize({"New", "Delete"}, 84, 44);
  Button2("Images/NameListNewButton", 84, 44, "New", kGreen, listFont);
  Button2("Images/NameListDeleteButton", 84, 44, "Delete", kRed, listFont);
  // The name is written in white from (87, 106), up to 327 pixels and a caret: a dark field
  // under it.
  Png("Images/AddNameWindow", 460, 250, [](cairo_t* cr, double w, double h) {
    Parchment(cr, 0, 0, w, h, 18);
    Text(cr, "Enter your name", w / 2, 30, kHeadingSize, kHeading, true, w - 60);
    RoundRect(cr, 64, 83, 366, 46, 10);
    VGrad(cr, 83, 129, Hex(0x2a1a0c, 0.92), Hex(0x4a3418, 0.88));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    SetColor(cr, Hex(0xb08a4a));
    cairo_stroke(cr);
  });
  // Dialog buttons: OK, the Cancel tile, Yes, No and Done share one size.
  const double dialogFont = GroupLabelSize({"OK", "Cancel", "Yes", "No", "Done"}, 100, 50);
  Button("Images/WindowOKButton", 100, 50, "OK", kGreen, dialogFont);
  Button2("Images/WindowCancelButton", 100, 50, "Cancel", kRed, dialogFont);
  Button("Images/WindowYesButton", 100, 50, "Yes", kGreen, dialogFont);
  Button("Images/WindowNoButton", 100, 50, "No", kRed, dialogFont);
  Button("Images/WindowDoneButton", 100, 50, "Done", kGreen, dialogFont);
  Window("Images/ConfirmWindow", 406, 190);
  // Its lowest buttons (Credits, OK) end 248 pixels down.
  Window("Images/OptionsWindow", 446, 276, "Options");
  Window("Images/InfoWindow", 406, 400);
  // Drawn from the y of a score row (whose letters are centred there) as the rule between it
  // and the next row 45 pixels down: the rule sits 21 pixels below the picture's top.
  Png("Images/HighScoreLine", 300, 24, [](cairo_t* cr, double w, double h) {
    (void)h;
    cairo_rectangle(cr, 0, 19, w, 4);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.48, 0.31, 0.12, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 0.48, 0.31, 0.12, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.48, 0.31, 0.12, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  });
  CheckBox("CheckBoxSound", "Sound");
  CheckBox("CheckBoxMusic", "Music");
  CheckBox("CheckBoxFullscreen", "Full screen");
  CheckBox("CheckBoxTutorial", "Tutorial");
  for (int plus = 0; plus < 2; ++plus)
    SheetPng(plus ? "Images/VolumePlusButton" : "Images/VolumeMinusButton", 32, 32,
             [plus](cairo_t* cr, int f, double w, double h) {
               ButtonFace(cr, 0, 0, w, h, plus ? "+" : "-", kGreen, f == 1 || f == 3, 22);
             });
  // The bar is drawn from 4 pixels below the top of the 32-pixel - and + buttons: both
  // pictures start with 6 clear rows so the 11-pixel bar sits on the buttons' middle.
  const double volPad = 6;
  Png("Images/VolumeFill", 123, 34, [volPad](cairo_t* cr, double w, double h) {
    const double half = h / 2, bar = half - volPad;
    cairo_rectangle(cr, 0, volPad, w, bar);
    SetColor(cr, Hex(0x8a8a80));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, half + volPad, w, bar);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.2, 0.7, 0.4);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.9, 0.85, 0.3);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  });
  Png("Images/VolumeGlass", 125, 19, [volPad](cairo_t* cr, double w, double h) {
    RoundRect(cr, 0.5, volPad + 0.5, w - 1, h - volPad - 1, 5);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, Hex(0x5a3a10));
    cairo_stroke_preserve(cr);
    VGrad(cr, volPad, h, Hex(0xffffff, 0.45), Hex(0xffffff, 0.05));
    cairo_fill(cr);
  });
  Button("Images/CreditsButton", 150, 44, "Credits");
  Png("Images/BlackRect", 683, 384, [](cairo_t* cr, double, double) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
  });
  Png("Images/TransDark", 862, 860, [](cairo_t* cr, double w, double h) {
    cairo_set_source_rgb(cr, 0.02, 0.08, 0.06);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, 200);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.8, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_set_source(cr, p);
    StarPath(cr, w / 2, h / 2, 200, 150, 8, 0);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  });
  Png("Images/TransSpin", 456, 452, [](cairo_t* cr, double w, double h) {
    cairo_translate(cr, w / 2, h / 2);
    for (int k = 0; k < 8; ++k) {
      cairo_save(cr);
      cairo_rotate(cr, k * M_PI / 4);
      Ellipse(cr, 0, -150, 30, 70);
      VGrad(cr, -220, -80, Hex(0x7affc0, 0.9), Hex(0x1a6a4a, 0.9));
      cairo_fill(cr);
      cairo_restore(cr);
    }
    cairo_arc(cr, 0, 0, 60, 0, 2 * M_PI);
    SetColor(cr, Hex(0xd9b45a));
    cairo_fill(cr);
  });
  Button("Images/StorySkipButton", 100, 36, "Skip", Hex(0x4a5a52));
  // Tutorial pages and tool tips.
  // The page stands at (415, 118); the game writes its title from x 501, its text over
  // x 492..862 and its icon and OK button about x 680: the paper is centred on that column,
  // and the title, written from the left, stands over a rule that spans the text.
  Png("Images/TutorialScroll", 530, 400, [](cairo_t* cr, double, double h) {
    const double cx = 265, paperW = 456;
    Parchment(cr, cx - paperW / 2, 16, paperW, h - 32, 10);
    cairo_move_to(cr, 78, 88);
    cairo_line_to(cr, 447, 88);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, Hex(0x9c6b30), 0.7);
    cairo_stroke(cr);
    for (double x : {78.0, 447.0}) {
      cairo_move_to(cr, x - 4, 88);
      cairo_line_to(cr, x, 84);
      cairo_line_to(cr, x + 4, 88);
      cairo_line_to(cr, x, 92);
      cairo_close_path(cr);
      SetColor(cr, Hex(0x9c6b30), 0.8);
      cairo_fill(cr);
    }
    // Rollers above and below, their knobs standing out at the ends.
    for (int s = 0; s < 2; ++s) {
      const double y = s ? h - 30 : 0;
      RoundRect(cr, cx - paperW / 2 - 12, y + 3, paperW + 24, 24, 12);
      VGrad(cr, y + 3, y + 27, Hex(0xc89a58), Hex(0x6a4a1a));
      cairo_fill_preserve(cr);
      cairo_set_line_width(cr, 2);
      SetColor(cr, Hex(0x4a2e0e));
      cairo_stroke(cr);
      for (double x : {cx - paperW / 2 - 18, cx + paperW / 2 + 18}) {
        Ellipse(cr, x, y + 15, 9, 14);
        VGrad(cr, y, y + 30, Hex(0xe8c46a), Hex(0x8a5a1a));
        cairo_fill_preserve(cr);
        SetColor(cr, Hex(0x4a2e0e));
        cairo_stroke(cr);
      }
    }
  });
  SheetPng("Images/TutorialIcons", 250, 72, [](cairo_t* cr, int f, double w, double h) {
    // One small picture per page: what the page is about.
    static const int icons[14][3] = {{1, 2, 3},   {2, 2, 2},   {17, 3, 5},   {13, 14, 15},
                                     {0, 0, 0},   {3, 13, 17}, {19, 20, 19}, {19, 19, 19},
                                     {100, 0, 0}, {101, 0, 0}, {102, 0, 0},  {103, 0, 0},
                                     {104, 0, 0}, {105, 0, 0}};
    const int* ic = icons[f];
    if (ic[0] >= 100) {
      // Pages 9..14 explain the tools: hammer, bomb, row and column lightning, blaster, big bomb.
      static const int tool[6] = {0, 1, 2, 3, 4, 5};
      static const char* t[6] = {"HAMMER", "BOMB", "ROW", "COLUMN", "BLASTER", "BIG BOMB"};
      int k = ic[0] - 100;
      Glow(cr, 50, h / 2, 34, Hex(0xfff0a0, 0.7));
      DrawToolIcon(cr, tool[k], 50, h / 2, 64);
      Text(cr, t[k], w / 2 + 40, h / 2, 24, Hex(0x7a4a10), true, w - 110);
      return;
    }
    if (f == 6) {  // the guardian page
      StarPath(cr, 50, h / 2, 32, 16, 8);
      SetColor(cr, Hex(0xd8402a));
      cairo_fill(cr);
      Text(cr, "!", 50, h / 2, 30, Hex(0xffffff), true);
      Text(cr, "GUARDIAN", w / 2 + 40, h / 2, 24, Hex(0x7a4a10), true, w - 110);
      return;
    }
    if (f == 4) {
      for (int k = 0; k < 3; ++k) {
        cairo_arc(cr, w / 2 + (k - 1) * 62, h / 2, 26, 0, 2 * M_PI);
        SetColor(cr, ElementColor(k * 3 + 2), 0.4);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        SetColor(cr, Hex(0x3a6a8a));
        cairo_stroke(cr);
      }
      return;
    }
    // The pages of the first level of islands 1, 3 and 4 show what that level asks for:
    // its fruits, after the potion or the flowers the page is about.
    std::vector<int> shown(ic, ic + 3);
    if (f == 0 || f == 2 || f == 3) {
      const int island = f == 0 ? 1 : f + 1;
      std::vector<int> targets = LevelTargetCodes(island, 1);
      std::stable_partition(targets.begin(), targets.end(), [](int c) { return c >= 13; });
      shown.assign(f == 2 ? 1 : 0, 17);
      for (int c : targets)
        if (shown.size() < 3) shown.push_back(c);
    }
    const double n = static_cast<double>(shown.size());
    for (size_t k = 0; k < shown.size(); ++k)
      DrawElement(cr, shown[k], w / 2 + (static_cast<double>(k) - (n - 1) / 2) * 62, h / 2, 60);
    if (f == 1) {  // chained tiles: a row of steel links over the middle one
      for (int k = 0; k < 7; ++k) {
        cairo_save(cr);
        cairo_translate(cr, w / 2 - 27 + k * 9, h / 2 - 27 + k * 9);
        cairo_rotate(cr, M_PI / 4 + (k % 2) * M_PI / 2);
        Ellipse(cr, 0, 0, 6, 3.5);
        cairo_set_line_width(cr, 3);
        SetColor(cr, Hex(0x5a646e));
        cairo_stroke(cr);
        cairo_restore(cr);
      }
    }
  });
  Button("Images/TutorialOKButton", 100, 44, "OK");
  Png("Images/TutorialBlackRect", 403, 316, [](cairo_t* cr, double w, double h) {
    RoundRect(cr, 9, 13, w - 18, h - 26, 24);
    cairo_set_source_rgba(cr, 0.02, 0.06, 0.05, 0.92);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    SetColor(cr, Hex(0xd9b45a));
    cairo_stroke(cr);
  });
  // The arrow points down and to the left (120 degrees clockwise from the right) with its tip
  // at (26, 78) of the tile: turned about (0.5, 0.427) by the tool tip's angles it points at
  // the tip's target from each side of its box.
  SheetPng("Images/MapArrow", 96, 96, [](cairo_t* cr, int f, double, double) {
    cairo_save(cr);
    cairo_translate(cr, 26, 78);
    cairo_rotate(cr, 120 * M_PI / 180);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, -26, -17);
    cairo_line_to(cr, -26, -7);
    cairo_line_to(cr, -70, -7);
    cairo_line_to(cr, -70, 7);
    cairo_line_to(cr, -26, 7);
    cairo_line_to(cr, -26, 17);
    cairo_close_path(cr);
    cairo_restore(cr);
    VGrad(cr, 10, 86, f ? Hex(0xffffff) : Hex(0xffe27a), f ? Hex(0xffe27a) : Hex(0xd08a1a));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    SetColor(cr, Hex(0x5a3410));
    cairo_stroke(cr);
  });
  // Objective banner and stage result.
  // The banner draws these by their top-left corners from its position (x, y): the shadow at
  // (x + 60, y) doubled about its top middle, the logo at (x + 254, y + 27), the title at
  // (x + 196, y + 138). Logo and title are centred on x + 324 and kept apart, the shadow
  // under both.
  Png("Images/ObjInfoShadow", 330, 120, [](cairo_t* cr, double w, double h) {
    const double cx = 220, cy = 56, rx = 105, ry = 56;
    (void)w;
    (void)h;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx / ry, 1);
    cairo_arc(cr, 0, 0, ry, 0, 2 * M_PI);
    RadialSource(cr, 0, 0, ry, Hex(0, 0.7), Hex(0, 0));
    cairo_fill(cr);
    cairo_restore(cr);
  });
  SheetPng("Images/ObjInfoLogo", 140, 140, [](cairo_t* cr, int f, double w, double h) {
    cairo_translate(cr, w / 2, 62);
    cairo_scale(cr, 0.87, 0.87);
    cairo_translate(cr, -w / 2, -h / 2);
    cairo_arc(cr, w / 2, h / 2, w * 0.46, 0, 2 * M_PI);
    RadialSource(cr, w * 0.4, h * 0.4, w * 0.6, Hex(0x5adca8), Hex(0x0f4a36));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 5);
    SetColor(cr, Hex(0xd9b45a));
    cairo_stroke(cr);
    if (f == 0) {
      DrawElement(cr, 2, w * 0.38, h * 0.42, 50);
      DrawElement(cr, 13, w * 0.62, h * 0.42, 50);
      DrawElement(cr, 5, w * 0.5, h * 0.66, 50);
    } else {
      StarPath(cr, w / 2, h / 2, w * 0.3, w * 0.14, 5);
      SetColor(cr, Hex(0xff5a3a));
      cairo_fill(cr);
      Text(cr, "!", w / 2, h / 2 + 2, 40, Hex(0xffffff), true);
    }
  });
  SheetPng("Images/ObjInfoTitle", 300, 50, [](cairo_t* cr, int f, double w, double h) {
    const double cx = 324 - 196;  // the logo's centre in this picture
    (void)w;
    Text(cr, f ? "Defeat the guardian!" : "Collect the goods!", cx, h / 2 + 6, 26, Hex(0xfff2b0),
         true, 2 * cx - 8, Hex(0x0a2a1e), 3);
  });
  Png("Images/StageResultWindow", 406, 440, [](cairo_t* cr, double w, double h) {
    Parchment(cr, 0, 0, w, h, 20);
    Text(cr, "Level complete!", w / 2, 34, 24, kHeading, true, w - 60);
    // The game writes the time, score and bonus from (292, 219) of this window, 43 pixels
    // apart, their digits centred about 1.5 pixels above each row's y; the bonus icon starts
    // 52 pixels left of them. The labels end before the icon, centred on the digits.
    const double statsLeft = 292, statsTop = 219, rowGap = 43, labelEnd = statsLeft - 60;
    static const char* labels[3] = {"Time", "Score", "Bonus"};
    for (int k = 0; k < 3; ++k) {
      double size = 17, adv = TextAdvance(cr, labels[k], size, true);
      TextLeft(cr, labels[k], labelEnd - adv, statsTop + k * rowGap - 1.5 + size * 0.73 / 2, size,
               Hex(0x5a3410), true);
    }
  });
  Png("Images/FeatureShine", 100, 100, [](cairo_t* cr, double w, double h) {
    Rays(cr, w / 2, h / 2, w / 2, 12, 0.14, Hex(0xffffc0, 0.9));
  });
  Png("Images/ResultTrophy", 150, 150, [](cairo_t* cr, double w, double h) {
    Glow(cr, w / 2, h / 2, w / 2, Hex(0xfff0a0, 0.6));
    cairo_move_to(cr, 40, 30);
    cairo_line_to(cr, 110, 30);
    cairo_curve_to(cr, 110, 80, 95, 95, 75, 98);
    cairo_curve_to(cr, 55, 95, 40, 80, 40, 30);
    cairo_close_path(cr);
    VGrad(cr, 30, 100, Hex(0xfff2a0), Hex(0xc8861a));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    SetColor(cr, Hex(0x6a4a0a));
    cairo_stroke(cr);
    for (int s = -1; s <= 1; s += 2) {
      cairo_arc(cr, 75 + s * 38, 50, 14, 0, 2 * M_PI);
      cairo_set_line_width(cr, 6);
      SetColor(cr, Hex(0xe0a830));
      cairo_stroke(cr);
    }
    cairo_rectangle(cr, 68, 96, 14, 20);
    SetColor(cr, Hex(0xc8861a));
    cairo_fill(cr);
    RoundRect(cr, 48, 114, 54, 14, 4);
    SetColor(cr, Hex(0x6a4a1a));
    cairo_fill(cr);
    StarPath(cr, 75, 58, 16, 7, 5);
    SetColor(cr, Hex(0xffffff));
    cairo_fill(cr);
  });
  Png("Images/ResultStatsHighlight", 200, 40, [](cairo_t* cr, double w, double h) {
    Ellipse(cr, w / 2, h / 2, w / 2, h / 2);
    RadialSource(cr, w / 2, h / 2, w / 2, Hex(0xfff0a0, 0.8), Hex(0xfff0a0, 0));
    cairo_fill(cr);
  });
  Png("Images/ElementsPanelStar", 40, 40, [](cairo_t* cr, double w, double h) {
    Glow(cr, w / 2, h / 2, w / 2, Hex(0xfff0a0, 0.7));
    StarPath(cr, w / 2, h / 2, 16, 7, 5);
    SetColor(cr, Hex(0xffe040));
    cairo_fill(cr);
  });
  Png("Images/SlotDone", 80, 36, [](cairo_t* cr, double w, double h) {
    ButtonFace(cr, 0, 0, w, h, "DONE!", Hex(0x1a9a4a), false, 17);
  });
  Png("Images/SlotDoneShine", 140, 92, [](cairo_t* cr, double w, double h) {
    Ellipse(cr, w / 2, h / 2, w / 2, h / 2);
    RadialSource(cr, w / 2, h / 2, w / 2, Hex(0xfff8c0, 0.9), Hex(0xfff8c0, 0));
    cairo_fill(cr);
  });
  // Upgrade book strip, shop and progress tube.
  SheetPng("Images/BookProgressTube", 300, 42, [](cairo_t* cr, int f, double w, double h) {
    if (f == 1) {
      RoundRect(cr, 20, 8, 260, 26, 12);
      SetColor(cr, Hex(0x2a2a22, 0.8));
      cairo_fill(cr);
    } else if (f == 0) {
      RoundRect(cr, 18, 6, 264, 30, 14);
      cairo_set_line_width(cr, 4);
      SetColor(cr, Hex(0xd9b45a));
      cairo_stroke(cr);
      for (int s = 0; s < 2; ++s) {
        cairo_arc(cr, s ? w - 12 : 12, h / 2, 11, 0, 2 * M_PI);
        SetColor(cr, Hex(0x1f5a48));
        cairo_fill(cr);
      }
    } else {
      RoundRect(cr, 24, 10, 252, 9, 4);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
      cairo_fill(cr);
    }
  });
  Png("Images/BookProgressTubeFill", 251, 19, [](cairo_t* cr, double w, double h) {
    RoundRect(cr, 0, 0, w, h, 9);
    VGrad(cr, 0, h, Hex(0x9aff7a), Hex(0x1a9a3a));
    cairo_fill(cr);
  });
  Png("Images/BookPlayButton", 112, 60, [](cairo_t* cr, double w, double h) {
    ButtonFace(cr, 0, 0, w, h, "PLAY", Hex(0xd08a1a), false, 28);
  });
  // The shop strip rests at (311, 644) with its second piece at (1218, 623), both ending at the
  // screen's bottom edge (768), whole: their rims run round inside the screen.
  Png("Images/BuySlotsPanelA", 920, 124, [](cairo_t* cr, double w, double h) {
    Panel(cr, 0, 0, w, h - 2, 20);
    // Over the slots (which start 41 pixels down, 47 in), the strip's name.
    Text(cr, "UPGRADES", 47 + 426, 22, 17, Hex(0xe8c46a), true, 0, Hex(0x0a2a1e), 2);
  });
  Png("Images/BuySlotsPanelB", 146, 145,
      [](cairo_t* cr, double w, double h) { Panel(cr, 0, 0, w, h - 2, 22); });
  // Slot icons island-major, each drawn as what its slot buys; the bought ones grey.
  for (int gray = 0; gray < 2; ++gray)
    Png(gray ? "Images/BuySlotIcons_Gray" : "Images/BuySlotIcons", 256, 320,
        [gray](cairo_t* cr, double w, double h) {
          cairo_push_group(cr);
          DrawSvg(cr, SvgArt{"shop-icons.svg", {}, {}}, 0, 0, w, h);
          cairo_pattern_t* icons = cairo_pop_group(cr);
          cairo_set_source(cr, icons);
          cairo_paint(cr);
          if (gray) {
            cairo_set_operator(cr, CAIRO_OPERATOR_HSL_SATURATION);
            cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
            cairo_mask(cr, icons);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
          }
          cairo_pattern_destroy(icons);
        });
  // A slot is 78 pixels high from y 685: its icon (64 x 64 at + (11, 9)), its name and its buy
  // button (32 high at + (101, 41)) end above the screen's bottom edge.
  Png("Images/BuySlotGlassCover", 206, 78, [](cairo_t* cr, double w, double h) {
    RoundRect(cr, 2, 2, w - 4, h - 4, 14);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    SetColor(cr, Hex(0xd9b45a));
    cairo_stroke(cr);
    // The game writes the slot's name (brown) from 105 pixels in, 12 and 29 pixels down, and
    // "Bought" 57 pixels down where the buy button stands otherwise: a light plate under
    // them on the dark strip.
    RoundRect(cr, 93, 5, w - 93 - 5, h - 10, 9);
    SetColor(cr, Hex(0xfbf0d0), 0.88);
    cairo_fill(cr);
    RoundRect(cr, 8, 6, 72, h * 0.3, 10);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    cairo_fill(cr);
  });
  // Drawn at the slot's (-2, 2): its shade lies over the icon's 64 x 64 at (11, 9).
  Png("Images/BuySlotLock", 80, 76, [](cairo_t* cr, double, double) {
    const double cx = 45, cy = 39;
    RoundRect(cr, 12, 6, 66, 66, 12);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy - 8, 13, M_PI, 0);
    cairo_set_line_width(cr, 6);
    SetColor(cr, Hex(0xc0c6cc));
    cairo_stroke(cr);
    RoundRect(cr, cx - 19, cy - 8, 38, 28, 5);
    VGrad(cr, cy - 8, cy + 20, Hex(0xffe27a), Hex(0xb8861a));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy + 4, 4, 0, 2 * M_PI);
    SetColor(cr, Hex(0x6a4a10));
    cairo_fill(cr);
  });
  Button2("Images/BuySlotBuyButton", 100, 32, "BUY", Hex(0xd08a1a));
  Png("Images/ShopWindow", 640, 430, [](cairo_t* cr, double w, double h) {
    Parchment(cr, 0, 0, w, h, 22);
    cairo_move_to(cr, 40, 340);
    cairo_line_to(cr, w - 40, 340);
    cairo_set_line_width(cr, 2);
    SetColor(cr, Hex(0x9c6b30), 0.6);
    cairo_stroke(cr);
    Text(cr, "You own:", 80, 352, 13, Hex(0x5a3410), true);
  });
  SheetPng("Images/ChapterDialogBalloon", 400, 24, [](cairo_t* cr, int f, double w, double h) {
    double top = f == 0 ? 0 : -30, bottom = f == 2 ? h : h + 30;
    RoundRect(cr, 2, top, w - 4, bottom - top, 20);
    SetColor(cr, Hex(0xfffdf2));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    SetColor(cr, Hex(0x6a4a1a));
    cairo_stroke(cr);
  });
  // Map corners and buttons.
  for (int right = 0; right < 2; ++right)
    Png(right ? "Images/CornerRightPanel" : "Images/CornerLeftPanel", 190, 126,
        [right](cairo_t* cr, double w, double h) {
          Panel(cr, right ? 0 : -30, 0, w + 30, h + 30, 30);
        });
  Button("Images/MapMenuButton", 110, 52, "Menu");
  Button("Images/MapPlayButton", 120, 56, "PLAY", Hex(0xd08a1a), 26);
  // In-game menu.
  Png("Images/InGameMenuWindow", 256, 420, [](cairo_t* cr, double w, double h) {
    Parchment(cr, 0, 0, w, h, 18);
    Text(cr, "Paused", w / 2, 60, 26, kHeading, true);
  });
  // The four upper buttons share one label size; "Quit level", set apart below them, takes
  // what its longer label needs.
  const double pauseFont = GroupLabelSize({"Resume", "Restart", "Options", "Help"}, 104, 44);
  Button("Images/InGameResumeButton", 104, 44, "Resume", kGreen, pauseFont);
  Button2("Images/InGameRestartButton", 104, 44, "Restart", kGreen, pauseFont);
  Button("Images/InGameOptionsButton", 104, 44, "Options", kGreen, pauseFont);
  Button("Images/InGameHelpButton", 104, 44, "Help", kGreen, pauseFont);
  Button("Images/InGameToMenuButton", 104, 44, "Quit level", kRed);
  // Splash loading bar (splash folder).
  Png("Images/Splash/LoadingBarBG", 400, 66,
      [](cairo_t* cr, double w, double h) { Panel(cr, 0, 0, w, h, 20); });
  Png("Images/Splash/LoadingBarFill", 356, 22, [](cairo_t* cr, double w, double h) {
    RoundRect(cr, 0, 0, w, h, 10);
    VGrad(cr, 0, h, Hex(0x9affc0), Hex(0x1a9a6a));
    cairo_fill(cr);
  });
  Png("Images/Splash/LoadingBarGlass", 356, 22, [](cairo_t* cr, double w, double h) {
    RoundRect(cr, 0.5, 0.5, w - 1, h - 1, 10);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, Hex(0xfff2b0), 0.9);
    cairo_stroke_preserve(cr);
    VGrad(cr, 0, h, Hex(0xffffff, 0.4), Hex(0xffffff, 0.0));
    cairo_fill(cr);
  });
  SheetPng("Images/Splash/LoadingBarText", 200, 22, [](cairo_t* cr, int f, double w, double h) {
    // Drawn 93 pixels into the 400-wide bar, whose fill is centred at 200: centre on the fill.
    // Light letters with a dark edge read on the light fill and on the empty bar alike.
    Text(cr, f ? "Click to begin" : "Loading...", w / 2 + 7, h / 2, 16, Hex(0xffffff), true, w - 20,
         Hex(0x0a3a2a), 2.5);
  });
  (void)kGold;
}

}  // namespace gen
