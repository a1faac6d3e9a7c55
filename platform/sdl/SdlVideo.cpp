// The renderer: every frame is drawn into a 1366 x 768 target texture, which is then
// stretched over the window (the chosen mode) and presented.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <utility>
#include <vector>

#include "platform/sdl/SdlInternal.h"

namespace plat {

namespace {

SDL_BlendMode Compose(SDL_BlendFactor src, SDL_BlendFactor dst) {
  return SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

}  // namespace

TSdlVideo::TSdlVideo(TSdlWindow& window, const TSdlOptions& options)
    : window_(window), options_(options) {}

TSdlVideo::~TSdlVideo() {
  for (auto& [id, t] : textures_) SDL_DestroyTexture(t.Handle);
  if (screen_) SDL_DestroyTexture(screen_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

void TSdlVideo::PrepareBlendModes() {
  using F = SDL_BlendFactor;
  const std::pair<F, F> wanted[14] = {
      {SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA},
      {SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE},
      {SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE},
      {SDL_BLENDFACTOR_SRC_COLOR, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR},
      {SDL_BLENDFACTOR_SRC_COLOR, SDL_BLENDFACTOR_ONE},
      {SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_COLOR},
      {SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA},
      {SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR},
      {SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA},
      {SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR, SDL_BLENDFACTOR_ZERO},
      {SDL_BLENDFACTOR_SRC_COLOR, SDL_BLENDFACTOR_SRC_COLOR},
      {SDL_BLENDFACTOR_DST_COLOR, SDL_BLENDFACTOR_DST_COLOR},
      {SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR},
      {SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR, SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR},
  };
  // What a renderer without custom modes (the software one) gets instead: the exact
  // built-in mode where one exists (0 blend, 2 add, 5 modulate), else the nearest.
  const SDL_BlendMode fallback[14] = {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD,   SDL_BLENDMODE_ADD,
                                      SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD,   SDL_BLENDMODE_MOD,
                                      SDL_BLENDMODE_MOD,   SDL_BLENDMODE_BLEND, SDL_BLENDMODE_BLEND,
                                      SDL_BLENDMODE_BLEND, SDL_BLENDMODE_MOD,   SDL_BLENDMODE_MUL,
                                      SDL_BLENDMODE_BLEND, SDL_BLENDMODE_BLEND};
  SDL_Texture* probe =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
  for (int i = 0; i < 14; ++i) {
    blendModes_[i] = fallback[i];
    if (i == 0) continue;  // plain blending is always the built-in mode
    if (i == 2) continue;  // and additive by alpha is SDL's own add
    const SDL_BlendMode custom = Compose(wanted[i].first, wanted[i].second);
    if (probe && SDL_SetTextureBlendMode(probe, custom) == 0) blendModes_[i] = custom;
  }
  if (probe) SDL_DestroyTexture(probe);
}

bool TSdlVideo::Initialize(int modeWidth, int modeHeight, bool fullScreen) {
  if (modeWidth <= 0 || modeHeight <= 0) return false;
  modeWidth_ = modeWidth;
  modeHeight_ = modeHeight;
  if (!window_.Handle() && !window_.Create("", modeWidth, modeHeight, true)) return false;
  if (!renderer_) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (!options_.SoftwareRenderer)
      renderer_ = SDL_CreateRenderer(window_.Handle(), -1,
                                     SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_)
      renderer_ = SDL_CreateRenderer(window_.Handle(), -1,
                                     SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
      std::fprintf(stderr, "jadewander: no renderer: %s\n", SDL_GetError());
      return false;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
      maxTextureW_ = info.max_texture_width;
      maxTextureH_ = info.max_texture_height;
      clipQuads_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    screen_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                kGameWidth, kGameHeight);
    if (!screen_) {
      std::fprintf(stderr, "jadewander: no game screen: %s\n", SDL_GetError());
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
      return false;
    }
    SDL_SetTextureBlendMode(screen_, SDL_BLENDMODE_NONE);
    PrepareBlendModes();
  }
  fullScreen_ = !fullScreen;  // force the switch below to act
  return ApplyFullScreen(fullScreen);
}

bool TSdlVideo::ApplyFullScreen(bool fullScreen) {
  SDL_Window* w = window_.Handle();
  if (!w) return false;
  if (fullScreen == fullScreen_) return true;
  if (fullScreen) {
    SDL_DisplayMode want{};
    want.w = modeWidth_;
    want.h = modeHeight_;
    SDL_DisplayMode got{};
    const int display = std::max(SDL_GetWindowDisplayIndex(w), 0);
    bool ok = SDL_GetClosestDisplayMode(display, &want, &got) != nullptr && got.w == modeWidth_ &&
              got.h == modeHeight_ && SDL_SetWindowDisplayMode(w, &got) == 0 &&
              SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN) == 0;
    // A display that refuses the mode change still gets a full screen, stretched.
    if (!ok) ok = SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    if (!ok) return false;
  } else {
    if (SDL_SetWindowFullscreen(w, 0) != 0) return false;
    SDL_SetWindowSize(w, modeWidth_, modeHeight_);
  }
  fullScreen_ = fullScreen;
  return true;
}

bool TSdlVideo::Reset(bool fullScreen) {
  if (!renderer_) return false;
  return ApplyFullScreen(fullScreen);
}

bool TSdlVideo::Ready() const {
  return renderer_ != nullptr && !window_.Minimized();
}

std::vector<TDisplayMode> TSdlVideo::DisplayModes() const {
  std::vector<TDisplayMode> modes;
  std::set<std::pair<int, int>> seen;
  const int n = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < n; ++i) {
    SDL_DisplayMode m{};
    if (SDL_GetDisplayMode(0, i, &m) != 0) continue;
    if (seen.insert({m.w, m.h}).second) modes.push_back({m.w, m.h});
  }
  return modes;
}

TDisplayMode TSdlVideo::DesktopMode() const {
  SDL_DisplayMode m{};
  if (SDL_GetDesktopDisplayMode(0, &m) != 0) return {};
  return {m.w, m.h};
}

void TSdlVideo::SetPictureRect(int left, int top, int width, int height) {
  picture_ = {left, top, std::max(width, 0), std::max(height, 0)};
}

TTextureId TSdlVideo::CreateTexture(const TImageData& rgba) {
  if (!renderer_ || rgba.Empty() ||
      rgba.Pixels.size() < static_cast<size_t>(rgba.Width) * rgba.Height * 4)
    return 0;
  if ((maxTextureW_ > 0 && rgba.Width > maxTextureW_) ||
      (maxTextureH_ > 0 && rgba.Height > maxTextureH_))
    return 0;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                     rgba.Width, rgba.Height);
  if (!t) return 0;
  if (SDL_UpdateTexture(t, nullptr, rgba.Pixels.data(), rgba.Width * 4) != 0) {
    SDL_DestroyTexture(t);
    return 0;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  const TTextureId id = nextTexture_++;
  textures_[id] = {t, 0, rgba.Width, rgba.Height, false};
  return id;
}

void TSdlVideo::DestroyTexture(TTextureId id) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  SDL_DestroyTexture(it->second.Handle);
  textures_.erase(it);
}

