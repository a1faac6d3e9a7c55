// The pack's conversations read through the game's own parser fit their balloons.
#include <gtest/gtest.h>

#include <algorithm>

#include "PackHelpers.h"
#include "foundation/TextStringsClass.h"
#include "metagame/ChapterDialogClass.h"

using namespace packtest;

TEST(ConversationPack, EveryConversationHasOneBalloonThatFitsItsEightLines) {
  TTextStrings texts;
  // The dialog gets a pointer to these texts, so they are loaded first, and a failure stops the
  // test with the loader's message.
  ASSERT_TRUE(texts.LoadAll(InPack("Texts/"))) << texts.ErrorMessage();
  TChapterDialog dialog{nullptr, &texts};
  dialog.CreateParts(false);
  dialog.LoadConversations();
  for (int c = 1; c <= TChapterDialog::kConversations; ++c) {
    dialog.StartConversation(c);
    // LastLine is read after StartConversation(c); 1 means a single balloon.
    EXPECT_EQ(dialog.LastLine(), 1) << c;
    const std::string& text = dialog.Line(c, 1).Text;
    EXPECT_FALSE(text.empty()) << c;
    // A bar separates two printed lines, so seven bars make the eight allowed.
    EXPECT_LE(std::count(text.begin(), text.end(), '|') + 1, 8) << c << ": " << text;
  }
  EXPECT_EQ(dialog.Line(1, 1).Speaker, csBravik);
  EXPECT_EQ(dialog.Line(22, 1).Speaker, csBravik);
}
