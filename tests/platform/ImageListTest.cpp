// The image list's quads on the null back end: frames, pivot, rotation, scale, mirror,
// source rectangle, colour and blend mode.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.h"
#include "platform/ImageDecode.h"
#include "platform/OmegaImageList.h"
#include "platform/null/NullPlatform.h"
#include "tests/common/DrawRecorder.h"

namespace {

class ImageListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform.Video().Initialize(1366, 768, false);
    // 4 x 6 tiles of 10 x 20: a 40 x 120 picture.
    sheet = AddFlatSheet(list, "Sheet", 4, 6, 10, 20, [](int f) { return 0xFF000000u | f; });
    ASSERT_NE(sheet, nullptr);
  }
  const plat::TQuad& Last() {
    const auto& q = platform.PendingQuads();
    EXPECT_FALSE(q.empty());
    return q.back();
  }
  size_t Drawn() const { return platform.PendingQuads().size(); }

  plat::TNullPlatform platform;
  TOmegaImageList list{&platform.Video()};
  TOmegaImageItem* sheet = nullptr;
};

void ExpectCorner(const plat::TQuadVertex& v, float x, float y, float u, float vv) {
  EXPECT_NEAR(v.X, x, 1e-3);
  EXPECT_NEAR(v.Y, y, 1e-3);
  EXPECT_NEAR(v.U, u, 1e-5);
  EXPECT_NEAR(v.V, vv, 1e-5);
}

}  // namespace

TEST_F(ImageListTest, FramesRunAlongRowsAndClampToTheLast) {
  EXPECT_EQ(sheet->FrameCount(), 24);
  list.Draw(sheet, 10, 20, 5);  // second tile of the second row
  ExpectCorner(Last().Corners[0], 10, 20, 10.0f / 40, 20.0f / 120);
  ExpectCorner(Last().Corners[2], 20, 40, 20.0f / 40, 40.0f / 120);
  list.Draw(sheet, 0, 0, 30);  // past the end: frame 23, the last tile
  ExpectCorner(Last().Corners[0], 0, 0, 30.0f / 40, 100.0f / 120);
  ExpectCorner(Last().Corners[2], 10, 20, 1, 1);
  list.Draw(sheet, 0, 0, -1);  // the whole picture on the tile-sized rectangle
  ExpectCorner(Last().Corners[0], 0, 0, 0, 0);
  ExpectCorner(Last().Corners[2], 10, 20, 1, 1);
  const size_t before = Drawn();
  list.Draw(sheet, 0, 0, -999);
  list.Draw(nullptr, 0, 0, 0);
  EXPECT_EQ(Drawn(), before);
}

TEST_F(ImageListTest, ScaleAndTurnActAboutThePivot) {
  // Scale 0 counts as 1.
  list.DrawColor(sheet, 10, 20, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0);
  ExpectCorner(Last().Corners[0], 10, 20, 0, 0);
  ExpectCorner(Last().Corners[2], 20, 40, 0.25f, 20.0f / 120);
  // X twice, Y half, about the middle: the centre stays at (15, 30).
  list.DrawColor(sheet, 10, 20, 0, 0.5f, 0.5f, 2, 0.5f, 255, 255, 255, 255, 0, 0);
  ExpectCorner(Last().Corners[0], 5, 25, 0, 0);
  ExpectCorner(Last().Corners[2], 25, 35, 0.25f, 20.0f / 120);
  // 90 degrees clockwise about the middle: the top-left corner goes to the top right.
  list.DrawColor(sheet, 10, 20, 90, 0.5f, 0.5f, 1, 1, 255, 255, 255, 255, 0, 0);
  ExpectCorner(Last().Corners[0], 25, 25, 0, 0);
  ExpectCorner(Last().Corners[1], 25, 35, 0.25f, 0);
  // About the top-left corner the frame swings down to the left of it.
  list.DrawColor(sheet, 10, 20, 90, 0, 0, 1, 1, 255, 255, 255, 255, 0, 0);
  ExpectCorner(Last().Corners[0], 10, 20, 0, 0);
  ExpectCorner(Last().Corners[1], 10, 30, 0.25f, 0);
  ExpectCorner(Last().Corners[2], -10, 30, 0.25f, 20.0f / 120);
  // A pivot far outside the frame.
  list.DrawColor(sheet, 0, 0, 180, 3, 0, 1, 1, 255, 255, 255, 255, 0, 0);
  ExpectCorner(Last().Corners[0], 60, 0, 0, 0);
}