SDL_Texture* TSdlVideo::FrameTarget() {
  // A hardware renderer whose window is exactly the game screen draws straight into it: the
  // game screen texture and its copy over the window cost two full-screen passes a frame,
  // which a software rasteriser behind OpenGL feels. Otherwise (the software renderer, whose
  // frames are read back, or a scaled window) every frame goes through the game screen.
  int w = 0, h = 0;
  const bool wholeWindow = picture_.w == 0 || (picture_.x == 0 && picture_.y == 0 &&
                                                picture_.w == kGameWidth &&
                                                picture_.h == kGameHeight);
  direct_ = !clipQuads_ && wholeWindow && (modeWidth_ == 0 || modeWidth_ == kGameWidth) &&
            (modeHeight_ == 0 || modeHeight_ == kGameHeight) &&
            SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w == kGameWidth &&
            h == kGameHeight;
  return direct_ ? nullptr : screen_;
}

void TSdlVideo::Clear(uint32_t argb) {
  if (!renderer_) return;
  SDL_SetRenderTarget(renderer_, FrameTarget());
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                         static_cast<Uint8>(argb), static_cast<Uint8>(argb >> 24));
  SDL_RenderClear(renderer_);
}

void TSdlVideo::BeginScene() {
  if (renderer_) SDL_SetRenderTarget(renderer_, FrameTarget());
}

