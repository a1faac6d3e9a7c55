// A single flash that swells and shrinks on a board tile where a hammer strikes.
#pragma once

#include <cstdint>

#include "foundation/GeneralDataClass.h"

class TOmegaImageList;
struct TBoardPlace;

class TShineEffect {
 public:
  TShineEffect(TOmegaImageList* images, const TBoardPlace& place)
      : OmgImgList(images), Place(place) {}

  bool Visible = true;
  int32_t StartingSize = 20;
  int32_t SizeIncrement = 60;
  int32_t SizeDecrement = 50;
  int32_t MaxSize = 200;
  int32_t OrigShineWidth = 180, OrigShineHeight = 180;
  int32_t InitialAlpha = 90;
  int32_t AlphaDecrement = 8;
  int32_t PosAdjustX = 18, PosAdjustY = 18;  // the flash's centre from the given point

  // A start during a flash restarts it.
  void StartAt(int32_t X, int32_t Y);
  void StartAtTile(TPoint Tile);
  void Stop() { active_ = false; }
  void LocateImages();
  void Draw();
  void SetVisible(bool value) { Visible = value; }

  bool Active() const { return active_; }
  int32_t Size() const { return size_; }
  int32_t Alpha() const { return alpha_; }

 private:
  TOmegaImageList* OmgImgList;
  const TBoardPlace& Place;
  int32_t x_ = 0, y_ = 0;
  int32_t size_ = 0;
  bool growing_ = false;
  int32_t alpha_ = 0;
  bool active_ = false;
};