TEST_F(ImageListTest, MirrorColourAndSourceRectangle) {
  list.DrawAlt(sheet, 0, 0, 0, 0, 0, 1, 1, 0x80102030u, false, true, 0, 0);
  const plat::TQuad& q = Last();
  EXPECT_FLOAT_EQ(q.Corners[0].U, 0.25f);  // left to right
  EXPECT_FLOAT_EQ(q.Corners[1].U, 0.0f);
  EXPECT_FLOAT_EQ(q.Corners[0].V, 0.0f);
  EXPECT_EQ(q.Red, 0x10);
  EXPECT_EQ(q.Green, 0x20);
  EXPECT_EQ(q.Blue, 0x30);
  EXPECT_EQ(q.Alpha, 0x80);
  list.DrawAlt(sheet, 0, 0, 0, 0, 0, 1, 1, 0xFFFFFFFFu, true, false, 0, 0);
  EXPECT_FLOAT_EQ(Last().Corners[0].V, 20.0f / 120);  // upside down
  // Only the low eight bits of each colour count.
  list.DrawColor(sheet, 0, 0, 0, 0, 0, 1, 1, 256 + 7, -1, 255, 511, 0, 0);
  EXPECT_EQ(Last().Red, 7);
  EXPECT_EQ(Last().Green, 255);
  EXPECT_EQ(Last().Alpha, 255);

  list.DrawRect(sheet, TRectI{5, 10, 25, 15}, 100, 200);
  ExpectCorner(Last().Corners[0], 100, 200, 5.0f / 40, 10.0f / 120);
  ExpectCorner(Last().Corners[2], 120, 205, 25.0f / 40, 15.0f / 120);
  list.DrawRect(sheet, TRectI{30, 0, 90, 500}, 0, 0);  // clipped to the picture
  ExpectCorner(Last().Corners[2], 10, 120, 1, 1);
}

TEST_F(ImageListTest, SourceRectangleWithTheFullTransform) {
  TDrawRecorder rec;
  rec.Attach(list);
  // A 20 x 5 strip turned 90 degrees about its lower left corner hangs down from there.
  list.DrawRectEx(sheet, TRectI{5, 10, 25, 15}, 100, 200, 90, 0, 1, 1, 1, 0, 185, 255, 185, 2);
  const plat::TQuad& q = Last();
  ExpectCorner(q.Corners[0], 105, 205, 5.0f / 40, 10.0f / 120);
  ExpectCorner(q.Corners[1], 105, 225, 25.0f / 40, 10.0f / 120);
  ExpectCorner(q.Corners[2], 100, 225, 25.0f / 40, 15.0f / 120);
  ExpectCorner(q.Corners[3], 100, 205, 5.0f / 40, 15.0f / 120);
  EXPECT_EQ(q.Red, 0);
  EXPECT_EQ(q.Green, 185);
  EXPECT_EQ(q.Blue, 255);
  EXPECT_EQ(q.Alpha, 185);
  EXPECT_EQ(q.Blend, 2);
  ASSERT_EQ(rec.Draws.size(), 1u);
  const TRecordedDraw& d = rec.Draws[0];
  EXPECT_TRUE(d.HasSourceRect);
  EXPECT_EQ(d.SourceRect.Right, 25);
  EXPECT_FLOAT_EQ(d.Angle, 90);
  EXPECT_FLOAT_EQ(d.CenterY, 1);
  EXPECT_EQ(d.Green, 185);
  EXPECT_EQ(d.Alpha, 185);
  EXPECT_EQ(d.Blend, 2);

  // Scale about the middle of the clipped rectangle; -1 keeps the blend mode.
  list.DrawRectEx(sheet, TRectI{30, 100, 90, 500}, 0, 0, 0, 0.5f, 0.5f, 2, 2, 255, 255, 255, 255,
                  -1);
  ExpectCorner(Last().Corners[0], -5, -10, 30.0f / 40, 100.0f / 120);
  ExpectCorner(Last().Corners[2], 15, 30, 1, 1);
  EXPECT_EQ(Last().Blend, 2);
  const size_t before = Drawn();
  list.DrawRectEx(sheet, TRectI{10, 10, 10, 30}, 0, 0, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0);
  EXPECT_EQ(Drawn(), before);  // an empty rectangle draws nothing
}