namespace {

// Geometry far outside the screen overflows SDL's software rasteriser, so there quads that
// reach beyond this margin are clipped to it first. Texture coordinates are interpolated
// along the cut edges (the software rasteriser then rounds them to whole texels).
constexpr float kClipMargin = 64.0f;

// The software rasteriser also multiplies a triangle's doubled area, in half pixels, by a
// texel coordinate in 32 bits: a large turned triangle over a large picture overflows that
// and reads outside the texture. Such triangles are cut along a grid of square cells small
// enough that area times texel coordinate stays well below 2^31.
constexpr double kTexelAreaLimit = 1073741824.0;  // 2^30: half the rasteriser's range
constexpr double kRasterAreaFactor = 8.0;         // doubled area in half-pixel units

struct TClipVertex {
  float X, Y, U, V;
};

// A clip line: X >= Value (edge 0), X <= Value (1), Y >= Value (2) or Y <= Value (3).
struct TClipLine {
  int Edge;
  float Value;
};

bool Inside(const TClipVertex& p, const TClipLine& line) {
  switch (line.Edge) {
    case 0: return p.X >= line.Value;
    case 1: return p.X <= line.Value;
    case 2: return p.Y >= line.Value;
    default: return p.Y <= line.Value;
  }
}

bool InsideClip(const TClipVertex& p) {
  return p.X >= -kClipMargin && p.X <= kGameWidth + kClipMargin && p.Y >= -kClipMargin &&
         p.Y <= kGameHeight + kClipMargin;
}

bool Before(const TClipVertex& a, const TClipVertex& b) {
  if (a.X != b.X) return a.X < b.X;
  if (a.Y != b.Y) return a.Y < b.Y;
  if (a.U != b.U) return a.U < b.U;
  return a.V < b.V;
}

// The point where edge a-b crosses the line. Worked out from the same end whichever way the
// edge runs, so neighbouring cells that share a cut get exactly the same point.
TClipVertex CutEdge(const TClipVertex& a0, const TClipVertex& b0, const TClipLine& line) {
  const bool swap = Before(b0, a0);
  const TClipVertex& a = swap ? b0 : a0;
  const TClipVertex& b = swap ? a0 : b0;
  const bool vertical = line.Edge <= 1;
  const float from = vertical ? a.X : a.Y, to = vertical ? b.X : b.Y;
  const float t = (line.Value - from) / (to - from);
  TClipVertex cut{a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t, a.U + (b.U - a.U) * t,
                  a.V + (b.V - a.V) * t};
  (vertical ? cut.X : cut.Y) = line.Value;
  return cut;
}

// Sutherland-Hodgman of a convex polygon against four lines; the result has at most
// count + 4 corners (the buffers hold 12).
constexpr int kMaxCorners = 12;
int ClipPolygon(const TClipVertex* in, int count, const TClipLine (&lines)[4],
                TClipVertex (&out)[kMaxCorners]) {
  TClipVertex buffer[2][kMaxCorners];
  std::copy(in, in + count, buffer[0]);
  int from = 0;
  for (const TClipLine& line : lines) {
    if (count == 0) break;
    const TClipVertex* src = buffer[from];
    TClipVertex* res = buffer[1 - from];
    int n = 0;
    for (int i = 0; i < count; ++i) {
      const TClipVertex& a = src[i];
      const TClipVertex& b = src[(i + 1) % count];
      const bool aIn = Inside(a, line), bIn = Inside(b, line);
      if (aIn) res[n++] = a;
      if (aIn != bIn) res[n++] = CutEdge(a, b, line);
    }
    count = n;
    from = 1 - from;
  }
  std::copy(buffer[from], buffer[from] + count, out);
  return count;
}

double TriangleArea(const TClipVertex& a, const TClipVertex& b, const TClipVertex& c) {
  return std::abs((double(b.X) - a.X) * (double(c.Y) - a.Y) -
                  (double(b.Y) - a.Y) * (double(c.X) - a.X)) / 2;
}

// The largest texel coordinate any corner maps to (at least 1).
double MaxTexel(const TClipVertex (&c)[4], int texW, int texH) {
  double m = 1;
  for (const TClipVertex& v : c)
    m = std::max({m, std::abs(double(v.U)) * texW, std::abs(double(v.V)) * texH});
  return m;
}

bool AxisAligned(const TClipVertex (&c)[4]) {
  return (c[0].Y == c[1].Y && c[1].X == c[2].X && c[2].Y == c[3].Y && c[3].X == c[0].X) ||
         (c[0].X == c[1].X && c[1].Y == c[2].Y && c[2].X == c[3].X && c[3].Y == c[0].Y);
}

// Side of the grid cells for a quad mapping to texels up to maxTexel (a power of two).
float CellSize(double maxTexel) {
  float cell = 256;
  while (cell > 8 && kRasterAreaFactor * cell * cell * maxTexel > kTexelAreaLimit) cell /= 2;
  return cell;
}

}  // namespace

