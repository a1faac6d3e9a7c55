// A glint that sweeps diagonally across the board, one diagonal a frame from the top-left
// corner, every ShineInterval milliseconds while the owner answers that the board is drawn.
#pragma once

#include <cstdint>
#include <functional>

#include "board/BoardDataClass.h"
#include "foundation/GeneralDataClass.h"

class TOmegaImageList;
struct TBoardPlace;

// Asked before each sweep; ShineCanDraw comes in False.
using TGlobalShineCanDrawConfirmEvent = std::function<void(bool& ShineCanDraw)>;

class TGlobalShine {
 public:
  static constexpr int kDiagonals = 28;

  struct TTile {
    bool Used = true;
    bool Lit = false;
    uint8_t FrameCounter = 0;
  };

  TGlobalShine(TOmegaImageList* images, const TBoardPlace& place)
      : OmgImgList(images), Place(place) {}

  bool Visible = true;
  int32_t ShineFrameCount = 2;
  int32_t ShineInterval = 30000;
  int32_t ShineAlpha = 60;
  TGlobalShineCanDrawConfirmEvent OnCanDrawConfirm;

  // Every tile but the unused ones of the level's shape takes part.
  void SetBoard(const TBoardData& Board);
  // The next frame asks for a sweep.
  void ShineNow() { intervalTimer_ = ShineInterval; }
  void Reset();
  void Draw();
  void SetVisible(bool value) { Visible = value; }

  const TTile& Tile(int x, int y) const { return tiles_[x - 1][y - 1]; }  // 1-based
  int32_t Diagonal() const { return diagonal_; }
  bool Swept() const { return swept_; }

 private:
  TOmegaImageList* OmgImgList;
  const TBoardPlace& Place;
  TTile tiles_[kBoardCols][kBoardRows];
  int32_t intervalTimer_ = 0;
  int32_t diagonal_ = 0;
  bool swept_ = false;
};
