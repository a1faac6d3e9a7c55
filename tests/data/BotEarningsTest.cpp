// One pass over island 1 by the game's bot earns enough to buy the island's four slots:
// the prices fit what a player gathers by playing each level about once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "PackHelpers.h"
#include "platform/Files.h"
#include "platform/null/NullPlatform.h"
#include "round/AutoPlayBot.h"
#include "round/UMainRoundInternal.h"
#include "shell/PlayerSaveRecord.h"
#include "tests/common/TempDir.h"

TEST(BotEarnings, OnePassOverIsland1BuysItsFourSlots) {
  ASSERT_TRUE(packtest::Exists("Levels/Level1-01.qlv")) << "no data pack in " << JW_GAME_DIR;
  TTempDir home;
  setenv("XDG_DATA_HOME", (home.Path() + "/data").c_str(), 1);
  setenv("HOME", home.Path().c_str(), 1);
  plat::TNullPlatform platform;
  plat::SetCurrent(&platform);
  platform.SetDisplayModes({{1366, 768}});
  platform.SetFolders(home.Path() + "/data", home.Path() + "/docs", JW_GAME_DIR);
  SetRandomSeed(12);
  TPlayerSaveRecord save;
  bool saved = false;
  size_t played = 0;
  {
    TFormMain form(platform);
    form.ProgramFolderOverride = JW_GAME_DIR;
    form.AppDataFolderOverride = home.Path() + "/data";
    form.FormCreate();
    form.FormShow();
    TAutoPlayBot bot(form, 12, [](const std::string&) {});
    for (int frame = 0; frame < 33 * 60 * 60 && !bot.Done(); ++frame) {
      for (const plat::TPlatformEvent& e : bot.NextInputs(frame)) form.HandlePlatformEvent(e);
      form.OmegaTimer1Timer();
    }
    played = bot.Results().size();
    std::vector<uint8_t> bytes;
    saved = plat::ReadFile(SaveFileName("BOT"), bytes) && DecodeSaveRecord(bytes.data(), bytes.size(), save);
    form.FormClose();
  }
  ClearSharedServices();
  plat::SetCurrent(nullptr);
  ASSERT_EQ(played, 12u);
  ASSERT_TRUE(saved);
  std::string prices = packtest::ReadAll(packtest::InPack("SlotPrices.dat"));
  ASSERT_EQ(prices.size(), 400u);
  for (int kind = 0; kind < 5; ++kind) {
    float total = 0;
    for (int slot = 0; slot < 4; ++slot) {
      float v;
      std::memcpy(&v, prices.data() + slot * 20 + kind * 4, 4);
      total += v;
    }
    EXPECT_GE(save.OwnedElements[kind], total) << "kind " << kind;
    // ...and is not given away.
    if (total > 0) { EXPECT_GE(total, save.OwnedElements[kind] * 0.4f) << "kind " << kind; }
  }
  std::printf("owned after island 1: fruit %.0f flower %.0f potion %.0f gold %.0f spider %.0f\n",
              save.OwnedElements[0], save.OwnedElements[1], save.OwnedElements[2], save.OwnedElements[3],
              save.OwnedElements[4]);
}
