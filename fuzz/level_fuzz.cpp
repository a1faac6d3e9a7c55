// The level file reader on any bytes: a record is either refused or, once sanitized, holds
// only values the game can use, and stays the same through the writer and the reader.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "board/GameBoardClass.h"
#include "board/LevelChecker.h"
#include "board/LevelParamsClass.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TLevelFileRecord rec;
  if (!ParseLevelRecord(data, size, rec)) {
    if (size >= kLevelFileRecordBytes) std::abort();
    return 0;
  }
  SanitizeLevelRecord(rec);
  if (SanitizeLevelRecord(rec) != 0) std::abort();  // sanitizing settles in one pass
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y) {
      const TBoardTile& t = rec.Board(x, y);
      if (t.ObjectKind > okUnused || t.ChainLockLevel > 2 || t.DropOffset != 0) std::abort();
      if (rec.LockerFrameMask(x, y) > 2) std::abort();
    }
  if (!rec.ElementSet.HasAnyOf(1, 16) || rec.FullRequiredFruits < 1 || rec.LevelTime < 1)
    std::abort();
  std::string message;
  CheckLevelRecord(rec, message);
  const std::vector<uint8_t> bytes = SerializeLevelRecord(rec);
  TLevelFileRecord back;
  if (!ParseLevelRecord(bytes.data(), bytes.size(), back) || !(back == rec)) std::abort();

  // The sanitized record must be playable without harm: start the level on a board and run
  // a few turns of rules over it.
  static TGameBoard* board = new TGameBoard();
  board->OneUniFruitEveryInterval = rec.OneUniFruitEveryInterval;
  board->MaxUniFruitOnBoard = static_cast<uint8_t>(rec.MaxUniFruitOnBoard & 0xFF);
  board->SetUpLevelBoard(rec, (size & 1) != 0);
  board->OnGroupedElementsEffectRequest = [](TObject*, const TBoardData&,
                                             const TSimpleObjectArray& m, bool, bool) {
    board->RemoveGroupedCells(m);
    board->ExplodeFruitBombs(m);
  };
  board->CheckMatches();
  const TPoint target{1 + static_cast<int32_t>(size % 16), 1 + static_cast<int32_t>(size % 12)};
  board->BombAt(target);
  board->LightningLine(target, static_cast<int32_t>(size & 1));
  for (int frame = 0; frame < 60; ++frame) board->UpdateAndDraw();
  TPoint a, b;
  board->FindPossibleMove(a, b);
  TBoardData shuffled;
  board->BuildShuffledBoard(shuffled);
  return 0;
}
