// PNG (libpng) and JPEG (libjpeg-turbo) decoding into RGBA. Never aborts: every failure
// comes back as false with a message. Pictures larger than the cap are refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/PlatformTypes.h"

namespace plat {

constexpr int kMaxPictureSide = 8192;
constexpr int64_t kMaxPicturePixels = 8192LL * 8192LL;

bool DecodePng(const uint8_t* data, size_t size, TImageData& out, std::string& error);
bool DecodeJpeg(const uint8_t* data, size_t size, TImageData& out, std::string& error);
// Reads the file and decodes it as PNG or JPEG.
bool LoadPictureFile(const std::string& path, bool isJpeg, TImageData& out, std::string& error);

}  // namespace plat