// A quad that puts texels one to one on whole screen pixels samples the same with the nearest
// texel as with linear filtering, and the nearest texel is cheaper to fetch.
void TSdlVideo::ChooseScaleMode(TTexture& t, const TQuad& quad) {
  const TQuadVertex* c = quad.Corners;
  const auto whole = [](float v) { return v == static_cast<float>(static_cast<int>(v)); };
  const bool oneToOne =
      c[0].Y == c[1].Y && c[2].Y == c[3].Y && c[0].X == c[3].X && c[1].X == c[2].X &&
      whole(c[0].X) && whole(c[0].Y) && whole(c[2].X) && whole(c[2].Y) &&
      std::abs((c[1].X - c[0].X) - (c[1].U - c[0].U) * static_cast<float>(t.Width)) < 1e-3f &&
      std::abs((c[3].Y - c[0].Y) - (c[3].V - c[0].V) * static_cast<float>(t.Height)) < 1e-3f;
  if (oneToOne == t.Nearest) return;
  SDL_SetTextureScaleMode(t.Handle, oneToOne ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  t.Nearest = oneToOne;
}

void TSdlVideo::DrawQuad(const TQuad& quad) {
  if (!renderer_) return;
  auto it = textures_.find(quad.Texture);
  if (it == textures_.end()) return;
  TTexture& t = it->second;
  ChooseScaleMode(t, quad);
  // An opaque quad is copied (kCopy), the rest blended in their mode.
  constexpr int kCopy = 14;
  const int blend = quad.Opaque ? kCopy : (quad.Blend >= 0 && quad.Blend <= 13) ? quad.Blend : 0;
  if (t.Blend != blend) {
    SDL_SetTextureBlendMode(t.Handle, blend == kCopy ? SDL_BLENDMODE_NONE : blendModes_[blend]);
    t.Blend = blend;
  }
  const SDL_Color colour{quad.Red, quad.Green, quad.Blue, quad.Alpha};
  TClipVertex c[4];
  bool inside = true;
  for (int i = 0; i < 4; ++i) {
    c[i] = {quad.Corners[i].X, quad.Corners[i].Y, quad.Corners[i].U, quad.Corners[i].V};
    inside = inside && InsideClip(c[i]);
  }
  int texW = 0, texH = 0;
  if (clipQuads_ && inside && !AxisAligned(c)) {
    SDL_QueryTexture(t.Handle, nullptr, nullptr, &texW, &texH);
    const double area = std::max(TriangleArea(c[0], c[1], c[2]), TriangleArea(c[0], c[2], c[3]));
    inside = kRasterAreaFactor * area * MaxTexel(c, texW, texH) <= kTexelAreaLimit;
  }
  if (inside || !clipQuads_) {
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{c[i].X, c[i].Y}, colour, {c[i].U, c[i].V}};
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, t.Handle, v, 4, kIndices, 6);
    return;
  }
  if (texW == 0) SDL_QueryTexture(t.Handle, nullptr, nullptr, &texW, &texH);
  const float cell = CellSize(MaxTexel(c, texW, texH));
  const TClipLine margin[4] = {{0, -kClipMargin},
                               {1, kGameWidth + kClipMargin},
                               {2, -kClipMargin},
                               {3, kGameHeight + kClipMargin}};
  static const int kTriangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  for (const auto& tri : kTriangles) {
    const TClipVertex corners[3] = {c[tri[0]], c[tri[1]], c[tri[2]]};
    TClipVertex poly[kMaxCorners];
    const int n = ClipPolygon(corners, 3, margin, poly);
    if (n < 3) continue;
    float minX = poly[0].X, maxX = poly[0].X, minY = poly[0].Y, maxY = poly[0].Y;
    for (int i = 1; i < n; ++i) {
      minX = std::min(minX, poly[i].X);
      maxX = std::max(maxX, poly[i].X);
      minY = std::min(minY, poly[i].Y);
      maxY = std::max(maxY, poly[i].Y);
    }
    // Cells on a grid fixed to the screen, so cuts on a shared cell side coincide.
    vertices.clear();
    indices.clear();
    for (float y0 = std::floor(minY / cell) * cell; y0 < maxY; y0 += cell)
      for (float x0 = std::floor(minX / cell) * cell; x0 < maxX; x0 += cell) {
        const TClipLine box[4] = {{0, x0}, {1, x0 + cell}, {2, y0}, {3, y0 + cell}};
        TClipVertex piece[kMaxCorners];
        const int m = ClipPolygon(poly, n, box, piece);
        if (m < 3) continue;
        const int base = static_cast<int>(vertices.size());
        for (int i = 0; i < m; ++i)
          vertices.push_back({{piece[i].X, piece[i].Y}, colour, {piece[i].U, piece[i].V}});
        for (int i = 1; i + 1 < m; ++i) {
          indices.push_back(base);
          indices.push_back(base + i);
          indices.push_back(base + i + 1);
        }
      }
    if (!indices.empty())
      SDL_RenderGeometry(renderer_, t.Handle, vertices.data(), static_cast<int>(vertices.size()),
                         indices.data(), static_cast<int>(indices.size()));
  }
}

