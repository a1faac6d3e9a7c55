// The pack's pictures where the game draws them: whole inside the 1366 x 768 screen at their
// drawn places (the shop strip, the welcome card, the story strips through their zoom), the
// film's scratches and bars clear of each other, the tutorial page's paper under its text
// column, its first page showing what its level asks for, and the pocket's icons popping clear
// of their counts. The places are the game's own (its code draws the pictures there).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <sstream>

#include "PackHelpers.h"
#include "foundation/SpriteTileCountClass.h"
#include "foundation/TextStringsClass.h"
#include "metagame/ComicStripsClass.h"
#include "metagame/EndingComicStripsClass.h"
#include "platform/ImageDecode.h"
#include "shell/GameGlobals.h"

using namespace packtest;

namespace {

struct TPicture {
  plat::TImageData Img;
  int TileW = 0, TileH = 0;
  const uint8_t* At(int x, int y) const { return &Img.Pixels[(size_t(y) * Img.Width + x) * 4]; }
  int Alpha(int x, int y) const { return At(x, y)[3]; }
};

TPicture Load(const std::string& rel) {
  TPicture p;
  std::string error;
  const bool jpeg = rel.substr(rel.size() - 4) == ".jpg";
  EXPECT_TRUE(plat::LoadPictureFile(InPack(rel), jpeg, p.Img, error)) << rel << ": " << error;
  std::string name = rel.substr(rel.rfind('/') + 1);
  name = name.substr(0, name.rfind('.'));
  int32_t tw = 0, th = 0;
  TSpriteTileCount::TileSizeFor(TSpriteTileCount().Lookup(name), p.Img.Width, p.Img.Height, tw, th);
  p.TileW = tw;
  p.TileH = th;
  return p;
}

// The box of a tile's pixels above the alpha: {left, top, right, bottom}, or {-1..} if none.
std::array<int, 4> InkBox(const TPicture& p, int frame, int minAlpha) {
  const int cols = std::max(1, p.Img.Width / std::max(1, p.TileW));
  const int x0 = (frame % cols) * p.TileW, y0 = (frame / cols) * p.TileH;
  std::array<int, 4> box = {-1, -1, -1, -1};
  for (int y = 0; y < p.TileH; ++y)
    for (int x = 0; x < p.TileW; ++x) {
      if (p.Alpha(x0 + x, y0 + y) <= minAlpha) continue;
      if (box[0] < 0 || x < box[0]) box[0] = x;
      if (box[1] < 0 || y < box[1]) box[1] = y;
      box[2] = std::max(box[2], x);
      box[3] = std::max(box[3], y);
    }
  return box;
}

}  // namespace

// The strip rests at (311, 644) with its second piece at (1218, 623); each slot stands at
// (358 + 215 (s - 1), 685) with its icon at + (11, 9), its button at + (101, 41) and its
// lock at + (-2, 2). All of it ends above the screen's bottom edge, the panels' rims too.
TEST(PicturePlaces, ShopStripEndsAboveTheBottomOfTheScreen) {
  ASSERT_TRUE(Exists("Images/BuySlotsPanelA.png")) << "no data pack in " << GameDir();
  struct TPlaced {
    const char* Rel;
    int X, Y;
  };
  const TPlaced placed[] = {{"Images/BuySlotsPanelA.png", 311, 644},
                            {"Images/BuySlotsPanelB.png", 1218, 623},
                            {"Images/BuySlotGlassCover.png", 358 + 3 * 215, 685},
                            {"Images/BuySlotIcons.png", 358 + 11, 685 + 9},
                            {"Images/BuySlotBuyButton.png", 358 + 101, 685 + 41},
                            {"Images/BuySlotLock.png", 358 - 2, 685 + 2}};
  for (const TPlaced& p : placed) {
    const TPicture pic = Load(p.Rel);
    EXPECT_LE(p.Y + pic.TileH, 768) << p.Rel;
    EXPECT_LE(p.X + pic.TileW, 1366) << p.Rel;
    const std::array<int, 4> ink = InkBox(pic, 0, 0);
    ASSERT_GE(ink[3], 0) << p.Rel;
    EXPECT_LE(p.Y + ink[3], 765) << p.Rel << ": drawn to the screen's edge";
  }
  // Each slot's icon lies inside its glass cover, and the lock's shade over the icon.
  const TPicture cover = Load("Images/BuySlotGlassCover.png"),
                 icons = Load("Images/BuySlotIcons.png");
  EXPECT_LE(9 + icons.TileH, cover.TileH);
  const std::array<int, 4> shade = InkBox(Load("Images/BuySlotLock.png"), 0, 60);
  EXPECT_LE(-2 + shade[0], 11);
  EXPECT_GE(-2 + shade[2], 11 + icons.TileW - 1);
  EXPECT_LE(2 + shade[1], 9);
  EXPECT_GE(2 + shade[3], 9 + icons.TileH - 1);
}

