/*
 * Checks drawing by picture name, the web helpers, the sprite tile table and the grouped list of
 * loaded image names. The drawing tests call free functions that reach the image list through
 * shared services, and the list's record hook appends each draw to a vector that the tests then
 * inspect. The tile table and name list need no platform and are tested as plain objects. Name
 * matching differs between them: drawing and the tile table are case sensitive, the loaded list is
 * not.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FoundationFixture.h"
#include "foundation/LoadedImageListClass.h"
#include "foundation/SpriteTileCountClass.h"

// The base SetUp must run to install the platform and the recording hook. The services get a plain
// pointer to the list, which the fixture still owns; the base TearDown clears them before it
// destroys the list.
class DrawingByName : public NullPlatformTest {
 protected:
  void SetUp() override {
    NullPlatformTest::SetUp();
    SetSharedServices(images.get(), nullptr, nullptr);
  }
};

TEST_F(DrawingByName, PassesEveryArgumentToTheSharedList) {
  AddPicture("Sheet", 40, 60, 4, 6);
  DrawImage("Sheet", 10, 20, 0, 0, 0, 1, 1, 255, 255, 255, 255, 5);
  DrawImageEx("Sheet", 3, 4, 90, 0.5f, 0.25f, 2, 3, 0x1FF, 10, 20, 128, 30, 2);
  // The packed colour holds alpha, red, green and blue from the top byte down. The two flags
  // arrive vertical first: false, true gives a horizontal flip only.
  DrawImageAlt("Sheet", 7, 8, 45, 0.5f, 0.5f, 1, 1, 0x80FF2010u, false, true, 1);
  // An assertion rather than an expectation, because the lines below index the vector and would
  // read past its end if a draw were missing.
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].X, 10);
  EXPECT_EQ(draws[0].Y, 20);
  EXPECT_EQ(draws[0].Pattern, 5);
  EXPECT_EQ(draws[0].Blend, 0);
  EXPECT_EQ(draws[1].Angle, 90);
  EXPECT_EQ(draws[1].CenterY, 0.25f);
  EXPECT_EQ(draws[1].ScaleY, 3);
  EXPECT_EQ(draws[1].Red, 255);  // only the low eight bits of a colour count
  EXPECT_EQ(draws[1].Alpha, 128);
  EXPECT_EQ(draws[1].Pattern, 30);
  EXPECT_EQ(draws[1].Blend, 2);
  EXPECT_TRUE(draws[2].FlipHorizontal);
  EXPECT_FALSE(draws[2].FlipVertical);
  EXPECT_EQ(draws[2].Alpha, 0x80);
  EXPECT_EQ(draws[2].Red, 0xFF);
  EXPECT_EQ(draws[2].Green, 0x20);
  EXPECT_EQ(draws[2].Blue, 0x10);
  EXPECT_EQ(draws[2].Blend, 0);
}

TEST_F(DrawingByName, BlankFrameAndUnknownNamesDrawNothing) {
  AddPicture("Sheet", 40, 60, 4, 6);
  // Leaves blend mode 2 behind. A normal DrawImage records blend 0, so a mode still at 2 after the
  // next call shows that it returned before touching the blend.
  DrawImageEx("Sheet", 0, 0, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0, 2);
  ASSERT_EQ(images->CurrentBlend(), 2);
  DrawImage("Sheet", 0, 0, 0, 0, 0, 1, 1, 255, 255, 255, 255, -999);
  EXPECT_EQ(images->CurrentBlend(), 2);  // -999 leaves the blend mode alone
  DrawImage("Missing", 0, 0, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0);
  DrawImage("sheet", 0, 0, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0);  // names match exactly
  EXPECT_EQ(draws.size(), 1u);
  EXPECT_EQ(GetImageWidth("Missing"), 0);
  EXPECT_EQ(GetImageHeight("Missing"), 0);
  // The size is that of one tile, not of the sheet: 40 / 4 and 60 / 6 are both 10.
  EXPECT_EQ(GetImageWidth("Sheet"), 10);
  EXPECT_EQ(GetImageHeight("Sheet"), 10);
  int32_t w = -1, h = -1;
  GetImageSize(w, h, "Sheet");
  EXPECT_EQ(w, 10);
  EXPECT_EQ(h, 10);
  // Both variables still hold 10 from the call above, so the zeros prove that an unknown name
  // writes its outputs.
  GetImageSize(w, h, "Nope");
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
}

TEST_F(DrawingByName, NothingDrawsWithoutSharedServices) {
  AddPicture("Sheet", 10, 10);
  // The picture stays in the list; only the route to it by name is cut. TearDown clears the
  // services again, so clearing twice must work.
  ClearSharedServices();
  DrawImage("Sheet", 0, 0, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0);
  EXPECT_TRUE(draws.empty());
  EXPECT_EQ(GetImageWidth("Sheet"), 0);
  // Nothing is compared here: the two calls only have to return with no sound service set.
  PlaySound("Anything");
  PlayVoice("Anything");
}

TEST_F(DrawingByName, Webs) {
  AddPicture("Web", 312, 52, 6, 1);
  // Both helpers draw 1 left of and 2 above the given point, so (100, 200) becomes (99, 198), with
  // or without the 1.13 scale. The null list below adds no draw.
  DrawWeb(images.get(), 100, 200);
  DrawWebScaled(images.get(), 100, 200);
  DrawWeb(nullptr, 1, 1);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].X, 99);
  EXPECT_EQ(draws[0].Y, 198);
  EXPECT_EQ(draws[0].Pattern, 0);
  EXPECT_EQ(draws[0].ScaleX, 1);
  EXPECT_EQ(draws[0].Alpha, 255);
  EXPECT_EQ(draws[1].X, 99);
  EXPECT_EQ(draws[1].Y, 198);
  EXPECT_FLOAT_EQ(draws[1].ScaleX, 1.13f);
  EXPECT_FLOAT_EQ(draws[1].ScaleY, 1.13f);
  EXPECT_EQ(draws[1].CenterX, 0);
  EXPECT_EQ(draws[1].CenterY, 0);
}

TEST(SpriteTileCount, LookupIsExactAndDefaultsToOneTile) {
  TSpriteTileCount table;
  ASSERT_EQ(table.Count(), 88u);
  TColsRows cr;
  table.Lookup("GlobalFontWhite", cr);
  EXPECT_EQ(cr.Cols, 28);
  EXPECT_EQ(cr.Rows, 5);
  // cr still holds 28 x 5, so a failed lookup has to overwrite it with 1 x 1.
  table.Lookup("globalfontwhite", cr);
  EXPECT_EQ(cr.Cols, 1);
  EXPECT_EQ(cr.Rows, 1);
  EXPECT_EQ(table.Lookup("WalkingCitizen4").Cols, 1);
  EXPECT_EQ(table.Lookup("WalkingCitizen5").Cols, 4);
  EXPECT_EQ(table.Lookup("BoardBorder").Rows, 6);
  EXPECT_EQ(table.Lookup("UpgPanda3").Cols, 2);
  // The table in its order: the element icons are followed by the vertical flash, and the
  // last panda ends it.
  EXPECT_EQ(std::string(table.Entry(0).Name), "BombParticle");
  EXPECT_EQ(std::string(table.Entry(10).Name), "ElementIcons");
  EXPECT_EQ(std::string(table.Entry(11).Name), "ElementsFlashVert");
  EXPECT_EQ(std::string(table.Entry(87).Name), "UpgPanda3");
  // Sheets drawn by frame beyond the table keep their frames.
  EXPECT_EQ(table.Lookup("ElementHighlight").Cols, 5);  // one frame per element kind
  EXPECT_EQ(table.Lookup("CollectorBlur").Cols, 16);    // one per element code
  int32_t tw = 0, th = 0;
  // Sheet size divided by the layout: 560 / 28 = 20 and 120 / 5 = 24.
  TSpriteTileCount::TileSizeFor(table.Lookup("GlobalFontWhite"), 560, 120, tw, th);
  EXPECT_EQ(tw, 20);
  EXPECT_EQ(th, 24);
  // Every name appears once in the two lists together.
  std::vector<std::string> names;
  for (size_t i = 0; i < kSpriteTileTableSize; ++i) names.push_back(kSpriteTileTable[i].Name);
  for (size_t i = 0; i < kOwnSpriteTileTableSize; ++i) names.push_back(kOwnSpriteTileTable[i].Name);
  // Sorting brings equal names together, so adjacent_find reaching the end means there are no
  // duplicates.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

TEST(LoadedImageList, GroupsAndCaseInsensitiveFind) {
  TLoadedImageList list;
  list.Add(2, "UpgPondFish");
  // A repeated name is kept as a second entry, which is why the count is 2 and index 1 is valid.
  // Indexes start at 0.
  list.Add(2, "UpgPondFish");
  // Group 7 is outside the range kept, so the name is dropped; asking for groups -1, 7 or 9 is
  // answered with false or 0.
  list.Add(7, "Ignored");
  EXPECT_TRUE(list.Find(2, "upgpondfish"));
  EXPECT_FALSE(list.Find(3, "UpgPondFish"));
  EXPECT_FALSE(list.Find(7, "Ignored"));
  EXPECT_FALSE(list.Find(-1, "Ignored"));
  EXPECT_EQ(list.Count(2), 2);
  EXPECT_EQ(list.Count(9), 0);
  EXPECT_EQ(list.Name(2, 1), "UpgPondFish");
  EXPECT_EQ(list.Name(2, 2), "");
  list.Clear(2);
  EXPECT_FALSE(list.Find(2, "UpgPondFish"));
  EXPECT_EQ(list.Count(2), 0);
}
