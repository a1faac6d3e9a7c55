// PNG and JPEG decoding. Both libraries report errors by longjmp; every object that must
// survive one lives in a context owned by the caller of the function that calls setjmp.
#include "platform/ImageDecode.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/Files.h"

namespace plat {

namespace {

constexpr size_t kMaxPictureFileBytes = 256u * 1024u * 1024u;
constexpr size_t kMaxChunkBytes = 16u * 1024u * 1024u;
constexpr int kMaxJpegScans = 500;

// Takes 64-bit values so the product cannot overflow. 8192 by 8192 still passes; 8193 by 1 fails
// on its side, and zero or negative sizes are refused.
bool SizeAllowed(int64_t w, int64_t h) {
  return w > 0 && h > 0 && w <= kMaxPictureSide && h <= kMaxPictureSide &&
         w * h <= kMaxPicturePixels;
}

// Cuts a long message to cap and always terminates it, so callers can pass fixed arrays and need
// no allocation before a longjmp.
void CopyMessage(char* dst, size_t cap, const char* prefix, const char* msg) {
  std::snprintf(dst, cap, "%s%s", prefix, msg ? msg : "unknown error");
}

// --- PNG --------------------------------------------------------------------------------

struct PngContext {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t offset = 0;
  // Armed by DecodePngInner; PngError may jump only while that function is still running.
  std::jmp_buf jump;
  char error[256] = {};
  bool warned = false;
  std::vector<uint8_t> pixels;
  std::vector<png_bytep> rows;
  int width = 0, height = 0;
};

// libpng requires that its error handler never returns. The text goes into the context first,
// because the jump abandons everything else on the stack between here and the setjmp.
void PngError(png_structp png, png_const_charp msg) {
  auto* ctx = static_cast<PngContext*>(png_get_error_ptr(png));
  CopyMessage(ctx->error, sizeof ctx->error, "PNG: ", msg);
  std::longjmp(ctx->jump, 1);
}

// Keeps the first warning's text and lets decoding go on; DecodePngInner refuses the picture at
// the end because of the flag. A later error overwrites the text.
void PngWarning(png_structp png, png_const_charp msg) {
  auto* ctx = static_cast<PngContext*>(png_get_error_ptr(png));
  if (!ctx->warned) CopyMessage(ctx->error, sizeof ctx->error, "PNG: ", msg);
  ctx->warned = true;
}

void PngRead(png_structp png, png_bytep out, size_t length) {
  auto* ctx = static_cast<PngContext*>(png_get_io_ptr(png));
  // offset never passes size, so the subtraction cannot wrap, and png_error does not return, so
  // the copy stays inside the input.
  if (length > ctx->size - ctx->offset) png_error(png, "file is truncated");
  std::memcpy(out, ctx->data + ctx->offset, length);
  ctx->offset += length;
}

// Only objects in ctx change after setjmp, so the jump leaves nothing indeterminate.
bool DecodePngInner(PngContext& ctx, png_structp png, png_infop info) {
  // Must come before any call that can fail. A jump lands here with a nonzero value, and the
  // caller then frees the libpng structures.
  if (setjmp(ctx.jump)) return false;
  png_set_read_fn(png, &ctx, PngRead);
  png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
  png_set_chunk_cache_max(png, 1000);
  // Damage anywhere refuses the picture: no silently dropped chunks.
  png_set_benign_errors(png, 0);
  png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info);
  const png_uint_32 h = png_get_image_height(png, info);
  // Checked from the header alone, before memory for the pixels is taken.
  if (!SizeAllowed(w, h)) png_error(png, "picture too large");
  const int colorType = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  // From here the transformations bring each kind of PNG to 8-bit RGBA. A 16-bit grey row 100 wide
  // starts as 200 bytes, is scaled to 100, becomes 300 as RGB and 400 with the filler.
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_scale_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  // Adds an opaque alpha byte only where the row has no alpha yet, so real transparency is kept.
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Has to follow all the transformation requests: only then does the row size below describe the
  // converted output rather than the file's format.
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4)
    png_error(png, "unexpected row layout");
  ctx.width = static_cast<int>(w);
  ctx.height = static_cast<int>(h);
  ctx.pixels.resize(static_cast<size_t>(w) * h * 4);
  // The row pointers lead into pixels, so pixels must keep its size from here until the image is
  // read.
  ctx.rows.resize(h);
  for (png_uint_32 y = 0; y < h; ++y)
    ctx.rows[y] = ctx.pixels.data() + static_cast<size_t>(y) * w * 4;
  png_read_image(png, ctx.rows.data());
  // Reads on to the end chunk, so damage after the last pixel row is noticed too.
  png_read_end(png, nullptr);
  return !ctx.warned;
}

