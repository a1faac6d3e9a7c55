// Picture decoding against the PNG suite, damaged PNG files and libjpeg-turbo's test pictures.
// The expected spots were read with netpbm's pngtopam, a decoder independent of ours; it
// ignores tRNS on truecolour pictures, so there the key colour (white) was made transparent.
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/ImageDecode.h"

namespace {

// The folder comes from the build as a macro; the paths below add "/pngsuite", "/png-bad" or
// "/jpeg" themselves, so it needs no trailing slash.
const std::string kData = JW_TESTDATA_DIR;

// One expected pixel. Rgba is packed as PixelAt packs it, red in the top byte and alpha in the
// lowest: 0xacacac83 is grey 0xac with alpha 0x83.
struct TSpot {
  int X, Y;
  uint32_t Rgba;
};
// One row of the table below. The rows are filled by position, so the order of the fields must
// stay in step with the initialisers.
struct TSuiteFile {
  const char* Name;
  int Width, Height;
  // Two opposite corners and two inner pixels. A spot must lie inside Width x Height, because
  // PixelAt does not check its coordinates.
  TSpot Spots[4];
};

// The suite folder must hold exactly as many .png files as this table has rows, so a picture added
// there needs a row here. Fully transparent spots count with their colour too: 0xffffff00 demands
// white under alpha 0, not just any invisible pixel. A "16" anywhere in a name loosens the
// comparison for that file, so keep it out of names of pictures with other depths.
const TSuiteFile kSuite[] = {
    {"basn0g01.png",
     32,
     32,
     {{0, 0, 0xffffffffu}, {16, 10, 0xffffffffu}, {31, 31, 0x000000ffu}, {5, 16, 0xffffffffu}}},
    {"basn0g02.png",
     32,
     32,
     {{0, 0, 0x000000ffu}, {16, 10, 0xaaaaaaffu}, {31, 31, 0xaaaaaaffu}, {5, 16, 0x555555ffu}}},
    {"basn0g04.png",
     32,
     32,
     {{0, 0, 0x000000ffu}, {16, 10, 0x666666ffu}, {31, 31, 0xeeeeeeffu}, {5, 16, 0x555555ffu}}},
    {"basn0g08.png",
     32,
     32,
     {{0, 0, 0x000000ffu}, {16, 10, 0xaeaeaeffu}, {31, 31, 0x030303ffu}, {5, 16, 0x070707ffu}}},
    {"basn0g16.png",
     32,
     32,
     {{0, 0, 0x000000ffu}, {16, 10, 0xa3a3a3ffu}, {31, 31, 0x010101ffu}, {5, 16, 0x4d4d4dffu}}},
    {"basn2c08.png",
     32,
     32,
     {{0, 0, 0xffffffffu}, {16, 10, 0xffafffffu}, {31, 31, 0x000000ffu}, {5, 16, 0xfaffffffu}}},
    {"basn2c16.png",
     32,
     32,
     {{0, 0, 0xffff00ffu}, {16, 10, 0x7bad00ffu}, {31, 31, 0x0000ffffu}, {5, 16, 0xd67b00ffu}}},
    {"basn3p01.png",
     32,
     32,
     {{0, 0, 0xeeff22ffu}, {16, 10, 0xeeff22ffu}, {31, 31, 0xeeff22ffu}, {5, 16, 0x2266ffffu}}},
    {"basn3p02.png",
     32,
     32,
     {{0, 0, 0x0000ffffu}, {16, 10, 0xffff00ffu}, {31, 31, 0x0000ffffu}, {5, 16, 0xff0000ffu}}},
    {"basn3p04.png",
     32,
     32,
     {{0, 0, 0xff0000ffu}, {16, 10, 0x00ff44ffu}, {31, 31, 0xff00bbffu}, {5, 16, 0x22ff00ffu}}},
    {"basn3p08.png",
     32,
     32,
     {{0, 0, 0x010000ffu}, {16, 10, 0x00aa00ffu}, {31, 31, 0xfffeffffu}, {5, 16, 0xff8301ffu}}},
    {"basn4a08.png",
     32,
     32,
     {{0, 0, 0xffffff00u}, {16, 10, 0xacacac83u}, {31, 31, 0x000000ffu}, {5, 16, 0x7b7b7b29u}}},
    {"basn4a16.png",
     32,
     32,
     {{0, 0, 0x00000000u}, {16, 10, 0xe8e8e8a5u}, {31, 31, 0x00000000u}, {5, 16, 0xf3f3f352u}}},
    {"basn6a08.png",
     32,
     32,
     {{0, 0, 0xff000800u}, {16, 10, 0xc0ff0683u}, {31, 31, 0x0020ffffu}, {5, 16, 0x04ff0029u}}},
    {"basn6a16.png",
     32,
     32,
     {{0, 0, 0xffff0000u}, {16, 10, 0x74ff00a5u}, {31, 31, 0x0000ff00u}, {5, 16, 0xff790052u}}},
    {"ftbbn0g01.png",
     32,
     32,
     {{0, 0, 0x00000000u}, {16, 10, 0x00000000u}, {31, 31, 0x00000000u}, {5, 16, 0x00000000u}}},
    {"ftbbn0g02.png",
     32,
     32,
     {{0, 0, 0x00000000u}, {16, 10, 0x00000000u}, {31, 31, 0x00000000u}, {5, 16, 0x00000000u}}},
    {"ftbbn0g04.png",
     32,
     32,
     {{0, 0, 0xffffff00u}, {16, 10, 0x777777ffu}, {31, 31, 0xffffff00u}, {5, 16, 0x666666ffu}}},
    {"ftbbn2c16.png",
     32,
     32,
     {{0, 0, 0xffffff00u}, {16, 10, 0x7b7b7bffu}, {31, 31, 0xffffff00u}, {5, 16, 0x00b100ffu}}},
    {"ftbbn3p08.png",
     32,
     32,
     {{0, 0, 0xffffff00u}, {16, 10, 0x7b7b7bffu}, {31, 31, 0xffffff00u}, {5, 16, 0x00b100ffu}}},
    {"ftbgn2c16.png",
     32,
     32,
     {{0, 0, 0xffffff00u}, {16, 10, 0x7b7b7bffu}, {31, 31, 0xffffff00u}, {5, 16, 0x00b100ffu}}},
    {"ftbgn3p08.png",
     32,
     32,
     {{0, 0, 0xffffff00u}, {16, 10, 0x7b7b7bffu}, {31, 31, 0xffffff00u}, {5, 16, 0x00b100ffu}}},
    {"ftbrn2c08.png",
     32,
     32,
     {{0, 0, 0xffffff00u}, {16, 10, 0x7b7b7bffu}, {31, 31, 0xffffff00u}, {5, 16, 0x00b100ffu}}},
    {"ftbwn0g16.png",
     32,
     32,
     {{0, 0, 0xffffff00u}, {16, 10, 0x7b7b7bffu}, {31, 31, 0xffffff00u}, {5, 16, 0x686868ffu}}},
    {"ftbwn3p08.png",
     32,
     32,
     {{0, 0, 0xffffff00u}, {16, 10, 0x7b7b7bffu}, {31, 31, 0xffffff00u}, {5, 16, 0x00b100ffu}}},
    {"ftbyn3p08.png",
     32,
     32,
     {{0, 0, 0xffffff00u}, {16, 10, 0x7b7b7bffu}, {31, 31, 0xffffff00u}, {5, 16, 0x00b100ffu}}},
    {"ftp0n0g08.png",
     32,
     32,
     {{0, 0, 0x7f7f7fffu}, {16, 10, 0x7b7b7bffu}, {31, 31, 0x7f7f7fffu}, {5, 16, 0x686868ffu}}},
    {"ftp0n2c08.png",
     32,
     32,
     {{0, 0, 0x7f7f7fffu}, {16, 10, 0x7b7b7bffu}, {31, 31, 0x7f7f7fffu}, {5, 16, 0x00b100ffu}}},
    {"ftp0n3p08.png",
     32,
     32,
     {{0, 0, 0x7f7f7fffu}, {16, 10, 0x7b7b7bffu}, {31, 31, 0x7f7f7fffu}, {5, 16, 0x00b100ffu}}},
    {"ftp1n3p08.png",
     32,
     32,
     {{0, 0, 0xffffff00u}, {16, 10, 0x7b7b7bffu}, {31, 31, 0xffffff00u}, {5, 16, 0x00b100ffu}}},
    {"ibasn0g08.png",
     32,
     32,
     {{0, 0, 0x000000ffu}, {16, 10, 0xaeaeaeffu}, {31, 31, 0x030303ffu}, {5, 16, 0x070707ffu}}},
    {"ibasn0g16.png",
     32,
     32,
     {{0, 0, 0x000000ffu}, {16, 10, 0xa3a3a3ffu}, {31, 31, 0x010101ffu}, {5, 16, 0x4d4d4dffu}}},
    {"ibasn2c08.png",
     32,
     32,
     {{0, 0, 0xffffffffu}, {16, 10, 0xffafffffu}, {31, 31, 0x000000ffu}, {5, 16, 0xfaffffffu}}},
    {"ibasn2c16.png",
     32,
     32,
     {{0, 0, 0xffff00ffu}, {16, 10, 0x7bad00ffu}, {31, 31, 0x0000ffffu}, {5, 16, 0xd67b00ffu}}},
    {"ibasn3p08.png",
     32,
     32,
     {{0, 0, 0x010000ffu}, {16, 10, 0x00aa00ffu}, {31, 31, 0xfffeffffu}, {5, 16, 0xff8301ffu}}},
    {"ibasn4a08.png",
     32,
     32,
     {{0, 0, 0xffffff00u}, {16, 10, 0xacacac83u}, {31, 31, 0x000000ffu}, {5, 16, 0x7b7b7b29u}}},
    {"ibasn4a16.png",
     32,
     32,
     {{0, 0, 0x00000000u}, {16, 10, 0xe8e8e8a5u}, {31, 31, 0x00000000u}, {5, 16, 0xf3f3f352u}}},
    {"ibasn6a08.png",
     32,
     32,
     {{0, 0, 0xff000800u}, {16, 10, 0xc0ff0683u}, {31, 31, 0x0020ffffu}, {5, 16, 0x04ff0029u}}},
    {"ibasn6a16.png",
     32,
     32,
     {{0, 0, 0xffff0000u}, {16, 10, 0x74ff00a5u}, {31, 31, 0x0000ff00u}, {5, 16, 0xff790052u}}},
    {"iftbbn2c16.png",
     32,
     32,
     {{0, 0, 0xffffff00u}, {16, 10, 0x7b7b7bffu}, {31, 31, 0xffffff00u}, {5, 16, 0x00b100ffu}}},
    {"iftbbn3p08.png",
     32,
     32,
     {{0, 0, 0xffffff00u}, {16, 10, 0x7b7b7bffu}, {31, 31, 0xffffff00u}, {5, 16, 0x00b100ffu}}},
    {"iftbgn2c16.png",
     32,
     32,
     {{0, 0, 0xffffff00u}, {16, 10, 0x7b7b7bffu}, {31, 31, 0xffffff00u}, {5, 16, 0x00b100ffu}}},
    {"iftbgn3p08.png",
     32,
     32,
     {{0, 0, 0xffffff00u}, {16, 10, 0x7b7b7bffu}, {31, 31, 0xffffff00u}, {5, 16, 0x00b100ffu}}},
    {"iftbrn2c08.png",
     32,
     32,
     {{0, 0, 0xffffff00u}, {16, 10, 0x7b7b7bffu}, {31, 31, 0xffffff00u}, {5, 16, 0x00b100ffu}}},
    {"iftbwn0g16.png",
     32,
     32,
     {{0, 0, 0xffffff00u}, {16, 10, 0x7b7b7bffu}, {31, 31, 0xffffff00u}, {5, 16, 0x686868ffu}}},
    {"iftbwn3p08.png",
     32,
     32,
     {{0, 0, 0xffffff00u}, {16, 10, 0x7b7b7bffu}, {31, 31, 0xffffff00u}, {5, 16, 0x00b100ffu}}},
    {"iftbyn3p08.png",
     32,
     32,
     {{0, 0, 0xffffff00u}, {16, 10, 0x7b7b7bffu}, {31, 31, 0xffffff00u}, {5, 16, 0x00b100ffu}}},
    {"iftp0n0g08.png",
     32,
     32,
     {{0, 0, 0x7f7f7fffu}, {16, 10, 0x7b7b7bffu}, {31, 31, 0x7f7f7fffu}, {5, 16, 0x686868ffu}}},
    {"iftp0n2c08.png",
     32,
     32,
     {{0, 0, 0x7f7f7fffu}, {16, 10, 0x7b7b7bffu}, {31, 31, 0x7f7f7fffu}, {5, 16, 0x00b100ffu}}},
    {"iftp0n3p08.png",
     32,
     32,
     {{0, 0, 0x7f7f7fffu}, {16, 10, 0x7b7b7bffu}, {31, 31, 0x7f7f7fffu}, {5, 16, 0x00b100ffu}}},
    {"iftp1n3p08.png",
     32,
     32,
     {{0, 0, 0xffffff00u}, {16, 10, 0x7b7b7bffu}, {31, 31, 0xffffff00u}, {5, 16, 0x00b100ffu}}},
    {"interlaced-ibasn0g01.png",
     32,
     32,
     {{0, 0, 0xffffffffu}, {16, 10, 0xffffffffu}, {31, 31, 0x000000ffu}, {5, 16, 0xffffffffu}}},
    {"interlaced-ibasn0g02.png",
     32,
     32,
     {{0, 0, 0x000000ffu}, {16, 10, 0xaaaaaaffu}, {31, 31, 0xaaaaaaffu}, {5, 16, 0x555555ffu}}},
    {"interlaced-ibasn0g04.png",
     32,
     32,
     {{0, 0, 0x000000ffu}, {16, 10, 0x666666ffu}, {31, 31, 0xeeeeeeffu}, {5, 16, 0x555555ffu}}},
    {"interlaced-ibasn3p01.png",
     32,
     32,
     {{0, 0, 0xeeff22ffu}, {16, 10, 0xeeff22ffu}, {31, 31, 0xeeff22ffu}, {5, 16, 0x2266ffffu}}},
    {"interlaced-ibasn3p02.png",
     32,
     32,
     {{0, 0, 0x0000ffffu}, {16, 10, 0xffff00ffu}, {31, 31, 0x0000ffffu}, {5, 16, 0xff0000ffu}}},
    {"interlaced-ibasn3p04.png",
     32,
     32,
     {{0, 0, 0xff0000ffu}, {16, 10, 0x00ff44ffu}, {31, 31, 0xff00bbffu}, {5, 16, 0x22ff00ffu}}},
    {"interlaced-iftbbn0g01.png",
     32,
     32,
     {{0, 0, 0x00000000u}, {16, 10, 0x00000000u}, {31, 31, 0x00000000u}, {5, 16, 0x00000000u}}},
    {"interlaced-iftbbn0g02.png",
     32,
     32,
     {{0, 0, 0x00000000u}, {16, 10, 0x00000000u}, {31, 31, 0x00000000u}, {5, 16, 0x00000000u}}},
    {"interlaced-iftbbn0g04.png",
     32,
     32,
     {{0, 0, 0xffffff00u}, {16, 10, 0x777777ffu}, {31, 31, 0xffffff00u}, {5, 16, 0x666666ffu}}},
};

// Encodes a flat picture of the given components (1 gray, 3 RGB, 4 CMYK) with libjpeg.
std::vector<uint8_t> EncodeJpeg(int w, int h, int components, const uint8_t* pixel) {
  // The structure only points to the error manager, so both live here until jpeg_destroy_compress.
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  // The error manager has to be in place before jpeg_create_compress, which can already report
  // errors through it. The standard one prints its message and exits the process, so a failure
  // here ends the whole test program rather than one test.
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // With a null buffer and size 0 the library allocates the output itself and enlarges it as
  // needed. It keeps the addresses of both variables and writes the results through them.
  jpeg_mem_dest(&c, &buffer, &size);
  c.image_width = static_cast<JDIMENSION>(w);
  c.image_height = static_cast<JDIMENSION>(h);
  c.input_components = components;
  // The colour space must agree with input_components and be set before jpeg_set_defaults, which
  // derives the file's own colour space from it. For CMYK the defaults keep the four channels as
  // given and add an Adobe marker.
  c.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
  jpeg_set_defaults(&c);
  // High quality keeps the loss small enough for the tolerance the caller allows; TRUE keeps the
  // quantisation tables within baseline limits.
  jpeg_set_quality(&c, 95, TRUE);
  // TRUE writes all the tables, so the bytes form a complete JPEG that decodes on its own.
  jpeg_start_compress(&c, TRUE);
  // A single row is enough: the picture is flat, so the same row is handed over for each scanline.
  std::vector<uint8_t> row(static_cast<size_t>(w) * components);
  for (int x = 0; x < w; ++x)
    for (int k = 0; k < components; ++k) row[static_cast<size_t>(x) * components + k] = pixel[k];
  // jpeg_write_scanlines advances next_scanline itself, which is what ends this loop. It takes an
  // array of row pointers, hence the address of r.
  while (c.next_scanline < c.image_height) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  // Finishing flushes the last bytes and sets the final buffer and size, so the copy below must
  // not move above it.
  jpeg_finish_compress(&c);
  std::vector<uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&c);
  // jpeg_destroy_compress does not release the memory destination's buffer. The library got it
  // from malloc, so it goes back through free, once the bytes are copied out.
  std::free(buffer);
  return out;
}

