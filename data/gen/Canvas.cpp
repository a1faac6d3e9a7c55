/*
 * Draws pictures with cairo and saves them as PNG or JPEG. Png, Jpeg and SheetPng do not draw at
 * once: they give AddJob a closure that makes a Canvas, calls the drawing function on its context
 * and saves the file. SheetPng puts DrawSheet between the two, so that a function drawing one
 * frame fills a whole sheet. The shape helpers share the context's current path and source: some
 * only add a path or set a source for the caller to fill, while larger ones such as Panel and Text
 * paint and then restore the state.
 */
#include "Canvas.h"

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "Gen.h"
#include "foundation/SpriteTileCountClass.h"

namespace gen {

// Each byte is scaled to 0..1: 0xd9b45a gives about 0.85, 0.71, 0.35.
RGBA Hex(uint32_t rgb, double a) {
  return RGBA{((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, a};
}
// Linear in all four channels, alpha included. t is not clamped, so values outside 0..1 overshoot
// the two colours.
RGBA Mix(const RGBA& x, const RGBA& y, double t) {
  return RGBA{x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
              x.a + (y.a - x.a) * t};
}
// The white target takes the colour's own alpha, so only the hue lightens and transparency is
// kept.
RGBA Lighter(const RGBA& c, double t) {
  return Mix(c, RGBA{1, 1, 1, c.a}, t);
}
RGBA Darker(const RGBA& c, double t) {
  return Mix(c, RGBA{0, 0, 0, c.a}, t);
}
void SetColor(cairo_t* cr, const RGBA& c) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}
// Scales the colour's own alpha by f instead of replacing it.
void SetColor(cairo_t* cr, const RGBA& c, double f) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * f);
}

// A new ARGB32 surface starts fully transparent, which is what PNG pictures rely on for their
// empty areas.
Canvas::Canvas(int w, int h) : w_(w), h_(h) {
  surf_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cr_ = cairo_create(surf_);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}
Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surf_);
}

void Canvas::SavePng(const std::string& path) {
  // Finishes any pending drawing before the pixels are read.
  cairo_surface_flush(surf_);
  if (cairo_surface_write_to_png(surf_, path.c_str()) != CAIRO_STATUS_SUCCESS)
    Fail("cannot write " + path);
}

// JPEG has no alpha, so the alpha byte is dropped and each row is repacked from 32-bit pixels to
// RGB triples.
void Canvas::SaveJpeg(const std::string& path, int quality) {
  cairo_surface_flush(surf_);
  const unsigned char* data = cairo_image_surface_get_data(surf_);
  // Rows are found by stride, since cairo may pad them beyond w * 4 bytes.
  int stride = cairo_image_surface_get_stride(surf_);
  std::vector<unsigned char> row(static_cast<size_t>(w_) * 3);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) Fail("cannot write " + path);
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  // The error handler must be in place before the compressor is created. libjpeg's standard one
  // ends the program on a fatal error.
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = static_cast<JDIMENSION>(w_);
  cinfo.image_height = static_cast<JDIMENSION>(h_);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // Defaults depend on the input colour space set above, and they reset the quality, so the
  // quality call comes after.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  for (int y = 0; y < h_; ++y) {
    const uint32_t* px = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w_; ++x) {
      // Opaque pictures: premultiplied values over black are the colours.
      uint32_t p = px[x];
      row[x * 3 + 0] = static_cast<unsigned char>((p >> 16) & 255);
      row[x * 3 + 1] = static_cast<unsigned char>((p >> 8) & 255);
      row[x * 3 + 2] = static_cast<unsigned char>(p & 255);
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  // This writes the last buffered data to f, so the file can only be closed afterwards.
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::fclose(f);
}

void SheetLayout(const std::string& name, int& cols, int& rows) {
  TSpriteTileCount table;
  TColsRows cr = table.Lookup(name);
  cols = cr.Cols;
  rows = cr.Rows;
}

void Png(const std::string& rel, int w, int h, DrawFn fn) {
  // Everything is captured by value, because the job may run after this call has returned.
  AddJob(rel + ".png", [rel, w, h, fn] {
    Canvas c(w, h);
    fn(c.cr(), w, h);
    c.SavePng(OutPath(rel + ".png"));
  });
}

void Jpeg(const std::string& rel, int w, int h, DrawFn fn, int quality) {
  AddJob(rel + ".jpg", [rel, w, h, fn, quality] {
    Canvas c(w, h);
    // Black goes down first, so the picture is opaque and SaveJpeg can drop the alpha without
    // changing colours.
    cairo_set_source_rgb(c.cr(), 0, 0, 0);
    cairo_paint(c.cr());
    fn(c.cr(), w, h);
    c.SaveJpeg(OutPath(rel + ".jpg"), quality);
  });
}

