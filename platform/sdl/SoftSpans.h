// Drawing a draw's rows within a strip of tiles: a pixel is drawn when its centre lies inside
// the quad, edges shared by two neighbouring quads (or triangles) giving each pixel to exactly
// one of them; pictures are sampled at the nearest texel. Each row's span is cut to the runs
// of tiles that take the draw this frame, to the pixels its texels not clear may reach, and,
// along a row of texels, less the pixels of that row's longest clear run; a row across rows of
// texels (turned) keeps to the picture's hull of texels not clear, or (where it fetches past
// the picture's edges) leaves out the ends whose texels lie in blocks of clear texels.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/sdl/SoftDraws.h"
#include "platform/sdl/SoftPlan.h"

namespace plat::soft {

// How a run of tiles along the strip takes the draw being drawn: from it on (and the next
// command too, where the two are drawn as one), or from the next command on (the second only).
enum class TTakes : uint8_t { Nothing, SecondOnly, Both };

struct TTileRun {
  int From, To;  // tiles [From, To)
  TTakes Takes;
};

class TSpanDrawer {
 public:
  explicit TSpanDrawer(bool shortcuts) : shortcuts_(shortcuts), texels_(kWidth) {}

  // The frame's pixels and the rows this drawer draws: those of band out of bands.
  void BeginFrame(uint32_t* frame, int band, int bands);
  // The runs of tiles along the strip being drawn where the draw being drawn takes effect, the
  // same for every row of the strip: set before each draw.
  std::vector<TTileRun>& Runs() { return runs_; }

  // The rows [ya, yb) of an upright quad whose texels run along its rows and columns; then:
  // the next command's ink, drawn after this one's over the same pixels.
  void DrawAligned(const TCommand& cmd, const TPrepared& p, const TInk* then, int ya, int yb);
  // Of a convex quad with one map for both its triangles.
  void DrawWhole(const TCommand& cmd, const TPrepared& p, int ya, int yb);
  // Of a triangle of the quad.
  void DrawTriangle(const TCommand& cmd, const TInk& ink, const TMap& map, const TVertex& a,
                    const TVertex& b, const TVertex& c, int ya, int yb);

  // The pixels drawn into since BeginFrame, every draw counted.
  uint64_t DrawnPixels() const { return drawn_; }
  // Tests: the clear runs left out taken this many texels longer at their end (a fault).
  void StretchClearRuns(int texels) { stretchRuns_ = texels; }

 private:
  // Where a span's texel walk starts, and whether it runs in fixed point.
  struct TWalk {
    double Us = 0, Vs = 0;
    bool Fixed = false;
    int64_t Fu = 0, Fv = 0;
  };
  struct TEdge {
    double X0, Y0, Y1, Slope;  // from its top end down
    double At(double y) const { return X0 + (y - Y0) * Slope; }
  };
  // The pixels [Reach0, Reach1) of a row that may change, less the hole [Hole0, Hole1) (steps
  // of the walk from the span's first pixel; none where empty).
  struct TRowPart {
    int Reach0, Reach1, Hole0 = 0, Hole1 = 0;
  };

  static TWalk WalkOf(const TMap& m, int x0, int n, double yc);
  static TEdge EdgeOf(const TVertex& from, const TVertex& to);
  // The rows [y0, y1) of [ya, yb) whose centres lie between top and bottom, within the
  // draw's reach.
  static void RowsOf(const TCommand& cmd, double top, double bottom, int ya, int yb, int& y0,
                     int& y1);
  // The pixels whose centres lie between xa and xb; false when none.
  static bool SpanOf(double xa, double xb, int& x0, int& x1);
  // Only the pixel centres within [lo, hi] (a pixel to spare) may change.
  void DrawSpan(const TCommand& cmd, const TInk& ink, const TMap& m, const TWalk& w, int y,
                double yc, int x0, int x1, double lo = -1e300, double hi = 1e300);
  // Where along the row at yc the pixel centres' texels fall in the draw's box of texels not
  // clear, as pixels [First, Last), a pixel to spare (empty: nowhere).
  struct TPixels {
    int First, Last;
  };
  static TPixels InTheBox(const TCommand& cmd, const TMap& m, double yc);
  // The pixels of row y in the tiles drawn this frame from the command on, but for the hole;
  // the walk w starts at x0.
  void DrawRun(const TCommand& cmd, const TInk& first, const TMap& m, const TWalk& w, int y, int x0,
               const TRowPart& part, const TInk* then = nullptr);
  // Twice the size along a row of texels (u, v at its first pixel): where the texels of its n
  // pixels lie in the picture, else none.
  static const uint32_t* DoubledTexels(const TSoftPicture& picture, int64_t u, int64_t v, int n);
  // From those texels; single: the first pixel takes the second half of its texel.
  static void BlendDoubled(const TInk& ink, const TInk* two, const uint32_t* texels, bool single,
                           int n, uint32_t* dst);
  // Along a row of texels, the steps of the walk whose texels are in that row's longest clear
  // run (between the steps first and last).
  void HoleOf(const TInk& ink, const TSoftPicture& picture, const TWalk& w, int64_t fdu,
              int64_t fdv, int first, int last, int& hole0, int& hole1) const;
  static void TrimClear(const TSoftPicture& picture, const TWalk& w, int64_t fdu, int64_t fdv,
                        int x0, int& reach0, int& reach1);
  // The texels over the pixels dst with the ink, then the second (if any).
  static void Blend(const TInk& ink, const TInk* two, uint32_t* dst, const uint32_t* texels, int n);
  bool Owns(int y) const { return OwnsRow(y, band_, bands_); }
  uint32_t* Row(int y) const { return frame_ + RowStart(y); }

  bool shortcuts_;
  std::vector<uint32_t> texels_;  // a span's texels as fetched
  std::vector<TTileRun> runs_;
  uint32_t* frame_ = nullptr;
  int band_ = 0, bands_ = 1;
  uint64_t drawn_ = 0;
  int stretchRuns_ = 0;
};

}  // namespace plat::soft