// The card is drawn at (0, 0) under the welcome (from (31, 33), 356 wide) and the change-player
// link (at (20, 57)); whole, it keeps off the screen's left edge and stands on cords at the top.
TEST(PicturePlaces, WelcomeCardHangsWholeInsideTheCorner) {
  const TPicture card = Load("Images/Menu/WelcomePanel.png");
  for (int y = 0; y < card.Img.Height; ++y)
    for (int x = 0; x < 4; ++x) ASSERT_EQ(card.Alpha(x, y), 0) << x << "," << y;
  int topRow = 0;
  for (int x = 0; x < card.Img.Width; ++x) topRow += card.Alpha(x, 0) > 0 ? 1 : 0;
  EXPECT_LT(topRow, 20) << "only the cords reach the top edge";
  for (int y = 22; y < 84; y += 4)
    for (int x = 20; x < 387; x += 8) ASSERT_EQ(card.Alpha(x, y), 255) << x << "," << y;
}

// The page is drawn at (415, 118); its text runs over x 492..862 from y 288, its icon and OK
// button stand about x 680: the paper is centred on that column.
TEST(PicturePlaces, TutorialPaperIsCentredOnItsTextColumn) {
  const TPicture scroll = Load("Images/TutorialScroll.png");
  const int row = 288 - 118;
  int left = -1, right = -1;
  for (int x = 0; x < scroll.Img.Width; ++x)
    if (scroll.Alpha(x, row) == 255) {
      if (left < 0) left = x;
      right = x;
    }
  ASSERT_GE(left, 0);
  EXPECT_LT(415 + left, 492 - 20);
  EXPECT_GT(415 + right, 862 + 20);
  EXPECT_NEAR(415 + (left + right) / 2.0, (492 + 862) / 2.0, 8.0);
}

// The first page is shown at the start of island 1's first level: its picture shows the fruits
// that level asks for, and no other (each fruit told by the colour the board draws it in).
TEST(PicturePlaces, FirstTutorialPageShowsTheFruitsOfItsLevel) {
  static const std::map<std::string, int> names = {
      {"bananas", 1}, {"strawberries", 2}, {"apples", 3},   {"grapes", 4},
      {"oranges", 5}, {"plums", 6},        {"cherries", 7}, {"guavas", 8}};
  std::set<int> asked;
  std::istringstream level(ReadAll(SourceDir() + "/data/levels/Level1-01.txt"));
  for (std::string line; std::getline(level, line);) {
    std::istringstream ls(line);
    std::string key, what;
    if (ls >> key >> what && key == "target" && names.count(what)) asked.insert(names.at(what));
  }
  ASSERT_FALSE(asked.empty());
  // The fruits' colours from the board's own element pictures.
  const TPicture elements = Load("Images/Elements.png");
  auto meanColour = [](const TPicture& p, int x0, int y0, int w, int h) {
    std::array<double, 3> sum = {0, 0, 0};
    double n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        const uint8_t* c = p.At(x, y);
        if (c[3] < 200) continue;
        for (int k = 0; k < 3; ++k) sum[size_t(k)] += c[k];
        ++n;
      }
    for (double& s : sum) s = n > 0 ? s / n : -1000;
    return sum;
  };
  const int cols = elements.Img.Width / elements.TileW;
  std::map<int, std::array<double, 3>> fruitColour;
  for (int code = 1; code <= 8; ++code) {
    const int f = code - 1;
    fruitColour[code] = meanColour(elements, (f % cols) * elements.TileW,
                                   (f / cols) * elements.TileH, elements.TileW, elements.TileH);
  }
  // The page's fruits: the runs of opaque columns of frame 0, each told by its nearest colour.
  const TPicture icons = Load("Images/TutorialIcons.png");
  std::set<int> shown;
  for (int x = 0; x < icons.TileW;) {
    auto opaque = [&](int cx) {
      for (int y = 0; y < icons.TileH; ++y)
        if (icons.Alpha(cx, y) >= 200) return true;
      return false;
    };
    if (!opaque(x)) {
      ++x;
      continue;
    }
    int end = x;
    while (end < icons.TileW && opaque(end)) ++end;
    const std::array<double, 3> c = meanColour(icons, x, 0, end - x, icons.TileH);
    int best = 0;
    double bestD = 1e18;
    for (const auto& [code, fc] : fruitColour) {
      double d = 0;
      for (int k = 0; k < 3; ++k)
        d += (c[size_t(k)] - fc[size_t(k)]) * (c[size_t(k)] - fc[size_t(k)]);
      if (d < bestD) {
        bestD = d;
        best = code;
      }
    }
    shown.insert(best);
    x = end;
  }
  EXPECT_EQ(shown, asked);
}

