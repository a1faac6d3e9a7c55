// What the window does around its scenes: the map's gauge shine, the menu after another
// player was chosen, leaving the opening story, the stories' voices, and a new game after the
// ending through a restart of the program.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/BuySlotsClass.h"
#include "foundation/VoicePlayerClass.h"
#include "tests/shell/FormFixture.h"
#include "tools/CollectorEffectClass.h"

namespace {

void AddPicture(TFormMain& form, const std::string& name) {
  plat::TImageData pic;
  pic.Width = pic.Height = 4;
  pic.Pixels.assign(64, 255);
  form.Images().Add(name, pic);
}

int IndexOf(const std::vector<std::string>& names, const std::string& name) {
  auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : int(it - names.begin());
}

// The upgrade book stands complete, as after the ending.
void CompleteTheBook(TFormMain& form) {
  bool bought[5][4];
  for (auto& island : bought)
    for (bool& b : island) b = true;
  form.Shop().SetBoughtFlags(bought);
  form.ChangeSaveRecord([&](TPlayerSaveRecord& r) {
    for (bool& shown : r.StickerShown) shown = true;
  });
  form.MetaGame().RestoreStickerFlags();
  ASSERT_TRUE(form.MetaGame().IsBookComplete());
}

}  // namespace

TEST(SceneGlue, MapDrawsTheGaugeShineOverTheIslands) {
  TFormFixture f;
  TFormMain& form = f.Start();
  for (const char* name : {"MannaShine", "MapArrow", "CornerLeftPanel"}) AddPicture(form, name);
  std::vector<std::string> drawn;
  form.Images().OnRecordDraw = [&](const TRecordedDraw& d) { drawn.push_back(d.Name); };
  form.Effects().StartShuffleButtonShine();
  form.Scenes().Draw(gsMap);
  const int shine = IndexOf(drawn, "MannaShine");
  ASSERT_GE(shine, 0);
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "MannaShine"), 6);  // its six rays
  EXPECT_LT(shine, IndexOf(drawn, "MapArrow"));
  EXPECT_LT(IndexOf(drawn, "MapArrow"), IndexOf(drawn, "CornerLeftPanel"));
}

TEST(SceneGlue, MenuAfterAnotherPlayerShowsThatPlayersBookProgress) {
  TFormFixture f;
  TFormMain& form = f.StartWithPackPricesAndPlayer();
  // PLAYER has bought two slots (4 + 4 %); OTHER has no save file yet.
  bool bought[5][4] = {};
  bought[0][0] = bought[0][1] = true;
  form.Shop().SetBoughtFlags(bought);
  ASSERT_TRUE(form.SavePlayerGame(true));
  form.FrontEnd().AddPlayerForTest("OTHER");
  ASSERT_EQ(form.FrontEnd().View().ListedName, "OTHER");
  form.MetaGame().SetBookProgressForTest(77);
  form.SetScene(gsPlayerSelect);
  form.SetScene(gsMenu);
  EXPECT_EQ(form.MetaGame().View().BookProgress, 0);
  // Back to PLAYER, whose save exists.
  form.FrontEnd().SelectPlayerForTest(1);
  ASSERT_EQ(form.FrontEnd().View().ListedName, "PLAYER");
  form.LoadPlayerSave();
  form.MetaGame().SetBookProgressForTest(77);
  form.SetScene(gsPlayerSelect);
  form.SetScene(gsMenu);
  EXPECT_EQ(form.MetaGame().View().BookProgress, 8);
  // The same player again: the tube is left alone.
  form.MetaGame().SetBookProgressForTest(77);
  form.SetScene(gsPlayerSelect);
  form.SetScene(gsMenu);
  EXPECT_EQ(form.MetaGame().View().BookProgress, 77);
}

TEST(SceneGlue, LeavingTheOpeningStoryResetsTheCollector) {
  TFormFixture f;
  TFormMain& form = f.Start();
  form.SetScene(gsMenu);
  form.Tools().StartCollectorForIsland(634, 338, 2);
  ASSERT_TRUE(form.Tools().View().CollectorIslandMode);
  form.SetScene(gsOpeningStory);
  EXPECT_TRUE(form.Tools().View().CollectorIslandMode);
  form.SetScene(gsMenu);
  EXPECT_FALSE(form.Tools().View().CollectorIslandMode);
}

