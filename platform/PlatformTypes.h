// Plain data types shared by the platform interfaces and their back ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// A decoded picture: 8-bit RGBA rows, top row first, no padding.
constexpr int kCoverageCell = 32;

// A picture already in a video back end's own form, made off the drawing thread;
// CreateTexture takes it in place of the pixels.
struct TPreparedPicture {
  virtual ~TPreparedPicture() = default;
  size_t Bytes = 0;  // the memory it holds
};

struct TImageData {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Pixels;  // Width * Height * 4 bytes
  bool Opaque = false;          // every alpha is 255 (set by the decoders)
  // Row by row, the kCoverageCell squares of the picture with a texel of alpha above 0 in
  // them or one texel around them: the rest is invisible however it is filtered. Empty
  // until worked out (FindCoverage).
  std::vector<uint8_t> Cells;
  // The back end's own form of it (see IVideo::PictureMaker); Pixels may then be empty.
  std::shared_ptr<const TPreparedPicture> Prepared;
  bool Empty() const { return Width <= 0 || Height <= 0; }
  size_t HeldBytes() const { return Pixels.size() + (Prepared ? Prepared->Bytes : 0); }
};

// Turns a decoded picture into a back end's own form (Prepared); safe on any thread.
using TPictureMaker = std::function<void(TImageData&)>;

struct TDisplayMode {
  int Width = 0;
  int Height = 0;
  bool operator==(const TDisplayMode&) const = default;
};

using TTextureId = uint32_t;  // 0 is no texture

// One textured quad in game-screen coordinates. Corners run top-left, top-right,
// bottom-right, bottom-left of the source rectangle (after mirroring).
struct TQuadVertex {
  float X = 0, Y = 0;  // game-screen pixels
  float U = 0, V = 0;  // 0..1 across the texture
};

struct TQuad {
  TTextureId Texture = 0;
  TQuadVertex Corners[4];
  uint8_t Red = 255, Green = 255, Blue = 255, Alpha = 255;
  int Blend = 0;  // 0..13 as the image list defines them
  // Every covered pixel ends fully opaque (an opaque picture at full alpha in mode 0): the
  // back end copies it instead of blending.
  bool Opaque = false;
};

enum class TCursorKind { Arrow, Hand, Hidden };

enum class TEventKind {
  MouseDown,     // X, Y, Button (0 left, 1 right, 2 middle)
  MouseMove,     // X, Y
  MouseUp,       // X, Y, Button
  KeyDown,       // Key: a Windows virtual-key code (VK_ESCAPE 27, VK_RETURN 13, VK_F2 113 ...)
  Char,          // Char: one typed character as a Windows-1252 byte
  CloseRequest,  // the user asked to close the window; the game may refuse
  FocusLost,
  FocusGained,
  Minimized,
  Restored,
  Resized,  // X, Y: new client size
  Quit,     // the system ends the program
};

struct TPlatformEvent {
  TEventKind Kind = TEventKind::MouseMove;
  int X = 0, Y = 0;
  int Button = 0;
  int Key = 0;
  uint8_t Char = 0;
};

// A held single-instance lock; releasing it happens in the destructor.
class TInstanceLock {
 public:
  virtual ~TInstanceLock() = default;
};

// Maps one Unicode code point to its Windows-1252 byte; 0 when the code page lacks it.
uint8_t CodePointToCp1252(uint32_t codePoint);
// The reverse (bytes 0x80..0x9F as the code page defines them; undefined ones give U+FFFD).
uint32_t Cp1252ToCodePoint(uint8_t byte);
// Converts UTF-8 text to Windows-1252 bytes, dropping characters outside the code page.
std::string Utf8ToCp1252(const std::string& utf8);
std::string Cp1252ToUtf8(const std::string& cp1252);

}  // namespace plat
