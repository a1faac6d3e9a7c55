// Level files on any bytes, through the level start the game runs: the bytes are written as a
// level file of the program folder and the round is started from it (the file read and
// sanitized, then applied to the board, the panel, the gold-tile frames, the centring, the
// timer and medal times and the spiders), its banner skipped and a move played. A file
// that cannot be read (shorter than one record) is refused with its reason and the game goes
// back to the map. The reader's own contract is checked on the side: a sanitized record holds
// only values the game can use and stays the same through the writer and the reader.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "board/BoardGeometry.h"
#include "board/ElementGatherClass.h"
#include "board/GameBoardClass.h"
#include "board/LevelParamsClass.h"
#include "foundation/GameScreen.h"
#include "fuzz/FuzzForm.h"
#include "round/CrawlingSpidersClass.h"
#include "round/MannaEnergyClass.h"
#include "round/ResultMedalClass.h"
#include "round/RoundRules.h"
#include "round/TubeTimerClass.h"

namespace {

void CheckRecordContract(const uint8_t* data, size_t size) {
  TLevelFileRecord rec;
  if (!ParseLevelRecord(data, size, rec)) {
    if (size >= kLevelFileRecordBytes) TFuzzForm::Fail("a whole record was refused");
    return;
  }
  SanitizeLevelRecord(rec);
  if (SanitizeLevelRecord(rec) != 0) TFuzzForm::Fail("sanitizing did not settle in one pass");
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y) {
      const TBoardTile& t = rec.Board(x, y);
      if (t.ObjectKind > okUnused || t.ChainLockLevel > 2 || t.DropOffset != 0 ||
          rec.LockerFrameMask(x, y) > 2)
        TFuzzForm::Fail("a sanitized tile is out of range");
    }
  if (!rec.ElementSet.HasAnyOf(1, 16) || rec.FullRequiredFruits < 1 || rec.LevelTime < 1)
    TFuzzForm::Fail("a sanitized count is out of range");
  const std::vector<uint8_t> bytes = SerializeLevelRecord(rec);
  TLevelFileRecord back;
  if (!ParseLevelRecord(bytes.data(), bytes.size(), back) || !(back == rec))
    TFuzzForm::Fail("the record changed through the writer and the reader");
}

// What the level start must have applied from the record the game reads.
void CheckAppliedRecord(TRoundPlay& round, const TLevelFileRecord& rec) {
  if (round.View().GameObjective != (rec.Objective == goBossMode ? goBossMode : goNormalMode))
    TFuzzForm::Fail("objective not applied");
  int32_t left = 0, top = 0;
  CenteredBoardPosition(rec.Board, left, top);
  if (round.BoardView().Left != left || round.BoardView().Top != top)
    TFuzzForm::Fail("board not centred");
  // Every tile the level uses lies on the screen.
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y) {
      const TBoardTile& t = rec.Board(x, y);
      if (t.ObjectKind == okUnused && t.ShowBackground == 0) continue;
      const int32_t tx = left + (x - 1) * kTileSize, ty = top + (y - 1) * kTileSize;
      if (tx < 0 || ty < 0 || tx + kTileSize > kGameScreenWidth ||
          ty + kTileSize > kGameScreenHeight)
        TFuzzForm::Fail("a used tile lies off the screen");
    }
  const int32_t time = round.View().Time;
  if (time != rec.LevelTime || time < 1) TFuzzForm::Fail("level time not applied");
  const int32_t silver = round.View().SilverReqTime, gold = round.View().GoldReqTime;
  if (gold < 0 || gold > silver || silver > time) TFuzzForm::Fail("medal times out of order");
  const TRoundPlay::TView s = round.View();
  if (s.SpiderFruitsInterval != rec.FruitsInterval ||
      s.MaxSpidersOnBoard != rec.MaxSpidersOnBoard || s.MaxWebs != rec.MaxWebs ||
      s.OneWebEveryProb != rec.OneWebEveryProb)
    TFuzzForm::Fail("spiders not configured from the record");
  if (round.View().EnergyFullFruits != rec.FullRequiredFruits)
    TFuzzForm::Fail("energy bar not configured from the record");
  for (int k = 0; k < kIndividualElementCount; ++k)
    if (round.View().Target[static_cast<TIndividualElementKind>(k)] < 0)
      TFuzzForm::Fail("a negative collection target");
}

// Frames until the scene is reached (false after the limit).
bool RunUntil(TFormMain& form, TGameSceneValues scene, int limit) {
  for (int i = 0; i < limit && form.Scene() != scene; ++i) form.OmegaTimer1Timer();
  return form.Scene() == scene;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckRecordContract(data, size);

  TFuzzForm& game = TFuzzForm::Get();
  TFormMain& form = game.Form();
  TRoundPlay& round = form.Round();
  // Bytes 1..3 of a record are unused: two pick which regular level of which island the file
  // is, so the boss and island paths are reached as well; the lowest bit of the third skips
  // the play after the start (the costly part of an input) when set.
  const int island = 1 + (size > 1 ? data[1] : 0) % 5;
  const int level = 1 + (size > 2 ? data[2] : 0) % IslandLastLevel(island);
  const bool play = size < 4 || (data[3] & 1) == 0;
  const std::string path = game.LevelsFolder() + LevelFileName(island, level);
  if (!WriteBytes(path, data, size)) TFuzzForm::Fail("cannot write the level file", path);

  SetRandomSeed(static_cast<uint32_t>(size));
  form.SetScene(gsMap);
  game.Platform().MessageLog().clear();
  form.Shop().IslandIdx = island;
  form.Shop().LevelIdx = level;
  round.StartRound();

  TLevelFileRecord expected;
  std::string why;
  if (ReadLevelFile(path, expected, &why) != TLevelRead::Loaded) {
    // Refused: the reason is told, and the map stays.
    const std::vector<std::string>& told = game.Platform().MessageLog();
    if (told.empty() || told.back() != why || why.empty()) TFuzzForm::Fail("refusal not told", why);
    if (form.Scene() != gsMap) TFuzzForm::Fail("a refused level was started");
  } else {
    if (!game.Platform().MessageLog().empty())
      TFuzzForm::Fail("a playable level told", game.Platform().MessageLog().back());
    CheckAppliedRecord(round, expected);
    // The banner is clicked away as soon as it lets itself be.
    if (RunUntil(form, gsObjectiveInfo, 120) && play) {
      for (int i = 0; i < 400 && form.Scene() == gsObjectiveInfo; ++i) {
        form.Scenes().MouseDown(gsObjectiveInfo, 600, 400, 0);
        form.OmegaTimer1Timer();
      }
      if (form.Scene() == gsMainGame) TFuzzForm::PlayMoves(form, 1);
    }
  }
  std::remove(path.c_str());
  return 0;
}
