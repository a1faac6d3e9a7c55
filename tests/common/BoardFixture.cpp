/*
 * Turns text boards into board data and back, and offers slow, simple reference searches to
 * compare the game's results with. BoardFromAscii reads characters through ElementOf, and
 * ElementChar is the way back for a tile's content, without its marks. RefMoves tries exchanges on
 * copies of the board and asks RefHasLine about each. Board coordinates start at 1, strings at 0,
 * hence the - 1 at each text access.
 */
#include "tests/common/BoardFixture.h"

#include <gtest/gtest.h>

namespace {

// Test the return value, not the code: 'U' is valid and gives 0. Letters count on from their
// group's first, so 'b' gives 10 + 1 = 11 and 'D' gives 13 + 3 = 16. On false, code is left as it
// was.
bool ElementOf(char c, uint8_t& code) {
  if (c >= '1' && c <= '9')
    code = static_cast<uint8_t>(c - '0');
  else if (c >= 'a' && c <= 'c')
    code = static_cast<uint8_t>(10 + (c - 'a'));
  else if (c >= 'A' && c <= 'D')
    code = static_cast<uint8_t>(13 + (c - 'A'));
  else if (c == 'P')
    code = 17;
  else if (c == 'Q')
    code = 18;
  else if (c == 'U')
    code = 0;
  else
    return false;
  return true;
}

}  // namespace

TBoardData BoardFromAscii(const TAsciiRows& rows, const TAsciiRows& marks) {
  TBoardData b;
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y) {
      // Every tile gets its defaults before the shape is checked, so the early returns hand back a
      // complete, unused board.
      b(x, y) = TBoardTile{};
      b(x, y).ObjectKind = okUnused;
      b(x, y).LockerColor = 1;
      b(x, y).MultiBubbleElement = 1;
    }
  if (rows.size() != static_cast<size_t>(kBoardRows)) {
    // ADD_FAILURE marks the test as failed but does not leave the function, hence the return after
    // it.
    ADD_FAILURE() << "board fixture needs 12 rows, got " << rows.size();
    return b;
  }
  if (!marks.empty() && marks.size() != static_cast<size_t>(kBoardRows)) {
    ADD_FAILURE() << "marks fixture needs 12 rows, got " << marks.size();
    return b;
  }
  for (int y = 1; y <= kBoardRows; ++y) {
    const std::string& row = rows[y - 1];
    if (row.size() != static_cast<size_t>(kBoardCols)) {
      ADD_FAILURE() << "board fixture row " << y << " needs 16 characters: '" << row << "'";
      // Skips this row only: its tiles stay okUnused while the other rows are still read.
      continue;
    }
    for (int x = 1; x <= kBoardCols; ++x) {
      TBoardTile& t = b(x, y);
      const char c = row[x - 1];
      uint8_t code = 0;
      if (ElementOf(c, code)) {
        t.ObjectKind = okFruit;
        t.ElementCode = code;
      } else if (c == '_') {
        t.ObjectKind = okTempBlank;
      } else if (c == '#') {
        t.ObjectKind = okBlocker;
      } else if (c == '.') {
        t.ObjectKind = okUnused;
      } else if (c == ':') {
        t.ObjectKind = okUnused;
        t.ShowBackground = 1;
      } else {
        // The tile stays okUnused, and a mark on it is still applied.
        ADD_FAILURE() << "unknown board fixture character '" << c << "' at (" << x << ", " << y
                      << ")";
      }
      // A marks row may be shorter than 16 characters; the tiles beyond its end get no mark. The
      // number of rows, however, must be 12 unless the grid is empty.
      if (marks.empty() || marks[y - 1].size() < static_cast<size_t>(x)) continue;
      switch (marks[y - 1][x - 1]) {
        case 'w':
          t.HasWeb = 1;
          break;
        case '1':
          t.ChainLockLevel = 1;
          break;
        case '2':
          t.ChainLockLevel = 2;
          break;
        case 'x':
          t.HasWeb = 1;
          t.ChainLockLevel = 1;
          break;
        case 'y':
          t.HasWeb = 1;
          t.ChainLockLevel = 2;
          break;
        case '*':
          t.IsFruitBomb = 1;
          break;
        default:
          break;
      }
    }
  }
  return b;
}

