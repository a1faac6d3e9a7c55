// Makes the program's icon from the pack's art: the first element of the board's element sheet,
// scaled smoothly onto a clear square. OUT.png is the desktop icon, 128 x 128; OUT.ico is the
// Windows program's icon, one PNG picture for each size from 16 to 256.
//   jw_icon GAME_FOLDER OUT.png|OUT.ico
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/ImageDecode.h"

namespace {

// The first square frame of the sheet on a clear size x size square, with a margin of 1/32 of
// it on each side (4 pixels at 128).
plat::TImageData Icon(const plat::TImageData& sheet, int side, int size) {
  const int inner = size - 2 * std::max(1, size / 32);
  plat::TImageData icon;
  icon.Width = icon.Height = size;
  icon.Pixels.assign(static_cast<size_t>(size) * size * 4, 0);
  const int offset = (size - inner) / 2;
  const double scale = static_cast<double>(side) / inner;
  // Smaller than the frame: each pixel averages n x n bilinear samples across its footprint.
  const int n = std::max(1, static_cast<int>(std::ceil(scale)));
  auto texel = [&](int x, int y, int c) {
    x = std::clamp(x, 0, side - 1);
    y = std::clamp(y, 0, side - 1);
    return static_cast<double>(sheet.Pixels[(static_cast<size_t>(y) * sheet.Width + x) * 4 + c]);
  };
  for (int y = 0; y < inner; ++y)
    for (int x = 0; x < inner; ++x) {
      // Bilinear over premultiplied colour, so clear texels do not darken the edge.
      double acc[4] = {0, 0, 0, 0};
      for (int sy = 0; sy < n; ++sy)
        for (int sx = 0; sx < n; ++sx) {
          const double px = (x + (sx + 0.5) / n) * scale - 0.5;
          const double py = (y + (sy + 0.5) / n) * scale - 0.5;
          const int x0 = static_cast<int>(std::floor(px)), y0 = static_cast<int>(std::floor(py));
          const double fx = px - x0, fy = py - y0;
          for (int k = 0; k < 4; ++k) {
            const int tx = x0 + (k & 1), ty = y0 + (k >> 1);
            const double w = ((k & 1) ? fx : 1 - fx) * ((k >> 1) ? fy : 1 - fy) / (n * n);
            const double a = texel(tx, ty, 3);
            for (int c = 0; c < 3; ++c) acc[c] += w * texel(tx, ty, c) * a / 255.0;
            acc[3] += w * a;
          }
        }
      uint8_t* out = &icon.Pixels[(static_cast<size_t>(y + offset) * size + x + offset) * 4];
      for (int c = 0; c < 3; ++c)
        out[c] =
            static_cast<uint8_t>(acc[3] > 0 ? std::clamp(acc[c] * 255.0 / acc[3], 0.0, 255.0) : 0);
      out[3] = static_cast<uint8_t>(std::clamp(acc[3], 0.0, 255.0));
    }
  return icon;
}

void Put16(std::vector<uint8_t>& out, unsigned v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// An icon file of PNG pictures: its directory, then each picture's PNG file as it is.
bool WriteIco(const std::string& path, const plat::TImageData& sheet, int side) {
  const int sizes[] = {16, 20, 24, 32, 40, 48, 64, 128, 256};
  std::vector<std::vector<uint8_t>> pngs;
  for (int size : sizes) {
    const std::string part = path + ".part.png";
    std::vector<uint8_t> bytes;
    const bool made = plat::WritePngFile(part, Icon(sheet, side, size)) &&
                      plat::ReadFile(part, bytes) && !bytes.empty();
    plat::DeleteFile(part);
    if (!made) return false;
    pngs.push_back(std::move(bytes));
  }
  std::vector<uint8_t> ico;
  Put16(ico, 0);  // reserved
  Put16(ico, 1);  // an icon
  Put16(ico, static_cast<unsigned>(pngs.size()));
  uint32_t offset = static_cast<uint32_t>(6 + 16 * pngs.size());
  for (size_t i = 0; i < pngs.size(); ++i) {
    const int size = sizes[i];
    ico.push_back(static_cast<uint8_t>(size >= 256 ? 0 : size));  // 0 stands for 256
    ico.push_back(static_cast<uint8_t>(size >= 256 ? 0 : size));
    ico.push_back(0);  // no palette
    ico.push_back(0);
    Put16(ico, 1);   // planes
    Put16(ico, 32);  // bits a pixel
    Put32(ico, static_cast<uint32_t>(pngs[i].size()));
    Put32(ico, offset);
    offset += static_cast<uint32_t>(pngs[i].size());
  }
  for (const auto& png : pngs) ico.insert(ico.end(), png.begin(), png.end());
  return plat::WriteFileAtomic(path, ico);
}

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || !(EndsWith(argv[2], ".png") || EndsWith(argv[2], ".ico"))) {
    std::fprintf(stderr, "usage: jw_icon GAME_FOLDER OUT.png|OUT.ico\n");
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
  const std::string out = argv[2];
  if (EndsWith(out, ".ico")) return WriteIco(out, sheet, side) ? 0 : 1;
  return plat::WritePngFile(out, Icon(sheet, side, 128)) ? 0 : 1;
}