// The strips zoom about their middle while they hold; at the largest zoom each strip reaches,
// its drawing stays inside the screen's sides, below the top bar (95) and above the narration
// (660). The copies for reduced effects, drawn whole at (0, 0), keep their bars black.
TEST(PicturePlaces, StoryStripsStayOnScreenThroughTheirZoom) {
  TTextStrings texts;
  ASSERT_TRUE(texts.LoadAll(InPack("Texts/"))) << texts.ErrorMessage();
  struct TStory {
    TStoryStripPlayer* Player;
    const char* Folder;
  };
  TComicStrips opening{nullptr, &texts};
  TEndingComicStrips ending{nullptr, &texts};
  for (const TStory& story : {TStory{&opening, "Story"}, TStory{&ending, "Ending"}}) {
    TStoryStripPlayer& p = *story.Player;
    p.LoadNarrationTexts();
    p.Start(1);
    std::map<int, float> zoom;
    for (int f = 0; f < 5000 && !p.FinishedReported(); ++f) {
      p.Draw();
      if (p.CurrentStrip() >= 1 && p.CurrentStrip() <= p.StripCount())
        zoom[p.CurrentStrip()] = std::max(zoom[p.CurrentStrip()], p.Zoom());
    }
    ASSERT_EQ(int(zoom.size()), p.StripCount()) << story.Folder;
    for (const auto& [strip, z] : zoom) {
      const std::string name = StoryStripPictureName(strip) + ".jpg";
      const TPicture pic = Load(std::string("Images/") + story.Folder + "/" + name);
      ASSERT_EQ(pic.Img.Width, 1366);
      const double cx = pic.Img.Width / 2.0, cy = pic.Img.Height / 2.0;
      int outside = 0;
      for (int y = 0; y < pic.Img.Height; ++y)
        for (int x = 0; x < pic.Img.Width; ++x) {
          const uint8_t* c = pic.At(x, y);
          if (c[0] + c[1] + c[2] < 60) continue;  // the black page around the panels
          const double sx = 683 + (x - cx) * z, sy = 95 + cy + (y - cy) * z;
          if (sx < 2 || sx > 1364 || sy < 96 || sy > 656) ++outside;
        }
      EXPECT_EQ(outside, 0) << story.Folder << "/" << name << " at zoom " << z;
      const TPicture full = Load(std::string("Images/") + story.Folder + "W10/" + name);
      ASSERT_EQ(full.Img.Height, 768);
      int inBars = 0;
      for (int y = 0; y < 768; ++y) {
        if (y >= 95 && y < 673) continue;
        for (int x = 0; x < 1366; ++x) inBars += full.At(x, y)[0] + full.At(x, y)[1] > 40 ? 1 : 0;
      }
      EXPECT_EQ(inBars, 0) << story.Folder << "W10/" << name;
    }
  }
}

// The film's scratches are drawn unscaled from the top of the screen over every story frame,
// the reduced-effects copies with their bars included: they keep off the bars (above 95 and
// below 673), and the bars drawn over the zooming strips are solid black there.
TEST(PicturePlaces, FilmScratchesKeepOffTheBlackBars) {
  const TPicture scratches = Load("Images/MovieEffect.png");
  ASSERT_EQ(scratches.TileH, 768);
  for (int f = 0; f < scratches.Img.Width / scratches.TileW; ++f) {
    const std::array<int, 4> ink = InkBox(scratches, f, 0);
    ASSERT_GE(ink[1], 0) << f;
    EXPECT_GE(ink[1], 95) << "frame " << f;
    EXPECT_LT(ink[3], 673) << "frame " << f;
  }
  // The bars: frame 0 doubled from the top, frame 1 doubled up from the bottom edge.
  const TPicture bars = Load("Images/StoryBGMask.png");
  const int h = bars.TileH;
  for (int y = 0; y < 95 / 2; ++y) ASSERT_EQ(bars.Alpha(300, y), 255) << "top bar at " << 2 * y;
  for (int y = h - 95 / 2; y < h; ++y)
    ASSERT_EQ(bars.Alpha(300, h + y), 255) << "bottom bar at " << 768 - 2 * (h - y);
}

// The pocket draws each kind's icon at (10, 54 + ...) and pops it to 1.4 times its size about
// its middle; its count starts 55 pixels in (58 for four digits). The popped icon stays left
// of the count. The fruit counter counts every fruit: its icon shows several of them.
TEST(PicturePlaces, PocketIconsPopClearOfTheirCounts) {
  const TPicture icons = Load("Images/ElementIcons.png");
  ASSERT_EQ(icons.TileW, 40);
  for (int f = 0; f < 5; ++f) {
    const std::array<int, 4> ink = InkBox(icons, f, 40);
    ASSERT_GE(ink[2], 0) << f;
    const double popRight = 10 + icons.TileW / 2.0 + (ink[2] + 1 - icons.TileW / 2.0) * 1.4;
    EXPECT_LE(popRight, 54.0) << "frame " << f;
  }
  // Red or orange, green and purple in the fruit icon: more than one fruit.
  int warm = 0, green = 0, purple = 0;
  for (int y = 0; y < icons.TileH; ++y)
    for (int x = 0; x < icons.TileW; ++x) {
      const uint8_t* c = icons.At(x, y);
      if (c[3] < 200) continue;
      warm += c[0] > 200 && c[1] < 170 && c[2] < 90 ? 1 : 0;
      green += c[1] > 150 && c[0] < 170 && c[2] < 120 ? 1 : 0;
      purple += c[2] > 100 && c[0] > 80 && c[1] < 90 ? 1 : 0;
    }
  EXPECT_GT(warm, 6);
  EXPECT_GT(green, 6);
  EXPECT_GT(purple, 6);
}
