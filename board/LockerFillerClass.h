// The start of every level: the used tiles of the new board drop in one by one from the
// board's top edge, in a serpentine order from the bottom right, each onto its row.
#pragma once

#include <cstdint>

#include "board/BoardDataClass.h"
#include "foundation/GeneralDataClass.h"

class TOmegaImageList;
struct TBoardPlace;

class TLockerFiller {
 public:
  TLockerFiller(TOmegaImageList* images, const TBoardPlace& place)
      : OmgImgList(images), Place(place) {}

  bool Visible = true;
  int32_t GapInterval = 30;
  // Colour of a uni bubble on the incoming board ("BubbleInside" frame index - 1).
  int32_t UniFruitColorIndex = 1;
  TNotifyEvent OnFinish;

  void Start(const TBoardData& BoardData);
  void Stop() { active_ = false; }
  void Draw();

  bool Active() const { return active_; }
  bool Released(int32_t x, int32_t y) const { return pos_[x - 1][y - 1].X != -1; }
  bool Landed(int32_t x, int32_t y) const { return landed_[x - 1][y - 1]; }
  TPoint TilePos(int32_t x, int32_t y) const { return pos_[x - 1][y - 1]; }
  TPoint Cursor() const { return cursor_; }

 private:
  TOmegaImageList* OmgImgList;
  const TBoardPlace& Place;
  bool Used(int32_t x, int32_t y) const { return IsUsedTile(board_(x, y)); }
  void Release(int32_t x, int32_t y);

  bool active_ = false;
  TBoardData board_;
  TPoint pos_[kBoardCols][kBoardRows];
  bool landed_[kBoardCols][kBoardRows] = {};
  TPoint cursor_{16, 12};
  bool leftward_ = true;
  int32_t gapTimer_ = 0;
};
