// Pictures from the SVG sources of data/art, rendered by librsvg into cairo.
#pragma once

#include <cairo.h>

#include <string>
#include <utility>
#include <vector>

namespace gen {

// One use of a source: the file under data/art, the ids of the groups to draw in order (none:
// the whole document) and colours swapped before rendering ("#c8a070" -> "#7a4a2a"), so that
// pictures of one shape in other colours come from one source.
struct SvgArt {
  std::string File;
  std::vector<std::string> Layers;
  std::vector<std::pair<std::string, std::string>> Colours;
};

// Draws the art with its view box fitted to the rectangle. A missing file, an id that is not
// in it or a source librsvg refuses fails the generation.
void DrawSvg(cairo_t* cr, const SvgArt& art, double x, double y, double w, double h);
// Draws the art at its own size (the document's pixels), moved so that the document's point
// (srcX, srcY) lands on (0, 0): a piece of a larger drawing, such as one part of a puppet
// drawn whole in screen coordinates.
void DrawSvgPiece(cairo_t* cr, const SvgArt& art, double srcX, double srcY, double scale = 1.0);
// Registers a picture drawn from one source at its full size.
void SvgPng(const std::string& rel, int w, int h, const SvgArt& art);
void SvgJpeg(const std::string& rel, int w, int h, const SvgArt& art, int quality = 90);

}  // namespace gen
