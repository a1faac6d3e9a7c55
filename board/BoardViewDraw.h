// Drawing by name through a component's own image list (its OmgImgList). A missing list or
// a name that is not loaded draws nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/OmegaImageList.h"

// The first item of that name (the image list indexes its names).
inline TOmegaImageItem* LookupPicture(TOmegaImageList* list, std::string_view name) {
  return list ? list->Find(name) : nullptr;
}

// Unscaled, unturned, opaque white, blend mode 0.
inline void DrawFramePlain(TOmegaImageList* list, std::string_view name, int32_t x, int32_t y,
                           int32_t pattern) {
  if (TOmegaImageItem* item = LookupPicture(list, name)) list->Draw(item, x, y, pattern);
}

// Full form: rotation (degrees) and scale about the pivot (centre ratios), tint, alpha,
// blend mode.
inline void DrawFrameEx(TOmegaImageList* list, std::string_view name, int32_t x, int32_t y,
                        float angle, float centerX, float centerY, float scaleX, float scaleY,
                        int32_t red, int32_t green, int32_t blue, int32_t alpha, int32_t pattern,
                        int32_t blend = 0) {
  if (TOmegaImageItem* item = LookupPicture(list, name))
    list->DrawColor(item, x, y, angle, centerX, centerY, scaleX, scaleY, red, green, blue, alpha,
                    pattern, blend);
}

// Tile size of a picture of the list; false (sizes untouched) when it is not there.
inline bool ListTileSize(TOmegaImageList* list, std::string_view name, int32_t& width,
                         int32_t& height) {
  const TOmegaImageItem* item = LookupPicture(list, name);
  if (!item || item->TileWidth <= 0 || item->TileHeight <= 0) return false;
  width = item->TileWidth;
  height = item->TileHeight;
  return true;
}
