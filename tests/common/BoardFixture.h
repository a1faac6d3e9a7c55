// Boards written as ASCII art for tests, and a reference line finder that shares no code
// with the board.
//
// A board is 12 strings (rows 1..12, top first) of 16 characters (columns 1..16):
//   '1'..'9' elements 1..9     'a' 'b' 'c' elements 10..12    'A' 'B' 'C' 'D' flowers 13..16
//   'P' 'Q' potions 17, 18     'U' uni bubble (0)              '_' okTempBlank
//   '#' okBlocker              '.' okUnused                    ':' okUnused with background
// An optional marks grid of the same shape adds: 'w' web, '1' chain 1, '2' chain 2,
// 'x' web + chain 1, 'y' web + chain 2, '*' fruit bomb; any other character adds nothing.
// Content tiles are okFruit with LockerColor 1 and MultiBubbleElement 1.
#pragma once

#include <string>
#include <vector>

#include "board/BoardDataClass.h"

using TAsciiRows = std::vector<std::string>;

// Fails the running test (and returns an all-unused board) when the shape is wrong.
TBoardData BoardFromAscii(const TAsciiRows& rows, const TAsciiRows& marks = {});
TAsciiRows BoardToAscii(const TBoardData& board);
// The rows joined with newlines, for failure messages.
std::string BoardToString(const TBoardData& board);
char ElementChar(const TBoardTile& tile);

// A full board of elements 1..4 without any line and without any exchange that makes one.
TAsciiRows QuietRows();

// Reference: does the board hold a run of 3 or more equal line values (1..16) among okFruit
// tiles (action states ignored)?
bool RefHasLine(const TBoardData& board);
// Reference: every orthogonal exchange of two okFruit tiles without web or chain, elements
// in 1..18, after which RefHasLine holds. Pairs have the first tile before the second in
// reading order.
std::vector<std::pair<TPoint, TPoint>> RefMoves(const TBoardData& board);

int CountKind(const TBoardData& board, TTileObjectKind kind);
int CountElement(const TBoardData& board, int code);