// --- JPEG -------------------------------------------------------------------------------

struct JpegContext {
  jpeg_error_mgr err{};
  jpeg_progress_mgr progress{};
  std::jmp_buf jump;
  char error[256] = {};
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
};

// The counterpart of PngError: libjpeg expects error_exit not to return, so the formatted message
// is saved in the context and control jumps back to DecodeJpegInner.
void JpegErrorExit(j_common_ptr cinfo) {
  auto* ctx = static_cast<JpegContext*>(cinfo->client_data);
  char msg[JMSG_LENGTH_MAX];
  (*cinfo->err->format_message)(cinfo, msg);
  CopyMessage(ctx->error, sizeof ctx->error, "JPEG: ", msg);
  std::longjmp(ctx->jump, 1);
}

// Negative levels are warnings, the others trace messages, which are ignored. The count decides
// the result in DecodeJpegInner; only the first warning's text is kept.
void JpegMessage(j_common_ptr cinfo, int level) {
  auto* ctx = static_cast<JpegContext*>(cinfo->client_data);
  if (level < 0) {  // a warning: corrupt data that the decoder would paper over
    if (ctx->err.num_warnings == 0) {
      char msg[JMSG_LENGTH_MAX];
      (*cinfo->err->format_message)(cinfo, msg);
      CopyMessage(ctx->error, sizeof ctx->error, "JPEG: ", msg);
    }
    ctx->err.num_warnings++;
  }
}

// Replaces the library's default, which would print to stderr.
void JpegOutput(j_common_ptr) {}

// Called by the library as it works. A progressive file can hold a great many scans, each costing
// time over the whole picture, so decoding stops at scan 501.
void JpegProgress(j_common_ptr cinfo) {
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->is_decompressor && d->input_scan_number > kMaxJpegScans) {
    auto* ctx = static_cast<JpegContext*>(cinfo->client_data);
    CopyMessage(ctx->error, sizeof ctx->error, "JPEG: ", "too many scans");
    std::longjmp(ctx->jump, 1);
  }
}

bool DecodeJpegInner(JpegContext& ctx, jpeg_decompress_struct& cinfo, const uint8_t* data,
                     size_t size) {
  if (setjmp(ctx.jump)) return false;
  jpeg_create_decompress(&cinfo);
  // jpeg_create_decompress clears the structure apart from err and client_data, so the progress
  // hook and the memory limit can only be set after it.
  cinfo.client_data = &ctx;
  cinfo.progress = &ctx.progress;
  cinfo.mem->max_memory_to_use = 512L * 1024L * 1024L;
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  // Refuses by the header's size before jpeg_start_decompress allocates its working buffers.
  if (!SizeAllowed(cinfo.image_width, cinfo.image_height)) {
    CopyMessage(ctx.error, sizeof ctx.error, "JPEG: ", "picture too large");
    return false;
  }
  // libjpeg does not convert CMYK or YCCK to RGB, so these are taken as four-channel CMYK and
  // converted after decoding. Both choices give 4 bytes per pixel, so the row arithmetic is the
  // same.
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  jpeg_start_decompress(&cinfo);
  const int w = static_cast<int>(cinfo.output_width);
  const int h = static_cast<int>(cinfo.output_height);
  // The buffer is sized from the output dimensions, so these are checked as well as the header's.
  if (cinfo.output_components != 4 || !SizeAllowed(w, h)) {
    CopyMessage(ctx.error, sizeof ctx.error, "JPEG: ", "unsupported colour layout");
    return false;
  }
  ctx.width = w;
  ctx.height = h;
  ctx.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  // The library advances output_scanline with each row it delivers, which moves the row pointer
  // and ends the loop.
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row =
        ctx.pixels.data() + static_cast<size_t>(cinfo.output_scanline) * static_cast<size_t>(w) * 4;
    if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) {
      CopyMessage(ctx.error, sizeof ctx.error, "JPEG: ", "file is truncated");
      return false;
    }
  }
  jpeg_finish_decompress(&cinfo);
  if (cmyk) {  // Adobe writes inverted CMYK
    // Stored inverted, 255 means no ink, so each colour is simply scaled by k: c = 200 with k =
    // 128 gives 200 * 128 / 255 = 100. k is read before its byte is overwritten with the opaque
    // alpha.
    for (size_t i = 0; i < ctx.pixels.size(); i += 4) {
      const unsigned c = ctx.pixels[i], m = ctx.pixels[i + 1], y = ctx.pixels[i + 2],
                     k = ctx.pixels[i + 3];
      ctx.pixels[i] = static_cast<uint8_t>(c * k / 255);
      ctx.pixels[i + 1] = static_cast<uint8_t>(m * k / 255);
      ctx.pixels[i + 2] = static_cast<uint8_t>(y * k / 255);
      ctx.pixels[i + 3] = 255;
    }
  }
  // A picture with warnings is refused even though all its rows were delivered.
  return ctx.err.num_warnings == 0;
}

}  // namespace

