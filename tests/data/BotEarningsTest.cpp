// One pass over island 1 by the game's bot earns enough to buy the island's four slots:
// the prices fit what a player gathers by playing each level about once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "PackHelpers.h"
#include "tests/common/PackGame.h"

TEST(BotEarnings, OnePassOverIsland1BuysItsFourSlots) {
  ASSERT_TRUE(packtest::Exists("Levels/Level1-01.qlv")) << "no data pack in " << JW_GAME_DIR;
  TPlayerSaveRecord save;
  bool saved = false;
  size_t played = 0;
  {
    TPackGame game(12);
    // Pictures handed over by count, not by time: the same frames, and so the same earnings,
    // however busy the machine is.
    game.form->SetBulkLoadPicturesPerFrame(12);
    TAutoPlayBot bot(*game.form, 12, [](const std::string&) {});
    bot.BuyUpgrades = false;  // what one pass earns, all of it kept
    game.Play(bot, 33 * 60 * 60);
    played = bot.Results().size();
    saved = game.ReadSave("BOT", save);
  }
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
    if (total > 0) {
      EXPECT_GE(total, save.OwnedElements[kind] * 0.4f) << "kind " << kind;
    }
  }
  std::printf("owned after island 1: fruit %.0f flower %.0f potion %.0f gold %.0f spider %.0f\n",
              save.OwnedElements[0], save.OwnedElements[1], save.OwnedElements[2],
              save.OwnedElements[3], save.OwnedElements[4]);
}
