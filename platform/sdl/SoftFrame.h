// The game screen drawn by our own rasteriser, for when SDL has only its software renderer:
// SDL's software blitters handle turned, scaled, tinted and additive pictures slowly (and
// through a bounding box per triangle), while every layer of a scene is one of those.
//
// Pictures are sampled at the nearest texel; a quad's pixels are those with their centre
// inside, edges shared by two neighbouring quads (or triangles) giving each pixel to exactly
// one of them. A quad whose two triangles share one map from the screen to its texels (a
// picture upright or turned) is drawn a span a row with one texel walk; others as their two
// triangles. All 14 blend modes are exact; the screen's alpha stays 255. The draws of a frame
// are kept until Finish, which draws a row of tiles at a time with every draw over it in turn
// (the pixels stay in the cache) and shares the rows out among a few threads (each pixel
// still sees every draw in order). The frame may be drawn straight into memory handed over
// (the window's own).
//
// Only what changed is drawn again: the screen is cut into tiles, and each tile has the list
// of the draws that may touch it (with their pictures, corners, tint and blend), after its
// clear colour. A tile whose list is the last frame's keeps its pixels. Of the others, the
// part of the list that stayed the same since the last frame is kept too: a copy of the tile
// as it was after that part is taken while drawing (past only what held for the last few
// frames), and the next frame whose list starts the same way starts from that copy and draws
// the rest. A pixel's colour depends on nothing but
// the draws over it, and a draw clipped to a tile gives the pixels the whole draw would, so
// the frame is the full redraw's, bit for bit. A frame without a clear is drawn whole.
// A normal or additive draw leaves the screen as it is where its texels are clear: it is
// counted in (and drawn on) only the tiles and rows where its texels that are not clear fall,
// a row of it along a row of texels leaves out the pixels of that row's longest clear run, and
// a row across rows of texels (turned) keeps to the picture's hull of texels not clear (or,
// where it fetches past the picture's edges, leaves out the ends whose texels lie in blocks
// of clear texels).
// JW_FULL_REDRAW=1 in the environment draws every frame whole, for comparison.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/PlatformTypes.h"

namespace plat {

class TSoftFrame {
 public:
  static constexpr int kWidth = 1366;
  static constexpr int kHeight = 768;
  static constexpr int kCopy = 14;  // the blend index of an opaque copy
  static constexpr int kMaxBands = 4;
  static constexpr int kTileW = 32, kTileH = 32;
  static constexpr int kBlock = 8;
  static constexpr int kTilesX = (kWidth + kTileW - 1) / kTileW;
  static constexpr int kTilesY = (kHeight + kTileH - 1) / kTileH;

  struct TRect {
    int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;  // pixels [X0, X1) x [Y0, Y1)
  };

  struct TPicture {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;  // in the frame's channel order
    uint64_t Serial = 0;           // never the same for two pictures
    // Each row's first and last texel that is not fully clear (First > Last: none); empty
    // when not known.
    std::vector<int> First, Last;
    // Each row's longest run of clear texels between those (ClearFrom > ClearTo: none).
    std::vector<int> ClearFrom, ClearTo;
    // Per block of kBlock x kBlock texels, how many blocks away the nearest one is that holds
    // a texel not clear (0: it holds one; 255: none does, or far).
    std::vector<uint8_t> Blocks;
    int BlocksW = 0, BlocksH = 0;
    // (BlocksW + 1) x (BlocksH + 1): how many blocks above and left of each block corner hold
    // a texel not clear.
    std::vector<int> BlockSums;
    // The convex hull of its texels that are not clear (each a unit square), corners in
    // texels, counter-clockwise; empty when none or not known.
    std::vector<std::pair<double, double>> Hull;
  };
  using TPictureRef = std::shared_ptr<const TPicture>;

  // swapRedBlue: the frame holds B, G, R, A bytes (else R, G, B, A). threads 0: as many as
  // the work needs (one while one draws a frame well inside the frame time), up to kMaxBands
  // and what the machine has. Without shortcuts every span takes the plain road (the same
  // pixels, more slowly: for comparing the two).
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
  // The frame: in its own memory, or in what DrawInto handed it.
  const uint32_t* Pixels() const { return px_; }
  const uint32_t* OwnPixels() const { return pixels_.data(); }
  // From the next Finish on, the frame is drawn straight into target (kWidth x kHeight
  // pixels, one row after another: the window's own, say), null: into its own memory again.
  // Moving out of its own memory takes the frame along; moving out of memory handed over
  // leaves it there (that memory may be gone), and the next frame is drawn whole.
  void DrawInto(uint32_t* target);
  void ReadRgba(std::vector<uint8_t>& out) const;
  // The threads that drew the last frame.
  int Bands() const { return bands_; }

