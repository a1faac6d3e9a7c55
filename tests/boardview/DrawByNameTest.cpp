/*
 * Checks drawing by picture name, where a lookup may be remembered between calls but has to follow
 * every change in the list. Pictures are added, drawn, removed and added again under the same
 * name, and the recorded draws show which item was used.
 */
#include "board/BoardViewDraw.h"
#include "tests/boardview/ViewFixture.h"

namespace {

using DrawByNameTest = ViewTest;

TEST_F(DrawByNameTest, RemembersPicturesAndNoticesChanges) {
  TOmegaImageItem* a = AddFlatSheet(*list, "First", 1, 1, 4, 4, [](int) { return 0xFFFFFFFFu; });
  AddFlatSheet(*list, "Second", 2, 1, 4, 4, [](int) { return 0xFFFFFFFFu; });
  EXPECT_EQ(LookupPicture(list.get(), "First"), a);
  DrawFramePlain(list.get(), "Second", 1, 2, 1);
  DrawFramePlain(list.get(), "Second", 3, 4, 0);
  ASSERT_EQ(rec.Count("Second"), 2);
  // Removing a picture before it moves it in the list: still found.
  ASSERT_TRUE(list->Remove("First"));
  EXPECT_EQ(LookupPicture(list.get(), "First"), nullptr);
  rec.Clear();
  DrawFramePlain(list.get(), "Second", 5, 6, 1);
  EXPECT_EQ(rec.CountAt("Second", 1, 5, 6), 1);
  // Removed and loaded again: the new item is drawn.
  ASSERT_TRUE(list->Remove("Second"));
  rec.Clear();
  // A name that is gone draws nothing; a stale remembered item would show up here.
  DrawFramePlain(list.get(), "Second", 5, 6, 1);
  EXPECT_TRUE(rec.Draws.empty());
  TOmegaImageItem* again =
      AddFlatSheet(*list, "Second", 1, 1, 8, 8, [](int) { return 0xFFFFFFFFu; });
  EXPECT_EQ(LookupPicture(list.get(), "Second"), again);
  int32_t w = 0, h = 0;
  // The size has to come from the new 8 pixel sheet, not the removed 4 pixel one.
  EXPECT_TRUE(ListTileSize(list.get(), "Second", w, h));
  EXPECT_EQ(w, 8);
  EXPECT_FALSE(ListTileSize(nullptr, "Second", w, h));
  // Has no expectation of its own: returning from a null list without a crash is the check.
  DrawFrameEx(nullptr, "Second", 0, 0, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0);
}

TEST_F(DrawByNameTest, SeparateListsKeepTheirOwnPictures) {
  // Same name in two lists, so a remembered result must depend on the list as well as the name.
  TOmegaImageList other(&platform.Video());
  AddFlatSheet(other, "Elements", 1, 1, 10, 10, [](int) { return 0xFFFFFFFFu; });
  EXPECT_NE(LookupPicture(&other, "Elements"), LookupPicture(list.get(), "Elements"));
  EXPECT_EQ(LookupPicture(&other, "Elements")->TileWidth, 10);
  EXPECT_EQ(LookupPicture(list.get(), "Elements")->TileWidth, 52);
}

}  // namespace
