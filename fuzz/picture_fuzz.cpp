// Picture decoding: any bytes as PNG and as JPEG.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ImageDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plat::TImageData img;
  std::string error;
  if (plat::DecodePng(data, size, img, error) &&
      img.Pixels.size() != static_cast<size_t>(img.Width) * img.Height * 4)
    __builtin_trap();
  if (plat::DecodeJpeg(data, size, img, error) &&
      img.Pixels.size() != static_cast<size_t>(img.Width) * img.Height * 4)
    __builtin_trap();
  return 0;
}
