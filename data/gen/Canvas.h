// Cairo drawing helpers and picture output (PNG through cairo, JPEG through libjpeg).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

namespace gen {

struct RGBA {
  double r = 0, g = 0, b = 0, a = 1;
};
// 0xRRGGBB with an alpha.
RGBA Hex(uint32_t rgb, double a = 1.0);
RGBA Mix(const RGBA& x, const RGBA& y, double t);
RGBA Lighter(const RGBA& c, double t);  // toward white
RGBA Darker(const RGBA& c, double t);   // toward black
void SetColor(cairo_t* cr, const RGBA& c);
void SetColor(cairo_t* cr, const RGBA& c, double alphaFactor);

class Canvas {
 public:
  Canvas(int w, int h);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surf_; }
  int W() const { return w_; }
  int H() const { return h_; }
  void SavePng(const std::string& path);
  void SaveJpeg(const std::string& path, int quality);

 private:
  int w_, h_;
  cairo_surface_t* surf_;
  cairo_t* cr_;
};

using DrawFn = std::function<void(cairo_t*, double w, double h)>;
using FrameFn = std::function<void(cairo_t*, int frame, double w, double h)>;

// Registers a picture job. Rel is the path below the program folder without extension,
// e.g. "Images/TopPanel"; the tile layout of a sheet comes from the sprite-sheet table.
void Png(const std::string& rel, int w, int h, DrawFn fn);
void Jpeg(const std::string& rel, int w, int h, DrawFn fn, int quality = 90);
// Tile size given; columns x rows from the table for the picture's name. Each frame is drawn
// clipped to its tile with the origin at the tile's top-left.
void SheetPng(const std::string& rel, int tileW, int tileH, FrameFn fn);
void DrawSheet(cairo_t* cr, int cols, int rows, int tileW, int tileH, const FrameFn& fn);
// Columns and rows of the table for a picture name.
void SheetLayout(const std::string& name, int& cols, int& rows);

// Shapes.
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void StarPath(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points,
              double rot = -1.5707963);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A vertical gradient between two colours over y0..y1, set as the source.
void VGrad(cairo_t* cr, double y0, double y1, const RGBA& top, const RGBA& bottom);
void RadialSource(cairo_t* cr, double cx, double cy, double r, const RGBA& inner,
                  const RGBA& outer);
// Soft glow: a radial gradient from c to transparent.
void Glow(cairo_t* cr, double cx, double cy, double r, const RGBA& c);
// Rays from a centre, fading outward.
void Rays(cairo_t* cr, double cx, double cy, double r, int n, double width, const RGBA& c,
          double rot = 0);

// The house panel: dark jade body, gold rim, lighter inner line.
void Panel(cairo_t* cr, double x, double y, double w, double h, double radius,
           const RGBA& body = Hex(0x1f5a48), const RGBA& rim = Hex(0xd9b45a));
// Parchment: warm paper with a brown rim.
void Parchment(cairo_t* cr, double x, double y, double w, double h, double radius);
// A button face with a centred label. Disabled buttons are grey.
void ButtonFace(cairo_t* cr, double x, double y, double w, double h, const std::string& label,
                const RGBA& base, bool disabled = false, double fontSize = 0);

// Text in DejaVu Sans (bold when asked), centred on (cx, cy) and shrunk to maxWidth when
// given. Outline width 0 draws no outline.
void Text(cairo_t* cr, const std::string& text, double cx, double cy, double size, const RGBA& fill,
          bool bold = true, double maxWidth = 0, const RGBA& outline = Hex(0),
          double outlineWidth = 0);
// Left-aligned text with its baseline at y.
void TextLeft(cairo_t* cr, const std::string& text, double x, double y, double size,
              const RGBA& fill, bool bold = false);
double TextAdvance(cairo_t* cr, const std::string& text, double size, bool bold);

}  // namespace gen
