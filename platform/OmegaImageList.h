// The image list: every picture of the game as a named item cut into equal tiles (frames),
// drawn by frame with position, rotation about a pivot, X/Y scale, tint, alpha, mirror
// flags, blend mode and source rectangle. Draws become quads on the video back end.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/PlatformTypes.h"

namespace plat {
class IVideo;
}

struct TRectI {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
};

class TOmegaImageItem {
 public:
  std::string Name;
  int Width = 0;  // picture size in pixels
  int Height = 0;
  int TileWidth = 0;  // set by the picture loader from the sprite-sheet table
  int TileHeight = 0;
  plat::TTextureId Texture = 0;
  // Every pixel's alpha is 255 (a JPEG, or a PNG found so at load): drawn at full alpha in
  // blend mode 0 it is copied, not blended.
  bool Opaque = false;
  // Which kCoverageCell squares show anything (see TImageData); empty for opaque pictures.
  std::vector<uint8_t> Cells;
  bool AllCellsShow = false;  // every square shows: nothing to leave out
  // The tile columns and frame count, worked out for the tile size they were found with.
  struct TFrameLayout {
    int Width = -1, Height = -1, TileWidth = -1, TileHeight = -1, Cols = 1, Frames = 0;
  };
  mutable TFrameLayout Layout;
  // Each frame's texture coordinates for that layout, worked out on the first draw by frame,
  // and whether the frame unmirrored is drawn whole, its clear squares found to leave nothing
  // out.
  struct TFrameCoords {
    float U0 = 0, U1 = 0, V0 = 0, V1 = 0;
    mutable bool AsIs = false;
  };
  mutable std::vector<TFrameCoords> Coords;
  // What a draw found of the part of the picture it showed, kept by that part (the quad's
  // texture coordinates) for the next draws of it: a large picture drawn whole every frame is
  // scanned once, and each frame of a sheet once. A cut is a part of that rectangle: where it
  // runs across the quad (0..1 from the first corner) and its texture coordinates.
  struct TCut {
    double S[2], T[2];
    float U[2], V[2];
  };
  struct TCellScan {
    uint32_t Key[4] = {};  // the bits of U0, U1, V0, V1
    bool Used = false;
    bool Flat = false;      // no texels across: drawn as it is
    bool None = false;      // no square shows: nothing drawn
    bool BoxWhole = false;  // the squares that show fill the box of those covered
    int Pieces = 0;         // upright runs to draw instead of the box (0: the box)
    TCut Box;
    TCut Piece[8];
  };
  static constexpr size_t kScanSlots = 256;
  mutable std::vector<TCellScan> Scans;  // up to kScanSlots, more as more parts are drawn

  // (Width div TileWidth) x (Height div TileHeight); at least 1 for a valid picture.
  int FrameCount() const;
};

// What a test sees of one draw: the arguments as the game passed them.
struct TRecordedDraw {
  std::string Name;
  int X = 0, Y = 0;
  int Pattern = 0;
  float Angle = 0, CenterX = 0, CenterY = 0, ScaleX = 1, ScaleY = 1;
  int Red = 255, Green = 255, Blue = 255, Alpha = 255;
  int Blend = 0;  // the mode in force for this draw
  bool FlipVertical = false, FlipHorizontal = false;
  bool HasSourceRect = false;
  TRectI SourceRect;
};

class TOmegaImageList {
 public:
  explicit TOmegaImageList(plat::IVideo* video);
  ~TOmegaImageList();
  TOmegaImageList(const TOmegaImageList&) = delete;
  TOmegaImageList& operator=(const TOmegaImageList&) = delete;

  // Adds a picture as a new item (duplicates are allowed; Find returns the first).
  // The tile size starts as the whole picture. Returns nullptr when the texture fails.
  TOmegaImageItem* Add(const std::string& name, const plat::TImageData& picture);
  // Removes the first item of that name; false when there is none.
  bool Remove(const std::string& name);
  void Clear();

  // Exact, case-sensitive; nullptr if absent. The first item of each name is kept in an index,
  // so a lookup costs one hash, whatever the list holds; removing and adding keep it right.
  TOmegaImageItem* Find(std::string_view name);
  const TOmegaImageItem* Find(std::string_view name) const;
  int Count() const;
  TOmegaImageItem* Item(int index);

  // Batch framing for one frame (the frame tick begins and ends it).
  void BeginBatch();
  void EndBatch();

  // Pattern: -999 draws nothing (and leaves the blend mode alone); -1 the whole picture on
  // the tile-sized rectangle; at or past the frame count the last frame.
  // Scale 0 counts as 1. Angle in degrees, clockwise; pivot at (X + TileWidth * CenterX,
  // Y + TileHeight * CenterY). Blend 0..13; -1 keeps the previous mode; others act as 0.
  void DrawColor(TOmegaImageItem* item, int x, int y, float angle, float centerX, float centerY,
                 float scaleX, float scaleY, int red, int green, int blue, int alpha, int pattern,
                 int blend);
  // Packed colour: alpha in the top byte, then red, green, blue.
  void DrawAlt(TOmegaImageItem* item, int x, int y, float angle, float centerX, float centerY,
               float scaleX, float scaleY, uint32_t color, bool flipVertical, bool flipHorizontal,
               int pattern, int blend);
  // Unscaled, unturned, opaque white, blend mode 0.
  void Draw(TOmegaImageItem* item, int x, int y, int pattern);
  // Part of the picture (in picture pixels) at (x, y), unscaled, untinted, opaque.
  void DrawRect(TOmegaImageItem* item, const TRectI& source, int x, int y);
  // Part of the picture with the full transform: the rectangle (clipped to the picture) is
  // drawn at (x, y) at its own size, scaled and turned about the pivot (x + width * centerX,
  // y + height * centerY) of that rectangle, tinted, with alpha and blend mode as DrawColor.
  void DrawRectEx(TOmegaImageItem* item, const TRectI& source, int x, int y, float angle,
                  float centerX, float centerY, float scaleX, float scaleY, int red, int green,
                  int blue, int alpha, int blend);

  int CurrentBlend() const { return currentBlend_; }

  // Tests: every draw is also handed to this recorder when set.
  std::function<void(const TRecordedDraw&)> OnRecordDraw;

 private:
  // Hands the quad to the video, without the parts of the picture that are invisible. True
  // when its texel rectangle, wherever it is placed, is handed on as it is.
  bool Submit(const TOmegaImageItem& item, const plat::TQuad& q);
  void Scan(const TOmegaImageItem& item, const plat::TQuadVertex* corners, const uint32_t (&key)[4],
            TOmegaImageItem::TCellScan& scan);

  plat::IVideo* video_;
  struct THash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<std::unique_ptr<TOmegaImageItem>> items_;
  std::unordered_map<std::string, TOmegaImageItem*, THash, std::equal_to<>> byName_;
  // The items last found, by a quick mix of the name, tried before the index: a frame asks
  // for the same few names many times over.
  static constexpr size_t kRecentSlots = 256;
  mutable TOmegaImageItem* recent_[kRecentSlots] = {};
  TOmegaImageItem* Lookup(std::string_view name) const;
  int currentBlend_ = 0;
  // Submit's rows of showing squares, kept so that drawing allocates nothing.
  std::vector<std::pair<int, int>> runs_, openRuns_;
};
