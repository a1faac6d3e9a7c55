// The renderer: every frame is drawn into a 1366 x 768 game screen, which is then stretched
// over the window (the chosen mode) and presented. Under SDL's software renderer the game
// screen is drawn by our own rasteriser (SoftFrame.h) and copied (or stretched) straight into
// the window's surface once a frame, SDL's renderer left out.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/FrameProfile.h"
#include "platform/ImageDecode.h"
#include "platform/sdl/PresentLog.h"
#include "platform/sdl/SdlInternal.h"

namespace plat {

namespace {

SDL_BlendMode Compose(SDL_BlendFactor src, SDL_BlendFactor dst) {
  return SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// A picture made ahead for our own rasteriser, in its channel order.
struct TSoftPrepared final : TPreparedPicture {
  TSoftFrame::TPictureRef Picture;
  bool SwapRedBlue = false;
};

void SayOnTheCpu(const std::string& what, const std::string& device) {
  std::fprintf(stderr, "jadewander: %s runs on the CPU (%s); our own rasteriser draws instead\n",
               what.c_str(), device.c_str());
}

// Whether an accelerated renderer could be anything but OpenGL on the CPU. On Linux, without a
// GPU device to open (or with Mesa told to rasterise on the CPU) it cannot: then no renderer
// is made only to be dropped, and Mesa is never loaded.
bool MayHaveGpu() {
#ifdef __linux__
  const char* software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  if (software && *software && std::strcmp(software, "0") != 0) return false;
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (driver && *driver) return true;  // a renderer asked for by name is tried
  std::error_code ec;
  for (const char* device : {"/dev/dri", "/dev/nvidia0"})
    if (std::filesystem::exists(device, ec)) {
      if (std::strcmp(device, "/dev/dri") != 0) return true;
      for (const auto& entry : std::filesystem::directory_iterator(device, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
      }
    }
  return false;
#elif defined(_WIN32)
  // Under Wine every renderer but the software one draws through the host's OpenGL (Direct3D
  // too, which then names some graphics card whatever the host has).
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (driver && *driver) return true;
  const std::string host = WineHostOpenGl();
  if (!host.empty() && RunsOnTheCpu({"opengl", host})) {
    SayOnTheCpu("Wine's drawing", host);
    return false;
  }
  return true;
#else
  return true;
#endif
}

}  // namespace

TSdlVideo::TSdlVideo(TSdlWindow& window, const TSdlOptions& options)
    : window_(window), options_(options) {}

TSdlVideo::~TSdlVideo() {
  for (auto& [id, t] : textures_)
    if (t.Handle) SDL_DestroyTexture(t.Handle);
  if (softSurface_) SDL_FreeSurface(softSurface_);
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
    if (!options_.SoftwareRenderer && MayHaveGpu())
      renderer_ = SDL_CreateRenderer(window_.Handle(), -1,
                                     SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    // A renderer on the CPU (OpenGL or Direct3D emulated there) draws our frames at twice the
    // CPU of our own rasteriser, or many times it.
    if (renderer_) {
      const TRendererIdentity id = IdentifyRenderer(renderer_);
      if (RunsOnTheCpu(id)) {
        SayOnTheCpu("the " + id.Renderer + " renderer", id.Device);
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
      }
    }
    if (!renderer_) {
      // The window's surface is then to be the system's own (X's shared memory), not a
      // texture that SDL would show through OpenGL behind our back.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      renderer_ = SDL_CreateRenderer(window_.Handle(), -1,
                                     SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer_) {
      std::fprintf(stderr, "jadewander: no renderer: %s\n", SDL_GetError());
      return false;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
      maxTextureW_ = info.max_texture_width;
      maxTextureH_ = info.max_texture_height;
    }
    Uint32 format = SDL_PIXELFORMAT_RGBA32;
    if (info.flags & SDL_RENDERER_SOFTWARE) {
      // Our own rasteriser hands over each finished frame, in the window's channel order
      // where it can so that SDL copies it as it is.
      const Uint32 window = SDL_GetWindowPixelFormat(window_.Handle());
      const bool bgra = window == SDL_PIXELFORMAT_RGB888 || window == SDL_PIXELFORMAT_ARGB8888;
      if (bgra || window == SDL_PIXELFORMAT_BGR888 || window == SDL_PIXELFORMAT_ABGR8888)
        format = window;
      batching_ = SDL_GetHintBoolean(SDL_HINT_RENDER_BATCHING, SDL_TRUE) == SDL_TRUE;
      soft_ = std::make_unique<TSoftFrame>(bgra, batching_ ? 0 : 1);
      softFormat_ = format;
      softSurface_ =
          SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(soft_->Pixels()), kGameWidth,
                                             kGameHeight, 32, kGameWidth * 4, softFormat_);
      if (softSurface_) SDL_SetSurfaceBlendMode(softSurface_, SDL_BLENDMODE_NONE);
    }
    // Our rasteriser's frames go straight to the window's surface: the game screen behind
    // them is made only if that ever fails.
    if (!soft_) {
      screen_ =
          SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, kGameWidth, kGameHeight);
      if (!screen_) {
        std::fprintf(stderr, "jadewander: no game screen: %s\n", SDL_GetError());
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        return false;
      }
      SDL_SetTextureBlendMode(screen_, SDL_BLENDMODE_NONE);
    }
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
    // Without a window manager SDL would wait for its answer to the request; a window over the
    // whole display in the desktop's own mode is the same full screen.
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(display, &desktop) == 0 && desktop.w == modeWidth_ &&
        desktop.h == modeHeight_ && SdlDisplayHasNoWindowManager(w)) {
      SDL_Rect bounds{0, 0, desktop.w, desktop.h};
      SDL_GetDisplayBounds(display, &bounds);
      SDL_SetWindowBordered(w, SDL_FALSE);
      SDL_SetWindowPosition(w, bounds.x, bounds.y);
      SDL_SetWindowSize(w, modeWidth_, modeHeight_);
      covering_ = true;
      fullScreen_ = true;
      return true;
    }
    bool ok = SDL_GetClosestDisplayMode(display, &want, &got) != nullptr && got.w == modeWidth_ &&
              got.h == modeHeight_ && SDL_SetWindowDisplayMode(w, &got) == 0 &&
              SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN) == 0;
    // A display that refuses the mode change still gets a full screen, stretched.
    if (!ok) ok = SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    if (!ok) return false;
  } else {
    if (!covering_ && SDL_SetWindowFullscreen(w, 0) != 0) return false;
    covering_ = false;
    window_.ApplyWindowedStyle();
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

TPictureMaker TSdlVideo::PictureMaker() const {
  if (!soft_) return {};
  const bool swap = soft_->SwapsRedBlue();
  return [swap](TImageData& rgba) {
    const size_t bytes = static_cast<size_t>(rgba.Width) * static_cast<size_t>(rgba.Height) * 4;
    if (rgba.Empty() || rgba.Prepared || rgba.Pixels.size() < bytes) return;
    // The image list still needs to know where it is clear; the pixels are then let go.
    if (!rgba.Opaque && rgba.Cells.empty()) {
      bool opaque = false;
      rgba.Cells = CoverageCells(rgba, opaque);
    }
    auto made = std::make_shared<TSoftPrepared>();
    made->Picture = soft::MakeSoftPicture(rgba, swap);
    made->SwapRedBlue = swap;
    made->Bytes = bytes;
    rgba.Prepared = std::move(made);
    std::vector<uint8_t>().swap(rgba.Pixels);
  };
}

TTextureId TSdlVideo::CreateTexture(const TImageData& rgba) {
  if (!renderer_ || rgba.Empty()) return 0;
  const bool pixels =
      rgba.Pixels.size() >= static_cast<size_t>(rgba.Width) * static_cast<size_t>(rgba.Height) * 4;
  if (soft_) {
    const auto* ahead = dynamic_cast<const TSoftPrepared*>(rgba.Prepared.get());
    // Made ahead for another channel order, with its pixels let go: nothing to make it from.
    if (ahead && (ahead->SwapRedBlue != soft_->SwapsRedBlue() || !ahead->Picture)) ahead = nullptr;
    if (!ahead && !pixels) return 0;
    const TTextureId id = nextTexture_++;
    TTexture& t = textures_[id];
    t.Soft = ahead ? ahead->Picture : soft_->MakePicture(rgba);
    t.Width = rgba.Width;
    t.Height = rgba.Height;
    return id;
  }
  if (!pixels) return 0;
  const TTextureId id = nextTexture_++;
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
  TTexture& entry = textures_[id];
  entry.Handle = t;
  entry.Blend = 0;
  entry.Width = rgba.Width;
  entry.Height = rgba.Height;
  return id;
}

void TSdlVideo::DestroyTexture(TTextureId id) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  if (it->second.Handle) SDL_DestroyTexture(it->second.Handle);
  textures_.erase(it);
}

