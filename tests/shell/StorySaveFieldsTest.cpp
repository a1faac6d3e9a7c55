// The story and tutorial fields of the save record, gathered from the components, stored at
// their offsets and given back to another player's components.
#include <gtest/gtest.h>

#include <array>

#include "round/LirrelTutorialClass.h"
#include "round/TutorialToolTipClass.h"
#include "shell/PlayerSaveRecord.h"
#include "shell/StorySaveFields.h"

TEST(StorySaveFields, RoundTripThroughTheStoredRecord) {
  bool told = true;
  TLirrelTutorial tutorial{nullptr};
  TTutorialToolTip tip{nullptr};
  tutorial.Start(1, 2, goNormalMode);  // page 9
  tutorial.Start(2, 12, goBossMode);   // page 7
  tip.LevelIdx = 4;
  tip.StartForLevel();  // slot 13
  tip.ShowForStage(0);  // slot 25
  tutorial.Enabled = false;

  TPlayerSaveRecord rec;
  rec.TutorialEnabled = true;
  CollectStoryAndTutorialFields(rec, told, tutorial, tip);
  const std::vector<uint8_t> bytes = EncodeSaveRecord(rec);
  EXPECT_EQ(bytes[84], 1);
  for (int p = 1; p <= 14; ++p) EXPECT_EQ(bytes[100 + p], p == 7 || p == 9 ? 1 : 0) << p;
  for (int s = 1; s <= 27; ++s) EXPECT_EQ(bytes[114 + s], s == 13 || s == 25 ? 1 : 0) << s;
  EXPECT_EQ(bytes[145], 0);  // the switch follows the pages' Enabled

  TPlayerSaveRecord back;
  ASSERT_TRUE(DecodeSaveRecord(bytes.data(), bytes.size(), back));
  bool told2 = false;
  TLirrelTutorial tutorial2{nullptr};
  TTutorialToolTip tip2{nullptr};
  ApplyStoryAndTutorialFields(back, told2, tutorial2, tip2);
  EXPECT_TRUE(told2);
  EXPECT_EQ(tutorial2.GetShownFlags(), tutorial.GetShownFlags());
  EXPECT_EQ(tip2.GetShownFlags(), tip.GetShownFlags());
  EXPECT_FALSE(tutorial2.Enabled);
  EXPECT_FALSE(tip2.Enabled);

  // A fresh player's record: nothing told or shown, tutorials on.
  TPlayerSaveRecord fresh;
  fresh.TutorialEnabled = true;
  ApplyStoryAndTutorialFields(fresh, told2, tutorial2, tip2);
  EXPECT_FALSE(told2);
  EXPECT_TRUE(tutorial2.ShouldShow(1, 2, goNormalMode));
  EXPECT_TRUE(tip2.Enabled);
  ApplyTutorialSwitch(false, tutorial2, tip2);
  EXPECT_FALSE(tutorial2.ShouldShow(1, 2, goNormalMode));
  EXPECT_FALSE(tip2.Enabled);
}
