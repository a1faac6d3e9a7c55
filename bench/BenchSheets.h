// Plain white sprite sheets for the effect benchmarks.
#pragma once

#include <cstddef>

#include "platform/OmegaImageList.h"

// A cols x rows sheet of w x h tiles under the name.
inline void AddSheet(TOmegaImageList& list, const char* name, int cols, int rows, int w, int h) {
  plat::TImageData sheet;
  sheet.Width = cols * w;
  sheet.Height = rows * h;
  sheet.Pixels.assign(static_cast<size_t>(sheet.Width) * sheet.Height * 4u, 255);
  TOmegaImageItem* item = list.Add(name, sheet);
  item->TileWidth = w;
  item->TileHeight = h;
}