SDL_Texture* TSdlVideo::FrameTarget() {
  // A hardware renderer whose window is exactly the game screen draws straight into it: the
  // game screen texture and its copy over the window cost two full-screen passes a frame,
  // which a software rasteriser behind OpenGL feels. Otherwise (the software renderer, whose
  // frames are read back, or a scaled window) every frame goes through the game screen.
  int w = 0, h = 0;
  const bool wholeWindow =
      picture_.w == 0 ||
      (picture_.x == 0 && picture_.y == 0 && picture_.w == kGameWidth && picture_.h == kGameHeight);
  direct_ = !soft_ && wholeWindow && (modeWidth_ == 0 || modeWidth_ == kGameWidth) &&
            (modeHeight_ == 0 || modeHeight_ == kGameHeight) &&
            SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w == kGameWidth &&
            h == kGameHeight;
  return direct_ ? nullptr : screen_;
}

void TSdlVideo::Clear(uint32_t argb) {
  if (!renderer_) return;
  if (soft_) {
    AimSoftFrame();
    soft_->Clear(argb);
    return;
  }
  SDL_SetRenderTarget(renderer_, FrameTarget());
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                         static_cast<Uint8>(argb), static_cast<Uint8>(argb >> 24));
  SDL_RenderClear(renderer_);
}