TEST_F(ImageListTest, BlendModesAreRememberedAndUnknownOnesAreNormal) {
  TDrawRecorder rec;
  rec.Attach(list);
  list.DrawColor(sheet, 0, 0, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0, 2);
  EXPECT_EQ(Last().Blend, 2);
  list.DrawColor(sheet, 0, 0, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0, -1);
  EXPECT_EQ(Last().Blend, 2);
  list.DrawColor(sheet, 0, 0, 0, 0, 0, 1, 1, 255, 255, 255, 255, -999, 5);
  EXPECT_EQ(list.CurrentBlend(), 2);
  list.DrawColor(sheet, 0, 0, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0, 13);
  EXPECT_EQ(Last().Blend, 13);
  list.DrawColor(sheet, 0, 0, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0, 14);
  EXPECT_EQ(Last().Blend, 0);
  list.DrawColor(sheet, 0, 0, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0, -7);
  EXPECT_EQ(Last().Blend, 0);
  ASSERT_EQ(rec.Draws.size(), 5u);  // the hidden frame is not a draw
  EXPECT_EQ(rec.Draws[1].Blend, 2);
}

TEST_F(ImageListTest, ItemsAreFoundByExactNameAndReleaseTheirTextures) {
  const int base = platform.LiveTextures();
  plat::TImageData pic = MakeFlatSheet(1, 1, 4, 4, [](int) { return 0xFFFFFFFFu; });
  TOmegaImageItem* first = list.Add("Dup", pic);
  TOmegaImageItem* second = list.Add("Dup", pic);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(list.Find("Dup"), first);
  EXPECT_EQ(list.Find("dup"), nullptr);
  EXPECT_EQ(platform.LiveTextures(), base + 2);
  EXPECT_TRUE(list.Remove("Dup"));
  EXPECT_EQ(list.Find("Dup"), second);
  EXPECT_FALSE(list.Remove("Missing"));
  EXPECT_EQ(list.Add("Empty", plat::TImageData{}), nullptr);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(platform.LiveTextures(), 0);
}

TEST_F(ImageListTest, TileLargerThanThePictureKeepsCoordinatesOnTheTexture) {
  sheet->TileWidth = 100;  // a wrong table entry must not send coordinates off the texture
  EXPECT_EQ(sheet->FrameCount(), 1);
  list.Draw(sheet, 0, 0, 3);
  for (const plat::TQuadVertex& v : Last().Corners) {
    EXPECT_GE(v.U, 0.0f);
    EXPECT_LE(v.U, 1.0f);
    EXPECT_LE(v.V, 1.0f);
  }
  EXPECT_FLOAT_EQ(Last().Corners[1].X, 100);
}

namespace {

// A 4 x 4 RGBA PNG in memory, every pixel opaque except, when asked, one.
std::vector<uint8_t> EncodePng(bool oneTransparent) {
  std::vector<uint8_t> rgba(4 * 4 * 4, 255);
  if (oneTransparent) rgba[5 * 4 + 3] = 0;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 4;
  image.height = 4;
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
  std::vector<uint8_t> out(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr));
  out.resize(size);
  return out;
}

}  // namespace

