// The rasteriser's quick roads (wide kernels, tints folded into the blend, twice-size and
// enlarged fetches, texels blended straight from the picture, draws left out where their
// texels are clear, rows shared among threads) against its plain one, a pixel at a time: the
// same frame, bit for bit. Every test runs on each kernel set the processor runs.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/sdl/SoftFrame.h"
#include "platform/sdl/SoftKernels.h"
#include "tests/common/DrawRecorder.h"

namespace {

using plat::TSoftFrame;
namespace soft = plat::soft;

class SoftFrameTest : public ::testing::TestWithParam<soft::TKernelSet> {
 protected:
  // The set each frame on the quick road draws with.
  const soft::TKernels* Kernels() const { return &soft::KernelsOf(GetParam()); }
};

// Clear, opaque and mixed 8-texel runs, so that both the skipped and the blended groups show.
plat::TImageData Picture(std::mt19937& rng, int w, int h) {
  plat::TImageData p;
  p.Width = w;
  p.Height = h;
  p.Pixels.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned kind = (static_cast<unsigned>(x / 8 + y / 3) * 2654435761u) >> 30;
      uint8_t* px = &p.Pixels[(static_cast<size_t>(y) * w + x) * 4];
      for (int c = 0; c < 3; ++c) px[c] = static_cast<uint8_t>(rng());
      px[3] = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<uint8_t>(rng());
    }
  return p;
}

// Clear all round a noisy box of w / 3 x h / 3 texels (at x0, y0 of the picture) that has
// no clear texel.
plat::TImageData Framed(std::mt19937& rng, int w, int h, int x0, int y0) {
  plat::TImageData p = Picture(rng, w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t& alpha = p.Pixels[(static_cast<size_t>(y) * w + x) * 4 + 3];
      const bool inside = x >= x0 && x < x0 + w / 3 && y >= y0 && y < y0 + h / 3;
      alpha = !inside ? 0 : alpha == 0 ? 128 : alpha;
    }
  return p;
}

std::vector<uint8_t> Rgba(const TSoftFrame& f) {
  std::vector<uint8_t> out;
  f.ReadRgba(out);
  return out;
}

plat::TQuad Rect(float x, float y, float w, float h, uint32_t rgba) {
  plat::TQuad q = RectQuad(0, x, y, w, h);
  q.Red = rgba >> 24;
  q.Green = (rgba >> 16) & 255;
  q.Blue = (rgba >> 8) & 255;
  q.Alpha = rgba & 255;
  return q;
}

