// The two bitmap fonts, drawn from DejaVu Sans Bold into the glyph cells of the font tables:
// each glyph starts at its cell's left edge and is fitted to its advance width, so a pen
// that steps by the table widths sets the glyphs edge to edge.
#include <cmath>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Gen.h"
#include "foundation/GeneralMethods.h"

namespace gen {
namespace {

// Windows-1252 byte to UTF-8 for the characters the fonts hold.
std::string Utf8Of(uint8_t ch) {
  uint32_t cp = ch;
  if (ch == 140) cp = 0x152;
  if (ch == 156) cp = 0x153;
  if (ch == 159) cp = 0x178;
  std::string s;
  if (cp < 0x80) {
    s.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
  return s;
}

struct FontStyle {
  TGameFontKind Kind;
  int CellW, CellH, Cells;
  double Size, Baseline;
  bool Comment;
};

void DrawFont(cairo_t* cr, const FontStyle& st) {
  int cols = 1, rows = 1;
  // Every byte whose glyph cell is not 0 (and "A" itself) is drawn into its cell once.
  std::vector<int> cellChar(static_cast<size_t>(st.Cells), -1);
  for (int ch = 32; ch < 256; ++ch) {
    uint8_t c = static_cast<uint8_t>(ch);
    if (st.Comment && UpCaseLatin1(c) != c) continue;  // only the capitals hold cells
    int cell = GlyphIndex(st.Kind, c);
    if (cell == 0 && ch != 'A') continue;
    if (cell >= 0 && cell < st.Cells && cellChar[static_cast<size_t>(cell)] < 0)
      cellChar[static_cast<size_t>(cell)] = ch;
  }
  (void)cols;
  (void)rows;
  int perRow = st.Comment ? 14 : 28;
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, st.Size);
  for (int cell = 0; cell < st.Cells; ++cell) {
    int ch = cellChar[static_cast<size_t>(cell)];
    if (ch < 0 || ch == ' ') continue;
    std::string u = Utf8Of(static_cast<uint8_t>(ch));
    int advance = GlyphTableWidth(st.Kind, static_cast<uint8_t>(ch));
    cairo_text_extents_t ext;
    cairo_text_extents(cr, u.c_str(), &ext);
    double ox = (cell % perRow) * st.CellW, oy = (cell / perRow) * st.CellH;
    // Fit the glyph's advance to the table width (within reason) and keep it in the cell.
    double sx = ext.x_advance > 0 ? advance / ext.x_advance : 1.0;
    sx = std::max(0.7, std::min(1.25, sx));
    if ((ext.width + 2) * sx > st.CellW - 1) sx = (st.CellW - 3) / (ext.width + 2);
    cairo_save(cr);
    cairo_rectangle(cr, ox, oy, st.CellW, st.CellH);
    cairo_clip(cr);
    cairo_translate(cr, ox + 1, oy + st.Baseline);
    cairo_scale(cr, sx, 1.0);
    // Centre the ink inside its advance.
    double inkLeft = (advance / sx - ext.width) / 2 - ext.x_bearing;
    if (inkLeft < -ext.x_bearing) inkLeft = -ext.x_bearing;
    cairo_move_to(cr, inkLeft, 0);
    cairo_text_path(cr, u.c_str());
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (st.Comment) {
      cairo_set_line_width(cr, 5);
      cairo_set_source_rgba(cr, 0.04, 0.22, 0.16, 1);
      cairo_stroke_preserve(cr);
      cairo_pattern_t* p = cairo_pattern_create_linear(0, -st.Size * 0.75, 0, 0);
      cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.98, 0.75);
      cairo_pattern_add_color_stop_rgb(p, 0.5, 1.0, 0.84, 0.25);
      cairo_pattern_add_color_stop_rgb(p, 1, 0.86, 0.52, 0.08);
      cairo_set_source(cr, p);
      cairo_fill(cr);
      cairo_pattern_destroy(p);
    } else {
      cairo_set_line_width(cr, 2.2);
      cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
      cairo_stroke_preserve(cr);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_fill(cr);
    }
    cairo_restore(cr);
  }
}

}  // namespace

void AddFontJobs() {
  // Normal font: cells 32 x 40, capitals about 22 px high (advances reach 30 for "W").
  FontStyle normal{fkVovozuroNormal, 32, 40, 140, 30.0, 30.0, false};
  Png("Images/GlobalFontWhite", normal.CellW * 28, normal.CellH * 5,
      [normal](cairo_t* cr, double, double) { DrawFont(cr, normal); });
  // Comment font: capitals only, cells 48 x 60 (advances reach 44 for "W").
  FontStyle comment{fkVovozuroComment, 48, 60, 70, 42.0, 46.0, true};
  Png("Images/CommentFont", comment.CellW * 14, comment.CellH * 5,
      [comment](cairo_t* cr, double, double) { DrawFont(cr, comment); });
}

}  // namespace gen
