/*
 * Collects a frame's quads as commands and draws them only in Finish, once the whole list is
 * known. Draw checks and converts each quad, and Clear drops those queued before it. Finish then
 * runs reach_, tiles_ and plan_ over the list in that order, each using what the earlier ones
 * found, and has threads_ run one drawer per band. The pixels go to frame_, which is either own_
 * or memory given to DrawInto; that memory must stay valid for as long as it is the target.
 */
#include "platform/sdl/SoftFrame.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace plat {

// frame_ is set from own_ and drawers_ from threads_, so the class must declare own_ and threads_
// first: members are initialised in the order of declaration.
TSoftFrame::TSoftFrame(bool swapRedBlue, int threads, bool shortcuts, const soft::TKernels* kernels)
    : swapRedBlue_(swapRedBlue),
      shortcuts_(shortcuts),
      kernels_(!shortcuts ? soft::PlainKernels()
               : kernels  ? *kernels
                          : soft::ChosenKernels()),
      own_(soft::kScreenPixels, 0xFF000000u),
      frame_(own_.data()),
      reach_(shortcuts),
      threads_(threads),
      drawers_(static_cast<size_t>(threads_.MostBands()), soft::TBandDrawer(shortcuts)) {
  // Unset, empty or starting with 0, the variable leaves full redraw off.
  const char* full = std::getenv("JW_FULL_REDRAW");
  fullRedraw_ = full && *full && *full != '0';
}

TSoftFrame::TPictureRef TSoftFrame::MakePicture(const TImageData& rgba) const {
  return soft::MakeSoftPicture(rgba, swapRedBlue_);
}

void TSoftFrame::DrawInto(uint32_t* target) {
  if (!target) target = own_.data();
  if (target == frame_) return;
  // Out of its own memory the frame goes along; memory handed over before may be gone.
  if (frame_ == own_.data())
    std::memcpy(target, frame_, own_.size() * 4);
  else
    tiles_.Forget();
  frame_ = target;
}

void TSoftFrame::SetFullRedraw(bool full) {
  fullRedraw_ = full;
  tiles_.Forget();
}

double TSoftFrame::DamagedShare() const {
  return static_cast<double>(tiles_.DamagedTiles()) / soft::kTiles;
}

void TSoftFrame::StretchClearRuns(int texels) {
  for (soft::TBandDrawer& drawer : drawers_) drawer.StretchClearRuns(texels);
}

void TSoftFrame::Clear(uint32_t argb) {
  // A clear covers whatever came before it.
  commands_.clear();
  cleared_ = true;
  clearColour_ = Native(argb);
}

// Moves red to the low byte and forces the alpha to opaque: 0x00FF8000 becomes 0xFF0080FF before
// any swap.
uint32_t TSoftFrame::Native(uint32_t argb) const {
  const uint32_t abgr =
      ((argb >> 16) & 255u) | (argb & 0xFF00u) | ((argb & 255u) << 16) | 0xFF000000u;
  return swapRedBlue_ ? soft::SwapRedBlue(abgr) : abgr;
}

void TSoftFrame::Draw(TPictureRef picture, const TQuad& quad, int blend) {
  if (!picture || picture->Width <= 0 || picture->Height <= 0 || blend < 0 || blend > kCopy) return;
  soft::TCommand cmd;
  for (int i = 0; i < 4; ++i) {
    const TQuadVertex& c = quad.Corners[i];
    if (!std::isfinite(c.X) || !std::isfinite(c.Y) || !std::isfinite(c.U) || !std::isfinite(c.V))
      return;
    // U and V come as fractions of the picture and are kept in texels: 0.5 on a picture 256 wide
    // is 128.
    cmd.V[i] = {c.X, c.Y, double(c.U) * picture->Width, double(c.V) * picture->Height};
  }
  const uint32_t colour = uint32_t{quad.Red} | uint32_t{quad.Green} << 8 |
                          uint32_t{quad.Blue} << 16 | uint32_t{quad.Alpha} << 24;
  cmd.Colour = swapRedBlue_ ? soft::SwapRedBlue(colour) : colour;
  cmd.Blend = blend;
  const soft::TVertex* v = cmd.V;
  cmd.Upright = v[0].Y == v[1].Y && v[2].Y == v[3].Y && v[1].X == v[2].X && v[3].X == v[0].X &&
                v[0].X != v[1].X && v[0].Y != v[3].Y;
  cmd.Picture = std::move(picture);
  commands_.push_back(std::move(cmd));
}

void TSoftFrame::Finish() {
  reach_.BeginFrame();
  for (soft::TCommand& cmd : commands_) reach_.Find(cmd);
  reach_.EndFrame();
  tiles_.Find(commands_, reach_, copies_, cleared_, clearColour_, fullRedraw_);
  plan_.Make(commands_, reach_, tiles_, kernels_, shortcuts_);
  // The band count is copied before Run, which may choose another for the next frame; the sum of
  // drawn pixels below must use this frame's count.
  const soft::TFrameWork work{frame_,  commands_, reach_,       tiles_,
                              copies_, plan_,     clearColour_, threads_.Bands()};
  threads_.Run([&](int band) { drawers_[static_cast<size_t>(band)].Draw(work, band); });
  drawnPixels_ = 0;
  for (int band = 0; band < work.Bands; ++band)
    drawnPixels_ += drawers_[static_cast<size_t>(band)].DrawnPixels();
  commands_.clear();
  cleared_ = false;
}

void TSoftFrame::ReadRgba(std::vector<uint8_t>& out) const {
  out.resize(own_.size() * 4);
  if (!swapRedBlue_) {
    std::memcpy(out.data(), frame_, out.size());
    return;
  }
  for (size_t i = 0; i < own_.size(); ++i) {
    const uint32_t px = soft::SwapRedBlue(frame_[i]);
    std::memcpy(&out[i * 4], &px, 4);
  }
}

}  // namespace plat