TEST_P(SoftFrameTest, QuickRoadsDrawThePlainRoadsPixels) {
  std::mt19937 rng(11);
  const plat::TImageData small = Picture(rng, 37, 23), wide = Picture(rng, 300, 40);
  // Clear margins (the quick road leaves out where a draw's texels are all clear), the box
  // inside or at a corner of the picture.
  const plat::TImageData framed = Framed(rng, 90, 60, 40, 25),
                         cornered = Framed(rng, 60, 90, 0, 60);
  const uint32_t tints[] = {0xFFFFFFFFu, 0xFFFFFF50u, 0xFFFFFF00u, 0x80C0FFFFu, 0x30609090u};
  for (bool swap : {false, true}) {
    TSoftFrame plain(swap, 1, false), quick(swap, 4, true, Kernels());
    const TSoftFrame::TPictureRef pics[2][4] = {
        {plain.MakePicture(small), plain.MakePicture(wide), plain.MakePicture(framed),
         plain.MakePicture(cornered)},
        {quick.MakePicture(small), quick.MakePicture(wide), quick.MakePicture(framed),
         quick.MakePicture(cornered)}};
    struct TCall {
      plat::TQuad Quad;
      int Picture, Blend;
    };
    std::vector<TCall> calls;
    for (int blend = 0; blend <= TSoftFrame::kCopy; ++blend)
      for (uint32_t tint : tints) {
        const float y = static_cast<float>(calls.size() % 60 * 12);
        const auto add = [&](plat::TQuad q, int picture) { calls.push_back({q, picture, blend}); };
        // One to one at whole pixels; twice the size at whole and half pixels (both phases
        // of the doubled texels); other scales; mirrored; turned.
        add(Rect(static_cast<float>(blend * 7), y, 300, 40, tint), 1);
        add(Rect(200.0f + blend * 0.5f, y + 3, 600, 80, tint), 1);
        add(Rect(150.5f, y + 1, 600, 80, tint), 1);
        add(Rect(331.5f, y + 7, 74, 46, tint), 0);
        add(Rect(900.25f, y, 90, 31, tint), 0);
        // Enlarged a little (neighbouring pixels share texels), up to the picture's edge.
        add(Rect(450.75f, y + 5, 310, 44, tint), 1);
        add(Rect(780.4f, y + 2, 300 / 0.7f, 52, tint), 1);
        // A hair off one to one: runs of one texel a pixel, and where a texel takes two.
        add(Rect(100.3f, y + 4, 300 * 1.003f, 40, tint), 1);
        add(Rect(500.6f, y + 6, 300 * 0.998f, 40, tint), 1);
        plat::TQuad mirrored = Rect(1000, y, 300, 40, tint);
        std::swap(mirrored.Corners[0].U, mirrored.Corners[1].U);
        std::swap(mirrored.Corners[3].U, mirrored.Corners[2].U);
        add(mirrored, 1);
        plat::TQuad turned = Rect(0, 0, 111, 69, tint);
        for (plat::TQuadVertex& v : turned.Corners) {
          const float x = v.X, yy = v.Y;
          v.X = 600 + x * 0.8f - yy * 0.6f;
          v.Y = y + x * 0.6f + yy * 0.8f;
        }
        add(turned, 0);
        // Turned a little either way, one to one and enlarged: the texels keep to one row of
        // the picture for a while.
        for (const float turn : {0.02f, -0.015f})
          for (const float scale : {1.0f, 1.3f}) {
            plat::TQuad t = Rect(0, 0, 300, 40, tint);
            for (plat::TQuadVertex& v : t.Corners) {
              const float x = v.X * scale, yy = v.Y * scale;
              v.X = (scale > 1 ? 500 : 100) + (turn > 0 ? 0 : 420) + x - yy * turn;
              v.Y = y + 6 + x * turn + yy;
            }
            add(t, 1);
          }
        // The clear-margined pictures doubled, shrunk, turned and enlarged while turned, and
        // a part of one (its clear margin only, and its box's edge).
        add(Rect(1100.5f, y, 180, 120, tint), 2);
        add(Rect(20.25f, y + 4, 41, 67, tint), 3);
        for (int k = 0; k < 2; ++k) {
          plat::TQuad t = Rect(0, 0, k ? 150 : 60, k ? 225 : 90, tint);
          for (plat::TQuadVertex& v : t.Corners) {
            const float x = v.X, yy = v.Y;
            v.X = 700 + k * 250 + x * 0.6f + yy * 0.8f;
            v.Y = y - 30 + x * -0.8f + yy * 0.6f;
          }
          add(t, 3 - k);
        }
        plat::TQuad part = Rect(420, y + 2, 60, 40, tint);
        part.Corners[0].U = part.Corners[3].U = 0.1f;
        part.Corners[1].U = part.Corners[2].U = 0.45f;
        add(part, 2);
        part = Rect(500, y + 2, 66, 40, tint);
        part.Corners[0].U = part.Corners[3].U = 0.45f;
        part.Corners[1].U = part.Corners[2].U = 0.9f;
        add(part, 2);
        // Texels beyond the picture, clamped to its edge: the box at its corner reaches out.
        plat::TQuad beyond = Rect(1306, y + 1, 60, 60, tint);
        for (plat::TQuadVertex& v : beyond.Corners) {
          v.U = v.U * 2 - 0.5f;
          v.V = v.V * 2 - 0.5f;
        }
        add(beyond, 3);
      }
    for (int k = 0; k < 2; ++k) {
      TSoftFrame& f = k ? quick : plain;
      f.Clear(0xFF3C78F0u);
      for (const TCall& c : calls) f.Draw(pics[k][c.Picture], c.Quad, c.Blend);
      f.Finish();
    }
    std::vector<uint8_t> a, b;
    plain.ReadRgba(a);
    quick.ReadRgba(b);
    ASSERT_EQ(a.size(), b.size());
    size_t differing = 0, first = a.size();
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i]) {
        ++differing;
        if (first == a.size()) first = i;
      }
    EXPECT_EQ(differing, 0u) << "first at pixel " << first / 4 << " (x " << first / 4 % 1366
                             << ", y " << first / 4 / 1366 << "), swapped " << swap;
  }
}

}  // namespace