// Frames count along rows first: with 4 columns, row 1, column 2 is frame 6. Save and restore
// around each tile keep its origin, clip and colours from reaching the next.
void DrawSheet(cairo_t* cr, int cols, int rows, int tileW, int tileH, const FrameFn& fn) {
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      cairo_save(cr);
      cairo_translate(cr, c * tileW, r * tileH);
      cairo_rectangle(cr, 0, 0, tileW, tileH);
      cairo_clip(cr);
      cairo_new_path(cr);
      fn(cr, r * cols + c, tileW, tileH);
      cairo_restore(cr);
    }
}

void SheetPng(const std::string& rel, int tileW, int tileH, FrameFn fn) {
  // The table is looked up by the last path part alone, so "Images/TopPanel" becomes "TopPanel".
  // The picture size follows from the result: 4 x 6 tiles of 74 x 76 make 296 x 456.
  std::string name = std::filesystem::path(rel).filename().string();
  int cols = 1, rows = 1;
  SheetLayout(name, cols, rows);
  Png(rel, tileW * cols, tileH * rows, [cols, rows, tileW, tileH, fn](cairo_t* cr, double, double) {
    DrawSheet(cr, cols, rows, tileW, tileH, fn);
  });
}

// Adds the path only; the caller fills or strokes it. cairo joins the four corner arcs with the
// straight sides.
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Caps the radius at half the shorter side: a box 10 high asked for 16 gets 5, and its ends
  // become half circles.
  r = std::min(r, std::min(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

// Corners alternate between the outer and inner radius, so 5 points give 10 corners 36 degrees
// apart. The default rotation puts the first point at the top, as y runs downward.
void StarPath(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points, double rot) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    double a = rot + i * M_PI / points;
    double r = (i % 2 == 0) ? rOut : rIn;
    double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // A zero scale would put the context into an error state and stop all later drawing, so an empty
  // ellipse adds nothing.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // Restoring the scale keeps the path but lets a later stroke have an even line width.
  cairo_restore(cr);
}

// Coordinates are the caller's, not relative to the shape. Above y0 and below y1 the end colours
// continue.
void VGrad(cairo_t* cr, double y0, double y1, const RGBA& top, const RGBA& bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, p);
  // The context holds its own reference to the pattern, so ours can be dropped here.
  cairo_pattern_destroy(p);
}

void RadialSource(cairo_t* cr, double cx, double cy, double r, const RGBA& inner,
                  const RGBA& outer) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
  cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

// The middle stop makes brightness fall quickly near the centre and then trail off. The outer stop
// keeps the colour at alpha 0, so the edge does not darken. Call it with no path begun, since the
// arc would join onto it.
void Glow(cairo_t* cr, double cx, double cy, double r, const RGBA& c) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
  cairo_pattern_add_color_stop_rgba(p, 0.35, c.r, c.g, c.b, c.a * 0.55);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// width is the angle of one ray in radians, so rays widen with distance. With n = 12 they stand 30