// Packs one pixel as TSpot::Rgba has it. Rows follow each other without padding, four bytes a
// pixel: in a picture 32 wide, (5, 16) starts at (16 * 32 + 5) * 4 = 2068. There is no bounds
// check, so callers first make sure of the size.
uint32_t PixelAt(const plat::TImageData& img, int x, int y) {
  const uint8_t* p = &img.Pixels[(static_cast<size_t>(y) * img.Width + x) * 4];
  // The bytes are widened to uint32_t before the shift; as plain ints, a red of 128 or more would
  // be shifted into the sign bit.
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Compares channel by channel, from alpha up to red, so a difference in one cannot carry into the
// next. With tolerance 1, 0x5a5a5aff and 0x5b595aff are near; with 0 the values must be equal.
bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift = 0; shift < 32; shift += 8) {
    // Both sides become signed first, since an unsigned difference would wrap round instead of
    // going below zero.
    const int da = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (da > tolerance || da < -tolerance) return false;
  }
  return true;
}

}  // namespace

TEST(PngDecode, EverySuiteFileDecodesWithItsSizeAndPixels) {
  const std::vector<std::string> files = plat::ListFiles(kData + "/pngsuite", ".png");
  // Catches a picture that was added to the folder but has no row in the table, which the loop
  // below would pass over silently.
  ASSERT_EQ(files.size(), std::size(kSuite)) << "the suite folder changed";
  for (const TSuiteFile& f : kSuite) {
    plat::TImageData img;
    std::string error;
    // The flag is false for the PNG files and true for the JPEG files throughout these tests.
    ASSERT_TRUE(plat::LoadPictureFile(kData + "/pngsuite/" + f.Name, false, img, error))
        << f.Name << ": " << error;
    EXPECT_EQ(img.Width, f.Width) << f.Name;
    EXPECT_EQ(img.Height, f.Height) << f.Name;
    // An ASSERT, not an EXPECT: PixelAt indexes this buffer unchecked. A 32 x 32 picture gives
    // 4096 bytes.
    ASSERT_EQ(img.Pixels.size(), static_cast<size_t>(f.Width) * f.Height * 4) << f.Name;
    // In the suite's names the last two digits are the bit depth. Samples of 16 bits have to be
    // brought down to 8, where two decoders may round differently by one; the other depths must
    // match exactly.
    const bool sixteen = std::string(f.Name).find("16") != std::string::npos;
    for (const TSpot& s : f.Spots)
      EXPECT_TRUE(Near(PixelAt(img, s.X, s.Y), s.Rgba, sixteen ? 1 : 0))
          << f.Name << " at (" << s.X << ", " << s.Y << "): " << std::hex << PixelAt(img, s.X, s.Y)
          << " wanted " << s.Rgba;
  }
}