namespace {

TEST_P(SoftFrameTest, ThreadsFollowTheWork) {
  // A frame of little work is drawn on one thread; a fixed count stays as asked.
  std::mt19937 rng(5);
  const plat::TImageData small = Picture(rng, 37, 23);
  TSoftFrame chosen(false, 0, true, Kernels()), fixed(false, 3, true, Kernels());
  const TSoftFrame::TPictureRef a = chosen.MakePicture(small), b = fixed.MakePicture(small);
  for (int frame = 0; frame < 20; ++frame) {
    for (TSoftFrame* f : {&chosen, &fixed}) {
      f->Clear(0xFF000000u);
      f->Draw(f == &chosen ? a : b, Rect(10.0f + frame, 10, 37, 23, 0xFFFFFFFFu), 0);
      f->Finish();
    }
  }
  EXPECT_EQ(chosen.Bands(), 1);
  EXPECT_EQ(fixed.Bands(), 3);
}

TEST_P(SoftFrameTest, ThreadsComingAndGoingDrawTheSamePixels) {
  // The work changes the thread count from frame to frame: a worker made or left idle then
  // draws its rows of that frame once, never early, twice or into the next frame's lists.
  std::mt19937 rng(13);
  const plat::TImageData still = Picture(rng, 300, 40), moving = Picture(rng, 37, 23);
  TSoftFrame one(false, 1, true, Kernels()), changing(false, 0, true, Kernels());
  const TSoftFrame::TPictureRef s1 = one.MakePicture(still), m1 = one.MakePicture(moving);
  const TSoftFrame::TPictureRef s2 = changing.MakePicture(still), m2 = changing.MakePicture(moving);
  std::vector<uint8_t> a, b;
  int differing = 0, firstFrame = -1;
  for (int frame = 0; frame < 800; ++frame) {
    for (TSoftFrame* f : {&one, &changing}) {
      const bool first = f == &one;
      f->Clear(0xFF204060u);
      for (int row = 0; row < 12; ++row)
        f->Draw(first ? s1 : s2, Rect(40, 20.0f + row * 60, 300, 40, 0xFFFFFFFFu), 0);
      for (int k = 0; k < 24; ++k)
        f->Draw(first ? m1 : m2,
                Rect(static_cast<float>((frame * 7 + k * 53) % 1300), 15.0f + k * 31, 37, 23,
                     0xFFFFFFA0u),
                k % 3 == 0 ? 2 : 0);
      if (!first) f->ChooseBandsOnce(frame % 2 ? 2 : TSoftFrame::kMaxBands);
      f->Finish();
    }
    one.ReadRgba(a);
    changing.ReadRgba(b);
    if (a != b && differing++ == 0) firstFrame = frame;
  }
  EXPECT_EQ(differing, 0) << "first at frame " << firstFrame;
}

TEST_P(SoftFrameTest, ADrawChangesOnlyWhereItsTexelsAreNotClear) {
  // A large picture clear but for a small box, moving a little: only the tiles about the box
  // change, and the frame is the whole redraw's on the plain road.
  std::mt19937 rng(13);
  const plat::TImageData still = Picture(rng, 300, 40), fog = Framed(rng, 300, 240, 100, 80);
  TSoftFrame kept(false, 1, true, Kernels()), whole(false, 1, false);
  whole.SetFullRedraw(true);
  const TSoftFrame::TPictureRef pics[2][2] = {{kept.MakePicture(still), kept.MakePicture(fog)},
                                              {whole.MakePicture(still), whole.MakePicture(fog)}};
  for (int frame = 0; frame < 3; ++frame) {
    for (int k = 0; k < 2; ++k) {
      TSoftFrame& f = k ? whole : kept;
      f.Clear(0xFF204060u);
      f.Draw(pics[k][0], Rect(0, 0, 1366, 768, 0xFFFFFFFFu), 0);
      for (int blend : {0, 2})
        f.Draw(pics[k][1], Rect(200.0f + frame * 1.5f, 100, 600, 480, 0xFFFFFFA0u), blend);
      f.Finish();
    }
    EXPECT_EQ(Rgba(kept), Rgba(whole)) << "frame " << frame;
    if (frame == 0) continue;
    // The box is at 400..600 x 260..420 on the screen.
    ASSERT_FALSE(kept.Damage().empty());
    for (const TSoftFrame::TRect& r : kept.Damage()) {
      EXPECT_GE(r.X0, 384);
      EXPECT_LE(r.X1, 640);
      EXPECT_GE(r.Y0, 256);
      EXPECT_LE(r.Y1, 448);
    }
  }
}

TEST_P(SoftFrameTest, EachFrameOfASheetReachesWhereItsOwnTexelsAreNotClear) {
  // Two frames side by side, one not clear only along its top, the other only along its
  // bottom, shown in turn at one place: each frame's box is its own.
  std::mt19937 rng(17);
  plat::TImageData sheet = Picture(rng, 200, 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      uint8_t& alpha = sheet.Pixels[(static_cast<size_t>(y) * 200 + x) * 4 + 3];
      const bool shown = x < 100 ? y < 30 : y >= 70;
      alpha = !shown ? 0 : alpha == 0 ? 200 : alpha;
    }
  TSoftFrame kept(false, 1, true, Kernels()), whole(false, 1, false);
  whole.SetFullRedraw(true);
  const TSoftFrame::TPictureRef pics[2] = {kept.MakePicture(sheet), whole.MakePicture(sheet)};
  for (int frame = 0; frame < 4; ++frame) {
    const float u = frame % 2 ? 0.5f : 0.0f;
    for (int k = 0; k < 2; ++k) {
      TSoftFrame& f = k ? whole : kept;
      f.Clear(0xFF204060u);
      plat::TQuad q = Rect(300, 200, 400, 400, 0xFFFFFFFFu);
      for (plat::TQuadVertex& v : q.Corners) v.U = u + v.U * 0.5f;
      f.Draw(pics[k], q, 0);
      f.Finish();
    }
    EXPECT_EQ(Rgba(kept), Rgba(whole)) << "frame " << frame;
  }
}

TEST_P(SoftFrameTest, ADrawChangesOnlyTheTilesItsTexelsThatAreNotClearReach) {
  // Clear but for a box at two opposite corners, so that the box of what is not clear is the
  // whole picture; upright and turned, moving a little each frame: the tiles between the
  // corners keep their pixels, and every frame is the whole redraw's on the plain road.
  std::mt19937 rng(29);
  plat::TImageData corners = Picture(rng, 200, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      uint8_t& alpha = corners.Pixels[(static_cast<size_t>(y) * 200 + x) * 4 + 3];
      const bool inside = (x < 40 && y < 40) || (x >= 160 && y >= 160);
      alpha = !inside ? 0 : alpha == 0 ? 128 : alpha;
    }
  const plat::TImageData still = Picture(rng, 300, 40);
  for (const double turn : {0.0, 0.3}) {
    TSoftFrame kept(false, 1, true, Kernels()), whole(false, 1, false);
    whole.SetFullRedraw(true);
    const TSoftFrame::TPictureRef pics[2][2] = {
        {kept.MakePicture(still), kept.MakePicture(corners)},
        {whole.MakePicture(still), whole.MakePicture(corners)}};
    for (int frame = 0; frame < 6; ++frame) {
      // 400 pixels square about (600.x, 380), turned a little more each frame.
      plat::TQuad q = Rect(0, 0, 1, 1, 0xFFFFFFC0u);
      const double a = turn * (1 + 0.1 * frame), c = std::cos(a) * 200, s = std::sin(a) * 200;
      const double cx = 600 + 1.3 * frame, cy = 380;
      const double dx[4] = {-1, 1, 1, -1}, dy[4] = {-1, -1, 1, 1};
      for (int k = 0; k < 4; ++k) {
        q.Corners[k].X = static_cast<float>(cx + dx[k] * c - dy[k] * s);
        q.Corners[k].Y = static_cast<float>(cy + dx[k] * s + dy[k] * c);
      }
      for (int k = 0; k < 2; ++k) {
        TSoftFrame& f = k ? whole : kept;
        f.Clear(0xFF204060u);
        f.Draw(pics[k][0], Rect(0, 0, 1366, 768, 0xFFFFFFFFu), 0);
        for (int blend : {0, 2}) f.Draw(pics[k][1], q, blend);
        f.Finish();
      }
      std::vector<uint8_t> a1, b1;
      kept.ReadRgba(a1);
      whole.ReadRgba(b1);
      EXPECT_EQ(a1, b1) << "turned " << turn << ", frame " << frame;
      if (frame == 0) continue;
      // The middle of the square is clear: the tile at its centre is never drawn again.
      ASSERT_FALSE(kept.Damage().empty());
      for (const TSoftFrame::TRect& r : kept.Damage())
        EXPECT_FALSE(r.X0 <= 600 && r.X1 > 600 && r.Y0 <= 380 && r.Y1 > 380)
            << "turned " << turn << ", frame " << frame;
      EXPECT_LT(kept.DamagedShare(), 0.12) << "turned " << turn << ", frame " << frame;
    }
  }
}

TEST_P(SoftFrameTest, TexelsClampedToTheEdgeOfAPictureAreDrawnOutToTheDrawsEdge) {
  // The box of what is not clear is at a corner of the picture, and the draw's texels run
  // past that corner: the pixels that take the corner's texels are all drawn.
  std::mt19937 rng(17);
  const plat::TImageData cornered = Framed(rng, 60, 90, 0, 60);
  for (int blend : {0, 2}) {
    TSoftFrame plain(false, 1, false), quick(false, 1, true, Kernels());
    plat::TQuad beyond = Rect(1206, 500, 160, 120, 0xFFFFFFFFu);
    for (plat::TQuadVertex& v : beyond.Corners) {
      v.U = v.U * 2 - 0.5f;
      v.V = v.V * 2 - 0.5f;
    }
    for (TSoftFrame* f : {&plain, &quick}) {
      f->Clear(0xFF000000u);
      f->Draw(f->MakePicture(cornered), beyond, blend);
      f->Finish();
    }
    EXPECT_EQ(Rgba(plain), Rgba(quick)) << "blend " << blend;
  }
}

TEST_P(SoftFrameTest, OnlyTheTilesThatChangeAreDrawn) {
  // A picture moving over a still one: the second frame draws the tiles of both places, and
  // a frame like the last draws nothing, keeping every pixel.
  std::mt19937 rng(9);
  const plat::TImageData still = Picture(rng, 300, 40), moving = Picture(rng, 37, 23);
  TSoftFrame frame(false, 1, true, Kernels());
  const TSoftFrame::TPictureRef s = frame.MakePicture(still), m = frame.MakePicture(moving);
  std::vector<uint8_t> before, after;
  const int xs[] = {100, 140, 140};
  for (int k = 0; k < 3; ++k) {
    frame.Clear(0xFF204060u);
    frame.Draw(s, Rect(50, 300, 300, 40, 0xFFFFFFFFu), 0);
    frame.Draw(m, Rect(static_cast<float>(xs[k]), 310, 37, 23, 0xFFFFFF80u), 0);
    frame.ReadRgba(before);
    frame.Finish();
    frame.ReadRgba(after);
    if (k == 0) {
      EXPECT_DOUBLE_EQ(frame.DamagedShare(), 1.0);  // the first frame is drawn whole
    } else if (k == 1) {
      EXPECT_NE(before, after);
      ASSERT_FALSE(frame.Damage().empty());
      EXPECT_GT(frame.DrawnPixels(), 0u);
      for (const TSoftFrame::TRect& r : frame.Damage()) {
        EXPECT_GE(r.Y0, 288);  // only the row of tiles the moving picture is in
        EXPECT_LE(r.Y1, 352);
        EXPECT_LE(r.X1, 192);  // its old and new tiles
      }
    } else {
      EXPECT_EQ(frame.DrawnPixels(), 0u);  // the same frame again
      EXPECT_TRUE(frame.Damage().empty());
      EXPECT_EQ(before, after);
    }
  }
}

TEST_P(SoftFrameTest, APictureAddedAndThenBlendedOverTheSameQuadGivesTheTwoDrawsPixels) {
  // Twice its size over a fading picture, the two tints changing together, then only the
  // second's (the first kept where its tiles start from their copies, beside the fading
  // picture's tiles that take both), then neither: the quick road, which draws the two in one
  // pass where it can, frame by frame against the plain road drawing every frame whole.
  std::mt19937 rng(41);
  const plat::TImageData back = Picture(rng, 683, 384), glow = Picture(rng, 300, 200),
                         mote = Picture(rng, 30, 30);
  TSoftFrame plain(false, 1, false), quick(false, 1, true, Kernels());
  plain.SetFullRedraw(true);
  const TSoftFrame::TPictureRef pics[2][3] = {
      {plain.MakePicture(back), plain.MakePicture(glow), plain.MakePicture(mote)},
      {quick.MakePicture(back), quick.MakePicture(glow), quick.MakePicture(mote)}};
  const int tints[12][2] = {{40, 75},  {48, 90},  {56, 100}, {56, 110}, {56, 120}, {56, 130},
                            {56, 140}, {56, 150}, {56, 160}, {56, 160}, {70, 20},  {255, 255}};
  std::vector<uint8_t> a, b;
  for (int k = 0; k < 12; ++k) {
    for (int r = 0; r < 2; ++r) {
      TSoftFrame& f = r ? quick : plain;
      f.Clear(0xFF000000u);
      f.Draw(pics[r][0], Rect(0, 0, 1366, 768, 0xFFFFFFFFu), TSoftFrame::kCopy);
      f.Draw(pics[r][2], Rect(300, 200, 30, 30, 0xFFFFFF40u + static_cast<uint32_t>(8 * k)), 0);
      for (int blend : {2, 0})
        f.Draw(
            pics[r][1],
            Rect(101, 31, 600, 400, 0xFFFFFF00u | static_cast<uint32_t>(tints[k][blend ? 0 : 1])),
            blend);
      f.Finish();
    }
    plain.ReadRgba(a);
    quick.ReadRgba(b);
    EXPECT_TRUE(a == b) << "frame " << k;
  }
}

TEST_P(SoftFrameTest, APulseThatHoldsForAFrameOrTwoKeepsTheCopyBeneathIt) {
  // A layer pulsing every frame but two, with a picture moving above it within the same
  // tiles: once the tiles have their copy of what lies under the pulse, every frame where the
  // pulse moves starts from it and draws as many pixels as the others. Had the frames where
  // the pulse held taken the copy past the pulse, the next one would draw the background
  // again.
  std::mt19937 rng(31);
  const plat::TImageData back = Picture(rng, 256, 96), pulse = Picture(rng, 256, 96),
                         mote = Picture(rng, 12, 12);
  TSoftFrame frame(false, 1, true, Kernels());
  const TSoftFrame::TPictureRef b = frame.MakePicture(back), p = frame.MakePicture(pulse),
                                m = frame.MakePicture(mote);
  const uint32_t alphas[] = {0x40, 0x48, 0x50, 0x58, 0x60, 0x68,
                             0x70, 0x70, 0x70, 0x78, 0x80, 0x88};
  std::vector<uint64_t> drawn;
  for (int k = 0; k < 12; ++k) {
    frame.Clear(0xFF000000u);
    frame.Draw(b, Rect(64, 64, 256, 96, 0xFFFFFFFFu), TSoftFrame::kCopy);
    frame.Draw(p, Rect(64, 64, 256, 96, 0xFFFFFF00u | alphas[k]), 0);
    frame.Draw(m, Rect(static_cast<float>(100 + k), 80, 12, 12, 0xFFFFFFFFu), 0);
    frame.Finish();
    drawn.push_back(frame.DrawnPixels());
  }
  EXPECT_LT(drawn[7], drawn[6]);  // the pulse held: only the moving picture's tiles
  EXPECT_LT(drawn[8], drawn[6]);
  for (int k = 9; k < 12; ++k) EXPECT_EQ(drawn[k], drawn[6]) << "frame " << k;
}

}  // namespace

