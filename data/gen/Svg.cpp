/*
 * Draws SVG artwork into cairo contexts through librsvg. DrawSvg and DrawSvgPiece both go through
 * Render, which takes the cached file text, swaps colours in a copy, parses it anew and draws the
 * whole document or chosen groups. SvgPng and SvgJpeg wrap DrawSvg in an image writer. The text
 * cache is the only state shared between calls.
 */
#include "Svg.h"

#include <librsvg/rsvg.h>

#include <map>
#include <mutex>

#include "Canvas.h"
#include "Gen.h"

namespace gen {
namespace {

std::mutex gSourceMutex;

// The returned reference outlives the lock because map entries never move and none is erased or
// changed here. Holding the lock while reading stops two threads loading the same file.
const std::string& Source(const std::string& file) {
  static std::map<std::string, std::string> cache;
  std::lock_guard<std::mutex> lock(gSourceMutex);
  auto it = cache.find(file);
  if (it == cache.end()) it = cache.emplace(file, ReadText(Opt().Source + "/art/" + file)).first;
  return it->second;
}

// Takes the text by value so the cached original stays intact. Swaps run in order on the same
// text, so a to b followed by b to c turns a into c.
std::string Recoloured(std::string text, const SvgArt& art) {
  for (const auto& [from, to] : art.Colours) {
    if (from.empty()) continue;
    bool found = false;
    // The search resumes after the inserted text, otherwise a replacement containing the old
    // colour would be matched again without end.
    for (size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size())) {
      text.replace(p, from.size(), to);
      found = true;
    }
    if (!found) Fail("art/" + art.File + " has no colour " + from + " to swap");
  }
  return text;
}

}  // namespace

namespace {
// Renders into the viewport; a non-positive width takes the document's own size at the
// given scale.
void Render(cairo_t* cr, const SvgArt& art, double x, double y, double w, double h, double scale) {
  const std::string text = Recoloured(Source(art.File), art);
  GError* err = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &err);
  if (!handle) {
    // Copied first, since the message belongs to the error freed next.
    std::string msg = err ? err->message : "unknown error";
    if (err) g_error_free(err);
    Fail("art/" + art.File + ": " + msg);
  }
  if (w <= 0) {
    gdouble iw = 0, ih = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &iw, &ih)) {
      g_object_unref(handle);
      Fail("art/" + art.File + " gives no size in pixels");
    }
    w = iw * scale;
    h = ih * scale;
  }
  RsvgRectangle viewport{x, y, w, h};
  auto render = [&](const char* id) {
    gboolean ok = id ? rsvg_handle_render_layer(handle, cr, id, &viewport, &err)
                     : rsvg_handle_render_document(handle, cr, &viewport, &err);
    if (!ok) {
      std::string msg = err ? err->message : "cannot render";
      if (err) g_error_free(err);
      g_object_unref(handle);
      Fail("art/" + art.File + (id ? std::string(" ") + id : std::string()) + ": " + msg);
    }
  };
  if (art.Layers.empty()) {
    render(nullptr);
  } else {
    // Groups are painted in list order, so later ones cover earlier ones.
    for (const std::string& layer : art.Layers) {
      std::string id = "#" + layer;
      if (!rsvg_handle_has_sub(handle, id.c_str())) {
        g_object_unref(handle);
        Fail("art/" + art.File + " has no group " + layer);
      }
      render(id.c_str());
    }
  }
  g_object_unref(handle);
}
}  // namespace

void DrawSvg(cairo_t* cr, const SvgArt& art, double x, double y, double w, double h) {
  Render(cr, art, x, y, w, h, 1.0);
}

void DrawSvgPiece(cairo_t* cr, const SvgArt& art, double srcX, double srcY, double scale) {
  // The negative offset brings the source point to the origin: srcX 30 at scale 2 puts the
  // document at -60. Zero width selects the intrinsic size.
  Render(cr, art, -srcX * scale, -srcY * scale, 0, 0, scale);
}

void SvgPng(const std::string& rel, int w, int h, const SvgArt& art) {
  Png(rel, w, h, [art](cairo_t* cr, double pw, double ph) { DrawSvg(cr, art, 0, 0, pw, ph); });
}

void SvgJpeg(const std::string& rel, int w, int h, const SvgArt& art, int quality) {
  Jpeg(
      rel, w, h, [art](cairo_t* cr, double pw, double ph) { DrawSvg(cr, art, 0, 0, pw, ph); },
      quality);
}

}  // namespace gen
