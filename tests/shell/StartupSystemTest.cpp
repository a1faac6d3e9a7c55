// The start-up's dealings with the system: the reduced-effects question and the working folder.
#include <gtest/gtest.h>

#include "tests/shell/FormFixture.h"

namespace {

// Drives the fixture's start-up and checks what it leaves behind: flags on the form, the window's
// border and the message boxes the fixture's platform kept. Whatever the platform is to answer
// must be set before f.Start(), because the questions are asked and acted on inside that call.
const char* const kQuestion =
    "If you are using Windows 10 and you have issues starting this game, choose \"windowed "
    "mode\" instead. You can then try to switch to full screen from the Options menu.";

}  // namespace

TEST(Startup, ReducedEffectsAskFirstAndTheAnswerDecidesTheWindowedStart) {
  struct Case {
    bool reduced;
    int answer;
    bool asked, fullScreen, bordered;
  };
  // Without reduced effects no question comes up, so the answer 1 in the first case changes
  // nothing and the start stays full screen. With them, answer 0 keeps full screen and answer 1
  // gives the windowed start.
  for (const Case c : {Case{false, 1, false, true, true}, Case{true, 0, true, true, false},
                       Case{true, 1, true, false, false}}) {
    SCOPED_TRACE(testing::Message() << "reduced " << c.reduced << " answer " << c.answer);
    TFormFixture f;
    f.platform.SetReducedEffects(c.reduced);
    f.platform.SetTwoButtonAnswer(c.answer);
    TFormMain& form = f.Start();
    EXPECT_EQ(form.View().ReducedEffects, c.reduced);
    const auto& boxes = f.platform.MessageBoxes();
    // The first case may leave no box at all, so the list is tested for empty before its first
    // entry is read.
    const bool asked = !boxes.empty() && boxes[0].Caption == "Windows 10 Info";
    EXPECT_EQ(asked, c.asked);
    if (asked) {
      EXPECT_EQ(boxes[0].Text, kQuestion);
    }
    EXPECT_EQ(form.View().StartInFullScreen, c.fullScreen);
    EXPECT_EQ(f.platform.WindowInfo().Bordered, c.bordered);
    // The stories come from the "W10" folders under reduced effects.
    const std::string story = c.reduced ? "Images/StoryW10/" : "Images/Story/";
    // The closing slash matters: "Images/Story/" does not match inside "Images/StoryW10/", so
    // neither folder can pass for the other.
    EXPECT_NE(form.StoryImagesFolder().find(story), std::string::npos);
  }
}

TEST(Startup, TheProgramFolderBecomesTheWorkingFolderOrTheProgramEnds) {
  {
    TFormFixture f;
    TFormMain& form = f.Start();
    EXPECT_EQ(f.platform.WorkingFolder(), f.game.Path());
    EXPECT_FALSE(form.View().TerminateRequested);
    EXPECT_TRUE(f.platform.MessageBoxes().empty());
  }
  TFormFixture f;
  f.platform.SetWorkingFolderResult(false);
  TFormMain& form = f.Start();
  EXPECT_TRUE(form.View().TerminateRequested);
  ASSERT_FALSE(f.platform.MessageBoxes().empty());
  EXPECT_EQ(f.platform.MessageBoxes()[0].Text,
            "Please reinstall the game to a folder or path that has all standard ASCII "
            "characters.  For example \"C:\\Program Files\\Fenzo!\\\".  This game cannot run if "
            "the folder or path contains NON-ASCII or foreign characters.  Thank you.");
  // The remaining steps still ran.
  EXPECT_FALSE(form.View().StartupFailed);
  // A refused working folder only requests the end of the program. Start() itself runs through, so
  // the components exist even then.
  EXPECT_TRUE(form.View().ComponentsCreated);
}