namespace {

// A shade over the whole screen: its margins dark and not clear, its middle (an ellipse) clear,
// with a few clear texels about the margins too.
plat::TImageData Vignette(std::mt19937& rng, int w, int h) {
  plat::TImageData p = Picture(rng, w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double dx = (x + 0.5 - w / 2.0) / (w * 0.4), dy = (y + 0.5 - h / 2.0) / (h * 0.4);
      uint8_t& alpha = p.Pixels[(static_cast<size_t>(y) * w + x) * 4 + 3];
      alpha = dx * dx + dy * dy < 1 || (x * 7 + y * 3) % 23 == 0
                  ? 0
                  : static_cast<uint8_t>(128 + rng() % 128);
    }
  return p;
}

TEST_P(SoftFrameTest, ARowLeavesOutItsTexelsClearRun) {
  // The shade scaled over the screen in many ways: the quick road leaves out the clear middle
  // of each row (fewer pixels drawn) and gives the plain road's frame; the run taken a texel
  // too long gives another.
  std::mt19937 rng(23);
  const plat::TImageData shade = Vignette(rng, 160, 90), still = Picture(rng, 300, 40);
  const uint32_t tints[] = {0xFFFFFFFFu, 0xFFFFFF90u, 0xC0A0FFFFu};
  std::vector<std::pair<plat::TQuad, int>> calls;
  for (int blend : {0, 2})
    for (uint32_t tint : tints) {
      calls.push_back({Rect(0, 0, 1366, 768, tint), blend});        // enlarged
      calls.push_back({Rect(101.5f, 40, 320, 180, tint), blend});   // twice the size
      calls.push_back({Rect(500, 33, 160, 90, tint), blend});       // one to one
      calls.push_back({Rect(700.3f, 300, 220, 140, tint), blend});  // a little enlarged
      calls.push_back({Rect(1000.7f, 500, 110, 70, tint), blend});  // shrunk
      plat::TQuad mirrored = Rect(40, 400, 400, 300, tint);
      std::swap(mirrored.Corners[0].U, mirrored.Corners[1].U);
      std::swap(mirrored.Corners[3].U, mirrored.Corners[2].U);
      calls.push_back({mirrored, blend});
      plat::TQuad turned = Rect(0, 0, 320, 180, tint);
      for (plat::TQuadVertex& v : turned.Corners) {
        const float x = v.X, y = v.Y;
        v.X = 900 + x * 0.8f - y * 0.6f;
        v.Y = 100 + x * 0.6f + y * 0.8f;
      }
      calls.push_back({turned, blend});
    }
  const auto draw = [&](TSoftFrame& f, int stretch) {
    const TSoftFrame::TPictureRef pic = f.MakePicture(shade), under = f.MakePicture(still);
    f.StretchClearRuns(stretch);
    f.Clear(0xFF3C78F0u);
    f.Draw(under, Rect(0, 0, 1366, 768, 0xFFFFFFFFu), 0);
    for (const auto& [quad, blend] : calls) f.Draw(pic, quad, blend);
    f.Finish();
    std::vector<uint8_t> out;
    f.ReadRgba(out);
    return out;
  };
  for (bool swap : {false, true}) {
    TSoftFrame plain(swap, 1, false), quick(swap, 4, true, Kernels()),
        faulty(swap, 1, true, Kernels());
    const std::vector<uint8_t> a = draw(plain, 0), b = draw(quick, 0), c = draw(faulty, 1);
    EXPECT_TRUE(a == b) << "swapped " << swap;
    EXPECT_FALSE(a == c) << "a run a texel too long is not seen, swapped " << swap;
    // The full-screen shade alone leaves out about half its pixels.
    EXPECT_LT(quick.DrawnPixels() + 1366u * 768 / 3, plain.DrawnPixels());
  }
}

}  // namespace