// Kinds other than the three named here are shown by their ElementCode alone. A code above 18
// gives '?', which BoardFromAscii does not accept.
char ElementChar(const TBoardTile& t) {
  switch (t.ObjectKind) {
    case okTempBlank:
      return '_';
    case okBlocker:
      return '#';
    case okUnused:
      return t.ShowBackground ? ':' : '.';
    default:
      break;
  }
  const int c = t.ElementCode;
  if (c == 0) return 'U';
  if (c >= 1 && c <= 9) return static_cast<char>('0' + c);
  if (c >= 10 && c <= 12) return static_cast<char>('a' + c - 10);
  if (c >= 13 && c <= 16) return static_cast<char>('A' + c - 13);
  if (c == 17) return 'P';
  if (c == 18) return 'Q';
  return '?';
}

TAsciiRows BoardToAscii(const TBoardData& b) {
  TAsciiRows rows;
  for (int y = 1; y <= kBoardRows; ++y) {
    std::string row;
    for (int x = 1; x <= kBoardCols; ++x) row += ElementChar(b(x, y));
    rows.push_back(row);
  }
  return rows;
}

std::string BoardToString(const TBoardData& b) {
  std::string s;
  for (const std::string& row : BoardToAscii(b)) s += row + "\n";
  return s;
}

TAsciiRows QuietRows() {
  // Element 1 + (x + 2y) mod 4: neighbours in a row all differ, a column alternates two
  // values, and no exchange brings three equal values together.
  TAsciiRows rows;
  for (int y = 1; y <= kBoardRows; ++y) {
    std::string row;
    // Row 1 starts with (1 + 2) mod 4 = 3, so it reads "4123..."; row 2 starts with 5 mod 4 = 1
    // and reads "2341...". Row 3 is row 1 again.
    for (int x = 1; x <= kBoardCols; ++x) row += static_cast<char>('1' + (x + 2 * y) % 4);
    rows.push_back(row);
  }
  return rows;
}

bool RefHasLine(const TBoardData& b) {
  // Gives -1 for whatever cannot be part of a line: other kinds, WormState 2, the uni bubble (0)
  // and the potions (17, 18). Without this, three potions side by side would count as a line.
  auto value = [&b](int x, int y) -> int {
    const TBoardTile& t = b(x, y);
    if (t.ObjectKind != okFruit || t.WormState == 2) return -1;
    return (t.ElementCode >= 1 && t.ElementCode <= 16) ? t.ElementCode : -1;
  };
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y) {
      const int v = value(x, y);
      if (v < 0) continue;
      // The bound is tested first, so value never reads beyond the board: x = 14 still looks at
      // column 16, x = 15 stops. A longer run is found through its first three tiles.
      if (x + 2 <= kBoardCols && value(x + 1, y) == v && value(x + 2, y) == v) return true;
      if (y + 2 <= kBoardRows && value(x, y + 1) == v && value(x, y + 2) == v) return true;
    }
  return false;
}

// The whole board is searched after each exchange, so the result means "moves that make a line"
// only if b holds no line beforehand.
std::vector<std::pair<TPoint, TPoint>> RefMoves(const TBoardData& b) {
  std::vector<std::pair<TPoint, TPoint>> moves;
  auto movable = [&b](int x, int y) {
    const TBoardTile& t = b(x, y);
    // Potions may be moved, although they form no line themselves: the element exchanged with one
    // can.
    return t.ObjectKind == okFruit && !t.HasWeb && !t.ChainLockLevel && t.ElementCode >= 1 &&
           t.ElementCode <= 18;
  };
  for (int y = 1; y <= kBoardRows; ++y)
    for (int x = 1; x <= kBoardCols; ++x) {
      if (!movable(x, y)) continue;
      // Looking only right and down meets each pair once, with the first tile earlier in reading
      // order.
      const TPoint others[2] = {{x + 1, y}, {x, y + 1}};
      for (TPoint o : others) {
        if (o.X > kBoardCols || o.Y > kBoardRows || !movable(o.X, o.Y)) continue;
        // A fresh copy for each try keeps exchanges from adding up and leaves b unchanged.
        TBoardData c = b;
        std::swap(c(x, y), c(o.X, o.Y));
        if (RefHasLine(c)) moves.push_back({TPoint{x, y}, o});
      }
    }
  return moves;
}

int CountKind(const TBoardData& b, TTileObjectKind kind) {
  int n = 0;
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y) n += b(x, y).ObjectKind == kind ? 1 : 0;
  return n;
}

int CountElement(const TBoardData& b, int code) {
  int n = 0;
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y)
      n += (b(x, y).ObjectKind == okFruit && b(x, y).ElementCode == code) ? 1 : 0;
  return n;
}
