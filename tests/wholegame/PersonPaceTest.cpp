// Island 1 through jadewander-headless at a person's pace (three seconds' thought before each
// action, the mouse at a hand's speed, the best of the moves it noticed), over several seeds:
// what the levels and prices are tuned to hold for a person who plays each level once.
#include <gtest/gtest.h>

#include <cstdio>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "board/LevelParamsClass.h"
#include "shell/PlayerSaveRecord.h"
#include "tests/common/HeadlessRun.h"
#include "tests/common/TempDir.h"

namespace {

struct TPlay {
  int Level = 0;
  bool Won = false;
  int Used = 0;  // seconds, past the level time too
  int Time = 0;
  std::string Medal;
};

struct TPass {
  jwtest::THeadlessRun Run;
  TPlayerSaveRecord Save;
  bool Saved = false;
};

// "played 1-4 for 52 s" then "level 1-4 won in 52 s of 200 medal gold tools 1 gathered ..."
std::vector<TPlay> Plays(const jwtest::THeadlessRun& run) {
  std::vector<TPlay> plays;
  int played = -1;
  for (const std::string& l : run.Lines) {
    int island = 0, level = 0, n = 0;
    if (std::sscanf(l.c_str(), "played %d-%d for %d s", &island, &level, &n) == 3) {
      played = n;
      continue;
    }
    std::istringstream ss(l);
    std::string word, id, result, in, s, of, medalWord;
    TPlay p;
    if (!(ss >> word >> id >> result >> in >> p.Used >> s >> of >> p.Time >> medalWord >>
          p.Medal) ||
        word != "level" || std::sscanf(id.c_str(), "%d-%d", &island, &p.Level) != 2)
      continue;
    p.Won = result == "won";
    if (played > p.Used) p.Used = played;
    played = -1;
    plays.push_back(p);
  }
  return plays;
}

}  // namespace

TEST(PersonPace, Island1PlayedOnceIsWonInTimeAndBuysItsSlots) {
  const int kSeeds = 10, kAtOnce = 5;
  std::vector<TPass> passes;
  for (int first = 1; first <= kSeeds; first += kAtOnce) {
    std::vector<std::future<TPass>> runs;
    for (int seed = first; seed < first + kAtOnce && seed <= kSeeds; ++seed)
      runs.push_back(std::async(std::launch::async, [seed] {
        TTempDir home;
        TPass pass;
        // Island 1 takes about 40,000 frames at this pace.
        pass.Run = jwtest::RunHeadless("--home " + home.Path() + " --autoplay --levels 12" +
                                       " --frames 150000 --think 3 --seed " + std::to_string(seed));
        pass.Saved =
            ReadSaveFile(home.Path() + "/Jadewander/BOT.sav", pass.Save) == TSaveFileRead::Loaded;
        return pass;
      }));
    for (auto& r : runs) passes.push_back(r.get());
  }
  const int last = IslandLastLevel(1);
  std::vector<int> inTime(size_t(last + 1), 0), longEnough(size_t(last + 1), 0);
  int golds = 0, bossSpared = 0;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    const TPass& pass = passes[size_t(seed - 1)];
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::vector<TPlay> plays = Plays(pass.Run);
    // Each level once, in order.
    ASSERT_EQ(plays.size(), size_t(last)) << pass.Run.All;
    for (int i = 0; i < last; ++i) {
      const TPlay& p = plays[size_t(i)];
      EXPECT_EQ(p.Level, i + 1);
      EXPECT_TRUE(p.Won) << "1-" << p.Level;
      longEnough[size_t(p.Level)] += p.Used >= 30;
      inTime[size_t(p.Level)] += p.Won && p.Used < p.Time;
      golds += p.Medal == "gold";
    }
    bossSpared += plays.back().Won && plays.back().Used * 5 <= plays.back().Time * 4;
    // One pass bought all four slots, the fourth after the guardian.
    ASSERT_TRUE(pass.Saved);
    for (int s = 0; s < 4; ++s) EXPECT_TRUE(pass.Save.SlotBought[s]) << "slot 1-" << s + 1;
    const std::string& all = pass.Run.All;
    const size_t boss = all.find("level 1-" + std::to_string(last) + " won");
    ASSERT_NE(boss, std::string::npos);
    EXPECT_GT(all.find("bought 1-4"), boss) << "the fourth slot before the guardian";
  }
  // Each level within its time and lasting at least half a minute in nine runs of ten; the
  // guardian with a fifth of its time to spare in nine of ten; gold on a third to two thirds of
  // the levels.
  for (int l = 1; l <= last; ++l) {
    EXPECT_GE(inTime[size_t(l)] * 10, kSeeds * 9) << "1-" << l;
    EXPECT_GE(longEnough[size_t(l)] * 10, kSeeds * 9) << "1-" << l << " over too soon";
  }
  EXPECT_GE(bossSpared * 10, kSeeds * 9) << "guardian";
  EXPECT_GE(golds * 3, kSeeds * last) << golds << " gold medals";
  EXPECT_LE(golds * 3, kSeeds * last * 2) << golds << " gold medals";
}

TEST(PersonPace, ThinkTakesSecondsOfThought) {
  TTempDir home;
  // A median thought from a tenth of a second to a minute; anything else is refused.
  for (const char* bad : {"0", "0.05", "-3", "61", "3s", "three", ""})
    EXPECT_EQ(
        jwtest::RunHeadless("--home " + home.Path() + " --think '" + bad + "' --frames 5").ExitCode,
        64)
        << "'" << bad << "'";
  for (const char* good : {"3", "4.5", "0.1", "60"})
    EXPECT_EQ(
        jwtest::RunHeadless("--home " + home.Path() + " --think " + good + " --frames 5").ExitCode,
        0)
        << good;
}