namespace {

// A thin streak from corner to corner, clear elsewhere: a shine.
plat::TImageData Streak(std::mt19937& rng, int size) {
  plat::TImageData p;
  p.Width = p.Height = size;
  p.Pixels.assign(static_cast<size_t>(size) * size * 4, 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      if (std::abs(x - y) > 3) continue;
      uint8_t* px = &p.Pixels[(static_cast<size_t>(y) * size + x) * 4];
      for (int c = 0; c < 3; ++c) px[c] = static_cast<uint8_t>(rng());
      px[3] = static_cast<uint8_t>(64 + rng() % 192);
    }
  return p;
}

TEST_P(SoftFrameTest, ATurnedDrawLeavesOutTheEndsOfItsRowsWhereItsTexelsAreClear) {
  // Shines turned every way and scaled, some reaching past the screen's edges, some fetching
  // past the picture's: the quick road draws far fewer pixels and gives the plain road's frame.
  std::mt19937 rng(31);
  const plat::TImageData streak = Streak(rng, 200);
  std::vector<std::pair<plat::TQuad, int>> calls;
  for (int k = 0; k < 24; ++k) {
    const float angle = 0.27f * static_cast<float>(k),
                scale = 0.6f + 0.1f * static_cast<float>(k % 9);
    plat::TQuad q = Rect(-100, -100, 200, 200, k % 3 ? 0xFFFFFFC0u : 0xFFFFFFFFu);
    for (plat::TQuadVertex& v : q.Corners) {
      const float x = v.X * scale, y = v.Y * scale;
      v.X = static_cast<float>(60 + 57 * k) + x * std::cos(angle) - y * std::sin(angle);
      v.Y = static_cast<float>(k % 2 ? 40 : 700) + x * std::sin(angle) + y * std::cos(angle);
    }
    // A third of them fetch past the picture's edges too (clamped to them).
    if (k % 3 == 2)
      for (plat::TQuadVertex& v : q.Corners) {
        v.U = v.U * 1.5f - 0.25f;
        v.V = v.V * 1.5f - 0.25f;
      }
    calls.push_back({q, k % 2 ? 2 : 0});
  }
  const auto draw = [&](TSoftFrame& f) {
    const TSoftFrame::TPictureRef pic = f.MakePicture(streak);
    f.Clear(0xFF3C78F0u);
    for (const auto& [quad, blend] : calls) f.Draw(pic, quad, blend);
    f.Finish();
    std::vector<uint8_t> out;
    f.ReadRgba(out);
    return out;
  };
  TSoftFrame plain(false, 1, false), quick(false, 1, true, Kernels());
  EXPECT_TRUE(draw(plain) == draw(quick));
  EXPECT_LT(quick.DrawnPixels() * 2, plain.DrawnPixels());
}

}  // namespace