// Opaque pictures (JPEGs, PNGs whose every alpha is 255, RGB PNGs) are copied at full alpha in
// mode 0; a PNG with one transparent pixel, a lowered alpha or another mode is blended.
TEST_F(ImageListTest, OpaquePicturesAreCopiedAndTheRestBlended) {
  struct TCase {
    const char* Name;
    std::vector<uint8_t> Bytes;
    bool Jpeg, Opaque;
  };
  std::vector<uint8_t> jpeg, rgb;
  ASSERT_TRUE(plat::ReadFile(std::string(JW_TESTDATA_DIR) + "/jpeg/testorig.jpg", jpeg));
  ASSERT_TRUE(plat::ReadFile(std::string(JW_TESTDATA_DIR) + "/pngsuite/basn2c08.png", rgb));
  const TCase cases[] = {{"Jpeg", jpeg, true, true},
                         {"OpaquePng", EncodePng(false), false, true},
                         {"RgbPng", rgb, false, true},
                         {"OneTransparentPng", EncodePng(true), false, false}};
  for (const TCase& c : cases) {
    plat::TImageData pic;
    std::string error;
    ASSERT_TRUE(c.Jpeg ? plat::DecodeJpeg(c.Bytes.data(), c.Bytes.size(), pic, error)
                       : plat::DecodePng(c.Bytes.data(), c.Bytes.size(), pic, error))
        << c.Name << ": " << error;
    TOmegaImageItem* item = list.Add(c.Name, pic);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Opaque, c.Opaque) << c.Name;
    list.Draw(item, 0, 0, 0);
    EXPECT_EQ(Last().Opaque, c.Opaque) << c.Name;
    EXPECT_EQ(Last().Blend, 0);
    list.DrawRect(item, {0, 0, 2, 2}, 5, 5);
    EXPECT_EQ(Last().Opaque, c.Opaque) << c.Name;
    list.DrawColor(item, 0, 0, 30, 0.5f, 0.5f, 2, 2, 10, 200, 30, 255, 0, 0);  // tint, turn
    EXPECT_EQ(Last().Opaque, c.Opaque) << c.Name;
    list.DrawColor(item, 0, 0, 0, 0, 0, 1, 1, 255, 255, 255, 254, 0, 0);
    EXPECT_FALSE(Last().Opaque) << c.Name;
    list.DrawColor(item, 0, 0, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0, 2);
    EXPECT_FALSE(Last().Opaque) << c.Name;
  }
}

// The name index follows removals and additions: a freed and reloaded group is found again
// (and drawn with its new texture) after its names were looked up before.
TEST_F(ImageListTest, NameIndexFollowsFreeingAndReloading) {
  plat::TImageData pic = MakeFlatSheet(1, 1, 4, 4, [](int) { return 0xFFFFFFFFu; });
  std::vector<std::string> group = {"GroupA", "GroupB", "GroupA"};
  for (const auto& n : group) ASSERT_NE(list.Add(n, pic), nullptr);
  TOmegaImageItem* a = list.Find("GroupA");
  ASSERT_NE(a, nullptr);
  list.Draw(a, 0, 0, 0);
  const plat::TTextureId oldTexture = Last().Texture;
  for (const auto& n : group) EXPECT_TRUE(list.Remove(n));
  EXPECT_EQ(list.Find("GroupA"), nullptr);
  EXPECT_EQ(list.Find("GroupB"), nullptr);
  EXPECT_EQ(list.Find(std::string_view("Sheet")), sheet);
  plat::TImageData other = MakeFlatSheet(2, 1, 4, 4, [](int) { return 0xFF00FF00u; });
  for (const auto& n : group) ASSERT_NE(list.Add(n, other), nullptr);
  TOmegaImageItem* again = list.Find("GroupA");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Width, 8);
  list.Draw(again, 0, 0, 0);
  EXPECT_NE(Last().Texture, oldTexture);
  EXPECT_EQ(Last().Texture, again->Texture);
  EXPECT_EQ(list.Item(list.Count() - 3), again);  // the first of the two "GroupA"
}

