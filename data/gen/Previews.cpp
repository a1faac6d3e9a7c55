// Preview screens built from the generated pack, the way the game lays its pictures out:
// the element sheet, a level over its background, the world map and the menu with a
// dialog whose texts are set in the bitmap font. For looking at the pack, not shipped.
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Gen.h"
#include "Levels.h"
#include "foundation/GeneralMethods.h"
#include "foundation/SpriteTileCountClass.h"
#include "platform/ImageDecode.h"
#include "tools/BossLooks.h"

namespace gen {
namespace {

// Composes finished screens on cairo canvases from the picture files under the output folder and
// writes each one as a PNG. Drawing goes through Draw and BitmapText, which fetch their sheets
// from Load; Load reads a file once, converts it to a cairo surface, looks up its frame grid and
// keeps the result in the shared cache gPics. Each preview function owns one canvas at a time,
// paints from back to front at fixed screen coordinates and ends in Save. WritePreviews runs them
// all and then empties the cache, so the pictures must already be on disk when it is called.
struct Pic {
  // Owned by this struct and released in the destructor. A copied Pic would release the same
  // surface twice, so the cache holds it by pointer and hands out references.
  cairo_surface_t* S = nullptr;
  // The grid of the sheet in frames and the size of one frame in pixels. A picture with a single
  // frame has a 1 by 1 grid, so TW and TH are then the whole picture.
  int Cols = 1, Rows = 1, TW = 0, TH = 0;
  ~Pic() {
    if (S) cairo_surface_destroy(S);
  }
};

// Keyed by the path relative to the output folder, extension included. Entries stay until
// WritePreviews clears the map, so a reference from Load remains valid while further pictures are
// loaded.
std::map<std::string, std::unique_ptr<Pic>> gPics;

// Returns the cached picture or reads it from the output folder. The entry is stored only after
// the pixels and the grid are complete, so a picture that fails to load never enters the cache.
Pic& Load(const std::string& rel) {
  auto it = gPics.find(rel);
  if (it != gPics.end()) return *it->second;
  auto p = std::make_unique<Pic>();
  std::string path = Opt().Out + "/" + rel;
  // The decoder is told the format from the extension; whatever does not end in ".jpg" is read as
  // the other kind.
  bool jpeg = rel.size() > 4 && rel.substr(rel.size() - 4) == ".jpg";
  plat::TImageData img;
  std::string error;
  if (!plat::LoadPictureFile(path, jpeg, img, error))
    Fail("preview: cannot read " + rel + ": " + error);
  p->S = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.Width, img.Height);
  // Cairo requires a flush before its pixels are touched directly and a mark_dirty afterwards;
  // without the latter it may go on using stale contents.
  cairo_surface_flush(p->S);
  unsigned char* d = cairo_image_surface_get_data(p->S);
  // Cairo chooses the row length in bytes, which may exceed Width * 4, so rows are stepped by the
  // stride and not by the width.
  int stride = cairo_image_surface_get_stride(p->S);
  for (int y = 0; y < img.Height; ++y)
    for (int x = 0; x < img.Width; ++x) {
      const uint8_t* s = &img.Pixels[(static_cast<size_t>(y) * img.Width + x) * 4];
      uint32_t a = s[3];
      // The decoded pixels carry straight alpha, while ARGB32 wants colour already multiplied by
      // it. A red of 200 at alpha 128 becomes 200 * 128 / 255 = 100. Skipping this would give soft
      // edges bright fringes.
      uint32_t r = s[0] * a / 255, g = s[1] * a / 255, b = s[2] * a / 255;
      // ARGB32 is one 32-bit word per pixel in the machine's own byte order, so the word is built
      // by shifts and not byte by byte.
      reinterpret_cast<uint32_t*>(d + y * stride)[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  cairo_surface_mark_dirty(p->S);
  // The grid table is looked up by bare name: "Images/Board/Level3-07.png" becomes "Level3-07".
  // Cutting four characters relies on an extension of a dot and three letters.
  std::string name = rel.substr(rel.find_last_of('/') + 1);
  name = name.substr(0, name.size() - 4);
  TColsRows cr = TSpriteTileCount().Lookup(name);
  p->Cols = cr.Cols;
  p->Rows = cr.Rows;
  // Integer division: a sheet whose size is not a multiple of its grid loses the remaining pixels
  // at the right and bottom.
  p->TW = img.Width / cr.Cols;
  p->TH = img.Height / cr.Rows;
  // Taken before the move, because p is empty afterwards; the Pic itself stays where it is on the
  // heap.
  Pic& ref = *p;
  gPics[rel] = std::move(p);
  return ref;
}

// Frame f of a picture with its top-left at (x, y), scaled about that corner.
void Draw(cairo_t* cr, const std::string& rel, int frame, double x, double y, double scale = 1.0,
          double alpha = 1.0) {
  Pic& p = Load(rel);
  int count = p.Cols * p.Rows;
  // A frame past the end shows the last one, so callers may step through four frames of a sheet
  // that has just one.
  if (frame >= count) frame = count - 1;
  // A negative frame means the whole sheet. Otherwise frames count row by row: in a grid of 5
  // columns frame 7 is column 2, row 1, starting at (2 * TW, TH).
  int fx = frame < 0 ? 0 : (frame % p.Cols) * p.TW, fy = frame < 0 ? 0 : (frame / p.Cols) * p.TH;
  int w = frame < 0 ? p.TW * p.Cols : p.TW, h = frame < 0 ? p.TH * p.Rows : p.TH;
  cairo_save(cr);
  // Moving before scaling keeps (x, y) in canvas pixels; in the other order the position would be
  // scaled too.
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  // The clip is one frame in size and the sheet is shifted left and up by the frame's offset, so
  // the wanted frame falls on the origin and its neighbours stay hidden.
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_clip(cr);
  cairo_set_source_surface(cr, p.S, -fx, -fy);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

// The shared text writer: (x, y) is the middle of the first glyph cell.
void BitmapText(cairo_t* cr, const std::string& text, double x, double y, double scale, int spacing,
                const RGBA& tint) {
  Pic& f = Load("Images/GlobalFontWhite.png");
  // Half a scaled cell, rounded to whole pixels, is taken off the position to turn the cell's
  // middle into its top-left corner. Callers that think in corners must add the half cell
  // themselves.
  double halfW = RoundHalfEven(scale / 2 * f.TW), halfH = RoundHalfEven(scale / 2 * f.TH);
  double pen = 0;
  for (unsigned char ch : text) {
    // The character's cell in the font sheet, counted row by row like the frames in Draw.
    int cell = GlyphIndex(fkVovozuroNormal, ch);
    cairo_save(cr);
    cairo_translate(cr, x + pen - halfW, y - halfH);
    cairo_scale(cr, scale, scale);
    cairo_rectangle(cr, 0, 0, f.TW, f.TH);
    cairo_clip(cr);
    // The tint is multiplied into a separate group so that it affects the letter alone and not the
    // picture below. Popping the group also brings back the former operator.
    cairo_push_group(cr);
    cairo_set_source_surface(cr, f.S, -(cell % f.Cols) * f.TW, -(cell / f.Cols) * f.TH);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
    SetColor(cr, tint);
    cairo_paint(cr);
    cairo_pattern_t* g = cairo_pop_group(cr);
    cairo_set_source(cr, g);
    // Multiplying by an opaque tint fills the transparent part of the cell with the tint as well.
    // Masking with the same cell of the font cuts the letter's shape out again, so both offsets
    // must stay equal.
    cairo_mask_surface(cr, f.S, -(cell % f.Cols) * f.TW, -(cell / f.Cols) * f.TH);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    // The pen moves by the letter's own width with spacing and scale applied, not by the cell's
    // width, so neighbouring cells may overlap.
    pen += GlyphWidth(fkVovozuroNormal, ch, spacing, static_cast<float>(scale));
  }
}

void Save(Canvas& c, const std::string& dir, const std::string& name) {
  // The folder is created first, as every preview saves through here and the first one may find
  // none.
  MakeDirs(dir);
  c.SavePng(dir + "/" + name);
  std::printf("jw_datagen: preview %s/%s\n", dir.c_str(), name.c_str());
}

void ElementsPreview(const std::string& dir) {
  Canvas c(1280, 580);
  cairo_t* cr = c.cr();
  VGrad(cr, 0, 580, Hex(0x1f5a48), Hex(0x0a2a20));
  cairo_paint(cr);
  BitmapText(cr, "Elements: fruits 1-12, flowers 13-16, potions 17-18, spider, gold tiles", 30, 30,
             0.7, -1, Hex(0xffffff));
  // Twelve to a row, 102 pixels apart: frame 12 starts the second row at (30, 210) and frame 22,
  // the last, stands at (1050, 210). The label is f + 1 because element codes count from 1 and
  // frames from 0.
  for (int f = 0; f < 23; ++f) {
    double x = 30 + (f % 12) * 102, y = 70 + (f / 12) * 140;
    Draw(cr, "Images/BackgroundTile.png", 0, x - 4, y - 4, 2.0);
    Draw(cr, "Images/Elements.png", f, x, y, 2.0);
    BitmapText(cr, std::to_string(f + 1), x + 40, y + 118, 0.6, 0, Hex(0xffff00));
  }
  double y = 370;
  BitmapText(cr, "Bubbles, chains, webs, selection, tools", 30, y - 20, 0.7, -1, Hex(0xffffff));
  for (int k = 0; k < 4; ++k) Draw(cr, "Images/BubbleInside.png", k * 4, 30 + k * 60, y, 1.0);
  Draw(cr, "Images/Elements.png", 2, 280, y, 1.0);
  Draw(cr, "Images/ChainLock.png", 0, 278, y - 2, 1.0);
  Draw(cr, "Images/Elements.png", 3, 340, y, 1.0);
  Draw(cr, "Images/ChainLock.png", 5, 338, y - 2, 1.0);
  Draw(cr, "Images/Elements.png", 4, 400, y, 1.0);
  Draw(cr, "Images/Web.png", 0, 399, y - 2, 1.13);
  Draw(cr, "Images/Elements.png", 5, 460, y, 1.0);
  Draw(cr, "Images/TileSelection.png", 0, 459, y - 2, 1.0);
  for (int k = 0; k < 4; ++k) Draw(cr, "Images/BrownTile.png", k, 530 + k * 60, y, 1.0);
  const char* tools[] = {"HammerTool",        "BombTool",      "HorzLightningTool",
                         "VertLightningTool", "CollectorTool", "BigBombTool"};
  // Three tools to a row, 270 pixels apart, with four frames each at 64 pixels. Frame 2 of tool 4
  // lands at x 30 + 128 + 270 = 428, y 500.
  for (int k = 0; k < 6; ++k)
    for (int f = 0; f < 4; ++f)
      Draw(cr, std::string("Images/") + tools[k] + ".png", f,
           30 + k * 270 / 1.0 * 0 + f * 64 + (k % 3) * 270, 440 + (k / 3) * 60, 0.9);
  for (int f = 0; f < 9; ++f)
    Draw(cr, "Images/SpiderWalking.png", f, 840 + (f % 5) * 62, 440 + (f / 5) * 60, 0.9);
  Save(c, dir, "preview-elements.png");
}

void BoardPreview(const std::string& dir) {
  TLevelFileRecord rec;
  std::string error;
  if (!ParseLevelSource(ReadText(Opt().Source + "/levels/Level3-07.txt"), rec, error)) Fail(error);
  // The bounds start inside out, so the first used tile sets all four of them.
  int c0 = 16, c1 = 1, r0 = 12, r1 = 1;
  for (int x = 1; x <= 16; ++x)
    for (int y = 1; y <= 12; ++y)
      if (IsUsedTile(rec.Board(x, y)))
        c0 = std::min(c0, x), c1 = std::max(c1, x), r0 = std::min(r0, y), r1 = std::max(r1, y);
  // Centres the used tiles on the middle of a full 16 by 12 board of 52-pixel tiles. With columns
  // 3 to 12 the sum is 15 and left is 266 + 26 * 2 = 318, so the tiles span 422 to 942 around 682,
  // the same middle as the full span of 266 to 1098.
  int left = 266 + 26 * (17 - c0 - c1), top = 95 + 26 * (13 - r0 - r1);
  Canvas c(1366, 768);
  cairo_t* cr = c.cr();
  Draw(cr, "Images/LateLoad/GameBG3.jpg", 0, 0, 0);
  // The board picture begins at the first used column and row, not at tile (1, 1), and has a
  // border of 10 by 11 pixels outside the tiles.
  Draw(cr, "Images/Board/Level3-07.png", 0, left + (c0 - 1) * 52 - 10, top + (r0 - 1) * 52 - 11);
  // The fixed seed fills the board alike on each run, so two previews can be compared.
  Rng rng(5);
  // The element codes this level allows. A random piece is picked by index from this list, so the
  // level must allow at least one code from 1 to 16 if it has ordinary pieces.
  std::vector<int> codes;
  for (int e = 1; e <= 16; ++e)
    if (rec.ElementSet.Has(e)) codes.push_back(e);
  for (int x = 1; x <= 16; ++x)
    for (int y = 1; y <= 12; ++y) {
      const TBoardTile& t = rec.Board(x, y);
      if (t.ObjectKind != okFruit) continue;
      double px = left + (x - 1) * 52, py = top + (y - 1) * 52;
      int code = rec.PotionMask(x, y)
                     ? 17
                     : codes[static_cast<size_t>(rng.Int(static_cast<int>(codes.size())))];
      // The tile's frame goes under the piece, while chain and web go over it. A mask value of 1
      // picks frame 19, 2 picks frame 20.
      if (rec.LockerFrameMask(x, y))
        Draw(cr, "Images/Elements.png", 18 + rec.LockerFrameMask(x, y), px, py);
      // Codes count from 1, so the potion's code 17 is frame 16.
      Draw(cr, "Images/Elements.png", code - 1, px, py);
      if (t.ChainLockLevel)
        Draw(cr, "Images/ChainLock.png", t.ChainLockLevel == 2 ? 5 : 0, px - 2, py - 2);
      if (t.HasWeb) Draw(cr, "Images/Web.png", 0, px - 1, py - 2, 1.13);
    }
  Draw(cr, "Images/TopPanel.png", 0, 2, 0);
  Draw(cr, "Images/InGameMenuButton.png", 0, 104, 8);
  Draw(cr, "Images/LeftPanel.png", 0, -4, 200);
  const char* tools[] = {"BigBombTool",       "CollectorTool", "VertLightningTool",
                         "HorzLightningTool", "BombTool",      "HammerTool"};
  // Tool positions relative to the left panel's corner at (-4, 200), in the order of the names
  // above. The first tool lands at (5, 223); moving the panel means changing the same offsets in
  // the loop.
  const int hooks[6][2] = {{9, 23}, {5, 77}, {6, 153}, {10, 223}, {12, 290}, {9, 346}};
  for (int k = 0; k < 6; ++k)
    Draw(cr, std::string("Images/") + tools[k] + ".png", k < 2 ? 3 : 0, -4 + hooks[k][0],
         200 + hooks[k][1]);
  Draw(cr, "Images/MannaEnergy.png", 0, 10, 624);
  Pic& liquid = Load("Images/MannaEnergyLiquid.png");
  cairo_save(cr);
  // The clip keeps the lower 55 percent of the liquid, so the bar looks a little over half full
  // while the picture keeps its place.
  cairo_rectangle(cr, 10, 629 + liquid.TH * 0.45, liquid.TW, liquid.TH * 0.55);
  cairo_clip(cr);
  Draw(cr, "Images/MannaEnergyLiquid.png", 0, 10, 629);
  cairo_restore(cr);
  Draw(cr, "Images/ElementsPanel.png", 0, 1225, 73);
  // Collection panel with four targets, centred at x 684.
  int pieces = 4;
  // The first piece advances by 121 pixels and each later one by 111. Four pieces make 454, so the
  // row starts at 684 - 227 = 457.
  double x = 684 - (121 + 111 * (pieces - 1)) / 2.0;
  const int icons[4] = {1, 3, 4, 6};
  for (int i = 0; i < pieces; ++i) {
    int frame = i == 0 ? 0 : i == pieces - 1 ? 2 : 1;
    // Later pieces measure their contents from 3 pixels further left and with a smaller inset. The
    // first icon stands at 457 + 40 = 497, the second at 578 - 3 + 31 = 606.
    double base = x - (i ? 3 : 0);
    Draw(cr, "Images/ElementPanel.png", frame, x, 0);
    Draw(cr, "Images/Elements.png", icons[i] - 1, base + (i ? 31 : 40), 8);
    Draw(cr, "Images/ElementGatherNumber.png", 1, base + (i ? 31 : 40) + 15, 56);
    Draw(cr, "Images/ElementGatherNumber.png", 2 + i, base + (i ? 31 : 40) + 30, 56);
    x += i == 0 ? 121 : 111;
  }
  for (int k = 0; k < 6; ++k) Draw(cr, "Images/Score.png", (k * 7) % 10, 1052 + k * 18, 24);
  Draw(cr, "Images/LevelInfoDigit.png", 3, 1202, 26);
  Draw(cr, "Images/LevelInfoDigit.png", 7, 1230, 26);
  Save(c, dir, "preview-board.png");
}

void MapPreview(const std::string& dir) {
  Canvas c(1366, 768);
  cairo_t* cr = c.cr();
  Draw(cr, "Images/LateLoad/MapBG.jpg", 0, 0, 0);
  const int pos[5][2] = {{238, 428}, {100, 128}, {513, 49}, {938, 97}, {814, 413}};
  // The first three rooms are opaque and the last two are drawn at alpha 120 of 255, so both looks
  // appear on one map.
  for (int i = 0; i < 5; ++i)
    Draw(cr, "Images/MapRoom" + std::to_string(i + 1) + ".png", 0, pos[i][0], pos[i][1], 1.0,
         i < 3 ? 1.0 : 120 / 255.0);
  Draw(cr, "Images/MapArrow.png", 0, 560, 120);
  Draw(cr, "Images/CornerLeftPanel.png", 0, -3, 645);
  Draw(cr, "Images/MapMenuButton.png", 0, 45, 677);
  Draw(cr, "Images/CornerRightPanel.png", 0, 1181, 645);
  Draw(cr, "Images/MapPlayButton.png", 0, 1224, 677);
  Save(c, dir, "preview-map.png");
}

void PanelPreview(const std::string& dir) {
  Canvas c(1366, 768);
  cairo_t* cr = c.cr();
  Draw(cr, "Images/LateLoad/ciBG1.jpg", 0, 0, 0);
  Draw(cr, "Images/Menu/MenuPanel_Top.png", 0, 972, 20);
  Draw(cr, "Images/Menu/MenuPanel.png", 0, 1014, 234);
  Draw(cr, "Images/Menu/PlayButton.png", 0, 1014 + 67, 234 + 81);
  Draw(cr, "Images/OptionsButton.png", 0, 1014 + 86, 234 + 294);
  Draw(cr, "Images/HighScoresButton.png", 0, 1014 + 86, 234 + 340);
  Draw(cr, "Images/HelpButton.png", 0, 1014 + 86, 234 + 386);
  Draw(cr, "Images/ExitButton.png", 0, 1014 + 86, 234 + 453);
  Draw(cr, "Images/Menu/WelcomePanel.png", 0, 0, 0);
  BitmapText(cr, "Welcome, GARDENER!", 31, 33, 0.75, -1, Hex(0));
  Draw(cr, "Images/ChangePlayerLink.png", 0, 20, 57);
  // Drawn after the whole menu and before the dialog, so it darkens the one and leaves the other
  // bright.
  Draw(cr, "Images/BlackRect.png", 0, 0, 0, 2.0, 0.45);
  Draw(cr, "Images/ConfirmWindow.png", 0, 480, 290);
  BitmapText(cr, "Quit Jadewander?", 480 + 40, 290 + 27, 0.78, 0, Hex(0));
  // Wrapped with the same font, scale and spacing as the drawing below; if these differ, lines no
  // longer fit the 370 pixels.
  std::string wrapped =
      WrapText(fkVovozuroNormal, "Do you really want to close the game and leave the garden?", 0,
               0.55f, 370);
  double ly = 290 + 92;
  size_t start = 0;
  // Lines are parted by '|'. For "ab|cd" the first pass draws "ab" and moves start to 3; the
  // second finds no bar, draws "cd" and stops.
  while (start <= wrapped.size()) {
    size_t bar = wrapped.find('|', start);
    BitmapText(cr,
               wrapped.substr(start, bar == std::string::npos ? std::string::npos : bar - start),
               480 + 26, ly, 0.55, 0, Hex(0x502808));
    ly += 16;
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  Draw(cr, "Images/WindowYesButton.png", 0, 480 + 67, 290 + 136);
  Draw(cr, "Images/WindowNoButton.png", 0, 480 + 228, 290 + 136);
  Save(c, dir, "preview-panel.png");
}

void BookPreview(const std::string& dir) {
  Canvas c(1366, 768);
  cairo_t* cr = c.cr();
  Draw(cr, "Images/LateLoad/ciBG1.jpg", 0, 0, 0);
  const char* up = "Images/UpgradeScene/";
  Draw(cr, std::string(up) + "Upg1-3.png", 0, -3, 220);
  Draw(cr, std::string(up) + "Upg1-2.png", 0, 111, 400);
  const int fish[4][2] = {{416, 594}, {410, 547}, {285, 571}, {323, 536}};
  for (int k = 0; k < 4; ++k)
    Draw(cr, std::string(up) + "UpgPondFish.png", k, fish[k][0], fish[k][1]);
  Draw(cr, std::string(up) + "Upg1-1.png", 0, 496, 412);
  Draw(cr, std::string(up) + "Upg1-4.png", 0, 60, 526);
  Draw(cr, std::string(up) + "UpgFarmAnimals.png", 0, 60, 526);
  for (int k = 0; k < 4; ++k)
    Draw(cr, std::string(up) + "WalkingCitizen" + std::to_string(k + 1) + ".png", k, 700 + k * 60,
         600, 0.8);
  Draw(cr, std::string(up) + "Birds.png", 2, 900, 120);
  // The tube is layered: frame 1 behind, then the fill, then frames 0 and 2 over it. Tube and fill
  // are both raised by 80 pixels, which keeps the fill 24 right of and 11 below the tube's corner.
  Draw(cr, "Images/BookProgressTube.png", 1, 262, 567 - 80);
  Pic& fill = Load("Images/BookProgressTubeFill.png");
  cairo_save(cr);
  // Shows the left 30 percent of the fill by clipping, not by stretching, so its drawing keeps its
  // proportions.
  cairo_rectangle(cr, 286, 578 - 80, fill.TW * 0.3, fill.TH);
  cairo_clip(cr);
  Draw(cr, "Images/BookProgressTubeFill.png", 0, 286, 578 - 80);
  cairo_restore(cr);
  Draw(cr, "Images/BookProgressTube.png", 0, 262, 567 - 80);
  Draw(cr, "Images/BookProgressTube.png", 2, 262, 567 - 80);
  // The slot strip of island 1 with the first slot bought.
  Draw(cr, "Images/BuySlotsPanelA.png", 0, 311, 644);
  Draw(cr, "Images/BuySlotsPanelB.png", 0, 311 + 907, 644 - 21);
  Draw(cr, "Images/BookPlayButton.png", 0, 311 + 934, 644 + 10);
  const char* names[4] = {"Garden House", "Lily Pond", "Old Plum Tree", "Meadow Cattle"};
  // Slots are 215 pixels apart from x 358. They show three states: slot 0 has the grey icon and no
  // button, slot 1 has button frame 0, and slots 2 and 3 have button frame 1 with a lock on top.
  for (int s = 0; s < 4; ++s) {
    double x = 311 + 47 + s * 215, top = 644 + 41;
    Draw(cr, s == 0 ? "Images/BuySlotIcons_Gray.png" : "Images/BuySlotIcons.png", s, x + 11,
         top + 9);
    Draw(cr, "Images/BuySlotGlassCover.png", 0, x, top);
    BitmapText(cr, names[s], x + 105, top + 12, 0.48, -2, Hex(0x502808));
    if (s == 0) {
      BitmapText(cr, "Bought", x + 110, top + 57, 0.43, -1, Hex(0x502808));
    } else {
      Draw(cr, "Images/BuySlotBuyButton.png", s == 1 ? 0 : 1, x + 101, top + 41);
      if (s >= 2) Draw(cr, "Images/BuySlotLock.png", 0, x - 2, top + 2);
    }
  }
  // The shop panel over a slot.
  Draw(cr, "Images/ShopWindow.png", 0, 494, 207 - 180, 1.0, 0.85);
  BitmapText(cr, "Lily Pond", 494 + 68 + 21, 27 + 56, 0.78, -1, Hex(0x502808));
  BitmapText(cr, "Clear water fills the old pond again.", 494 + 68, 27 + 80, 0.53, -1, Hex(0));
  BitmapText(cr, "Price:", 494 + 68, 27 + 198, 0.6, -1, Hex(0x502808));
  for (int k = 0; k < 2; ++k)
    Draw(cr, "Images/ElementIcons.png", k == 0 ? 0 : 3, 494 + 68 + 21 + k * 90, 27 + 215);
  Save(c, dir, "preview-book.png");
}

// A conversation over the darkened book: the sage's puppet in its drawing order, both
// balloons, and the client of the conversation beside its balloon.
void ConversationPreview(const std::string& dir, int conversation, int headFrame) {
  Canvas c(1366, 768);
  cairo_t* cr = c.cr();
  Draw(cr, "Images/LateLoad/ciBG2.jpg", 0, 0, 0);
  Draw(cr, "Images/BlackRect.png", 0, 0, 0, 2.0, 0.55);
  Draw(cr, "Images/MovieEffectMask.png", 0, 0, 0, 2.0);
  // The corner of the body, from which the other parts are placed. The arms are drawn before the
  // body and the fan hand and head after it, so the order decides what overlaps what.
  const int L = 182, T = 201;
  Draw(cr, "Images/ThalvoranRightArm.png", 0, L - 34, T + 84);
  Draw(cr, "Images/ThalvoranLeftArm.png", 0, L + 208, T + 80);
  Draw(cr, "Images/ThalvoranBody.png", 0, L, T);
  Draw(cr, "Images/ThalvoranHandFan.png", 0, L - 37, T + 143);
  Draw(cr, "Images/ThalvoranHead.png", headFrame, L + 80, T - 138);
  Draw(cr, "Images/UpgradeScene/ChatClient" + std::to_string(conversation) + ".png", 0, 1040, 250);
  // Conversation 6 is the cherry grove's: its one balloon is the client's.
  const char* lines[3] = {"Pink petals everywhere! The cherry", "grove has not looked this lovely",
                          "in years."};
  const int bx = 612, by = 84;
  Draw(cr, "Images/ChapterDialogBalloon.png", 0, bx, by);
  // The balloon grows by its middle strip, one per text line at 24 pixels each. Three lines put
  // the strips at y 108, 132 and 156 and the closing piece at 180; a fourth line needs the loops
  // and that last offset changed together.
  for (int k = 0; k < 3; ++k) Draw(cr, "Images/ChapterDialogBalloon.png", 1, bx, by + 24 + k * 24);
  Draw(cr, "Images/ChapterDialogBalloon.png", 2, bx, by + 24 + 3 * 24);
  for (int k = 0; k < 3; ++k)
    BitmapText(cr, lines[k], bx + 30, by + 23 + 12 + k * 24, 0.55, -1, Hex(0x302010));
  Save(c, dir, "preview-conversation.png");
}

// Each island's page with all its upgrades bought: the page, its stickers where the book
// draws them (the old pictures gone), and for island 2 its market walkers half way along.
void FinishedPagesPreview(const std::string& dir) {
  // One sticker on a page. X and Y match the corner its picture was cut from in
  // AddUpgradePictures, and Scale undoes the reduction made there: "Upg3-3" is stored at half size
  // and drawn at 2. A change in one table must be made in the other.
  struct Placed {
    const char* Name;
    int X, Y, Scale;
  };
  // Indexed by island number minus one. Within a page the order is the drawing order, so later
  // stickers cover earlier ones; "Upg4-2c" is used twice at different places.
  static const std::vector<std::vector<Placed>> pages = {
      {{"Upg1-3", -3, 220, 1},
       {"Upg1-2", 111, 400, 1},
       {"Upg1-1", 496, 412, 1},
       {"Upg1-4", 60, 526, 1},
       {"UpgFarmAnimals", 60, 526, 1}},
      {{"Upg2-3", -3, 256, 1},
       {"Upg2-2", 712, 201, 1},
       {"Upg2-4", 94, 421, 1},
       {"Upg2-1a", -3, 529, 1},
       {"Upg2-1b", 916, 619, 1}},
      {{"Upg3-3", -3, -3, 2},
       {"Upg3-1", -3, 335, 1},
       {"Upg3-2a", -3, 355, 1},
       {"Upg3-2b", 877, 355, 1},
       {"UpgPanda1", 510, 609, 1},
       {"Upg3-4a", -3, -3, 1}},
      {{"Upg4-4", 4, 17, 2},
       {"Upg4-3b", 616, 41, 1},
       {"Upg4-3c", 926, 332, 1},
       {"Upg4-3a", 257, 504, 1},
       {"Upg4-2b", 850, 125, 1},
       {"Upg4-2c", 861, 455, 1},
       {"Upg4-2c", 1173, 497, 1},
       {"Upg4-2a", -3, 552, 1}},
      {{"Upg5-3a", 754, 118, 1},
       {"Upg5-3b", 243, 272, 1},
       {"Upg5-2b", 607, 362, 1},
       {"Upg5-2c", 1047, 156, 1},
       {"Upg5-2a", -3, -3, 1}},
  };
  const char* up = "Images/UpgradeScene/";
  for (int i = 0; i < 5; ++i) {
    Canvas c(1366, 768);
    cairo_t* cr = c.cr();
    Draw(cr, "Images/LateLoad/ciBG" + std::to_string(i + 1) + ".jpg", 0, 0, 0);
    for (const Placed& p : pages[i])
      Draw(cr, std::string(up) + p.Name + ".png", 0, p.X, p.Y, p.Scale);
    if (i == 0) {
      // Frame by frame at the corners where AddUpgradePictures cut them, after the stickers, so
      // that the heads lie over their bodies.
      Draw(cr, std::string(up) + "UpgAnimalHeads.png", 0, 215, 558);
      Draw(cr, std::string(up) + "UpgAnimalHeads.png", 1, 304, 631);
      const int fish[4][2] = {{416, 594}, {410, 547}, {285, 571}, {323, 536}};
      for (int k = 0; k < 4; ++k)
        Draw(cr, std::string(up) + "UpgPondFish.png", k, fish[k][0], fish[k][1]);
    }
    if (i == 2) {
      // Frame 0 is the body and frame 1 the head, so the head is drawn second. Each frame has a
      // corner of its own because it was cut at that place.
      Draw(cr, std::string(up) + "UpgPanda3.png", 0, 713, 519);
      Draw(cr, std::string(up) + "UpgPanda3.png", 1, 734, 499);
      Draw(cr, std::string(up) + "UpgPanda2.png", 0, 833, 610);
      Draw(cr, std::string(up) + "UpgPanda2.png", 1, 823, 565);
    }
    if (i == 1) {
      // x, y, slope and half the walk of the market's walkers (kind 3, 6, 1, 8, 8, 5, 6)
      const double walkers[7][5] = {{3, 205, 775, -0.308, 237}, {6, 319, 563, -0.22, 137},
                                    {1, 197, 484, 0.93, 44},    {8, 240, 612, -0.189, 158},
                                    {8, 841, 623, -0.148, 77},  {5, 616, 496, 0.266, 62},
                                    {6, 542, 443, -0.1, 19}};
      // Half the walk is added to x, and y follows the slope: the first walker stands at 205 + 237
      // = 442 and 775 - 0.308 * 237, about 702.
      for (const auto& w : walkers)
        Draw(cr,
             std::string(up) + "WalkingCitizen" + std::to_string(static_cast<int>(w[0])) + ".png",
             1, w[1] + w[4], w[2] + w[3] * w[4], 0.8);
    }
    if (i == 4) Draw(cr, std::string(up) + "Zeppelin.png", 0, 0, 0, 1.0, 160 / 255.0);
    Save(c, dir, "preview-page" + std::to_string(i + 1) + ".png");
  }
}

// Every client side by side, and the sage's five head frames.
void CastPreview(const std::string& dir) {
  Canvas c(1366, 768);
  cairo_t* cr = c.cr();
  cairo_set_source_rgb(cr, 0.2, 0.22, 0.26);
  cairo_paint(cr);
  // The clients' pictures carry even numbers, 2 to 20, shown five to a row.
  for (int k = 0; k < 10; ++k)
    Draw(cr, "Images/UpgradeScene/ChatClient" + std::to_string(2 + 2 * k) + ".png", 0,
         10 + (k % 5) * 200, (k / 5) * 300 + 10, 0.62);
  // Walker 4 has a single pose; Draw holds its frame at the last one, so it appears four times
  // alike.
  for (int k = 0; k < 8; ++k)
    for (int f = 0; f < 4; ++f)
      Draw(cr, "Images/UpgradeScene/WalkingCitizen" + std::to_string(k + 1) + ".png", f,
           20 + f * 60 + (k % 4) * 250, 610 + (k / 4) * 75);
  for (int f = 0; f < 5; ++f)
    Draw(cr, "Images/ThalvoranHead.png", f, 1010 + (f % 2) * 170, 10 + (f / 2) * 245, 0.95);
  Save(c, dir, "preview-cast.png");
}

// The waving comment: letters of "CommentFont" from their cell's top-left.
void CommentText(cairo_t* cr, const std::string& text, double left, double top, double ratio) {
  double x = left;
  for (unsigned char ch : text) {
    // Letters are raised to capitals before the lookup, and the same character gives both glyph
    // and width, so the text may be written in either case.
    uint8_t u = UpCaseLatin1(ch);
    Draw(cr, "Images/CommentFont.png", GlyphIndex(fkVovozuroComment, u), x, top, ratio);
    // The extra 6 pixels between letters are not scaled with the ratio.
    x += GlyphWidth(fkVovozuroComment, u, 0, static_cast<float>(ratio)) + 6;
  }
}

void WindowsPreview(const std::string& dir) {
  Canvas c(1366, 768);
  cairo_t* cr = c.cr();
  Draw(cr, "Images/LateLoad/GameBG4.jpg", 0, 0, 0);
  // Tutorial page at (453, 137).
  Draw(cr, "Images/TutorialScroll.png", 0, 453 - 38, 137 - 19);
  Draw(cr, "Images/TutorialIcons.png", 8, 453 + 107, 137 + 74);
  BitmapText(cr, "The hammer", 453 + 48, 137 + 50, 0.78, -1, Hex(0x502808));
  std::string wrapped = WrapText(
      fkVovozuroNormal,
      "Matches fill the energy bar on the left. When it is full enough the hammer lights up: "
      "pick it up and click any tile to smash it.",
      -1, 0.567f, 370);
  double y = 137 + 151;
  size_t start = 0;
  for (;;) {
    size_t bar = wrapped.find('|', start);
    // The narration sets letters from their cell's top-left corner.
    BitmapText(cr,
               wrapped.substr(start, bar == std::string::npos ? std::string::npos : bar - start),
               453 + 39 + 0.567 * 16, y + 0.567 * 20, 0.567, -1, Hex(0x0a2850));
    y += 20;
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  Draw(cr, "Images/TutorialOKButton.png", 0, 630, 427);
  // Options window at (20, 187) here (the game slides it to 460).
  Draw(cr, "Images/OptionsWindow.png", 0, 20, 187);
  Draw(cr, "Images/CheckBoxSound.png", 2, 58, 250);
  Draw(cr, "Images/CheckBoxMusic.png", 3, 58, 290);
  Draw(cr, "Images/CheckBoxFullscreen.png", 0, 58, 330);
  Draw(cr, "Images/CheckBoxTutorial.png", 1, 58, 370);
  Draw(cr, "Images/VolumeMinusButton.png", 0, 240, 254);
  // Frame -1 draws the whole picture, whatever grid the table gives it.
  Draw(cr, "Images/VolumeFill.png", -1, 280, 264);
  Draw(cr, "Images/VolumeGlass.png", 0, 279, 263);
  Draw(cr, "Images/VolumePlusButton.png", 0, 410, 254);
  Draw(cr, "Images/CreditsButton.png", 0, 106, 420);
  Draw(cr, "Images/WindowOKButton.png", 0, 190, 460);
  // Stage result at (930, 161).
  Draw(cr, "Images/StageResultWindow.png", 0, 930, 161);
  Draw(cr, "Images/ResultTrophy.png", 0, 930 + 121 - 30, 161 + 74);
  for (int k = 0; k < 5; ++k)
    Draw(cr, "Images/Score.png", (k * 3) % 10, 930 + 292 + k * 18, 161 + 219);
  Draw(cr, "Images/WindowOKButton.png", 0, 930 + 149, 161 + 333);
  CommentText(cr, "WELL DONE!", 470, 560, 1.15);
  Draw(cr, "Images/ComboText.png", 2, 560, 660);
  Save(c, dir, "preview-windows.png");
}

// The five bosses walking, in their front view and knocked out, over a level background, and
// the cat with its aura, stream and stars where the game places them.
void BossesPreview(const std::string& dir) {
  Canvas c(1366, 1200);
  cairo_t* cr = c.cr();
  Draw(cr, "Images/LateLoad/GameBG1.jpg", 0, 0, 0);
  // The second background starts at 432 and covers the lower part of the first, so 768 pixels of
  // height reach the foot of the 1200 pixel canvas.
  Draw(cr, "Images/LateLoad/GameBG5.jpg", 0, 0, 768 - 336);
  for (int kind = 0; kind < 5; ++kind) {
    const boss_looks::TBossLook& look = boss_looks::kLooks[kind];
    const std::string base = std::string("Images/Creatures/") + look.Folder + "/" + look.Prefix;
    // Scaling by the tile width makes each boss 250 pixels wide in a column of 270, however large
    // its own frames are.
    const double x = 10 + kind * 270, scale = 250.0 / look.TileW;
    Draw(cr, base + "Shadow.png", 0, x, 20, scale, 0.35);
    Draw(cr, base + "Walk.png", 3, x, 20, scale);
    Draw(cr, base + "Front.png", 5, x, 280, scale);
    Draw(cr, base + "KO.png", 2, x, 540, scale);
    for (int b = 0; b < 6; ++b) Draw(cr, base + "KOBits.png", b, x + 30 + b * 36, 780, 0.8);
  }
  // The cat of level 1-12 at (600, 526), absorbing: aura at DrawPos + (133, 20).
  const int bx = 600, by = 526 + 400;
  const boss_looks::TBossLook& cat = boss_looks::kLooks[4];
  Draw(cr, "Images/Creatures/Spider/CatBossShadow.png", 0, bx + cat.OriginX, by + cat.OriginY, 1.0,
       0.35);
  Draw(cr, "Images/Creatures/Spider/CatBossFront.png", 3, bx + cat.OriginX, by + cat.OriginY);
  // The effects are first composed among themselves and then added to the scene as one layer,
  // which brightens what lies below instead of covering it.
  cairo_push_group(cr);
  // The aura's middle, here (793, 1025). Draw scales from the corner, so the scaled half size r is
  // taken off to keep the aura centred when the 1.4 changes.
  const double ax = bx + 133 - 64 + 124, ay = by + 20 - 45 + 124,
               r = 1.4 * boss_looks::kAuraTile / 2;
  Draw(cr, "Images/MonsterAura.png", 0, ax - r, ay - r, 1.4, 0.9);
  for (int k = 0; k < 5; ++k)
    Draw(cr, "Images/MonsterAuraSpark.png", k, ax - 110 + k * 48, ay - 60 + (k % 2) * 90);
  // Twelve pieces cycle through five frames and grow along the way, from scale 1.0 at x 80 to 1.66
  // at x 685, so the stream swells towards the cat.
  for (int k = 0; k < 12; ++k)
    Draw(cr, "Images/AbsorbedEnergy.png", k % 5, 80 + k * 55, by - 150 + k * 12.5, 1.0 + k * 0.06,
         0.8);
  cairo_pop_group_to_source(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  cairo_paint(cr);
  // Set back to normal before the next cat, which would otherwise be added to the background as
  // light.
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  // Knocked out, with its stars at DrawPos + (117, 83).
  const int kx = 1000, ky = 531 + 400;
  Draw(cr, "Images/Creatures/Spider/CatBossKO.png", 4, kx + cat.OriginX, ky + cat.OriginY);
  for (int k = 0; k < 4; ++k) {
    // Four stars a quarter turn apart on a flat ellipse of 58 by 16 pixels, which reads as a ring
    // seen from the side. Star 0 at 96 degrees lands near (1095, 1014).
    const double a = (96 + 90 * k) * M_PI / 180;
    Draw(cr, "Images/KOStar.png", 0, kx + 117 + 58 * std::cos(a) - 16,
         ky + 83 + 16 * std::sin(a) - 16, 1.35);
  }
  Save(c, dir, "preview-bosses.png");
}

}  // namespace

// Each preview has its own canvas, so their order does not matter; they share just the picture
// cache.
void WritePreviews(const std::string& dir) {
  BossesPreview(dir);
  ElementsPreview(dir);
  BoardPreview(dir);
  MapPreview(dir);
  PanelPreview(dir);
  BookPreview(dir);
  WindowsPreview(dir);
  // The balloon's words are fixed and belong to conversation 6; another number would change the
  // client's picture but not the text.
  ConversationPreview(dir, 6, 4);
  CastPreview(dir);
  FinishedPagesPreview(dir);
  // Frees the surfaces now rather than at program exit, and makes a later call read the files
  // afresh.
  gPics.clear();
}

}  // namespace gen