  // Every frame drawn whole (the comparison road); the next frame is drawn whole either way.
  void SetFullRedraw(bool full);
  bool FullRedraw() const { return fullRedraw_; }
  // The rectangles the last Finish drew (tiles merged into rows of runs); the rest of the
  // frame is as it was.
  const std::vector<TRect>& Damage() const { return damage_; }
  // The share of the screen's tiles that the last Finish drew, 0..1.
  double DamagedShare() const;
  // The pixels the last Finish drew into, every draw counted (the work it did).
  uint64_t DrawnPixels() const { return drawnPixels_; }
  // Tests: the tile at (tx, ty) is left as it was whatever changed, once (a missed region).
  void ForgetTileOnce(int tx, int ty) { forgetTile_ = ty * kTilesX + tx; }
  // Tests: the frame after this one is drawn on this many threads, as the work may choose.
  void ChooseBandsOnce(int bands) { bandsOnce_ = bands; }
  // Tests: the clear runs left out taken this many texels longer at their end (a fault).
  void StretchClearRuns(int texels) { stretchRuns_ = texels; }

 private:
  struct TVertex {
    double X, Y, U, V;  // U, V in texels
  };
  struct TCommand {
    TPictureRef Picture;
    TVertex V[4];
    uint32_t Colour = 0;
    int Blend = 0;
    int Tx0 = 0, Ty0 = 0, Tx1 = -1, Ty1 = -1;  // the tiles it may change (inclusive)
    // The pixels it may change: outside, its texels are clear (and the blend leaves the
    // screen as it is there).
    int X0 = 0, Y0 = 0, X1 = kWidth, Y1 = kHeight;
    // The texels (u0, u1, v0, v1, with one to spare) outside which every texel it may fetch
    // is clear, when Boxed.
    bool Boxed = false;
    double Box[4] = {};
    bool Damaged = true;   // touches a tile drawn this frame
    bool Upright = false;  // its sides along the screen's rows and columns
    // Whether each tile of its box (a row after another from Ty0, Tx0) holds a pixel whose
    // texel may be not clear: from Reach on in reached_; none kept when all do.
    bool Sparse = false;
    size_t Reach = 0;
    uint64_t Where = 0;  // a hash of its picture, blend and corners
    bool Reaches(int tx, int ty, const std::vector<uint8_t>& reached) const {
      return !Sparse ||
             reached[Reach + static_cast<size_t>((ty - Ty0) * (Tx1 - Tx0 + 1) + tx - Tx0)];
    }
  };
  struct TInk;
  struct TMap;
  struct TWalk;
  struct TPrepared;
  struct TEdge {
    double X0, Y0, Y1, Slope;  // from its top end down
    double At(double y) const { return X0 + (y - Y0) * Slope; }
  };
  bool OwnsRow(int y, int band) const { return (y >> 3) % bands_ == band; }
  uint32_t Native(uint32_t argb) const;
  void FindDamage();
  // The tiles of the command's box that its texels not clear may reach (Sparse, Reach), taken
  // from the last frame's where a draw of the same picture at the same corners had them.
  void FindTilesReached(TCommand& cmd);
  void FindReach(TCommand& cmd);
  void Work(int band, uint64_t seen);
  void DrawBand(int band);
  TInk InkOf(const TCommand& cmd) const;
  static TMap MapOf(const TVertex& a, const TVertex& b, const TVertex& c);
  static TWalk WalkOf(const TMap& m, int x0, int n, double yc);
  static TEdge EdgeOf(const TVertex& from, const TVertex& to);
  static void RowsOf(const TCommand& cmd, double top, double bottom, int ya, int yb, int& y0,
                     int& y1);
  static bool SpanOf(double xa, double xb, int& x0, int& x1);
  void PlanStrips();
  // The rows [ya, yb) of a triangle, and of an upright quad whose texels run along its rows
  // and columns.
  void DrawTriangle(const TCommand& cmd, const TInk& ink, const TMap& map, const TVertex& a,
                    const TVertex& b, const TVertex& c, int band, uint32_t* rowBuffer, int ya,
                    int yb);
  // withNext: the next command too, where both apply (see TPrepared::FuseNext).
  void DrawAligned(const TCommand& cmd, const TPrepared& p, int band, uint32_t* rowBuffer,
                   int command, int ya, int yb, bool withNext = false);
  void DrawWhole(const TCommand& cmd, const TPrepared& p, int band, uint32_t* rowBuffer, int ya,
                 int yb);
  static void TrimClear(const TPicture& picture, const TWalk& w, int64_t fdu, int64_t fdv, int x0,
                        int& reach0, int& reach1);
  void HoleOf(const TInk& ink, const TPicture& picture, const TWalk& w, int64_t fdu, int64_t fdv,
              int first, int last, int& hole0, int& hole1) const;
  // then: the next command's ink, drawn after this one's (the same picture over the same
  // quad), where it is drawn.
  void DrawRun(const TCommand& cmd, const TInk& first, const TMap& m, const TWalk& w, int y, int x0,
               int reach0, int reach1, int hole0, int hole1, int band, uint32_t* rowBuffer,
               const TInk* then = nullptr);
  // The texels over the pixels dst with the ink, then the second (if any).
  static void Blend(const TInk& ink, const TInk* two, uint32_t* dst, const uint32_t* texels, int n);
  // Only the pixel centres within [lo, hi] (a pixel to spare) may change.
  void DrawSpan(const TCommand& cmd, const TInk& ink, const TMap& m, const TWalk& w, int y,
                double yc, int x0, int x1, int band, uint32_t* rowBuffer, double lo = -1e300,
                double hi = 1e300);
  static void HullRows(const TCommand& cmd, TPrepared& p);
  // The entries of the tile's list that stayed the same over this frame and the last kHeld;
  // keeps same for the next frames.
  int HeldSame(int tile, int same);
  void CopyTile(int tile, int band, bool toCopies);
  void ChooseBands(double workMs);

