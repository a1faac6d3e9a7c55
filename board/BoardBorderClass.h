// The frame around the used tiles of a level's board, whatever its shape, drawn from one
// sheet of half-edge and corner pieces and faded in from the middle outward, out from the
// edges inward.
#pragma once

#include <cstdint>

#include "board/BoardDataClass.h"

class TOmegaImageList;
struct TBoardPlace;

class TBoardBorder {
 public:
  TBoardBorder(TOmegaImageList* images, const TBoardPlace& place);

  bool Visible = true;
  int32_t AlphaInc = 3;
  int32_t AlphaDec = 7;
  int32_t IncUpdateInterval;  // 4 frames
  int32_t DecUpdateInterval;  // 2 frames

  void SetBoard(const TBoardData& BoardData);
  void FadeIn();
  void FadeOut();
  void Hide();
  void Draw();

  // Segment 0..7 of a tile: 0/1 top left/right half, 2/3 right upper/lower, 4/5 bottom
  // left/right, 6/7 left upper/lower. Code 0 is no segment.
  uint8_t Segment(int32_t x, int32_t y, int seg) const { return segments_[x - 1][y - 1][seg]; }
  int32_t Alpha(int32_t x, int32_t y) const { return alpha_[x - 1][y - 1]; }
  uint8_t Mode() const { return mode_; }
  // "BoardBorder" frame of a segment with a code; -1 for none.
  static int32_t SegmentFrame(int seg, uint8_t code);

 private:
  TOmegaImageList* OmgImgList;
  const TBoardPlace& Place;
  bool Used(int32_t x, int32_t y) const { return OnBoard(x, y) && used_[x - 1][y - 1]; }

  uint8_t mode_ = 0;
  bool used_[kBoardCols][kBoardRows] = {};
  uint8_t segments_[kBoardCols][kBoardRows][8] = {};
  int32_t alpha_[kBoardCols][kBoardRows] = {};
  int32_t leftCursor_ = 8, rightCursor_ = 9;
  int32_t stepTimer_ = 0;
};
