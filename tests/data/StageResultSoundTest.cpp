// The sounds and music of a level's end, read from the null back end's streams while the real
// game plays the generated pack.
#include <gtest/gtest.h>

#include <string>

#include "PackHelpers.h"
#include "foundation/GameMenuWindowClass.h"
#include "foundation/GameSceneClass.h"
#include "tests/common/PackGame.h"

namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Starts so far of the pack files whose path ends with the name ("Sounds/Bells.ogg").
int Plays(const plat::TNullPlatform& p, const std::string& tail) {
  int n = 0;
  for (const auto& [h, s] : p.Streams())
    if (EndsWith(s.Path, tail)) n += s.Plays;
  return n;
}

// The music track that plays now ("" when none), by file name.
std::string PlayingTrack(const plat::TNullPlatform& p) {
  std::string track;
  for (const auto& [h, s] : p.Streams())
    if (s.Path.find("/Music/") != std::string::npos && s.Playing && s.Volume > 0)
      track = s.Path.substr(s.Path.rfind('/') + 1);
  return track;
}

}  // namespace

TEST(StageResultSound, TheShownResultPlaysItsNotifyAndBellsAndTheBookItsMusic) {
  ASSERT_TRUE(packtest::Exists("Levels/Level1-01.qlv")) << "no data pack in " << JW_GAME_DIR;
  TPackGame game(5);
  TAutoPlayBot bot(*game.form, 1, [](const std::string&) {});
  bool inResult = false, shown = false;
  int notify = 0, bells = 0, soundVolume = -1, ticksAtShown = 0;
  // Frames of the shown window in which its two sounds stood stopped or muted.
  int silencedFrames = 0;
  std::string resultTrack;
  game.Play(bot, 20 * 60 * 60, [&] {
    const bool now = game.form->Scene() == gsStageResult;
    if (now && shown && game.form->Round().View().StageResultState == TGameMenuWindow::wsShown)
      for (const auto& [h, s] : game.platform.Streams())
        if ((EndsWith(s.Path, "Sounds/Bells.ogg") || EndsWith(s.Path, "Sounds/NotifyHigh.ogg") ||
             EndsWith(s.Path, "Sounds/NotifyLow.ogg")) &&
            s.Plays > 0 && (!s.Playing || s.Volume == 0))
          ++silencedFrames;
    if (now && !inResult) {
      // Nothing of the window's sounds before it has come down.
      notify = Plays(game.platform, "Sounds/NotifyHigh.ogg") +
               Plays(game.platform, "Sounds/NotifyLow.ogg");
      bells = Plays(game.platform, "Sounds/Bells.ogg");
    }
    if (now && !shown && game.form->Round().View().StageResultState == TGameMenuWindow::wsShown) {
      shown = true;
      for (const auto& [h, s] : game.platform.Streams())
        if (EndsWith(s.Path, "Sounds/Bells.ogg")) soundVolume = s.Volume;
      notify = Plays(game.platform, "Sounds/NotifyHigh.ogg") +
               Plays(game.platform, "Sounds/NotifyLow.ogg") - notify;
      bells = Plays(game.platform, "Sounds/Bells.ogg") - bells;
      resultTrack = PlayingTrack(game.platform);
      ticksAtShown = Plays(game.platform, "Sounds/ScoreCount.ogg");
    }
    inResult = now;
  });
  ASSERT_TRUE(shown) << "the stage result never showed";
  EXPECT_EQ(notify, 1);
  EXPECT_EQ(bells, 1);
  EXPECT_EQ(soundVolume, 70);  // a new player's sound volume: audible
  EXPECT_EQ(resultTrack, "LevelClear.ogg");
  // The score counts up with its ticks under the window, and nothing cuts its sounds short.
  EXPECT_GT(Plays(game.platform, "Sounds/ScoreCount.ogg") - ticksAtShown, 5);
  EXPECT_EQ(silencedFrames, 0);
  // The book's music follows, and it loops: a boss level after the book keeps it.
  ASSERT_EQ(game.form->Scene(), gsStickerBook);
  std::string bookTrack;
  for (int i = 0; i < 40 && bookTrack.rfind("Upgrade", 0) != 0; ++i) {
    game.form->OmegaTimer1Timer();
    bookTrack = PlayingTrack(game.platform);
  }
  EXPECT_EQ(bookTrack.rfind("Upgrade", 0), 0u) << bookTrack;
  for (const auto& [h, s] : game.platform.Streams())
    if (EndsWith(s.Path, "/" + bookTrack)) {
      EXPECT_TRUE(s.Loop);
    }
}
