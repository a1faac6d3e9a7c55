// The bot at a person's pace on boards a test plants over level 1-1 of the generated data
// pack: what the person goes for when the panel asks for a spider or for a potion that rests
// on a bubble.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/ElementGatherClass.h"
#include "board/GameBoardClass.h"
#include "round/CrawlingSpidersClass.h"
#include "tests/common/BoardFixture.h"
#include "tests/common/PackGame.h"

namespace {

// Plays on to level 1-1 at a person's pace, plants what plant does once the board is shown,
// and returns the board tiles of the person's next clicks (at most count of them).
std::vector<TPoint> ClicksAfterPlanting(uint32_t seed, const std::function<void(TFormMain&)>& plant,
                                        size_t count) {
  TPackGame game(20261219);
  TAutoPlayBot bot(*game.form, 1, {});
  bot.SetPace(TAutoPlayBot::TPace::Person, seed);
  bool planted = false;
  const std::vector<TPoint> clicked = game.PressesAfterPlanting(
      bot, [&] { plant(*game.form); }, count, 33 * 60 * 4, planted);
  EXPECT_TRUE(planted) << "level 1-1 never showed its board";
  return clicked;
}

// The panel asks for that one kind only.
void OnlyNeeded(TFormMain& form, TIndividualElementKind kind) {
  for (int k = 0; k < TElementGather::kSlotCount; ++k)
    form.Round().SetGatherTargetForTest(TIndividualElementKind(k), k == kind ? 1 : 0);
}

bool SameExchange(TPoint a, TPoint b, TPoint p, TPoint q) {
  return (a == p && b == q) || (a == q && b == p);
}

}  // namespace

TEST(PersonModel, GoesForTheSpiderTheBoardShows) {
  if (!TPackGame::HaveLevel(1, 1)) GTEST_SKIP() << "no data pack in " << JW_GAME_DIR;
  // Four exchanges low on the board, which a move search that likes low moves prefers, and one
  // in row 3 whose line (12..14, 3) takes the tile where a spider spins its web.
  TAsciiRows rows = QuietRows();
  for (int group = 0; group < 3; ++group) {
    const char e = char('5' + group);
    rows[11][size_t(3 * group)] = rows[11][size_t(3 * group + 1)] =
        rows[10][size_t(3 * group + 2)] = e;
  }
  rows[11][9] = rows[10][9] = rows[9][10] = '8';
  rows[2][11] = rows[2][12] = rows[1][13] = '9';
  const TBoardData board = BoardFromAscii(rows);
  const auto moves = RefMoves(board);
  ASSERT_EQ(moves.size(), 5u) << BoardToString(board);
  const TPoint spiderTile{13, 3};

  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::vector<TPoint> clicked = ClicksAfterPlanting(
        seed,
        [&](TFormMain& form) {
          form.Round().SetBoardForTest(board);
          OnlyNeeded(form, ieSpider);
          TCrawlingSpiders::TSpider spider;
          spider.State = TCrawlingSpiders::ssMakingWeb;
          spider.Tile = spider.NextTile = spiderTile;
          spider.Pos = spider.Target = form.Round().SpidersForTest().TilePosition(spiderTile);
          form.Round().PlaceSpiderForTest(1, spider);
          form.Round().SetSpidersFrozenForTest(true);
        },
        4);
    ASSERT_EQ(clicked.size(), 4u);
    // In its first two exchanges.
    const bool caught = SameExchange(clicked[0], clicked[1], {14, 2}, {14, 3}) ||
                        SameExchange(clicked[2], clicked[3], {14, 2}, {14, 3});
    EXPECT_TRUE(caught) << "clicked (" << clicked[0].X << ", " << clicked[0].Y << ") ("
                        << clicked[1].X << ", " << clicked[1].Y << ") (" << clicked[2].X << ", "
                        << clicked[2].Y << ") (" << clicked[3].X << ", " << clicked[3].Y << ")";
  }
}

TEST(PersonModel, ClicksTheBubbleUnderANeededPotion) {
  if (!TPackGame::HaveLevel(1, 1)) GTEST_SKIP() << "no data pack in " << JW_GAME_DIR;
  // The needed potion at (5, 9) rests on a bubble, which no line or tool takes; an exchange
  // elsewhere makes a line.
  TAsciiRows rows = QuietRows();
  rows[8][4] = 'P';
  rows[9][4] = 'U';
  rows[11][9] = rows[11][10] = rows[10][11] = '5';
  const TBoardData board = BoardFromAscii(rows);
  ASSERT_EQ(RefMoves(board).size(), 1u) << BoardToString(board);

  for (uint32_t seed : {1u, 2u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::vector<TPoint> clicked = ClicksAfterPlanting(
        seed,
        [&](TFormMain& form) {
          form.Round().SetBoardForTest(board);
          OnlyNeeded(form, iePotion1);
        },
        1);
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], (TPoint{5, 10}))
        << "clicked (" << clicked[0].X << ", " << clicked[0].Y << ")";
  }
}
