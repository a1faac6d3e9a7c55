// The display mode, full screen and window sizing.
#include <cmath>

#include "shell/UMainIncludes.h"

namespace {
const plat::TDisplayMode kPreferredModes[] = {{kGameScreenWidth, kGameScreenHeight},
                                              {1360, 768},
                                              {1280, 768},
                                              {1280, 800},
                                              {1280, 720},
                                              {1024, 768}};
constexpr plat::TDisplayMode kFallbackMode{800, 600};
// Going full screen asks for a client area larger than any screen of its time; the screen's
// own size follows it (FormResize).
constexpr plat::TDisplayMode kFullScreenRequest{2000, 1600};

bool IsPreferred(const plat::TDisplayMode& mode) {
  return std::find(std::begin(kPreferredModes), std::end(kPreferredModes), mode) !=
         std::end(kPreferredModes);
}
}  // namespace

void TFormMain::FindScreenMode(int& width, int& height) {
  width = kFallbackMode.Width;
  height = kFallbackMode.Height;
  std::vector<plat::TDisplayMode> modes = Platform.Video().DisplayModes();
  for (const plat::TDisplayMode& want : kPreferredModes) {
    if (std::find(modes.begin(), modes.end(), want) != modes.end()) {
      width = want.Width;
      height = want.Height;
      return;
    }
  }
}

void TFormMain::ChooseScreenMode() {
  int w = 0, h = 0;
  FindScreenMode(w, h);
  WindowedMode = {w, h};
  // None of the listed modes: full screen keeps the desktop's own size (800 x 600 would be
  // stretched over it), windowed the window is 800 x 600.
  FullScreenMode = WindowedMode;
  const plat::TDisplayMode desktop = Platform.Video().DesktopMode();
  if (!IsPreferred(WindowedMode) && desktop.Width > 0 && desktop.Height > 0)
    FullScreenMode = desktop;
  UseScreenMode(OmegaScreen1->FullScreen ? FullScreenMode : WindowedMode);
}

bool TFormMain::UseScreenMode(const plat::TDisplayMode& mode) {
  const bool changed = OmegaScreen1->Width != mode.Width || OmegaScreen1->Height != mode.Height;
  const int w = mode.Width, h = mode.Height;
  OmegaScreen1->Width = w;
  OmegaScreen1->Height = h;
  OmegaScreen1->ScaleX = static_cast<float>(w) / kGameScreenWidth;
  OmegaScreen1->ScaleY = static_cast<float>(h) / kGameScreenHeight;
  OmegaScreen1->PictureLeft = OmegaScreen1->PictureTop = 0;
  if (IsPreferred(mode)) return changed;
  // Any other size keeps the picture's own aspect, centred between black bars.
  const float scale = std::min(OmegaScreen1->ScaleX, OmegaScreen1->ScaleY);
  OmegaScreen1->ScaleX = OmegaScreen1->ScaleY = scale;
  OmegaScreen1->PictureLeft =
      static_cast<int>(std::lround((w - kGameScreenWidth * double(scale)) / 2));
  OmegaScreen1->PictureTop =
      static_cast<int>(std::lround((h - kGameScreenHeight * double(scale)) / 2));
  return changed;
}

void TFormMain::SetFullScreen(bool fullScreen, bool storeInSave) {
  if (fullScreen == OmegaScreen1->FullScreen) return;
  plat::IWindow& window = Platform.Window();
  if (!OmegaScreen1->FullScreen) window.GetPosition(WindowedLeft, WindowedTop);
  OmegaScreen1->FullScreen = !OmegaScreen1->FullScreen;
  const bool full = OmegaScreen1->FullScreen;
  if (!ReducedEffects) {
    window.SetBordered(!full);
    window.SetOnTop(full);
  }
  if (full) {
    window.SetPosition(0, 0);
    window.SetClientSize(kFullScreenRequest.Width, kFullScreenRequest.Height);
    if (Context) Context->Cursor = crDefault;
    window.SetCursor(plat::TCursorKind::Arrow);
  } else if (MinimizeOnWindowed) {
    MinimizeOnWindowed = false;
    window.Minimize();
  }
  // Where the two ways of running differ in size, the screen is bound again in its new one.
  if (UseScreenMode(full ? FullScreenMode : WindowedMode)) {
    OmegaScreen1->Initialize();
  } else {
    OmegaScreen1->Reset();
  }
  if (full) {
    window.SetPosition(0, 0);
    window.SetClientSize(kFullScreenRequest.Width, kFullScreenRequest.Height);
  } else {
    window.SetPosition(WindowedLeft, WindowedTop);
  }
  FormResize();
  if (storeInSave) SaveRecord.FullScreen = OmegaScreen1->FullScreen;
}

void TFormMain::FormResize() {
  int cw = 0, ch = 0;
  Platform.Window().GetClientSize(cw, ch);
  if (cw != OmegaScreen1->Width || ch != OmegaScreen1->Height)
    Platform.Window().SetClientSize(OmegaScreen1->Width, OmegaScreen1->Height);
}