void TSdlVideo::EndScene() {
  if (!renderer_) return;
  if (!direct_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect* dst = nullptr;
    SDL_Rect scaled{};
    int ow = 0, oh = 0;
    if (picture_.w > 0 && picture_.h > 0 && modeWidth_ > 0 && modeHeight_ > 0 &&
        SDL_GetRendererOutputSize(renderer_, &ow, &oh) == 0) {
      // The output may differ from the mode (a desktop-sized full screen): scale the rect.
      scaled.x = picture_.x * ow / modeWidth_;
      scaled.y = picture_.y * oh / modeHeight_;
      scaled.w = picture_.w * ow / modeWidth_;
      scaled.h = picture_.h * oh / modeHeight_;
      dst = &scaled;
    }
    SDL_RenderCopy(renderer_, screen_, nullptr, dst);
  }
  SDL_RenderPresent(renderer_);
}

bool TSdlVideo::ReadFrame(TImageData& out) {
  if (!renderer_ || !screen_ || direct_) return false;  // a direct frame is gone once shown
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, screen_);
  out.Width = kGameWidth;
  out.Height = kGameHeight;
  out.Pixels.assign(static_cast<size_t>(kGameWidth) * kGameHeight * 4, 0);
  const bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                       out.Pixels.data(), kGameWidth * 4) == 0;
  SDL_SetRenderTarget(renderer_, before);
  if (!ok) out = TImageData{};
  return ok;
}

}  // namespace plat
