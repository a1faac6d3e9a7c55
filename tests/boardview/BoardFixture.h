// Boards written as text: one string per row (row 1 first), one character per column.
//   '.' unused tile, '#' unused tile showing its background, 'a'..'r' element 1..18,
//   '*' uni bubble, 'X' blocker. Missing rows and columns are unused.
#pragma once

#include <string>
#include <vector>

#include "board/BoardDataClass.h"

inline TBoardData BoardFromRows(const std::vector<std::string>& rows) {
  TBoardData b;
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y) {
      TBoardTile& t = b(x, y);
      t = TBoardTile{};
      t.ObjectKind = okUnused;
      t.LockerColor = 1;
      const char c = y <= static_cast<int>(rows.size()) && x <= static_cast<int>(rows[y - 1].size())
                         ? rows[y - 1][x - 1]
                         : '.';
      if (c == '#') {
        t.ShowBackground = 1;
      } else if (c >= 'a' && c <= 'r') {
        t.ObjectKind = okFruit;
        t.ElementCode = static_cast<uint8_t>(c - 'a' + 1);
      } else if (c == '*') {
        t.ObjectKind = okFruit;
        t.ElementCode = 0;
      } else if (c == 'X') {
        t.ObjectKind = okBlocker;
      }
    }
  return b;
}

// A full 16 x 12 board of elements cycling through 1..6.
inline TBoardData FullBoard() {
  std::vector<std::string> rows;
  for (int y = 0; y < kBoardRows; ++y) {
    std::string r;
    for (int x = 0; x < kBoardCols; ++x) r += static_cast<char>('a' + (x + 2 * y) % 6);
    rows.push_back(r);
  }
  return BoardFromRows(rows);
}

inline TSimpleObjectArray MaskOf(const std::vector<TPoint>& tiles) {
  TSimpleObjectArray m;
  for (const TPoint& p : tiles) m(p.X, p.Y) = true;
  return m;
}
