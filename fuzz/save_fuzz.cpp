// Save files on any bytes, through the game's own load and save: the bytes are the current
// player's save file, loaded into the window (read, checked, applied to the score, the shop
// slots, the progress, the map and the sound settings); a round is then played from that
// progress (the level the save says started, its banner clicked away, a move played), and
// the record collected and written again. A file that gives no record is set aside with a
// word to the player, never saved over, and the round is played from the defaults. What is
// written reads back as it was written and keeps the progress that was loaded.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "board/JackpotScoreClass.h"
#include "board/LevelParamsClass.h"
#include "fuzz/FuzzForm.h"
#include "shell/PlayerSaveRecord.h"

namespace {

const char kPlayer[] = "FUZZ";

bool InRange(const TPlayerSaveRecord& r) {
  if (r.Score < 0 || r.NextIsland < 1 || r.NextIsland > 5 || r.NextLevel < 1 ||
      r.NextLevel > IslandLastLevel(r.NextIsland) + 1)
    return false;
  if (r.SoundVolume < 0 || r.SoundVolume > 100 || r.MusicVolume < 0 || r.MusicVolume > 100)
    return false;
  for (float c : r.OwnedElements.Count)
    if (!std::isfinite(c) || c < 0) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzForm& game = TFuzzForm::Get();
  TFormMain& form = game.Form();
  if (form.FrontEnd().SelectedPlayerName() != kPlayer) form.FrontEnd().AddPlayerForTest(kPlayer);
  if (form.FrontEnd().SelectedPlayerName() != kPlayer) TFuzzForm::Fail("no player");
  const std::string file = SaveFileName(form.View().FolderPaths.SavePath, kPlayer);
  const std::string aside = file + ".unreadable";
  std::remove(aside.c_str());
  if (!WriteBytes(file, data, size)) TFuzzForm::Fail("cannot write the save file", file);

  SetRandomSeed(static_cast<uint32_t>(size));
  game.Platform().MessageLog().clear();
  form.LoadPlayerSave();

  TPlayerSaveRecord loaded;
  const bool valid = DecodeSaveRecord(data, size, loaded);
  TRoundPlay& round = form.Round();
  if (valid) {
    if (!game.Platform().MessageLog().empty())
      TFuzzForm::Fail("a readable save told", game.Platform().MessageLog().back());
    const TBuySlots& slots = form.Shop();
    if (slots.IslandIdx != loaded.NextIsland || slots.LevelIdx != loaded.NextLevel ||
        slots.NextUncompletedIslandIdx != loaded.NextIsland ||
        slots.NextUncompletedLevelIdx != loaded.NextLevel || round.View().Score != loaded.Score)
      TFuzzForm::Fail("progress not applied");
  } else {
    // Set aside and told; the player starts anew.
    if (game.Platform().MessageLog().empty() || !plat::FileExists(aside) || plat::FileExists(file))
      TFuzzForm::Fail("a save without a record was not set aside");
    loaded = form.View().DefaultSaveRecord;
  }

  // A round from the loaded progress: the level the save points at, a move played.
  TBuySlots& shop = form.Shop();
  const int islandBefore = shop.NextUncompletedIslandIdx;
  const int levelBefore = shop.NextUncompletedLevelIdx;
  if (!TFuzzForm::PlayRound(form, 1)) TFuzzForm::Fail("no round from the save");
  form.SetScene(gsMap);
  if (shop.NextUncompletedIslandIdx != islandBefore || shop.NextUncompletedLevelIdx != levelBefore)
    TFuzzForm::Fail("a round not won moved the progress");
  const int32_t won = round.View().Score - loaded.Score;
  if (won < 0) TFuzzForm::Fail("the score went down in play");

  if (!form.SavePlayerGame(true)) TFuzzForm::Fail("the save was not written");
  std::vector<uint8_t> bytes;
  TPlayerSaveRecord saved;
  if (!plat::ReadFile(file, bytes) || bytes.size() != TPlayerSaveRecord::kSize ||
      !DecodeSaveRecord(bytes.data(), bytes.size(), saved))
    TFuzzForm::Fail("the written save does not read back");
  if (!InRange(saved) || EncodeSaveRecord(saved) != bytes)
    TFuzzForm::Fail("the written save holds values out of range");
  if (saved.Score != loaded.Score + won) TFuzzForm::Fail("the score changed through the save");
  if (saved.NextIsland != loaded.NextIsland || saved.NextLevel != loaded.NextLevel)
    TFuzzForm::Fail("the progress changed through the save");
  for (int i = 0; i < 20; ++i)
    if (saved.SlotBought[i] != loaded.SlotBought[i]) TFuzzForm::Fail("a bought slot changed");
  // The map may announce an open island not yet completed; nothing else changes. The last
  // entry (no island) is always open.
  for (int i = 0; i < 5; ++i) {
    const bool mayAnnounce = loaded.IslandOpened[i] && !loaded.IslandCompleted[i];
    if (saved.IslandCompleted[i] != loaded.IslandCompleted[i] ||
        saved.IslandOpened[i] != loaded.IslandOpened[i] ||
        (saved.IslandAnnounced[i] != loaded.IslandAnnounced[i] &&
         !(mayAnnounce && saved.IslandAnnounced[i])))
      TFuzzForm::Fail("an island's progress changed");
  }
  if (!saved.IslandOpened[5]) TFuzzForm::Fail("the last map entry was closed");
  for (int i = 0; i < 5; ++i)
    if (saved.OwnedElements.Count[i] < loaded.OwnedElements.Count[i])
      TFuzzForm::Fail("owned elements were lost");
  return 0;
}
