/*
 * Draws a border around the used tiles of the board and fades it column by column. SetBoard gives
 * a used tile up to eight half-side segments with codes 1 to 5, which SegmentFrame turns into
 * frames of one picture. FadeIn and FadeOut only set the mode and two column cursors; Draw counts
 * one FrameInterval per call, moves the cursors, steps the alphas and draws. Hide clears the
 * segments as well, so SetBoard has to run again after it, and before FadeIn, for a border to
 * show.
 */
#include "board/BoardBorderClass.h"

#include <algorithm>

#include "board/BoardViewDraw.h"
#include "board/BoardViewTiles.h"
#include "foundation/BoardPlace.h"
#include "foundation/SharedGlobals.h"

namespace {
// Frame per segment (rows) and code 1..5 (columns); -1 none.
const int32_t kFrames[8][5] = {
    {0, 8, -1, 16, -1},  {4, 12, -1, 20, -1}, {1, -1, 17, -1, 9},  {5, -1, 21, -1, 13},
    {2, 10, -1, 18, -1}, {6, 14, -1, 22, -1}, {3, -1, 19, -1, 11}, {7, -1, 23, -1, 15},
};
// First halves of the four sides, then second halves; during a fade the later ones are already a
// few alpha steps further.
const int kDrawOrder[8] = {0, 2, 4, 6, 1, 3, 5, 7};
}  // namespace

TBoardBorder::TBoardBorder(TOmegaImageList* images, const TBoardPlace& place)
    : IncUpdateInterval(4 * FrameInterval),
      DecUpdateInterval(2 * FrameInterval),
      OmgImgList(images),
      Place(place) {
  Hide();
}

int32_t TBoardBorder::SegmentFrame(int seg, uint8_t code) {
  // Code 0 marks a place without a segment and ends here as -1, which Draw skips.
  if (seg < 0 || seg > 7 || code < 1 || code > 5) return -1;
  return kFrames[seg][code - 1];
}

void TBoardBorder::SetBoard(const TBoardData& BoardData) {
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y) {
      used_[x - 1][y - 1] = IsUsedTile(BoardData(x, y));
      alpha_[x - 1][y - 1] = 0;
      for (auto& s : segments_[x - 1][y - 1]) s = 0;
    }
  for (int c = 1; c <= kBoardCols; ++c)
    for (int r = 1; r <= kBoardRows; ++r) {
      if (!Used(c, r)) continue;
      uint8_t* s = segments_[c - 1][r - 1];
      // Segments pair up by side: 0 and 1 top, 2 and 3 right, 4 and 5 bottom, 6 and 7 left. Code 1
      // is provisional until the next pass looks at the corners.
      if (r == 1 || !Used(c, r - 1)) s[0] = s[1] = 1;
      if (c == kBoardCols || !Used(c + 1, r)) s[2] = s[3] = 1;
      if (r == kBoardRows || !Used(c, r + 1)) s[4] = s[5] = 1;
      if (c == 1 || !Used(c - 1, r)) s[6] = s[7] = 1;
    }
  for (int c = 1; c <= kBoardCols; ++c)
    for (int r = 1; r <= kBoardRows; ++r) {
      uint8_t* s = segments_[c - 1][r - 1];
      // (board edge, code), (diagonal used, code), (neighbour not used, code)
      auto refine = [&](int seg, bool edge, uint8_t edgeCode, bool diag, uint8_t diagCode,
                        bool open, uint8_t openCode) {
        // Only segments set by the first pass are refined, and the first condition that holds
        // wins, so a used diagonal tile decides before an unused neighbour. If none holds, the
        // code stays 1.
        if (s[seg] != 1) return;
        if (edge)
          s[seg] = edgeCode;
        else if (diag)
          s[seg] = diagCode;
        else if (open)
          s[seg] = openCode;
      };
      // A lone tile inside the board gets code 4 here, frame 16; with the tile up and to the left
      // used it gets code 2, frame 8.
      refine(0, c == 1, 4, r > 1 && Used(c - 1, r - 1), 2, !Used(c - 1, r), 4);
      refine(1, c == kBoardCols, 4, r > 1 && Used(c + 1, r - 1), 2, !Used(c + 1, r), 4);
      refine(4, c == 1, 2, r < kBoardRows && Used(c - 1, r + 1), 4, !Used(c - 1, r), 2);
      refine(5, c == kBoardCols, 2, r < kBoardRows && Used(c + 1, r + 1), 4, !Used(c + 1, r), 2);
      refine(2, r == 1, 5, c < kBoardCols && Used(c + 1, r - 1), 3, !Used(c, r - 1), 5);
      refine(3, r == kBoardRows, 5, c < kBoardCols && Used(c + 1, r + 1), 3, !Used(c, r + 1), 5);
      refine(6, r == 1, 3, c > 1 && Used(c - 1, r - 1), 5, !Used(c, r - 1), 3);
      refine(7, r == kBoardRows, 3, c > 1 && Used(c - 1, r + 1), 5, !Used(c, r + 1), 3);
    }
}