// A fully transparent draw in normal or additive blending changes nothing on the screen and
// sends no quad (it is still recorded); modes where alpha does not scale the source still draw.
TEST_F(ImageListTest, FullyTransparentDrawsSendNoQuad) {
  int recorded = 0;
  list.OnRecordDraw = [&](const TRecordedDraw&) { ++recorded; };
  const size_t before = Drawn();
  list.DrawColor(sheet, 0, 0, 0, 0, 0, 1, 1, 255, 255, 255, 0, 0, 0);
  list.DrawColor(sheet, 0, 0, 0, 0, 0, 1, 1, 255, 255, 255, 256, 0, 2);  // low byte 0
  EXPECT_EQ(Drawn(), before);
  EXPECT_EQ(recorded, 2);
  EXPECT_EQ(list.CurrentBlend(), 2);
  list.DrawColor(sheet, 0, 0, 0, 0, 0, 1, 1, 255, 255, 255, 0, 0, 1);
  EXPECT_EQ(Drawn(), before + 1);
  list.DrawColor(sheet, 0, 0, 0, 0, 0, 1, 1, 255, 255, 255, 1, 0, 0);
  EXPECT_EQ(Drawn(), before + 2);
}

namespace {

// A 96 x 64 picture (3 x 2 squares of 32) clear but for the given texels, which are red.
plat::TImageData ClearPicture(std::initializer_list<std::pair<int, int>> shown) {
  plat::TImageData p;
  p.Width = 96;
  p.Height = 64;
  p.Pixels.assign(96u * 64u * 4u, 0);
  for (const auto& [x, y] : shown) {
    uint8_t* px = &p.Pixels[(static_cast<size_t>(y) * 96 + x) * 4];
    px[0] = 255;
    px[3] = 255;
  }
  return p;
}

// Whether some quad of the frame covers the screen point (upright quads only).
bool Covered(const std::vector<plat::TQuad>& quads, float x, float y) {
  for (const plat::TQuad& q : quads) {
    const float x0 = std::min(q.Corners[0].X, q.Corners[2].X);
    const float x1 = std::max(q.Corners[0].X, q.Corners[2].X);
    const float y0 = std::min(q.Corners[0].Y, q.Corners[2].Y);
    const float y1 = std::max(q.Corners[0].Y, q.Corners[2].Y);
    if (x >= x0 && x < x1 && y >= y0 && y < y1) return true;
  }
  return false;
}

}  // namespace

// A texel shows in its own square and in any square within one texel of it.
TEST(CoverageTest, SquaresAroundVisibleTexels) {
  struct TCase {
    int X, Y;
    std::vector<uint8_t> Cells;  // 3 x 2, row by row
  };
  const TCase cases[] = {{40, 10, {0, 1, 0, 0, 0, 0}},
                         {32, 10, {1, 1, 0, 0, 0, 0}},   // the left edge of the middle square
                         {63, 31, {0, 1, 1, 0, 1, 1}},   // a corner touches three more
                         {95, 63, {0, 0, 0, 0, 0, 1}}};  // the picture's own corner
  for (const TCase& c : cases) {
    bool opaque = true;
    EXPECT_EQ(plat::CoverageCells(ClearPicture({{c.X, c.Y}}), opaque), c.Cells)
        << c.X << "," << c.Y;
    EXPECT_FALSE(opaque);
  }
}

