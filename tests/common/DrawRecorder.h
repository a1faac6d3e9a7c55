// Records what the game asked the image list to draw, and builds flat-colour sprite
// sheets for drawing tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/OmegaImageList.h"
#include "platform/PlatformTypes.h"

class TDrawRecorder {
 public:
  std::vector<TRecordedDraw> Draws;

  // Replaces the list's recorder with this one.
  void Attach(TOmegaImageList& list);
  void Clear() { Draws.clear(); }
  // The draws of one picture, in order.
  std::vector<TRecordedDraw> Named(const std::string& name) const;
  int Count(const std::string& name) const;
  // Draws of that picture and frame at that point.
  int CountAt(const std::string& name, int pattern, int x, int y) const;
};

// Colour as 0xAARRGGBB.
using TFrameColour = std::function<uint32_t(int frame)>;

// A sheet of cols x rows tiles of tileW x tileH, each tile filled with its frame's colour.
plat::TImageData MakeFlatSheet(int cols, int rows, int tileW, int tileH,
                               const TFrameColour& colourOf);
// Adds such a sheet to the list with its tile size set; nullptr when the list refuses it.
TOmegaImageItem* AddFlatSheet(TOmegaImageList& list, const std::string& name, int cols, int rows,
                              int tileW, int tileH, const TFrameColour& colourOf);
// Adds a prepared picture cut into cols x rows tiles.
TOmegaImageItem* AddSheet(TOmegaImageList& list, const std::string& name,
                          const plat::TImageData& picture, int cols, int rows);

// A quad showing the whole picture on the rectangle from (x, y), w x h pixels.
inline plat::TQuad RectQuad(plat::TTextureId texture, float x, float y, float w, float h) {
  plat::TQuad q;
  q.Texture = texture;
  q.Corners[0] = {x, y, 0, 0};
  q.Corners[1] = {x + w, y, 1, 0};
  q.Corners[2] = {x + w, y + h, 1, 1};
  q.Corners[3] = {x, y + h, 0, 1};
  return q;
}