namespace {

TEST_P(SoftFrameTest, AQuadCoversThePixelsWhoseCentresAreInsideIt) {
  // Upright and turned quads, sides clear of pixel centres, on both roads: a pixel is drawn
  // exactly when its centre lies inside the quad.
  plat::TImageData white;
  white.Width = white.Height = 4;
  white.Pixels.assign(64, 255);
  for (bool shortcuts : {false, true})
    for (int k = 0; k < 8; ++k) {
      TSoftFrame f(false, 1, shortcuts, Kernels());
      const TSoftFrame::TPictureRef pic = f.MakePicture(white);
      const double angle = 0.37 * k, c = std::cos(angle), s = std::sin(angle);
      plat::TQuad q = Rect(0, 0, 1, 1, 0xFFFFFFFFu);
      const double w = 301.3, h = 177.7, cx = 683.123, cy = 384.377;
      double xs[4], ys[4];
      for (int i = 0; i < 4; ++i) {
        const double x = (i == 1 || i == 2 ? 0.5 : -0.5) * w, y = (i >= 2 ? 0.5 : -0.5) * h;
        xs[i] = cx + x * c - y * s;
        ys[i] = cy + x * s + y * c;
        q.Corners[i].X = static_cast<float>(xs[i]);
        q.Corners[i].Y = static_cast<float>(ys[i]);
        xs[i] = q.Corners[i].X;
        ys[i] = q.Corners[i].Y;
      }
      f.Clear(0xFF000000u);
      f.Draw(pic, q, TSoftFrame::kCopy);
      f.Finish();
      int wrong = 0;
      for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1366; ++x) {
          bool inside = true;
          for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) % 4;
            const double cross =
                (xs[j] - xs[i]) * (y + 0.5 - ys[i]) - (ys[j] - ys[i]) * (x + 0.5 - xs[i]);
            inside = inside && cross > 0;
          }
          const bool drawn = (f.Pixels()[static_cast<size_t>(y) * 1366 + x] & 0xFFFFFFu) != 0;
          wrong += drawn != inside;
        }
      EXPECT_EQ(wrong, 0) << "angle " << angle << ", shortcuts " << shortcuts;
    }
}