// The squares worked out texel by texel, the plain way, against the loader's scan: pictures of
// odd sizes with scattered texels, an opaque one, and one opaque but for a single texel.
TEST(CoverageTest, TheScanMatchesATexelByTexelCount) {
  auto reference = [](const plat::TImageData& p, bool& opaque) {
    const int c = plat::kCoverageCell, cols = (p.Width + c - 1) / c, rows = (p.Height + c - 1) / c;
    std::vector<uint8_t> cells(static_cast<size_t>(cols) * rows, 0);
    opaque = true;
    for (int y = 0; y < p.Height; ++y)
      for (int x = 0; x < p.Width; ++x) {
        const uint8_t a = p.Pixels[(static_cast<size_t>(y) * p.Width + x) * 4 + 3];
        opaque = opaque && a == 255;
        if (a == 0) continue;
        for (int j = std::max(0, (y - 1) / c); j <= std::min(rows - 1, (y + 1) / c); ++j)
          for (int i = std::max(0, (x - 1) / c); i <= std::min(cols - 1, (x + 1) / c); ++i)
            if (x >= i * c - 1 && x <= i * c + c && y >= j * c - 1 && y <= j * c + c)
              cells[static_cast<size_t>(j) * cols + i] = 1;
      }
    return cells;
  };
  uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  struct TCase {
    int W, H, Texels;
    uint8_t Fill;  // the alpha of every other texel
  };
  for (const TCase& c : {TCase{1, 1, 1, 0}, TCase{33, 65, 6, 0}, TCase{100, 37, 40, 0},
                         TCase{64, 64, 0, 255}, TCase{70, 40, 1, 255}, TCase{95, 97, 300, 0}}) {
    plat::TImageData p;
    p.Width = c.W;
    p.Height = c.H;
    p.Pixels.assign(static_cast<size_t>(c.W) * c.H * 4, c.Fill);
    for (int k = 0; k < c.Texels; ++k) {
      const size_t at = (next() >> 8) % (static_cast<size_t>(c.W) * c.H);
      p.Pixels[at * 4] = static_cast<uint8_t>(next() >> 24);  // colour never counts
      p.Pixels[at * 4 + 3] = c.Fill == 255 ? 0 : static_cast<uint8_t>(1 + (next() >> 24) % 255);
    }
    bool fast = false, plain = false;
    EXPECT_EQ(plat::CoverageCells(p, fast), reference(p, plain)) << c.W << " x " << c.H;
    EXPECT_EQ(fast, plain) << c.W << " x " << c.H;
  }
}

// Blended by alpha, only the squares that show are sent, each with the texture coordinates
// of the whole quad at its place; other blend modes get the whole quad.
TEST_F(ImageListTest, ClearSquaresOfAPictureAreLeftOut) {
  TOmegaImageItem* item = list.Add("Clear", ClearPicture({{5, 5}, {80, 50}}));
  ASSERT_NE(item, nullptr);
  list.DrawColor(item, 100, 50, 0, 0, 0, 2, 2, 255, 255, 255, 255, 0, 0);  // twice as large
  const std::vector<plat::TQuad> quads = platform.PendingQuads();
  ASSERT_FALSE(quads.empty());
  EXPECT_TRUE(Covered(quads, 100 + 2 * 5.5f, 50 + 2 * 5.5f));
  EXPECT_TRUE(Covered(quads, 100 + 2 * 80.5f, 50 + 2 * 50.5f));
  EXPECT_FALSE(Covered(quads, 100 + 2 * 48.0f, 50 + 2 * 16.0f));  // the clear middle square
  EXPECT_FALSE(Covered(quads, 100 + 2 * 16.0f, 50 + 2 * 48.0f));
  for (const plat::TQuad& q : quads)
    for (const plat::TQuadVertex& v : q.Corners) {
      EXPECT_NEAR(v.U * 96, (v.X - 100) / 2, 1e-3);
      EXPECT_NEAR(v.V * 64, (v.Y - 50) / 2, 1e-3);
    }

  const size_t before = Drawn();
  list.DrawColor(item, 100, 50, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0, 1);  // adds every texel
  EXPECT_EQ(Drawn(), before + 1);
  ExpectCorner(Last().Corners[2], 196, 114, 1, 1);

  // Turned, the quad is cut to the box of the squares that show: the middle one here.
  TOmegaImageItem* middle = list.Add("Middle", ClearPicture({{40, 40}}));
  list.DrawColor(middle, 0, 0, 30, 0.5f, 0.5f, 1, 1, 255, 255, 255, 255, 0, 0);
  EXPECT_NEAR(Last().Corners[0].U * 96, 32, 1e-3);
  EXPECT_NEAR(Last().Corners[2].U * 96, 64, 1e-3);
  EXPECT_NEAR(Last().Corners[0].V * 64, 32, 1e-3);
  EXPECT_NEAR(Last().Corners[2].V * 64, 64, 1e-3);

  const size_t sent = Drawn();
  list.DrawColor(list.Add("Empty", ClearPicture({})), 0, 0, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0,
                 0);
  EXPECT_EQ(Drawn(), sent);
}

