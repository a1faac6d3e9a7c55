// The game screen drawn by our own rasteriser, for when SDL has only its software renderer:
// SDL's software blitters handle turned, scaled, tinted and additive pictures slowly (and
// through a bounding box per triangle), while every layer of a scene is one of those.
//
// Pictures are sampled at the nearest texel; a quad is two triangles whose pixels are those
// with their centre inside, edges shared by two triangles (or by two neighbouring quads)
// giving each pixel to exactly one of them. All 14 blend modes are exact; the screen's alpha
// stays 255. The draws of a frame are kept until Finish, which shares the rows out among a
// few threads (each pixel still sees every draw in order).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/PlatformTypes.h"

namespace plat {

class TSoftFrame {
 public:
  static constexpr int kWidth = 1366;
  static constexpr int kHeight = 768;
  static constexpr int kCopy = 14;  // the blend index of an opaque copy
  static constexpr int kMaxBands = 4;

  struct TPicture {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;  // in the frame's channel order
  };
  using TPictureRef = std::shared_ptr<const TPicture>;

  // swapRedBlue: the frame holds B, G, R, A bytes (else R, G, B, A). threads 0: up to
  // kMaxBands, as the machine has. Without shortcuts every span takes the plain road (the
  // same pixels, more slowly: for comparing the two).
  explicit TSoftFrame(bool swapRedBlue, int threads = 0, bool shortcuts = true);
  ~TSoftFrame();
  TSoftFrame(const TSoftFrame&) = delete;
  TSoftFrame& operator=(const TSoftFrame&) = delete;

  TPictureRef MakePicture(const TImageData& rgba) const;
  void Clear(uint32_t argb);
  // blend: 0..13 as the image list defines them, or kCopy. The picture is kept until Finish.
  void Draw(TPictureRef picture, const TQuad& quad, int blend);
  // Draws what was asked since the last Finish.
  void Finish();
  const uint32_t* Pixels() const { return pixels_.data(); }
  void ReadRgba(std::vector<uint8_t>& out) const;
  int Bands() const { return bands_; }

 private:
  struct TVertex {
    double X, Y, U, V;  // U, V in texels
  };
  struct TCommand {
    TPictureRef Picture;
    TVertex V[4];
    uint32_t Colour = 0;
    int Blend = 0;
  };
  bool OwnsRow(int y, int band) const { return (y >> 3) % bands_ == band; }
  uint32_t Native(uint32_t argb) const;
  void Work(int band);
  void DrawBand(int band);
  void DrawTriangle(const TPicture& picture, const TVertex& a, const TVertex& b,
                    const TVertex& c, uint32_t colour, int blend, int band, uint32_t* rowBuffer);

  bool swapRedBlue_;
  bool shortcuts_;
  std::vector<uint32_t> pixels_;
  std::vector<uint32_t> rows_;  // one span of texels for each band
  std::vector<TCommand> commands_;
  bool cleared_ = false;
  uint32_t clearColour_ = 0;

  int bands_ = 1;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable startCv_, doneCv_;
  uint64_t generation_ = 0;
  int pending_ = 0;
  bool stopping_ = false;
};

}  // namespace plat
