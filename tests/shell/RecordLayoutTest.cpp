// The player list and the player save, written with a distinct value in every field: the bytes
// are the ones the game has always written (tests/testdata/records) and read back the same.
#include <gtest/gtest.h>

#include "board/LevelParamsClass.h"
#include "foundation/BuySlotsClass.h"
#include "foundation/HighScoresClass.h"
#include "foundation/RecordFields.h"
#include "shell/NameListClass.h"
#include "shell/PlayerSaveRecord.h"
#include "tests/common/RecordFixture.h"

namespace {

TNameList FilledList() {
  TNameList list{nullptr};
  for (const char* n : {"A", "BB CC", "DDDDDDDDDDDDDDDD", "EEE", "F2", "GHIJ"}) list.AddName(n);
  list.Select(4);
  return list;
}

// A run of Booleans that differs from every other run of the record.
void Pattern(bool* b, size_t n, unsigned seed) {
  for (size_t i = 0; i < n; ++i) b[i] = ((i * 5 + seed * 3) % 7) < 3;
}

TPlayerSaveRecord FilledSave() {
  TPlayerSaveRecord r;
  r.Score = 0x01020304;
  r.OwnedElements = {{1.5f, 2.25f, 3.125f, 4.0625f, 5.5e6f}};
  Pattern(r.StickerShown, 32, 1);
  Pattern(r.SlotBought, 20, 2);
  r.NextIsland = 4;
  r.Padding77[0] = 0xA1;
  r.Padding77[1] = 0xB2;
  r.Padding77[2] = 0xC3;
  r.NextLevel = 9;
  r.OpeningStoryTold = true;
  Pattern(r.IslandCompleted, 5, 3);
  Pattern(r.IslandOpened, 6, 4);
  Pattern(r.IslandAnnounced, 5, 5);
  Pattern(r.TutorialPageShown, 14, 6);
  Pattern(r.ToolTipShown, 27, 0);
  r.SoundOn = true;
  r.MusicOn = false;
  r.FullScreen = true;
  r.TutorialEnabled = true;
  r.Padding146[0] = 0xD4;
  r.Padding146[1] = 0xE5;
  r.SoundVolume = 37;
  r.MusicVolume = 81;
  return r;
}

}  // namespace

TEST(RecordLayout, ThePlayerListIsWrittenAndReadByteForByte) {
  const TNameList list = FilledList();
  const std::vector<uint8_t> fixture = RecordFixture("players.dat");
  ASSERT_EQ(fixture.size(), TNameList::kRecordSize);
  EXPECT_EQ(FirstDifference(list.Encode(), fixture), "");

  TNameList back{nullptr};
  ASSERT_TRUE(back.Decode(fixture.data(), fixture.size()));
  for (int i = 1; i <= TNameList::kPlaces; ++i) EXPECT_EQ(back.Name(i), list.Name(i)) << i;
  EXPECT_EQ(back.CurrentName(), "EEE");
  EXPECT_EQ(FirstDifference(back.Encode(), fixture), "");
}

TEST(RecordLayout, ThePlayerSaveIsWrittenAndReadByteForByte) {
  const TPlayerSaveRecord rec = FilledSave();
  const std::vector<uint8_t> fixture = RecordFixture("save.sav");
  ASSERT_EQ(fixture.size(), TPlayerSaveRecord::kSize);
  EXPECT_EQ(FirstDifference(EncodeSaveRecord(rec), fixture), "");

  TPlayerSaveRecord back;
  ASSERT_TRUE(DecodeSaveRecord(fixture.data(), fixture.size(), back));
  EXPECT_TRUE(back == rec);
  EXPECT_EQ(FirstDifference(EncodeSaveRecord(back), fixture), "");
}

TEST(RecordLayout, EveryFieldLiesInsideItsRecordAndNoTwoOverlap) {
  for (const layout::TTable* t : {&TNameList::Layout(), &SaveRecordLayout(), &THighScores::Layout(),
                                  &LevelRecordLayout(), &SlotPricesLayout()})
    EXPECT_EQ(layout::CheckLayout(*t), "") << t->Name;

  // A table with a slip in it is caught: two fields on one byte, a field past the end.
  struct TTwo {
    int32_t A = 0;
    int32_t B = 0;
  };
  static constexpr layout::TField kOverlap[] = {layout::Field<&TTwo::A>("A", 0),
                                                layout::Field<&TTwo::B>("B", 2)};
  EXPECT_EQ(layout::CheckLayout({"Two", 8, kOverlap}), "Two.B overlaps A");
  static constexpr layout::TField kPastEnd[] = {layout::Field<&TTwo::A>("A", 0),
                                                layout::Field<&TTwo::B>("B", 5)};
  EXPECT_EQ(layout::CheckLayout({"Two", 8, kPastEnd}), "Two.B ends past the record's 8");
}
