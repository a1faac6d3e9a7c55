/*
 * Collects the draws an image list reports and builds plain test sheets for it. Attach puts a
 * callback into the list, later draws append to Draws, and the queries filter that record by name,
 * frame or place.
 */
#include "tests/common/DrawRecorder.h"

void TDrawRecorder::Attach(TOmegaImageList& list) {
  // The callback holds this recorder's address, so the recorder must stay in place and alive while
  // the list draws.
  list.OnRecordDraw = [this](const TRecordedDraw& d) { Draws.push_back(d); };
}

// Returns copies, which stay valid after Clear.
std::vector<TRecordedDraw> TDrawRecorder::Named(const std::string& name) const {
  std::vector<TRecordedDraw> out;
  for (const auto& d : Draws)
    if (d.Name == name) out.push_back(d);
  return out;
}

int TDrawRecorder::Count(const std::string& name) const {
  int n = 0;
  for (const auto& d : Draws)
    if (d.Name == name) ++n;
  return n;
}

int TDrawRecorder::CountAt(const std::string& name, int pattern, int x, int y) const {
  int n = 0;
  for (const auto& d : Draws)
    if (d.Name == name && d.Pattern == pattern && d.X == x && d.Y == y) ++n;
  return n;
}

plat::TImageData MakeFlatSheet(int cols, int rows, int tileW, int tileH,
                               const TFrameColour& colourOf) {
  plat::TImageData img;
  img.Width = cols * tileW;
  img.Height = rows * tileH;
  img.Pixels.assign(static_cast<size_t>(img.Width) * img.Height * 4, 0);
  for (int frame = 0; frame < cols * rows; ++frame) {
    const uint32_t c = colourOf(frame);
    // Reorders 0xAARRGGBB into the bytes R, G, B, A: 0xFFE0C020 becomes E0 C0 20 FF.
    const uint8_t rgba[4] = {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                             static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 24)};
    // Frames run along a row first: with 5 columns of 56 x 56, frame 7 starts at (112, 56).
    const int x0 = (frame % cols) * tileW, y0 = (frame / cols) * tileH;
    for (int y = y0; y < y0 + tileH; ++y) {
      uint8_t* p = &img.Pixels[(static_cast<size_t>(y) * img.Width + x0) * 4];
      for (int x = 0; x < tileW; ++x, p += 4)
        for (int k = 0; k < 4; ++k) p[k] = rgba[k];
    }
  }
  return img;
}

TOmegaImageItem* AddSheet(TOmegaImageList& list, const std::string& name,
                          const plat::TImageData& picture, int cols, int rows) {
  TOmegaImageItem* item = list.Add(name, picture);
  if (item) {
    // Whole-number division, so the picture's size should be a multiple of cols and rows, neither
    // of them 0.
    item->TileWidth = picture.Width / cols;
    item->TileHeight = picture.Height / rows;
  }
  return item;
}

TOmegaImageItem* AddFlatSheet(TOmegaImageList& list, const std::string& name, int cols, int rows,
                              int tileW, int tileH, const TFrameColour& colourOf) {
  return AddSheet(list, name, MakeFlatSheet(cols, rows, tileW, tileH, colourOf), cols, rows);
}