// What a draw finds of the squares it shows is kept for the next draws of the same part of the
// picture: every draw, in any order, sends the quads a list drawing it for the first time sends.
TEST_F(ImageListTest, KeptScansGiveTheQuadsOfAFirstDraw) {
  // 8 x 3 tiles of 40 x 40, each with its own few texels: the tiles straddle the squares of 32
  // differently, and their boxes and runs differ.
  plat::TImageData picture;
  picture.Width = 320;
  picture.Height = 120;
  picture.Pixels.assign(320u * 120u * 4u, 0);
  for (int f = 0; f < 24; ++f) {
    const int left = f % 8 * 40, top = f / 8 * 40;
    for (const auto& [x, y] : {std::pair{f * 7 % 40, f * 13 % 40}, std::pair{39 - f % 5 * 8, 3},
                               std::pair{2, 39 - f % 4 * 11}}) {
      uint8_t* px = &picture.Pixels[(static_cast<size_t>(top + y) * 320 + left + x) * 4];
      px[1] = 255;
      px[3] = 255;
    }
  }
  TOmegaImageItem* kept = AddSheet(list, "Tiles", picture, 8, 3);
  ASSERT_NE(kept, nullptr);
  const auto same = [](const std::vector<plat::TQuad>& a, const std::vector<plat::TQuad>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      for (int k = 0; k < 4; ++k)
        if (a[i].Corners[k].X != b[i].Corners[k].X || a[i].Corners[k].Y != b[i].Corners[k].Y ||
            a[i].Corners[k].U != b[i].Corners[k].U || a[i].Corners[k].V != b[i].Corners[k].V ||
            a[i].Alpha != b[i].Alpha || a[i].Blend != b[i].Blend)
          return false;
    return true;
  };
  // Every frame with each mirroring (more parts than the list keeps at once), twice over in
  // a scrambled order, at changing places and sizes, with changing source rectangles between.
  int pieces = 0;
  for (int n = 0; n < 2 * 96; ++n) {
    const int k = n * 37 % 96, frame = k % 24;
    const bool flipV = k / 24 % 2 != 0, flipH = k / 48 != 0;
    const int x = 10 + n * 3, y = 5 + n % 7;
    const float scale = 1 + n % 3 * 0.5f;
    const auto draw = [&](TOmegaImageList& l, TOmegaImageItem* item) {
      l.DrawAlt(item, x, y, 0, 0, 0, scale, scale, 0xC0FFFFFFu, flipV, flipH, frame, n % 2 * 2);
      l.DrawRect(item, TRectI{n % 50, n % 30, 100 + n % 60, 60 + n % 50}, x, y);
    };
    platform.Video().BeginScene();
    draw(list, kept);
    plat::TNullPlatform freshPlatform;
    freshPlatform.Video().Initialize(1366, 768, false);
    TOmegaImageList fresh(&freshPlatform.Video());
    draw(fresh, AddSheet(fresh, "Tiles", picture, 8, 3));
    ASSERT_TRUE(same(platform.PendingQuads(), freshPlatform.PendingQuads()))
        << "frame " << frame << " draw " << n;
    pieces += static_cast<int>(platform.PendingQuads().size());
  }
  EXPECT_GT(pieces, 2 * 2 * 96);  // some draws were cut into pieces
}
