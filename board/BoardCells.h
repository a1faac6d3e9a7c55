// The board's tiles with their action states, as one value, and what can be asked of them:
// tile tests, lines, possible moves, tool targets. The live board keeps one; its view hands out
// a copy.
#pragma once

#include <cstdint>
#include <vector>

#include "board/BoardDataClass.h"

struct TAreaOffset {
  int32_t DX = 0, DY = 0;
};

// The bomb's 2 x 2 square from the aimed tile, and the big bomb's 7 x 7 without its corners.
const std::vector<TAreaOffset>& Area2x2();
const std::vector<TAreaOffset>& BigBombArea45();

struct TBoardCells {
  TBoardData BoardData;
  TTileStates TileStates;

  bool IsVoidCell(TPoint Pos) const;
  bool IsOutsideOrUnused(TPoint Pos) const;
  uint8_t ElementAt(TPoint Pos) const;
  bool HasWeb(TPoint Pos) const;
  bool IsLockerAt(TPoint Pos) const;
  // The topmost content tile of a random column (the spiders' landing place).
  bool RandomTopCell(TPoint& Pos) const;
  bool FindTutorialElement(TPoint& Pos) const;
  bool FindTutorialFlower(TPoint& Pos) const;
  bool AnyFalling() const;
  int32_t CountUniBubbles() const;

  // Lines of 1..16 (fruit tiles) and of the locker colours 1..3, on Board with these states.
  bool BoardHasMatch(const TBoardData& Board) const;
  TSimpleObjectArray FindLines(const TBoardData& Board, TTileObjectKind Kind, int32_t Value) const;
  bool CanSwap(TPoint Pos1, TPoint Pos2) const;
  bool IsPotionAtBottom(TPoint Pos) const;
  bool HasGapBelow(int32_t X, int32_t Y) const;

  bool CanWormEnter(TPoint Pos) const;
  int32_t CountWebs() const;
  bool HasWebToSweep(TPoint Pos) const;
  bool HasEatingWorms() const;

  // A possible move from a random start tile, or from the given one (tested last).
  bool FindPossibleMove(TPoint& Tile1, TPoint& Tile2) const;
  bool FindPossibleMoveFrom(TPoint Start, TPoint& Tile1, TPoint& Tile2) const;
  bool CanHintSwap(TPoint P, TPoint N) const;
  bool SwapMakesLine(TPoint P, TPoint N) const;

  bool CanHammerTile(TPoint Pos) const;
  bool CanBlastTile(TPoint Pos) const;
  bool CanBombTile(TPoint Pos) const;
  bool CanBigBombTile(TPoint Pos) const;
  bool CanHorzLightningTile(TPoint Pos) const;
  bool CanVertLightningTile(TPoint Pos) const;
  TLineExtent GetLineExtent(TPoint Pos) const;

 private:
  bool Qualifies(const TBoardData& Board, int32_t X, int32_t Y, TTileObjectKind Kind,
                 int32_t Value) const;
  // Line key of the tile at At as it would be with P and N exchanged (-1: no line value).
  int32_t LineKey(const TBoardData& Board, TPoint At, TPoint P, TPoint N) const;
  bool LocalSwapLine(TPoint P, TPoint N) const;
};