void TSdlVideo::BeginScene() {
  if (renderer_ && !soft_) SDL_SetRenderTarget(renderer_, FrameTarget());
  if (renderer_ && soft_) AimSoftFrame();
}

// While the window's surface shows the last frame one to one, in the frame's own pixel
// layout, our rasteriser draws straight into it (only what changed, and no copy to show it);
// otherwise into its own memory, copied or scaled onto the window.
void TSdlVideo::AimSoftFrame() {
  SDL_Window* w = window_.Handle();
  SDL_Surface* surface = w && shownOn_ ? SDL_GetWindowSurface(w) : nullptr;
  SDL_Rect dst{0, 0, kGameWidth, kGameHeight};
  const bool there = surface && surface == shownOn_ && window_.Shown() && !SDL_MUSTLOCK(surface) &&
                     surface->w == kGameWidth && surface->h == kGameHeight &&
                     surface->pitch == kGameWidth * 4 && surface->format->format == softFormat_ &&
                     !soft_->FullRedraw() &&
                     (!PictureOn(surface->w, surface->h, dst) ||
                      (dst.x == 0 && dst.y == 0 && dst.w == kGameWidth && dst.h == kGameHeight));
  soft_->DrawInto(there ? static_cast<uint32_t*>(surface->pixels) : nullptr);
}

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
  // An opaque quad is copied, the rest blended in their mode.
  const int blend = quad.Opaque                             ? TSoftFrame::kCopy
                    : (quad.Blend >= 0 && quad.Blend <= 13) ? quad.Blend
                                                            : 0;
  if (soft_) {
    soft_->Draw(t.Soft, quad, blend);
    if (!batching_) soft_->Finish();  // each quad drawn when submitted, as SDL would
    return;
  }
  ChooseScaleMode(t, quad);
  if (t.Blend != blend) {
    SDL_SetTextureBlendMode(t.Handle,
                            blend == TSoftFrame::kCopy ? SDL_BLENDMODE_NONE : blendModes_[blend]);
    t.Blend = blend;
  }
  const SDL_Color colour{quad.Red, quad.Green, quad.Blue, quad.Alpha};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    const TQuadVertex& c = quad.Corners[i];
    v[i] = {{c.X, c.Y}, colour, {c.U, c.V}};
  }
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, t.Handle, v, 4, kIndices, 6);
}

// The output rect of the picture on a window of ow x oh pixels; false when it fills the window.
bool TSdlVideo::PictureOn(int ow, int oh, SDL_Rect& out) const {
  if (picture_.w <= 0 || picture_.h <= 0 || modeWidth_ <= 0 || modeHeight_ <= 0) return false;
  // The output may differ from the mode (a desktop-sized full screen): scale the rect.
  out.x = picture_.x * ow / modeWidth_;
  out.y = picture_.y * oh / modeHeight_;
  out.w = picture_.w * ow / modeWidth_;
  out.h = picture_.h * oh / modeHeight_;
  return true;
}