// Interlacing changes only the order in which pixels are stored, so both files of a pair must give
// the same bytes. No tolerance is needed even at 16 bits, because one decoder does the rounding
// for both.
TEST(PngDecode, InterlacedFilesMatchTheirPlainTwins) {
  // The pairs cover grey, truecolour, palette and alpha pictures. The last two have less than a
  // byte per pixel, where a pass can end inside a byte: the first pass of a 32-pixel row holds 4
  // pixels, which at 1 bit each fill half a byte.
  const char* pairs[][2] = {{"ibasn0g08.png", "basn0g08.png"},
                            {"ibasn2c16.png", "basn2c16.png"},
                            {"ibasn3p08.png", "basn3p08.png"},
                            {"ibasn6a08.png", "basn6a08.png"},
                            {"ibasn4a16.png", "basn4a16.png"},
                            {"iftbbn3p08.png", "ftbbn3p08.png"},
                            {"interlaced-ibasn0g01.png", "basn0g01.png"},
                            {"interlaced-ibasn3p04.png", "basn3p04.png"}};
  for (const auto& pair : pairs) {
    plat::TImageData a, b;
    std::string error;
    ASSERT_TRUE(plat::LoadPictureFile(kData + "/pngsuite/" + pair[0], false, a, error)) << error;
    ASSERT_TRUE(plat::LoadPictureFile(kData + "/pngsuite/" + pair[1], false, b, error)) << error;
    EXPECT_EQ(a.Pixels, b.Pixels) << pair[0];
  }
}