// degrees apart.
void Rays(cairo_t* cr, double cx, double cy, double r, int n, double width, const RGBA& c,
          double rot) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  for (int i = 0; i < n; ++i) {
    double a = rot + i * 2 * M_PI / n;
    double half = width / 2;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * std::cos(a - half), cy + r * std::sin(a - half));
    cairo_line_to(cr, cx + r * std::cos(a + half), cy + r * std::sin(a + half));
    cairo_close_path(cr);
  }
  cairo_set_source(cr, p);
  // The rays are filled as a single path, so where they overlap the colour is not laid down twice.
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// The body ends 3 short on the right and 4 short at the bottom, which leaves the shadow showing
// there while everything stays inside the w x h box.
void Panel(cairo_t* cr, double x, double y, double w, double h, double radius, const RGBA& body,
           const RGBA& rim) {
  cairo_save(cr);
  // Shadow.
  RoundRect(cr, x + 3, y + 4, w - 3, h - 4, radius);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  cairo_fill(cr);
  RoundRect(cr, x + 1, y + 1, w - 4, h - 5, radius);
  VGrad(cr, y, y + h, Lighter(body, 0.18), Darker(body, 0.25));
  // Keeps the path so that the rim is stroked along the same outline.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  SetColor(cr, rim);
  cairo_stroke(cr);
  // The inner line runs 5 inside the body on every side. Its radius shrinks by the same 5 to stay
  // parallel, but not below 2.
  RoundRect(cr, x + 6, y + 6, w - 14, h - 15, std::max(2.0, radius - 5));
  cairo_set_line_width(cr, 1);
  SetColor(cr, Lighter(rim, 0.4), 0.45);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Parchment(cairo_t* cr, double x, double y, double w, double h, double radius) {
  cairo_save(cr);
  RoundRect(cr, x + 3, y + 4, w - 3, h - 4, radius);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
  cairo_fill(cr);
  RoundRect(cr, x + 1, y + 1, w - 4, h - 5, radius);
  // The gradient reaches 0.7 of the longer side. For 300 x 200 that is 210, beyond the corners at
  // about 180, so the edges darken without a visible ring.
  RadialSource(cr, x + w / 2, y + h / 2, std::max(w, h) * 0.7, Hex(0xfbf0d0), Hex(0xe2c98e));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  SetColor(cr, Hex(0x7a4f1e));
  cairo_stroke(cr);
  RoundRect(cr, x + 7, y + 7, w - 16, h - 17, std::max(2.0, radius - 5));
  cairo_set_line_width(cr, 1);
  SetColor(cr, Hex(0x9c6b30), 0.6);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Layers are painted from the back: shadow, body with rim, gloss, then label. A disabled button
// ignores the given colour and also gets a dimmer rim, gloss and label.
void ButtonFace(cairo_t* cr, double x, double y, double w, double h, const std::string& label,
                const RGBA& base0, bool disabled, double fontSize) {
  RGBA base = disabled ? Hex(0x8a8f8c) : base0;
  double r = std::min(h / 2.2, 16.0);
  cairo_save(cr);
  RoundRect(cr, x + 1, y + 2, w - 2, h - 2, r);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
  cairo_fill(cr);
  RoundRect(cr, x + 1, y + 1, w - 3, h - 4, r);
  VGrad(cr, y, y + h, Lighter(base, 0.35), Darker(base, 0.3));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  SetColor(cr, disabled ? Hex(0x5c605e) : Hex(0xf0d48a));
  cairo_stroke(cr);
  // Gloss on the upper half.
  RoundRect(cr, x + 5, y + 4, w - 11, (h - 6) * 0.45, r * 0.7);
  cairo_set_source_rgba(cr, 1, 1, 1, disabled ? 0.12 : 0.22);
  cairo_fill(cr);
  // Without a given size, the label takes 0.48 of the height up to 24: a button 40 high gets 19.2.
  double size = fontSize > 0 ? fontSize : std::min(h * 0.48, 24.0);
  // A long label takes a smaller size rather than squeezed letters, clear of the rim.
  const double room = w - 24, wide = TextAdvance(cr, label, size, true);
  // With w = 120 the room is 96, so a label 120 wide goes from 19.2 to 15.36. Text's own limit of
  // w - 14 is looser and remains as a backstop.
  if (wide > room && wide > 0) size *= room / wide;
  Text(cr, label, x + w / 2, y + h / 2 - 1, size, disabled ? Hex(0xd8d8d8) : Hex(0xffffff), true,
       w - 14, Hex(0x0b2a20, 0.8), 2.5);
  cairo_restore(cr);
}

// Changes the context's font, so callers wrap it in save and restore. Measuring and drawing both
// use it, which keeps their widths in agreement.
static void SelectFont(cairo_t* cr, double size, bool bold) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

// Returns how far the pen moves, which counts trailing spaces that the inked width leaves out.
// Nothing is drawn.
double TextAdvance(cairo_t* cr, const std::string& text, double size, bool bold) {
  cairo_save(cr);
  SelectFont(cr, size, bold);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  cairo_restore(cr);
  return ext.x_advance;
}

// Draws the letters as a path so that they can be outlined and filled. The horizontal centring
// uses the inked width.
void Text(cairo_t* cr, const std::string& text, double cx, double cy, double size, const RGBA& fill,
          bool bold, double maxWidth, const RGBA& outline, double outlineWidth) {
  cairo_save(cr);
  SelectFont(cr, size, bold);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  // Text 200 wide with a limit of 150 goes from size 20 to 15. It is measured again because the
  // centring below needs the new extents.
  if (maxWidth > 0 && ext.width > maxWidth) {
    size *= maxWidth / ext.width;
    SelectFont(cr, size, bold);
    cairo_text_extents(cr, text.c_str(), &ext);
  }
  cairo_font_extents_t fext;
  cairo_font_extents(cr, &fext);
  // The bearing is the gap between the pen position and the first ink; subtracting it centres the
  // ink itself.
  double x = cx - ext.width / 2 - ext.x_bearing;
  // Centre capitals: the cap height of DejaVu Sans is about 0.73 em.
  double y = cy + size * 0.73 / 2;
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text.c_str());
  if (outlineWidth > 0) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The stroke straddles the letter edge and the fill then covers its inner half, so doubling
    // the width leaves outlineWidth visible.
    cairo_set_line_width(cr, outlineWidth * 2);
    SetColor(cr, outline);
    cairo_stroke_preserve(cr);
  }
  SetColor(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Unlike Text, this neither measures nor shrinks, so a long string simply runs on to the right.
void TextLeft(cairo_t* cr, const std::string& text, double x, double y, double size,
              const RGBA& fill, bool bold) {
  cairo_save(cr);
  SelectFont(cr, size, bold);
  cairo_move_to(cr, x, y);
  SetColor(cr, fill);
  cairo_show_text(cr, text.c_str());
  cairo_restore(cr);
}

}  // namespace gen