// Starts at the two middle columns and spreads outwards, from zero alpha even if a fade was under
// way.
void TBoardBorder::FadeIn() {
  for (auto& col : alpha_)
    for (auto& a : col) a = 0;
  leftCursor_ = 8;
  rightCursor_ = 9;
  mode_ = 1;
}

// Runs from the outer columns inwards. The alphas are kept, so a tile caught halfway through
// fading in starts to fall at once, without waiting for its cursor.
void TBoardBorder::FadeOut() {
  leftCursor_ = 1;
  rightCursor_ = 16;
  mode_ = 2;
}

void TBoardBorder::Hide() {
  mode_ = 0;
  for (int x = 0; x < kBoardCols; ++x)
    for (int y = 0; y < kBoardRows; ++y) {
      alpha_[x][y] = 0;
      for (auto& s : segments_[x][y]) s = 0;
    }
}

void TBoardBorder::Draw() {
  if (!Visible || mode_ == 0) return;
  if (mode_ == 1) {
    stepTimer_ += FrameInterval;
    if (stepTimer_ >= IncUpdateInterval) {
      stepTimer_ = 0;
      for (int r = 0; r < kBoardRows; ++r) {
        // An alpha of 1 is the start signal: the loop below raises only alphas above 0. A cursor
        // resting at the edge does no harm, as tiles already started are left alone.
        if (alpha_[leftCursor_ - 1][r] == 0) alpha_[leftCursor_ - 1][r] = 1;
        if (alpha_[rightCursor_ - 1][r] == 0) alpha_[rightCursor_ - 1][r] = 1;
      }
      leftCursor_ = std::max(1, leftCursor_ - 1);
      rightCursor_ = std::min(kBoardCols, rightCursor_ + 1);
    }
  } else {
    stepTimer_ += FrameInterval;
    if (stepTimer_ >= DecUpdateInterval) {
      stepTimer_ = 0;
      for (int r = 0; r < kBoardRows; ++r) {
        // Likewise 254 releases a full tile, since only alphas below 255 fall.
        if (alpha_[leftCursor_ - 1][r] == 255) alpha_[leftCursor_ - 1][r] = 254;
        if (alpha_[rightCursor_ - 1][r] == 255) alpha_[rightCursor_ - 1][r] = 254;
      }
      leftCursor_ = std::min(8, leftCursor_ + 1);
      rightCursor_ = std::max(9, rightCursor_ - 1);
    }
  }
  // The picture is found once; the alpha of a tile steps at each of its segment places, drawn
  // or not, and is kept in a local while the tile is drawn.
  TOmegaImageItem* picture = LookupPicture(OmgImgList, "BoardBorder");
  const uint8_t mode = mode_;
  const int32_t inc = AlphaInc, dec = AlphaDec;
  for (int c = 1; c <= kBoardCols; ++c)
    for (int r = 1; r <= kBoardRows; ++r) {
      int32_t a = alpha_[c - 1][r - 1];
      const uint8_t* s = segments_[c - 1][r - 1];
      // Fully faded in or out, the steps leave the alpha as it is: a tile without segments
      // has nothing to do.
      const bool steady =
          mode == 1 ? a == 0 || (a == 255 && inc >= 0) : a == 255 || (a == 0 && dec >= 0);
      if (steady && std::all_of(s, s + 8, [](uint8_t code) { return code == 0; })) continue;
      // Eight steps a call whatever the segment count, so tiles with few segments fade as fast as
      // their neighbours: with AlphaInc 4, alpha goes from 1 to 33.
      for (int seg : kDrawOrder) {
        if (mode == 1 && a > 0)
          a = std::min(255, a + inc);
        else if (mode == 2 && a < 255)
          a = std::max(0, a - dec);
        const int32_t frame = SegmentFrame(seg, s[seg]);
        if (frame < 0 || !picture) continue;
        // All eight segments share one origin, so the frame alone decides where on the tile a
        // piece appears.
        OmgImgList->DrawColor(picture, Place.TileLeft(c) - 11, Place.TileTop(r) - 12, 0, 0, 0, 1, 1,
                              255, 255, 255, a, frame, 0);
      }
      alpha_[c - 1][r - 1] = a;
    }
}
