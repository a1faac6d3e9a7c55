// The confirm window: texts by kind, the line layout and the answer.
#include <gtest/gtest.h>

#include "foundation/GeneralMethods.h"
#include "foundation/GlobalGameTextClass.h"
#include "foundation/TextStringsClass.h"
#include "shell/GameConfirmWindowClass.h"

namespace {

// A window at (480, 290) over numbered entries, so a string tells which entry was read. The window
// takes pointers to font and texts and is declared after them, so it is also destroyed first.
struct ConfirmFixture {
  TTextStrings texts;
  TGlobalGameText font{nullptr};
  TGameConfirmWindow w{nullptr, nullptr, &font, &texts};
  ConfirmFixture() {
    for (int e = 1; e <= 20; ++e) texts.Set(tfGameConfirms, e, "ENTRY " + std::to_string(e));
    w.Left = 480;
    w.Top = 290;
    w.CreateParts();
  }
};

}  // namespace

TEST(ConfirmWindow, KindsChooseTheirEntries) {
  ConfirmFixture f;
  // Each description is the entry right after its title. Kinds 3 and 4 share one question as well.
  struct Case {
    int kind, title, desc;
  };
  // Leaving the level (7) and closing the window during play (8) ask the same question.
  for (Case c : {Case{0, 1, 2}, Case{1, 7, 8}, Case{2, 10, 11}, Case{3, 16, 17}, Case{4, 16, 17},
                 Case{5, 19, 20}, Case{6, 13, 14}, Case{7, 4, 5}, Case{8, 4, 5}}) {
    f.w.Show(static_cast<uint8_t>(c.kind), pbYes, nbNo);
    EXPECT_EQ(f.w.Title(), "ENTRY " + std::to_string(c.title)) << c.kind;
    EXPECT_EQ(f.w.Desc(1), "ENTRY " + std::to_string(c.desc)) << c.kind;
  }
  // Kind 9 has no entries. The window still held the texts of kind 8, so the empty strings show
  // that Show clears them.
  f.w.Show(9, pbOK, nbCancel);
  EXPECT_EQ(f.w.Title(), "");
  EXPECT_EQ(f.w.Desc(1), "");
}

TEST(ConfirmWindow, DescriptionLinesStandAroundTheMiddle) {
  ConfirmFixture f;
  std::string word = "WORD ";
  std::string longText;
  for (int i = 0; i < 60; ++i) longText += word;
  // One, two, three lines, and a text that would wrap into more than three.
  f.texts.Set(tfGameConfirms, 11, "SHORT");
  f.w.Show(2, pbYes, nbNo);
  TConfirmLayout one = f.w.Layout(0, 0);
  EXPECT_EQ(one.DescLines, 1);
  // Lines are 23 pixels apart, and each further line lifts the first by 11: 92 for one line, 81
  // for two, 70 for three.
  EXPECT_EQ(one.DescY[0], 92);

  // Adds words until a second line appears, which gives the shortest such text without fixing
  // letter widths in the test.
  std::string twoLines;
  while (WrapTextLine(fkVovozuroNormal, twoLines, -1, 0.55f, 360, 2).empty()) twoLines += word;
  f.texts.Set(tfGameConfirms, 11, twoLines);
  f.w.Show(2, pbYes, nbNo);
  TConfirmLayout two = f.w.Layout(0, 0);
  ASSERT_EQ(two.DescLines, 2);
  EXPECT_EQ(two.DescY[0], 81);
  EXPECT_EQ(two.DescY[1], 104);

  f.texts.Set(tfGameConfirms, 11, longText);
  f.w.Show(2, pbYes, nbNo);
  // Makes sure the text really has a fourth line; otherwise the cap of three lines would not be
  // tested.
  ASSERT_FALSE(WrapTextLine(fkVovozuroNormal, longText, -1, 0.55f, 360, 4).empty());
  TConfirmLayout three = f.w.Layout(0, 0);
  ASSERT_EQ(three.DescLines, 3);
  EXPECT_EQ(three.DescY[0], 70);
  EXPECT_EQ(three.DescY[1], 93);
  EXPECT_EQ(three.DescY[2], 116);
  // The block is placed by its first line; the title is centred in 350 pixels.
  int32_t v = f.font.TextWidth(f.w.Desc(1), -1, 0.55f);
  EXPECT_EQ(three.DescX, (370 - v) / 2 + 26);
  int32_t w = f.font.TextWidth(f.w.Title(), -1, 0.6f);
  EXPECT_EQ(three.TitleX, (350 - w) / 2 + 40);
  EXPECT_EQ(three.TitleY, 27);
}

TEST(ConfirmWindow, AnswerArrivesOnceTheWindowHasLeft) {
  ConfirmFixture f;
  int positives = 0, negatives = 0, reports = 0;
  // Starts as true, so the false below must come from the callback.
  bool answer = true;
  f.w.OnPositiveButtonClick = [&] { ++positives; };
  f.w.OnNegativeButtonClick = [&] { ++negatives; };
  f.w.OnHidingComplete = [&](bool a) {
    ++reports;
    answer = a;
  };
  f.w.Show(2, pbYes, nbNo);
  EXPECT_EQ(f.w.PositiveButton()->ImageName, "WindowYesButton");
  EXPECT_EQ(f.w.NegativeButton()->ImageName, "WindowNoButton");
  for (int i = 0; i < 20; ++i) f.w.WindowPart()->Update();
  // Stops here if 20 frames did not bring the window in, as the click below is meant for a window
  // that is fully shown.
  ASSERT_EQ(f.w.WindowPart()->State(), TGameMenuWindow::wsShown);
  TGameButton* no = f.w.NegativeButton();
  EXPECT_EQ(no->Left, 480 + 228);
  EXPECT_EQ(no->Top, 290 + 136);
  // A click is the whole sequence of move, press and release, 5 pixels inside the button.
  f.w.MouseMove(no->Left + 5, no->Top + 5);
  f.w.MouseDown(no->Left + 5, no->Top + 5, mbLeft);
  f.w.MouseUp(no->Left + 5, no->Top + 5);
  // The button's own callback comes with the release, while OnHidingComplete waits for the
  // slide-out, so an owner that needs the window gone has to use the latter.
  EXPECT_EQ(negatives, 1);
  EXPECT_EQ(reports, 0);
  for (int i = 0; i < 20; ++i) f.w.WindowPart()->Update();
  EXPECT_EQ(reports, 1);
  EXPECT_FALSE(answer);
  EXPECT_EQ(positives, 0);
}
