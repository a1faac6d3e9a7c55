// PNG (libpng) and JPEG (libjpeg-turbo) decoding into RGBA. Never aborts: every failure
// comes back as false with a message. Pictures larger than the cap are refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/PlatformTypes.h"

namespace plat {

constexpr int kMaxPictureSide = 8192;
constexpr int64_t kMaxPicturePixels = 8192LL * 8192LL;

bool DecodePng(const uint8_t* data, size_t size, TImageData& out, std::string& error);
bool DecodeJpeg(const uint8_t* data, size_t size, TImageData& out, std::string& error);
// The picture's Cells worked out from its pixels; opaque tells whether every alpha is 255.
std::vector<uint8_t> CoverageCells(const TImageData& picture, bool& opaque);
// Sets Opaque and Cells from the pixels.
void FindCoverage(TImageData& picture);
// Reads the file and decodes it as PNG or JPEG.
bool LoadPictureFile(const std::string& path, bool isJpeg, TImageData& out, std::string& error);
// Writes an RGBA picture as a PNG file (screenshots); false when it cannot be written.
bool WritePngFile(const std::string& path, const TImageData& picture);

}  // namespace plat