  bool swapRedBlue_;
  bool shortcuts_;
  std::vector<uint32_t> pixels_;
  uint32_t* px_;                // where the frame is drawn: pixels_, or memory handed over
  std::vector<uint32_t> rows_;  // one span of texels for each band
  std::vector<TCommand> commands_;
  bool cleared_ = false;
  uint32_t clearColour_ = 0;

  // Each tile's list (a hash per draw, its clear colour first) of this frame and the last,
  // one tile after another; whether the last holds.
  std::vector<uint64_t> seq_, lastSeq_;
  std::vector<int> seqStart_, lastSeqStart_;
  std::vector<int> seqCommand_;  // the command of each entry of seq_ (-1: the clear)
  bool lastValid_ = false;
  bool fullRedraw_ = false;
  int forgetTile_ = -1;
  int bandsOnce_ = 0;
  int stretchRuns_ = 0;
  std::vector<uint8_t> tileDamaged_;
  // Per tile: how it starts this frame (0 kept, 1 cleared, 2 from its copy), the first
  // command drawn into it, the command before which its copy is taken (-1: none), and how
  // many entries of its list its copy holds (0: no copy).
  std::vector<uint8_t> tileStart_;
  std::vector<int> firstDraw_, copyAt_, copyLength_;
  // Per tile, the entries its list shared with the one before, over the last kHeld frames.
  static constexpr int kHeld = 3;
  std::vector<int> lastSame_;
  std::vector<int> copyStart_, copyTiles_;  // the tiles copied before each command
  std::vector<uint32_t> copies_;            // the tiles' copies, in the frame's layout
  std::vector<TRect> damage_;
  // Per draw, what its rows share; per row of tiles, the draws over it and the tiles copied
  // before each (the command, the tile), in order.
  std::vector<TPrepared> prepared_;
  std::vector<std::vector<int>> stripDraws_ = std::vector<std::vector<int>>(kTilesY);
  std::vector<std::vector<std::pair<int, int>>> stripCopies_ =
      std::vector<std::vector<std::pair<int, int>>>(kTilesY);
  int damagedTiles_ = 0;
  // The tiles each command reaches (see TCommand::Reaches), this frame's and the last's, and
  // per sparse command, its Where and where its tiles begin (the last frame's in order).
  std::vector<uint8_t> reached_, lastReached_;
  struct TSparse {
    uint64_t Where;
    size_t Reach;
    int Tx0, Ty0, Tx1, Ty1;
  };
  std::vector<TSparse> sparse_, lastSparse_;
  // Per picture and part of its texels (rows R0 to R1, columns C0 to C1), the box of those
  // not clear in it: its columns and rows, first to last (none: first past last).
  struct TPartOf {
    uint64_t Serial;
    int R0, R1, C0, C1;
    bool operator==(const TPartOf&) const = default;
  };
  struct TPartHash {
    size_t operator()(const TPartOf& b) const {
      uint64_t h = b.Serial * 0x9E3779B97F4A7C15ull;
      for (const int v : {b.R0, b.R1, b.C0, b.C1})
        h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull;
      return static_cast<size_t>(h ^ (h >> 29));
    }
  };
  static constexpr size_t kMostBoxes = 4096;
  std::unordered_map<TPartOf, std::array<int, 4>, TPartHash> boxesOf_;
  // Per band, the runs of tiles along the strip being drawn where the draw being drawn takes
  // effect: tiles [From, To), 2 drawn from it on (and the next command too, where fused), 1
  // from the next command on (the fused second only). The same for every row of the strip.
  struct TTileRun {
    int From, To, How;
  };
  std::vector<TTileRun> tileRuns_[kMaxBands];
  // Per band, the runs of pixels [From, To) of the strip being drawn that start cleared (How
  // 1) or from their tiles' copies (How 2).
  std::vector<TTileRun> startRuns_[kMaxBands];
  void FindTileRuns(const TCommand& cmd, int command, int ty, bool withNext, int band);

  int bands_ = 1;
  int maxBands_ = 1;    // the most threads this frame may use
  bool chosen_ = true;  // the work chooses the threads
  double workMs_ = 0;   // a frame's drawing on one thread, smoothed
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable startCv_, doneCv_;
  uint64_t generation_ = 0;
  int frameBands_ = 1;  // the threads of the hand-over of generation_
  int pending_ = 0;
  double bandMs_[kMaxBands] = {};
  uint64_t bandPixels_[kMaxBands] = {};
  uint64_t drawnPixels_ = 0;
  bool stopping_ = false;
};

}  // namespace plat
