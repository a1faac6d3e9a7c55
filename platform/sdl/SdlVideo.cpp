// The renderer: every frame is drawn into a 1366 x 768 target texture, which is then
// stretched over the window (the chosen mode) and presented.
#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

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
  textures_[id] = {t, 0};
  return id;
}

void TSdlVideo::DestroyTexture(TTextureId id) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  SDL_DestroyTexture(it->second.Handle);
  textures_.erase(it);
}

void TSdlVideo::Clear(uint32_t argb) {
  if (!renderer_) return;
  SDL_SetRenderTarget(renderer_, screen_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                         static_cast<Uint8>(argb), static_cast<Uint8>(argb >> 24));
  SDL_RenderClear(renderer_);
}

void TSdlVideo::BeginScene() {
  if (renderer_) SDL_SetRenderTarget(renderer_, screen_);
}

namespace {

// Geometry far outside the screen overflows SDL's software rasteriser, so there quads that
// reach beyond this margin are clipped to it first. Texture coordinates are interpolated
// along the cut edges (the software rasteriser then rounds them to whole texels).
constexpr float kClipMargin = 64.0f;

struct TClipVertex {
  float X, Y, U, V;
};

bool InsideClip(const TClipVertex& p, int edge) {
  switch (edge) {
    case 0: return p.X >= -kClipMargin;
    case 1: return p.X <= kGameWidth + kClipMargin;
    case 2: return p.Y >= -kClipMargin;
    default: return p.Y <= kGameHeight + kClipMargin;
  }
}

TClipVertex CutEdge(const TClipVertex& a, const TClipVertex& b, int edge) {
  float t = 0;
  switch (edge) {
    case 0: t = (-kClipMargin - a.X) / (b.X - a.X); break;
    case 1: t = (kGameWidth + kClipMargin - a.X) / (b.X - a.X); break;
    case 2: t = (-kClipMargin - a.Y) / (b.Y - a.Y); break;
    default: t = (kGameHeight + kClipMargin - a.Y) / (b.Y - a.Y); break;
  }
  return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t, a.U + (b.U - a.U) * t,
          a.V + (b.V - a.V) * t};
}

// Sutherland-Hodgman against the four margins; a triangle gives at most 7 corners.
int ClipTriangle(const TClipVertex (&tri)[3], TClipVertex (&out)[9]) {
  TClipVertex buffer[2][9];
  int count = 3;
  std::copy(std::begin(tri), std::end(tri), buffer[0]);
  int from = 0;
  for (int edge = 0; edge < 4 && count > 0; ++edge) {
    const TClipVertex* in = buffer[from];
    TClipVertex* res = buffer[1 - from];
    int n = 0;
    for (int i = 0; i < count; ++i) {
      const TClipVertex& a = in[i];
      const TClipVertex& b = in[(i + 1) % count];
      const bool aIn = InsideClip(a, edge), bIn = InsideClip(b, edge);
      if (aIn) res[n++] = a;
      if (aIn != bIn) res[n++] = CutEdge(a, b, edge);
    }
    count = n;
    from = 1 - from;
  }
  std::copy(buffer[from], buffer[from] + count, out);
  return count;
}

}  // namespace

void TSdlVideo::DrawQuad(const TQuad& quad) {
  if (!renderer_) return;
  auto it = textures_.find(quad.Texture);
  if (it == textures_.end()) return;
  TTexture& t = it->second;
  const int blend = (quad.Blend >= 0 && quad.Blend <= 13) ? quad.Blend : 0;
  if (t.Blend != blend) {
    SDL_SetTextureBlendMode(t.Handle, blendModes_[blend]);
    t.Blend = blend;
  }
  const SDL_Color colour{quad.Red, quad.Green, quad.Blue, quad.Alpha};
  TClipVertex c[4];
  bool inside = true;
  for (int i = 0; i < 4; ++i) {
    c[i] = {quad.Corners[i].X, quad.Corners[i].Y, quad.Corners[i].U, quad.Corners[i].V};
    for (int edge = 0; edge < 4; ++edge) inside = inside && InsideClip(c[i], edge);
  }
  if (inside || !clipQuads_) {
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{c[i].X, c[i].Y}, colour, {c[i].U, c[i].V}};
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, t.Handle, v, 4, kIndices, 6);
    return;
  }
  static const int kTriangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
  for (const auto& tri : kTriangles) {
    const TClipVertex corners[3] = {c[tri[0]], c[tri[1]], c[tri[2]]};
    TClipVertex poly[9];
    const int n = ClipTriangle(corners, poly);
    if (n < 3) continue;
    SDL_Vertex v[9];
    int indices[21];
    for (int i = 0; i < n; ++i) v[i] = {{poly[i].X, poly[i].Y}, colour, {poly[i].U, poly[i].V}};
    int k = 0;
    for (int i = 1; i + 1 < n; ++i) {
      indices[k++] = 0;
      indices[k++] = i;
      indices[k++] = i + 1;
    }
    SDL_RenderGeometry(renderer_, t.Handle, v, n, indices, k);
  }
}

void TSdlVideo::EndScene() {
  if (!renderer_) return;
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
  SDL_RenderPresent(renderer_);
}

bool TSdlVideo::ReadFrame(TImageData& out) {
  if (!renderer_ || !screen_) return false;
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