// Returns one byte per cell, row by row, 1 where something may show and 0 where all is
// transparent. An empty size or too few pixels gives an empty list and opaque false.
std::vector<uint8_t> CoverageCells(const TImageData& picture, bool& opaque) {
  std::vector<uint8_t> cells;
  opaque = false;
  const int w = picture.Width, h = picture.Height, c = kCoverageCell;
  if (w <= 0 || h <= 0 ||
      picture.Pixels.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4)
    return cells;
  // Rounds up so a partial cell at the right or bottom edge counts: with cells of 16, a width of
  // 40 gives (40 + 15) / 16 = 3 columns.
  const int cols = (w + c - 1) / c, rows = (h + c - 1) / c;
  cells.assign(static_cast<size_t>(cols) * static_cast<size_t>(rows), 0);
  // A texel on a cell's edge is also within one texel of the neighbouring cell: a cell shows
  // when a texel of its square widened by one texel on each side does. Row by row, each cell
  // column's widened span is ORed as whole pixels, the alpha byte masked after.
  std::vector<uint8_t> rowMarks(static_cast<size_t>(cols));
  // ANDs every pixel of the picture; its alpha byte stays 255 only if all alphas are 255.
  uint32_t all = 0xFFFFFFFFu;
  const uint8_t alphaBytes[4] = {0, 0, 0, 0xFF};
  uint32_t alphaMask = 0;
  // Building the mask from bytes in memory order makes it match the pixels loaded below on either
  // byte order.
  std::memcpy(&alphaMask, alphaBytes, 4);
  for (int y = 0; y < h; ++y) {
    const uint8_t* rowBytes = &picture.Pixels[static_cast<size_t>(y) * static_cast<size_t>(w) * 4];
    bool any = false;
    for (int i = 0; i < cols; ++i) {
      // With cells of 16, cell 1 spans x from 15 up to but not including 33. Neighbouring spans
      // overlap, which does no harm to an OR or an AND.
      const int x0 = std::max(0, i * c - 1), x1 = std::min(w, i * c + c + 1);
      uint32_t acc = 0, both = 0xFFFFFFFFu;
      for (int x = x0; x < x1; ++x) {
        uint32_t px;
        std::memcpy(&px, rowBytes + static_cast<size_t>(x) * 4, 4);
        acc |= px;
        both &= px;
      }
      all &= both;
      rowMarks[static_cast<size_t>(i)] = (acc & alphaMask) != 0;
      any = any || rowMarks[static_cast<size_t>(i)];
    }
    // Safe to skip only here, after the row has been merged into all; a transparent row marks no
    // cell but does make the picture not opaque.
    if (!any) continue;
    const int cy = y / c;
    // The same widening vertically: with cells of 16, row 16 also marks cell row 0, and row 31
    // also marks cell row 2 if there is one.
    const int yLo = y % c == 0 && cy > 0 ? cy - 1 : cy;
    const int yHi = y % c == c - 1 && cy + 1 < rows ? cy + 1 : cy;
    for (int j = yLo; j <= yHi; ++j)
      for (int i = 0; i < cols; ++i)
        cells[static_cast<size_t>(j) * static_cast<size_t>(cols) + static_cast<size_t>(i)] |=
            rowMarks[static_cast<size_t>(i)];
  }
  opaque = (all & alphaMask) == alphaMask;
  return cells;
}

