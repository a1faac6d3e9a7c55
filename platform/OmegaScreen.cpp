/*
 * Passes the chosen mode, picture rectangle and full-screen flag to the video back end; without
 * one, calls with a result return false and the others do nothing.
 */
#include "platform/OmegaScreen.h"

#include <cmath>

#include "platform/Platform.h"

TOmegaScreen::TOmegaScreen(plat::IVideo* video) : video_(video) {}

bool TOmegaScreen::Initialize() {
  if (!video_) return false;
  // Rounded, not cut: a product a hair under 800 still gives 800.
  video_->SetPictureRect(PictureLeft, PictureTop, static_cast<int>(std::lround(1366.0 * ScaleX)),
                         static_cast<int>(std::lround(768.0 * ScaleY)));
  return video_->Initialize(Width, Height, FullScreen);
}

bool TOmegaScreen::Reset() {
  return video_ && video_->Reset(FullScreen);
}

bool TOmegaScreen::Ready() const {
  return video_ && video_->Ready();
}

void TOmegaScreen::Clear(uint32_t argb) {
  if (video_) video_->Clear(argb);
}

void TOmegaScreen::BeginScene() {
  if (video_) video_->BeginScene();
}

void TOmegaScreen::EndScene() {
  if (video_) video_->EndScene();
}