bool TSdlVideo::ShowSoftFrame() {
  SDL_Window* w = window_.Handle();
  SDL_Surface* surface = w ? SDL_GetWindowSurface(w) : nullptr;  // a new one after a resize
  const bool drawnInWindow = soft_->Pixels() != soft_->OwnPixels();
  if (drawnInWindow && (!surface || surface->pixels != soft_->Pixels())) {
    // The surface it was drawn into went with a change of the window: the next frame is
    // drawn whole, in our own memory.
    soft_->DrawInto(nullptr);
    shownOn_ = nullptr;
    return true;
  }
  if (!surface || surface->w <= 0 || surface->h <= 0) return false;  // the renderer shows it
  SDL_Rect dst{0, 0, surface->w, surface->h};
  PictureOn(surface->w, surface->h, dst);
  // Black bars only where the picture leaves some.
  const SDL_Rect bars[4] = {
      {0, 0, surface->w, dst.y},
      {0, dst.y + dst.h, surface->w, surface->h - dst.y - dst.h},
      {0, dst.y, dst.x, dst.h},
      {dst.x + dst.w, dst.y, surface->w - dst.x - dst.w, dst.h},
  };
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, SDL_MapRGB(surface->format, 0, 0, 0));
  SDL_Surface* frame = softSurface_;
  if (!frame) return false;
  const bool there = drawnInWindow;  // already on the window's surface (see AimSoftFrame)
  // The window shows the last frame one to one: only the tiles drawn again go to it.
  if (surface == shownOn_ && window_.Shown() && dst.x == 0 && dst.y == 0 && dst.w == kGameWidth &&
      dst.h == kGameHeight && surface->w == kGameWidth && surface->h == kGameHeight &&
      !soft_->FullRedraw()) {
    damage_.clear();
    for (const TSoftFrame::TRect& r : soft_->Damage()) {
      SDL_Rect part{r.X0, r.Y0, r.X1 - r.X0, r.Y1 - r.Y0};
      SDL_Rect at = part;
      if (!there && SDL_BlitSurface(frame, &part, surface, &at) != 0) return false;
      damage_.push_back(part);
    }
    if (damage_.empty()) return true;
    return SDL_UpdateWindowSurfaceRects(w, damage_.data(), static_cast<int>(damage_.size())) == 0;
  }
  shownOn_ = nullptr;
  const bool inside = dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= surface->w &&
                      dst.y + dst.h <= surface->h && dst.w > 0 && dst.h > 0;
  const bool same = surface->format->format == softFormat_;
  int rc = 0;
  if (there) {
    // Nothing to copy.
  } else if (dst.w == kGameWidth && dst.h == kGameHeight) {
    SDL_Rect at = dst;
    rc = SDL_BlitSurface(frame, nullptr, surface, &at);  // a plain copy, or one conversion
  } else if (same && inside) {
    rc = SDL_SoftStretchLinear(frame, nullptr, surface, &dst);
  } else {
    rc = SDL_BlitScaled(frame, nullptr, surface, &dst);
  }
  if (rc != 0 || SDL_UpdateWindowSurface(w) != 0) return false;
  shownOn_ = surface;
  window_.SetShown();
  return true;
}

void TSdlVideo::EndScene() {
  if (!renderer_) return;
  const TPresentNote note;
  if (soft_) {
    {
      const TFramePartTimer part(TFramePart::Raster);
      soft_->Finish();
    }
    if (ShowSoftFrame()) return;
    if (!screen_) {
      if (screenRefused_) return;
      screen_ = SDL_CreateTexture(renderer_, softFormat_, SDL_TEXTUREACCESS_STREAMING, kGameWidth,
                                  kGameHeight);
      if (!screen_) {
        screenRefused_ = true;
        std::fprintf(stderr, "jadewander: no game screen: %s\n", SDL_GetError());
        return;
      }
      SDL_SetTextureBlendMode(screen_, SDL_BLENDMODE_NONE);
    }
    SDL_UpdateTexture(screen_, nullptr, soft_->Pixels(), kGameWidth * 4);
  }
  if (!direct_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_Rect* dst = nullptr;
    SDL_Rect scaled{};
    int ow = 0, oh = 0;
    const bool sized = SDL_GetRendererOutputSize(renderer_, &ow, &oh) == 0;
    if (sized && PictureOn(ow, oh, scaled)) dst = &scaled;
    // Black bars only where the picture leaves some.
    const bool covered =
        sized &&
        (!dst || (dst->x <= 0 && dst->y <= 0 && dst->x + dst->w >= ow && dst->y + dst->h >= oh));
    if (!covered) {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
    }
    SDL_RenderCopy(renderer_, screen_, nullptr, dst);
  }
  SDL_RenderPresent(renderer_);
}

bool TSdlVideo::ReadFrame(TImageData& out) {
  if (!renderer_ || (!soft_ && !screen_) || direct_) return false;  // a direct frame is gone
  if (soft_) {
    // Drawn into the window's surface: only while that is the window's (SDL may have
    // dropped it since).
    if (soft_->Pixels() != soft_->OwnPixels()) {
      SDL_Surface* surface = window_.Handle() ? SDL_GetWindowSurface(window_.Handle()) : nullptr;
      if (!surface || surface->pixels != soft_->Pixels()) return false;
    }
    out.Width = kGameWidth;
    out.Height = kGameHeight;
    soft_->ReadRgba(out.Pixels);
    return true;
  }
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
