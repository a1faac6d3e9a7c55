// The player list with "Players.dat", and the name entry.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "foundation/GameButtonClass.h"
#include "platform/Files.h"
#include "shell/NameInputClass.h"
#include "shell/NameListClass.h"
#include "tests/common/TempDir.h"

namespace {

// Checks the player list against the bytes of its file, and the name entry key by key. A list
// needs its FileName before LoadFromFile; after that, adding a name writes the whole record, which
// a second list can load again. The record has 358 bytes: six places of 17 bytes, a length and up
// to 16 characters, then the current name from offset 102. Places count from 1, and the selection
// decides which name is current.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::vector<uint8_t> b;
  plat::ReadFile(path, b);
  return b;
}

// A list with these names in places 1.. and a file in a temporary folder.
struct ListFixture {
  // Declared before the list, so the folder is created first and outlives it.
  TTempDir dir;
  TNameList list{nullptr};
  explicit ListFixture(std::initializer_list<const char*> names = {}) {
    list.FileName = dir.File("Players.dat");
    // Creates the file when it is missing; the names added afterwards are then written to it.
    list.LoadFromFile();
    for (const char* n : names) list.AddName(n);
  }
};

}  // namespace

TEST(NameList, MissingFileIsCreatedEmpty) {
  ListFixture f;
  EXPECT_TRUE(plat::FileExists(f.list.FileName));
  EXPECT_TRUE(ReadAll(f.list.FileName).empty());
  EXPECT_TRUE(f.list.IsEmpty());
}

TEST(NameList, FileAfterAddingAPlayerByteForByte) {
  ListFixture f;
  // Blanks around the name are trimmed and the letters raised before it is stored.
  f.list.AddName("  anna ");
  std::vector<uint8_t> expected(358, 0);
  const char name[] = "ANNA";
  expected[0] = 4;
  for (int i = 0; i < 4; ++i) expected[1 + i] = static_cast<uint8_t>(name[i]);
  // The current name follows the six places: 6 x 17 = 102.
  expected[102] = 4;
  for (int i = 0; i < 4; ++i) expected[103 + i] = static_cast<uint8_t>(name[i]);
  EXPECT_EQ(ReadAll(f.list.FileName), expected);
  EXPECT_EQ(f.list.CurrentName(), "ANNA");

  TNameList again{nullptr};
  again.FileName = f.list.FileName;
  again.LoadFromFile();
  EXPECT_EQ(again.Name(1), "ANNA");
  EXPECT_EQ(again.CurrentName(), "ANNA");
}

TEST(NameList, FullListAddsNothingButStillWrites) {
  ListFixture f({"A", "B", "C", "D", "E", "F"});
  ASSERT_TRUE(f.list.IsFull());
  // With the old file gone, a file of full size afterwards can only come from the refused AddName.
  plat::DeleteFile(f.list.FileName);
  f.list.AddName("G");
  EXPECT_FALSE(f.list.HasName("G"));
  EXPECT_EQ(ReadAll(f.list.FileName).size(), 358u);
}

TEST(NameList, DeleteMovesNamesUpAndKeepsTheSelectionInPlace) {
  ListFixture f({"ANNA", "BOB", "CARL"});
  f.list.Select(2);
  f.list.DeleteSelected();
  EXPECT_EQ(f.list.Name(1), "ANNA");
  EXPECT_EQ(f.list.Name(2), "CARL");
  EXPECT_EQ(f.list.Name(3), "");
  // The selection stays on place 2, which now holds the name moved up from place 3.
  EXPECT_EQ(f.list.Selected(), 2);
  EXPECT_EQ(f.list.CurrentName(), "CARL");
  f.list.DeleteSelected();
  // Place 2 was the last one filled, so the selection steps back to 1.
  EXPECT_EQ(f.list.Selected(), 1);
  EXPECT_EQ(f.list.CurrentName(), "ANNA");
  f.list.DeleteSelected();
  EXPECT_TRUE(f.list.IsEmpty());
  EXPECT_EQ(f.list.CurrentName(), "");
}

TEST(NameList, SelectPastTheEndTakesTheLastNameAbove) {
  ListFixture f({"ANNA", "BOB", "CARL"});
  // 9 is beyond the three names and is brought back to 3; -4 below is raised to 1.
  f.list.Select(9);
  EXPECT_EQ(f.list.Selected(), 3);
  EXPECT_EQ(f.list.CurrentName(), "CARL");
  f.list.Select(-4);
  EXPECT_EQ(f.list.Selected(), 1);
}

TEST(NameList, ValidateDropsNamesWithoutASaveFile) {
  ListFixture f({"A", "B", "C"});
  f.list.Select(2);
  std::set<std::string> saves = {"A", "C"};
  f.list.OnSaveFileExistenceQuestion = [&](const std::string& n, bool& exists) {
    exists = saves.count(n) > 0;
  };
  f.list.Validate();
  EXPECT_EQ(f.list.Name(1), "A");
  EXPECT_EQ(f.list.Name(2), "C");
  EXPECT_EQ(f.list.Name(3), "");
  // Unlike a deletion, dropping the selected B returns the selection to the first name instead of
  // leaving it on C in place 2.
  EXPECT_EQ(f.list.Selected(), 1);
  EXPECT_EQ(f.list.CurrentName(), "A");
}

