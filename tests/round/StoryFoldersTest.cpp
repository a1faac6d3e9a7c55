// The story strips come from the reduced-effects folders when effects are reduced: the pack's
// full-screen strips (1366 x 768, bars drawn in) instead of the letterboxed ones (1366 x 578).
#include "foundation/SharedGlobals.h"
#include "tests/common/PackGame.h"

namespace {

struct TStoryFolders : ::testing::Test {
  // Enters the story scene and answers the loaded strip's height; leaving frees it.
  static int StripHeightIn(TPackGame& game, TGameSceneValues scene) {
    TFormMain& form = *game.form;
    form.SetScene(scene);
    const TOmegaImageItem* strip = form.Images().Find("Story-01");
    const int height = strip ? strip->Height : -1;
    EXPECT_TRUE(form.LoadedImages().Find(scene == gsOpeningStory ? lgStory : lgEnding, "Story-01"));
    form.SetScene(gsMenu);
    EXPECT_EQ(form.Images().Find("Story-01"), nullptr);
    return height;
  }
};

TEST_F(TStoryFolders, ReducedEffectsReadTheFullScreenStripsOfBothStories) {
  TPackGame game(7);
  // The start-up's own check never reduces effects here.
  ASSERT_FALSE(game.form->View().ReducedEffects);
  EXPECT_EQ(StripHeightIn(game, gsOpeningStory), 578);
  EXPECT_EQ(StripHeightIn(game, gsEndingStory), 578);
  game.form->SetReducedEffects(true);
  EXPECT_EQ(StripHeightIn(game, gsOpeningStory), 768);
  EXPECT_EQ(StripHeightIn(game, gsEndingStory), 768);
}

}  // namespace