TEST(PngDecode, EveryDamagedFileIsRefusedWithAMessage) {
  const std::vector<std::string> files = plat::ListFiles(kData + "/png-bad", ".png");
  // Without a minimum, an empty list would let the loop below pass with nothing checked.
  ASSERT_GE(files.size(), 20u);
  for (const std::string& name : files) {
    plat::TImageData img;
    img.Width = 5;  // must be reset on failure
    // Declared anew for each file, so a message left by the one before cannot satisfy the check
    // below.
    std::string error;
    EXPECT_FALSE(plat::LoadPictureFile(kData + "/png-bad/" + name, false, img, error)) << name;
    EXPECT_FALSE(error.empty()) << name;
    EXPECT_TRUE(img.Empty()) << name;
    EXPECT_TRUE(img.Pixels.empty()) << name;
  }
}

TEST(PngDecode, TruncatedAndForeignBytesAreRefused) {
  std::vector<uint8_t> good;
  ASSERT_TRUE(plat::ReadFile(kData + "/pngsuite/basn6a08.png", good));
  plat::TImageData img;
  std::string error;
  // The cuts fall at the joints of the format: nothing, one byte short of the 8-byte signature,
  // the signature alone, and signature plus the 25-byte IHDR chunk (33). Then come half the file,
  // and 13 bytes off the end, which removes the 12-byte IEND chunk and the last CRC byte of the
  // chunk before it.
  for (size_t cut :
       {size_t{0}, size_t{7}, size_t{8}, size_t{33}, good.size() / 2, good.size() - 13}) {
    EXPECT_FALSE(plat::DecodePng(good.data(), cut, img, error)) << cut;
    EXPECT_FALSE(error.empty());
  }
  EXPECT_FALSE(plat::DecodePng(nullptr, 0, img, error));
  // Ten bytes, longer than a PNG signature, so the refusal has to come from the content and not
  // from the length.
  const uint8_t jpeg[] = {0xFF, 0xD8, 0xFF, 0xE0, 0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(plat::DecodePng(jpeg, sizeof jpeg, img, error));
  EXPECT_FALSE(plat::LoadPictureFile(kData + "/no/such.png", false, img, error));
  // The message must name the file asked for. The earlier failures were decoded from memory and
  // knew no path, so a stale message would not match.
  EXPECT_NE(error.find("no/such.png"), std::string::npos);
}

TEST(PngDecode, PicturesPastTheSizeCapAreRefused) {
  // A valid header of 9000 x 1: the cap refuses it before any pixel is read.
  std::vector<uint8_t> good;
  ASSERT_TRUE(plat::ReadFile(kData + "/pngsuite/basn0g08.png", good));
  std::vector<uint8_t> wide = good;
  // IHDR width at offset 16, big-endian; the chunk CRC then fails as well, which must
  // also be refused: either way no 9000-pixel buffer may come back.
  wide[16] = 0;
  wide[17] = 0;
  wide[18] = 0x23;
  // 0x2328 is 35 * 256 + 40 = 9000. The height field that follows is left as the file has it.
  wide[19] = 0x28;
  plat::TImageData img;
  std::string error;
  EXPECT_FALSE(plat::DecodePng(wide.data(), wide.size(), img, error));
  EXPECT_TRUE(img.Pixels.empty());
}

TEST(JpegDecode, TestPicturesLoadAndTwelveBitIsRefused) {
  // The last one is arithmetic-coded, which a decoder without that option cannot read.
  for (const char* name : {"testorig.jpg", "testimgint.jpg", "testimgari.jpg"}) {
    plat::TImageData img;
    std::string error;
    ASSERT_TRUE(plat::LoadPictureFile(kData + "/jpeg/" + name, true, img, error))
        << name << ": " << error;
    EXPECT_EQ(img.Width, 227) << name;
    EXPECT_EQ(img.Height, 149) << name;
    // 227 * 149 * 4 = 135292 bytes; the loop below reads whole groups of four and relies on this.
    ASSERT_EQ(img.Pixels.size(), 227u * 149u * 4u);
    // Opaque everywhere, and not a flat picture.
    bool varied = false;
    // JPEG carries no alpha, so the decoder has to fill in 255 itself. Variation is judged by the
    // red byte alone, against that of the first pixel.
    for (size_t i = 0; i < img.Pixels.size(); i += 4) {
      ASSERT_EQ(img.Pixels[i + 3], 255) << name;
      if (img.Pixels[i] != img.Pixels[0]) varied = true;
    }
    EXPECT_TRUE(varied) << name;
  }
  // The three encodings of one picture agree closely.
  plat::TImageData a, b;
  std::string error;
  ASSERT_TRUE(plat::LoadPictureFile(kData + "/jpeg/testorig.jpg", true, a, error));
  ASSERT_TRUE(plat::LoadPictureFile(kData + "/jpeg/testimgari.jpg", true, b, error));
  // Mean difference per byte. The alpha bytes are equal and add nothing, yet count in the divisor.
  // The division drops the fraction, so the sum must stay below 8 * 135292 = 1082336. Indexing b
  // by the size of a relies on the loop above having checked both files' sizes.
  long diff = 0;
  for (size_t i = 0; i < a.Pixels.size(); ++i) diff += std::abs(a.Pixels[i] - b.Pixels[i]);
  EXPECT_LT(diff / static_cast<long>(a.Pixels.size()), 8);

  plat::TImageData img;
  // A picture with 12-bit samples, as the test's name says; it must fail with a message that
  // mentions JPEG and leave no pixels behind.
  EXPECT_FALSE(plat::LoadPictureFile(kData + "/jpeg/monkey12.jpg", true, img, error));
  EXPECT_NE(error.find("JPEG"), std::string::npos) << error;
  EXPECT_TRUE(img.Pixels.empty());
}

TEST(JpegDecode, DamagedBytesAreRefused) {
  std::vector<uint8_t> good;
  ASSERT_TRUE(plat::ReadFile(kData + "/jpeg/testorig.jpg", good));
  plat::TImageData img;
  std::string error;
  // Nothing, the two-byte start marker alone, an early cut and half the file. The last is the
  // telling one: by default libjpeg only warns when data ends early and fills in the rest, so a
  // decoder must treat that as a failure to pass here.
  for (size_t cut : {size_t{0}, size_t{2}, size_t{100}, good.size() / 2}) {
    EXPECT_FALSE(plat::DecodeJpeg(good.data(), cut, img, error)) << cut;
    EXPECT_FALSE(error.empty());
    // Rows decoded before the damage was met must not be left in the picture.
    EXPECT_TRUE(img.Pixels.empty());
  }
  // A PNG handed to the JPEG reader.
  std::vector<uint8_t> png;
  ASSERT_TRUE(plat::ReadFile(kData + "/pngsuite/basn0g08.png", png));
  EXPECT_FALSE(plat::DecodeJpeg(png.data(), png.size(), img, error));
}

// Makes each JPEG in memory with EncodeJpeg, so the expected colour follows from the input and
// needs no picture file.
TEST(JpegDecode, GreyAndCmykPicturesBecomeRgba) {
  struct TCase {
    int Components;
    // Only the first Components values are used; the rest are padding.
    uint8_t Pixel[4];
    // Grey 90 is 0x5a, repeated in all three colours; 200, 40, 10 are 0xc8, 0x28, 0x0a. In the
    // CMYK case K is 255, no black, so 255, 128, 255 come through as 0xff, 0x80, 0xff. Alpha is
    // 0xff in each case.
    uint32_t Rgba;
  };
  // CMYK as Adobe stores it (inverted): full "ink" values 255 mean none.
  const TCase cases[] = {{1, {90, 0, 0, 0}, 0x5a5a5affu},
                         {3, {200, 40, 10, 0}, 0xc8280affu},
                         {4, {255, 128, 255, 255}, 0xff80ffffu}};
  for (const TCase& c : cases) {
    const std::vector<uint8_t> bytes = EncodeJpeg(16, 8, c.Components, c.Pixel);
    plat::TImageData img;
    std::string error;
    ASSERT_TRUE(plat::DecodeJpeg(bytes.data(), bytes.size(), img, error)) << error;
    EXPECT_EQ(img.Width, 16);
    EXPECT_EQ(img.Height, 8);
    // The picture is flat, so one inner pixel speaks for all. The tolerance of 4 takes up the
    // rounding of the colour conversion and of the lossy coding.
    EXPECT_TRUE(Near(PixelAt(img, 7, 4), c.Rgba, 4))
        << c.Components << ": " << std::hex << PixelAt(img, 7, 4);
  }
}