TEST(NameList, ClicksSelectRowsWithNamesOnly) {
  ListFixture f({"ANNA", "BOB"});
  f.list.Left = 100;
  f.list.Top = 200;
  f.list.Select(1);
  // Rows are 35 high from Top: y 240 is 40 below it, so it falls in the second row.
  f.list.MouseDown(150, 200 + 35 + 5, mbLeft);  // row 2
  EXPECT_EQ(f.list.Selected(), 2);
  f.list.MouseDown(150, 200 + 70 + 5, mbLeft);  // below the last name
  EXPECT_EQ(f.list.Selected(), 2);
  // This point is on row 1, so the unchanged selection shows that the right button is ignored.
  f.list.MouseDown(150, 205, mbRight);
  EXPECT_EQ(f.list.Selected(), 2);
  f.list.MouseDown(150, 205, mbLeft);
  EXPECT_EQ(f.list.Selected(), 1);
}

TEST(NameList, HostileFileNamesAreDropped) {
  TTempDir dir;
  std::vector<uint8_t> rec(358, 0);
  // The length is passed separately from the text, as the record stores them; offsets are
  // multiples of 17 for the six places.
  auto put = [&](int offset, const std::string& s, uint8_t len) {
    rec[offset] = len;
    for (size_t i = 0; i < s.size(); ++i) rec[offset + 1 + i] = static_cast<uint8_t>(s[i]);
  };
  put(0, "OK NAME", 7);
  put(17, "../../ETC", 9);          // a path
  put(34, "ABCDEFGHIJKLMNOP", 16);  // the longest name
  put(51, "lower", 5);              // not the stored upper case
  // The explicit size of 3 keeps the zero byte and the B, which a plain literal would lose.
  put(68, std::string("A\0B", 3), 3);
  put(102, "../../ETC", 9);
  ASSERT_TRUE(plat::WriteFileAtomic(dir.File("Players.dat"), rec));
  TNameList list{nullptr};
  list.FileName = dir.File("Players.dat");
  list.LoadFromFile();
  EXPECT_EQ(list.Name(1), "OK NAME");
  // A rejected place stays blank and the names after it are not moved up, so the third name is
  // still in place 3.
  EXPECT_EQ(list.Name(2), "");
  EXPECT_EQ(list.Name(3), "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(list.Name(4), "");
  EXPECT_EQ(list.Name(5), "");
  EXPECT_EQ(list.CurrentName(), "");
  // Adding a name with a path character is refused too.
  list.AddName("A/B");
  EXPECT_FALSE(list.HasName("A/B"));
}

TEST(NameList, ShortFileGivesAnEmptyList) {
  TTempDir dir;
  // Each length byte would read as 4, but 100 bytes are less than the 358 of a record, and no name
  // is taken.
  std::vector<uint8_t> rec(100, 4);
  ASSERT_TRUE(plat::WriteFileAtomic(dir.File("Players.dat"), rec));
  TNameList list{nullptr};
  list.FileName = dir.File("Players.dat");
  list.LoadFromFile();
  EXPECT_TRUE(list.IsEmpty());
}

TEST(NameInput, UpperCasesAccentsAndKeepsSixteenCharacters) {
  TNameInput in{nullptr};
  // Keys arrive as single-byte character codes, so an accented letter counts as one character.
  in.KeyPress(0xE9);  // é
  EXPECT_EQ(in.Text(), "\xC9");
  in.KeyPress(0x9C);  // œ
  EXPECT_EQ(in.Text(), "\xC9\x8C");
  in.KeyPress('-');
  in.KeyPress('~');
  // Neither the hyphen nor the tilde is accepted, so the two letters remain alone.
  EXPECT_EQ(in.Text().size(), 2u);
  for (int i = 0; i < 20; ++i) in.KeyPress('a');
  // Two letters are already in, so 14 of the 20 are taken and the last six ignored.
  EXPECT_EQ(in.Text(), "\xC9\x8C" + std::string(14, 'A'));
  in.KeyPress('z');  // the 17th character
  EXPECT_EQ(in.Text().size(), 16u);
  in.KeyPress(8);
  EXPECT_EQ(in.Text().size(), 15u);
  TNameInput empty{nullptr};
  // Backspace on an empty entry must leave it empty rather than remove from nothing.
  empty.KeyPress(8);
  EXPECT_EQ(empty.Text(), "");
  int confirmed = 0;
  in.OnEntryConfirmed = [&] { ++confirmed; };
  // Enter, code 13, reports the entry once through the callback.
  in.KeyPress(13);
  EXPECT_EQ(confirmed, 1);
}

TEST(NameInput, LongEntryShowsItsEndAndTheCaretBlinks) {
  TNameInput in{nullptr};
  in.SetText(std::string(16, 'W'));
  // The display text and caret are built here, not by SetText; this is also the first of the 12
  // blink steps.
  in.UpdateDisplay();
  ASSERT_TRUE(in.CaretVisible());
  const std::string& d = in.DisplayText();
  EXPECT_EQ(d.back(), '|');
  // The caret is part of the display text, so it is subtracted before comparing with the 16
  // letters.
  EXPECT_LT(d.size() - 1, 16u);                     // the first letters are dropped
  for (int i = 0; i < 11; ++i) in.UpdateDisplay();  // 12 x 30 ms passes 350 ms
  EXPECT_FALSE(in.CaretVisible());
  EXPECT_TRUE(in.IsBlank() == false);
  // Spaces alone count as blank although the text is not empty.
  in.SetText("   ");
  EXPECT_TRUE(in.IsBlank());
}