void FindCoverage(TImageData& picture) {
  bool opaque = false;
  picture.Cells = CoverageCells(picture, opaque);
  picture.Opaque = opaque;
}

// Clears out and error first, so a failure leaves an empty picture. The context and the libpng
// structures belong to this function, outside the one that calls setjmp, so they are released the
// same way after success or a jump.
bool DecodePng(const uint8_t* data, size_t size, TImageData& out, std::string& error) {
  out = TImageData{};
  error.clear();
  if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) {
    error = "PNG: not a PNG file";
    return false;
  }
  PngContext ctx;
  ctx.data = data;
  ctx.size = size;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &ctx, PngError, PngWarning);
  if (!png) {
    error = "PNG: out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "PNG: out of memory";
    return false;
  }
  const bool ok = DecodePngInner(ctx, png, info);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) {
    // Falls back to a general text when the decoder failed without leaving a message.
    error = ctx.error[0] ? ctx.error : "PNG: damaged file";
    return false;
  }
  out.Width = ctx.width;
  out.Height = ctx.height;
  out.Pixels = std::move(ctx.pixels);
  FindCoverage(out);
  return true;
}

bool DecodeJpeg(const uint8_t* data, size_t size, TImageData& out, std::string& error) {
  out = TImageData{};
  error.clear();
  if (!data || size < 4 || data[0] != 0xFF || data[1] != 0xD8) {
    error = "JPEG: not a JPEG file";
    return false;
  }
  JpegContext ctx;
  // Zeroed so that jpeg_destroy_decompress below is valid even if creating the decompressor fails.
  jpeg_decompress_struct cinfo{};
  cinfo.err = jpeg_std_error(&ctx.err);
  // Set before the decompressor is created, since an error there already calls JpegErrorExit,
  // which finds the context through it.
  cinfo.client_data = &ctx;
  ctx.err.error_exit = JpegErrorExit;
  ctx.err.emit_message = JpegMessage;
  ctx.err.output_message = JpegOutput;
  ctx.progress.progress_monitor = JpegProgress;
  const bool ok = DecodeJpegInner(ctx, cinfo, data, size);
  jpeg_destroy_decompress(&cinfo);
  if (!ok) {
    error = ctx.error[0] ? ctx.error : "JPEG: damaged file";
    return false;
  }
  out.Width = ctx.width;
  out.Height = ctx.height;
  out.Pixels = std::move(ctx.pixels);
  // JPEG has no transparency, so the pixels need no scan and Cells stays as the reset above left
  // it.
  out.Opaque = true;
  return true;
}

// Chooses the decoder by isJpeg, not by the file's contents, so a PNG passed as JPEG fails the
// signature test. Failures name the path, as in "PNG: not a PNG file (a.png)".
bool LoadPictureFile(const std::string& path, bool isJpeg, TImageData& out, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!ReadFile(path, bytes, kMaxPictureFileBytes)) {
    out = TImageData{};
    error = "Cannot read picture file " + path;
    return false;
  }
  const bool ok = isJpeg ? DecodeJpeg(bytes.data(), bytes.size(), out, error)
                         : DecodePng(bytes.data(), bytes.size(), out, error);
  if (!ok) error += " (" + path + ")";
  return ok;
}

// Expects Pixels to hold Width * Height * 4 bytes, rows packed without padding. The file is opened
// for writing directly, so an existing one is emptied first.
bool WritePngFile(const std::string& path, const TImageData& img) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // The tests run in this order because png_jmpbuf needs a valid png. Later libpng errors jump
  // back here too, so this one branch cleans up after a failed creation and a failed write.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(img.Width), static_cast<png_uint_32>(img.Height),
               8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < img.Height; ++y)
    png_write_row(png,
                  const_cast<png_bytep>(
                      &img.Pixels[static_cast<size_t>(y) * static_cast<size_t>(img.Width) * 4]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes the last buffered bytes, so a full disk may show only here; its result
  // therefore counts.
  return std::fclose(f) == 0;
}

}  // namespace plat
