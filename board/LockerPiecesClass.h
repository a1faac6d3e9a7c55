// Physics of the pieces of opened lockers. Keeps state only: nothing draws the pieces.
#pragma once

#include <cstdint>

#include "board/BoardDataClass.h"

class TOmegaImageList;
struct TBoardPlace;

class TLockerPieces {
 public:
  static constexpr int kSlotCount = 200;

  struct TPiece {
    uint8_t State = 0;  // 0 idle, 1 waiting, 2 falling
    uint8_t Color = 0;
    uint8_t PieceIdx = 0;
    int32_t Timer = 0;
    int32_t Angle = 0;
    double X = 0, Y = 0;
    // The vertical movement per frame is Vy + K: Vy keeps growing, while K starts as an upward
    // push and dies away to 0.
    double Vy = 0, Vx = 0, K = 0;
    double Fade = 0;
  };

  TLockerPieces(TOmegaImageList* images, const TBoardPlace& place)
      : OmgImgList(images), Place(place) {}

  bool Visible = true;
  // Pieces per opened locker. Only the first 6 have an offset of their own; higher ones start at
  // the locker's corner.
  uint8_t MaxPieceIdx = 6;
  int32_t OrigPieceWidth = 26;
  int32_t OrigPieceHeight = 27;

  void Start(const TBoardData& BoardData, const TSimpleObjectArray& LockersToOpen);
  void Clear();
  void Update();

  const TPiece& Piece(int i) const { return pieces_[i - 1]; }  // 1..200
  int ActiveCount() const;

 private:
  TOmegaImageList* OmgImgList;
  const TBoardPlace& Place;
  TBoardData board_;
  TPiece pieces_[kSlotCount];
  // The slot filled last, 1..200, or 0 before the first piece. Clear leaves it alone.
  int last_ = 0;
};
