// The real back end: an SDL2 window and renderer, input, and one 44.1 kHz audio device
// fed by our own mixer.
#pragma once

#include <memory>

#include "platform/Platform.h"

namespace plat {

struct TSdlOptions {
  bool SoftwareRenderer = false;  // SDL's software renderer (pixel tests, headless shots)
  bool HiddenWindow = false;      // create the window hidden
};

// nullptr (with a message on stderr) when SDL cannot start.
std::unique_ptr<IPlatform> CreateSdlPlatform(const TSdlOptions& options = {});

// Reads back the last presented frame as RGBA of the game screen (tests, screenshots); false
// for a hardware renderer that draws straight into a window of the game screen's size.
bool ReadSdlFrame(IPlatform& platform, TImageData& out);
// Reads the window's own surface as RGBA, at the window's size (what a software frame showed).
bool ReadSdlWindow(IPlatform& platform, TImageData& out);

}  // namespace plat