TEST_P(SoftFrameTest, EachTriangleOfAQuadThatIsNoParallelogramTakesItsTexelsByItsOwnCorners) {
  // A kite and a trapezoid (their triangles map the picture two ways) and a turned square
  // (one way), every texel its own colour: each pixel well inside a triangle shows the texel
  // that triangle's corners put under its centre.
  plat::TImageData tiles;
  tiles.Width = 16;
  tiles.Height = 12;
  for (int i = 0; i < 16 * 12; ++i)
    for (int c : {i * 37 % 256, i * 11 % 256, 255 - i, 255}) tiles.Pixels.push_back(uint8_t(c));
  const float shapes[3][8] = {{400, 100, 700, 180, 650, 520, 380, 300},
                              {300, 200, 900, 200, 800, 600, 420, 600},
                              {683, 100, 950, 384, 683, 668, 416, 384}};
  for (bool shortcuts : {false, true})
    for (const auto& shape : shapes) {
      TSoftFrame f(false, 1, shortcuts, Kernels());
      plat::TQuad q = Rect(0, 0, 1, 1, 0xFFFFFFFFu);
      for (int i = 0; i < 4; ++i) {
        q.Corners[i].X = shape[2 * i];
        q.Corners[i].Y = shape[2 * i + 1];
      }
      f.Clear(0xFF000000u);
      f.Draw(f.MakePicture(tiles), q, TSoftFrame::kCopy);
      f.Finish();
      int checked = 0, wrong = 0;
      for (const std::array<int, 3>& t : {std::array{0, 1, 2}, std::array{0, 2, 3}}) {
        const plat::TQuadVertex &a = q.Corners[t[0]], &b = q.Corners[t[1]], &c = q.Corners[t[2]];
        const double det = (b.X - a.X) * (c.Y - a.Y) - (c.X - a.X) * (b.Y - a.Y);
        for (int y = 0; y < 768; ++y)
          for (int x = 0; x < 1366; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double l1 = ((px - a.X) * (c.Y - a.Y) - (c.X - a.X) * (py - a.Y)) / det;
            const double l2 = ((b.X - a.X) * (py - a.Y) - (px - a.X) * (b.Y - a.Y)) / det;
            if (l1 < 0.01 || l2 < 0.01 || 1 - l1 - l2 < 0.01) continue;
            const double u = 16 * (a.U + l1 * (b.U - a.U) + l2 * (c.U - a.U));
            const double v = 12 * (a.V + l1 * (b.V - a.V) + l2 * (c.V - a.V));
            if (std::abs(u - std::round(u)) < 1e-3 || std::abs(v - std::round(v)) < 1e-3) continue;
            const int i = static_cast<int>(v) * 16 + static_cast<int>(u);
            const uint8_t* want = &tiles.Pixels[static_cast<size_t>(i) * 4];
            const uint32_t got = f.Pixels()[static_cast<size_t>(y) * 1366 + x];
            ++checked;
            wrong += (got & 0xFFFFFFu) !=
                     (uint32_t{want[0]} | uint32_t{want[1]} << 8 | uint32_t{want[2]} << 16);
          }
      }
      EXPECT_GT(checked, 50000);
      EXPECT_EQ(wrong, 0) << "shape at " << shape[0] << ", " << shape[1] << ", shortcuts "
                          << shortcuts;
    }
}

}  // namespace

namespace {

INSTANTIATE_TEST_SUITE_P(EachKernelSet, SoftFrameTest, ::testing::ValuesIn(soft::RunnableSets()),
                         [](const auto& info) { return std::string(soft::NameOf(info.param)); });

}  // namespace
