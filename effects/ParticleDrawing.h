// Drawing many sprites of one picture in a frame: the picture is found by name once per
// frame (the look-up checks the remembered place on every use, so a reload is safe) and
// every sprite is drawn through that item.
#pragma once

#include <cstdint>
#include <string_view>

#include "board/BoardViewDraw.h"

struct TEffectPicture {
  TOmegaImageList* List = nullptr;
  TOmegaImageItem* Item = nullptr;

  TEffectPicture(TOmegaImageList* list, std::string_view name)
      : List(list), Item(LookupPicture(list, name)) {}
  explicit operator bool() const { return Item != nullptr; }

  // White unless tinted; blend mode 2 unless given.
  void Draw(int32_t x, int32_t y, float scaleX, float scaleY, int32_t alpha, int32_t frame,
            float angle = 0, float centerX = 0, float centerY = 0, int32_t blend = 2,
            int32_t red = 255, int32_t green = 255, int32_t blue = 255) const {
    if (Item)
      List->DrawColor(Item, x, y, angle, centerX, centerY, scaleX, scaleY, red, green, blue, alpha,
                      frame, blend);
  }
};
