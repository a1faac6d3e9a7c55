// The boss pictures of the pack have the tiles the boss drawing places them by.
#include <gtest/gtest.h>

#include <string>

#include "PackHelpers.h"
#include "foundation/SpriteTileCountClass.h"
#include "platform/ImageDecode.h"
#include "tools/BossLooks.h"

using namespace packtest;

namespace {

// Tile size of a pack picture cut as the loader cuts it; false when it does not decode.
bool TileOf(const std::string& rel, int& tw, int& th, int& frames) {
  plat::TImageData img;
  std::string error;
  if (!plat::LoadPictureFile(InPack(rel), false, img, error)) return false;
  // Cuts off the folders and a four-character extension, the 5 being the slash plus ".png":
  // "Images/MonsterAura.png" has 22 characters with its last slash at 6, so 22 - 6 - 5 = 11 are
  // kept, "MonsterAura".
  const std::string name =
      rel.substr(rel.find_last_of('/') + 1, rel.size() - rel.find_last_of('/') - 5);
  const TColsRows cr = TSpriteTileCount().Lookup(name);
  tw = img.Width / cr.Cols;
  th = img.Height / cr.Rows;
  frames = cr.Cols * cr.Rows;
  // The divisions above drop remainders, so a sheet that does not split evenly fails here: 100
  // pixels over 7 columns would give tiles of 14 with 2 left over. The sizes are already filled in
  // by then.
  return img.Width % cr.Cols == 0 && img.Height % cr.Rows == 0;
}

TEST(BossPictures, EachBossHasItsSheetsInItsCreatureFolder) {
  for (const boss_looks::TBossLook& look : boss_looks::kLooks) {
    const std::string base = std::string("Images/Creatures/") + look.Folder + "/" + look.Prefix;
    // The walking, front and knocked-out sheets and the shadow share the boss's own tile size,
    // while the bits use one square size for all bosses.
    struct Sheet {
      const char* suffix;
      int w, h, frames;
    } sheets[] = {{"Walk", look.TileW, look.TileH, 7},
                  {"Front", look.TileW, look.TileH, 7},
                  {"KO", look.TileW, look.TileH, 7},
                  {"KOBits", boss_looks::kKOBitsTile, boss_looks::kKOBitsTile, 6},
                  {"Shadow", look.TileW, look.TileH, 1}};
    for (const Sheet& s : sheets) {
      int tw = 0, th = 0, frames = 0;
      // A sheet that is missing or cut unevenly ends the whole test, leaving later bosses
      // unchecked; a wrong size or count below is reported and the loop goes on.
      ASSERT_TRUE(TileOf(base + s.suffix + ".png", tw, th, frames)) << base << s.suffix;
      EXPECT_EQ(tw, s.w) << base << s.suffix;
      EXPECT_EQ(th, s.h) << base << s.suffix;
      EXPECT_EQ(frames, s.frames) << base << s.suffix;
    }
  }
}

TEST(BossPictures, AuraStarsAndStreamAreInTheBulkFolder) {
  // These tiles are square, so one size is checked against both width and height.
  struct Sheet {
    const char* name;
    int size, frames;
  } sheets[] = {{"MonsterAura", boss_looks::kAuraTile, 1},
                {"MonsterAuraSpark", boss_looks::kAuraSparkTile, 5},
                {"KOStar", boss_looks::kKOStarTile, 2},
                {"AbsorbedEnergy", boss_looks::kEnergyParticleTile, 5}};
  for (const Sheet& s : sheets) {
    int tw = 0, th = 0, frames = 0;
    ASSERT_TRUE(TileOf(std::string("Images/") + s.name + ".png", tw, th, frames)) << s.name;
    EXPECT_EQ(tw, s.size) << s.name;
    EXPECT_EQ(th, s.size) << s.name;
    EXPECT_EQ(frames, s.frames) << s.name;
  }
}

}  // namespace
