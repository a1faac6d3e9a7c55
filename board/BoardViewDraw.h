// Drawing by name through a component's own image list (its OmgImgList). A missing list or
// a name that is not loaded draws nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/OmegaImageList.h"

// The first item of that name, remembering where it was found: a list of a few hundred
// pictures is searched once per name, not once per draw. The remembered place is checked
// on every use, so removing or adding pictures is safe.
inline TOmegaImageItem* LookupPicture(TOmegaImageList* list, std::string_view name) {
  if (!list) return nullptr;
  struct TEntry {
    const TOmegaImageList* List;
    std::string Name;
    int Index;
  };
  static std::vector<TEntry> cache;
  TEntry* entry = nullptr;
  for (TEntry& e : cache)
    if (e.List == list && e.Name == name) {
      entry = &e;
      break;
    }
  if (entry && entry->Index >= 0 && entry->Index < list->Count()) {
    TOmegaImageItem* item = list->Item(entry->Index);
    if (item && item->Name == name) return item;
  }
  const std::string key(name);
  TOmegaImageItem* found = list->Find(key);
  if (!found) return nullptr;
  int index = -1;
  for (int i = 0; i < list->Count(); ++i)
    if (list->Item(i) == found) {
      index = i;
      break;
    }
  if (entry) {
    entry->Index = index;
  } else if (cache.size() < 256) {
    cache.push_back(TEntry{list, key, index});
  }
  return found;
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
                        int32_t red, int32_t green, int32_t blue, int32_t alpha,
                        int32_t pattern, int32_t blend = 0) {
  if (TOmegaImageItem* item = LookupPicture(list, name))
    list->DrawColor(item, x, y, angle, centerX, centerY, scaleX, scaleY, red, green, blue,
                    alpha, pattern, blend);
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
