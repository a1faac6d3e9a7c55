// Makes the desktop icon from the pack's art: the first element of the board's element sheet,
// scaled smoothly onto a clear 128 x 128 square.
//   jw_icon GAME_FOLDER OUT.png
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/ImageDecode.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: jw_icon GAME_FOLDER OUT.png\n");
    return 64;
  }
  plat::TImageData sheet;
  std::string error;
  if (!plat::LoadPictureFile(std::string(argv[1]) + "/Images/Elements.png", false, sheet, error)) {
    std::fprintf(stderr, "jw_icon: %s\n", error.c_str());
    return 1;
  }
  const int side = sheet.Height;  // square frames side by side
  if (side <= 0 || sheet.Width < side) return 1;
  constexpr int kSize = 128, kInner = 120;
  plat::TImageData icon;
  icon.Width = icon.Height = kSize;
  icon.Pixels.assign(kSize * kSize * 4, 0);
  const int offset = (kSize - kInner) / 2;
  const double scale = static_cast<double>(side) / kInner;
  auto texel = [&](int x, int y, int c) {
    x = std::clamp(x, 0, side - 1);
    y = std::clamp(y, 0, side - 1);
    return static_cast<double>(sheet.Pixels[(static_cast<size_t>(y) * sheet.Width + x) * 4 + c]);
  };
  for (int y = 0; y < kInner; ++y)
    for (int x = 0; x < kInner; ++x) {
      const double sx = (x + 0.5) * scale - 0.5, sy = (y + 0.5) * scale - 0.5;
      const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
      const double fx = sx - x0, fy = sy - y0;
      // Bilinear over premultiplied colour, so clear texels do not darken the edge.
      double acc[4] = {0, 0, 0, 0};
      for (int k = 0; k < 4; ++k) {
        const int tx = x0 + (k & 1), ty = y0 + (k >> 1);
        const double w = ((k & 1) ? fx : 1 - fx) * ((k >> 1) ? fy : 1 - fy);
        const double a = texel(tx, ty, 3);
        for (int c = 0; c < 3; ++c) acc[c] += w * texel(tx, ty, c) * a / 255.0;
        acc[3] += w * a;
      }
      uint8_t* out = &icon.Pixels[(static_cast<size_t>(y + offset) * kSize + x + offset) * 4];
      for (int c = 0; c < 3; ++c)
        out[c] =
            static_cast<uint8_t>(acc[3] > 0 ? std::clamp(acc[c] * 255.0 / acc[3], 0.0, 255.0) : 0);
      out[3] = static_cast<uint8_t>(std::clamp(acc[3], 0.0, 255.0));
    }
  return plat::WritePngFile(argv[2], icon) ? 0 : 1;
}