TEST(SceneGlue, StoriesGetANewVoicePlayerAtTheSoundVolume) {
  struct TCase {
    TGameSceneValues scene;
    bool soundOn;
    int volume, expected;
  };
  for (const TCase& c : {TCase{gsOpeningStory, true, 40, 40}, TCase{gsOpeningStory, false, 40, 0},
                         TCase{gsEndingStory, true, 85, 85}, TCase{gsEndingStory, false, 85, 0}}) {
    SCOPED_TRACE(std::to_string(int(c.scene)) + (c.soundOn ? " on " : " off ") +
                 std::to_string(c.volume));
    TFormFixture f;
    TFormMain& form = f.Start();
    form.SetScene(gsMenu);
    // The volume the last voices were given (a conversation's client line, say).
    form.Voices()->SetVolume(51);
    form.ChangeSaveRecord([&](TPlayerSaveRecord& r) { r.SoundOn = c.soundOn; });
    form.ChangeSaveRecord([&](TPlayerSaveRecord& r) { r.SoundVolume = c.volume; });
    form.SetScene(c.scene);
    // A new player: not the conversation's at 51 (its address may be reused, so the volume
    // tells).
    ASSERT_NE(form.Voices(), nullptr);
    EXPECT_EQ(form.View().VoiceVolume, c.expected);
  }
}

// After the ending, a new game: the map's play button starts the first level, and what is
// saved on closing is the new game, so that the next start goes to the map without asking.
TEST(SceneGlue, NewGameAfterTheEndingPlaysAndIsSavedAsANewGame) {
  for (bool playFirst : {true, false}) {
    SCOPED_TRACE(playFirst ? "closed in the first level" : "closed on the map");
    TFormFixture f;
    std::vector<uint8_t> level;
    ASSERT_TRUE(plat::ReadFile(std::string(JW_GAME_DIR) + "/Levels/Level1-01.qlv", level));
    f.AddGameFile("Levels/Level1-01.qlv", level);
    {
      TFormMain& form = f.StartWithPackPricesAndPlayer();
      CompleteTheBook(form);
      ASSERT_TRUE(form.SavePlayerGame(true));
      form.MetaGame().StartEndingStory();
      ASSERT_TRUE(f.RunUntil(gsEndingStory, 300));
      f.Click(form.MetaGame().View().EndingStorySkipButton);
      ASSERT_TRUE(f.RunUntil(gsMenu, 300));
      f.Frames(60);  // the menu panel slides in
      f.Click(form.FrontEnd().View().PlayButton);
      ASSERT_EQ(form.Scene(), gsConfirmWindow);
      ASSERT_EQ(form.FrontEnd().View().ConfirmKind, ckNewGame);
      f.AnswerConfirm(true);
      ASSERT_TRUE(f.RunUntil(gsMap, 300));
      if (playFirst) {
        f.Frames(60);  // the map's panels slide in
        f.Click(form.FrontEnd().View().MapPlayButton);
        EXPECT_FALSE(form.MetaGame().IsBookComplete());
        EXPECT_TRUE(f.FramesUntil(
            [&] { return form.Scene() == gsMainGame || form.Scene() == gsTutorial; }, 400));
      }
      form.FormCloseQuery();  // in play it asks first; the window closes all the same
      form.FormClose();
    }
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadFile(f.SaveDir() + "PLAYER.sav", bytes));
    TPlayerSaveRecord saved;
    ASSERT_TRUE(DecodeSaveRecord(bytes.data(), bytes.size(), saved));
    for (int i = 0; i < kStickerCount; ++i) EXPECT_FALSE(saved.StickerShown[i]) << i;
    for (bool b : saved.SlotBought) EXPECT_FALSE(b);
    EXPECT_EQ(saved.NextIsland, 1);
    EXPECT_EQ(saved.NextLevel, 1);

    // The program starts again: the menu's play button opens the map at once.
    f.form.reset();
    TFormMain& again = f.Start();
    ASSERT_EQ(again.FrontEnd().View().ListedName, "PLAYER");
    again.LoadPlayerSave();
    again.SetScene(gsMenu);
    EXPECT_FALSE(again.MetaGame().IsBookComplete());
    f.Frames(60);
    f.Click(again.FrontEnd().View().PlayButton);
    EXPECT_NE(again.Scene(), gsConfirmWindow);
    EXPECT_TRUE(f.RunUntil(gsMap, 300));
  }
}
