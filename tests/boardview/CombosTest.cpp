/*
 * Checks how a matched group of tiles becomes a combo text on the board. CheckCombo takes the
 * board and the mask of matched tiles, counts the most frequent element among them and, for the
 * sizes that are shown, fills a slot placed around the group's centre. Draw then ages the slot
 * until its time is up and reports the size and position through OnAComboDoneShowing, which the
 * fixture collects in done and donePos.
 */
#include <vector>

#include "board/CombosClass.h"
#include "tests/boardview/BoardFixture.h"
#include "tests/boardview/ViewFixture.h"

namespace {

class CombosTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    combos.OnAComboDoneShowing = [this](uint8_t n, TPoint p) {
      done.push_back(n);
      donePos.push_back(p);
    };
  }
  // A board of element 1 everywhere but the given tiles set to code.
  static TBoardData With(std::vector<TPoint> tiles, uint8_t code, TBoardData b = FullBoard()) {
    // Changes only the element code; the other tiles keep the FullBoard cycle of 1 to 6, so the
    // mask, not the board, must decide which tiles count.
    for (const TPoint& p : tiles) b(p.X, p.Y).ElementCode = code;
    return b;
  }
  TCombos combos{list.get(), place};
  std::vector<int> done;
  std::vector<TPoint> donePos;
};

TEST_F(CombosTest, SizeIsTheLargestCountOfOneElement) {
  const std::vector<TPoint> apples{{1, 1}, {2, 1}, {3, 1}, {4, 1}};
  const std::vector<TPoint> plums{{1, 2}, {1, 3}, {1, 4}};
  // The inner call sets the apples and the outer one adds the plums to that board. All seven tiles
  // are matched, yet the size is 4, because different elements are not added together.
  TBoardData b = With(plums, 6, With(apples, 3));
  std::vector<TPoint> all = apples;
  all.insert(all.end(), plums.begin(), plums.end());
  EXPECT_EQ(TCombos::ComboSize(b, MaskOf(all)), 4);
  EXPECT_EQ(TCombos::ComboSize(b, MaskOf(plums)), 3);
  EXPECT_EQ(TCombos::ComboSize(b, TSimpleObjectArray{}), 0);
}

TEST_F(CombosTest, ShowsFourToSevenOverTheGroupCentre) {
  struct Case {
    std::vector<TPoint> tiles;
    bool shown;
  };
  std::vector<TPoint> cross;
  for (int i = 1; i <= 5; ++i) cross.push_back({i + 2, 6});
  for (int i = 1; i <= 5; ++i)
    if (i != 3) cross.push_back({5, i + 3});  // 5 + 5 sharing (5, 6): 9 tiles
  const std::vector<Case> cases = {
      {{{2, 2}, {3, 2}, {4, 2}}, false},
      {{{2, 2}, {3, 2}, {4, 2}, {5, 2}}, true},
      {{{9, 1}, {9, 2}, {9, 3}, {9, 4}, {9, 5}, {9, 6}, {9, 7}}, true},
      {cross, false},
  };
  for (const Case& c : cases) {
    combos.Clear();
    combos.CheckCombo(With(c.tiles, 2), MaskOf(c.tiles));
    EXPECT_EQ(combos.ActiveCount(), c.shown ? 1 : 0) << c.tiles.size();
  }
  // The line of 4 in row 2, columns 2..5: centre x 391 + 52 + 26 + 78, y 90 + 52 + 26.
  combos.Clear();
  const std::vector<TPoint> line{{2, 2}, {3, 2}, {4, 2}, {5, 2}};
  combos.CheckCombo(With(line, 2), MaskOf(line));
  // Column 2 has its centre at 469 and column 5 at 625, so the middle is 547. The slot stores the
  // picture's corner instead, 63 left and 57 up from there.
  EXPECT_EQ(combos.GroupCentre(MaskOf(line)), (TPoint{547, 168}));
  EXPECT_EQ(combos.Slot(1).Pos, (TPoint{547 - 63, 168 - 57}));
  combos.Draw();
  ASSERT_EQ(rec.Draws.size(), 1u);
  EXPECT_EQ(rec.Draws[0].Name, "ComboText");
  EXPECT_EQ(rec.Draws[0].Pattern, 0);
  EXPECT_EQ(rec.Draws[0].X, 484);
  EXPECT_EQ(rec.Draws[0].Alpha, 25);
  EXPECT_EQ(rec.Draws[0].CenterX, 0.5f);
}

TEST_F(CombosTest, ShowsForItsTimeThenHandsOn) {
  const std::vector<TPoint> six{{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}};
  combos.CheckCombo(With(six, 7), MaskOf(six));
  int frames = 0;
  while (done.empty() && frames < 100) {
    rec.Clear();
    combos.Draw();
    ++frames;
  }
  // 850 / 30 is 28.3, so the time runs out during the 29th frame. The callback comes in that same
  // Draw, and only the next one draws nothing.
  EXPECT_EQ(frames, 29);  // 850 ms in 30 ms frames
  EXPECT_EQ(done, std::vector<int>{6});
  EXPECT_EQ(donePos[0], combos.Slot(1).Pos);
  ASSERT_EQ(rec.Draws.size(), 1u);  // still drawn in that frame
  EXPECT_EQ(rec.Draws[0].Pattern, 2);
  EXPECT_EQ(rec.Draws[0].Alpha, 255);
  rec.Clear();
  combos.Draw();
  EXPECT_TRUE(rec.Draws.empty());
}

TEST_F(CombosTest, EleventhComboIsNotShown) {
  const std::vector<TPoint> four{{1, 1}, {1, 2}, {1, 3}, {1, 4}};
  // The same group is passed each time, so repeats are not merged: ten calls fill ten slots and
  // the eleventh is dropped without replacing an earlier one.
  for (int i = 0; i < 11; ++i) combos.CheckCombo(With(four, 1), MaskOf(four));
  EXPECT_EQ(combos.ActiveCount(), 10);
  combos.Draw();
  EXPECT_EQ(rec.Draws.size(), 10u);
}

}  // namespace
