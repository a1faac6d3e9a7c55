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
}  // namespace

void TFormMain::FindScreenMode(int& width, int& height) {
  std::vector<plat::TDisplayMode> modes = Platform.Video().DisplayModes();
  for (const plat::TDisplayMode& want : kPreferredModes) {
    if (std::find(modes.begin(), modes.end(), want) != modes.end()) {
      width = want.Width;
      height = want.Height;
      return;
    }
  }
  // None of the listed modes: the desktop's own size, else 800 x 600.
  const plat::TDisplayMode desktop = Platform.Video().DesktopMode();
  const bool known = desktop.Width > 0 && desktop.Height > 0;
  width = known ? desktop.Width : 800;
  height = known ? desktop.Height : 600;
}

void TFormMain::ChooseScreenMode() {
  int w = 0, h = 0;
  FindScreenMode(w, h);
  OmegaScreen1->Width = w;
  OmegaScreen1->Height = h;
  OmegaScreen1->ScaleX = static_cast<float>(w) / kGameScreenWidth;
  OmegaScreen1->ScaleY = static_cast<float>(h) / kGameScreenHeight;
  OmegaScreen1->PictureLeft = OmegaScreen1->PictureTop = 0;
  const plat::TDisplayMode chosen{w, h};
  if (std::find(std::begin(kPreferredModes), std::end(kPreferredModes), chosen) !=
      std::end(kPreferredModes))
    return;
  // Any other size keeps the picture's own aspect, centred between black bars.
  const float scale = std::min(OmegaScreen1->ScaleX, OmegaScreen1->ScaleY);
  OmegaScreen1->ScaleX = OmegaScreen1->ScaleY = scale;
  OmegaScreen1->PictureLeft =
      static_cast<int>(std::lround((w - kGameScreenWidth * double(scale)) / 2));
  OmegaScreen1->PictureTop =
      static_cast<int>(std::lround((h - kGameScreenHeight * double(scale)) / 2));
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
    if (Context) Context->Cursor = crDefault;
    window.SetCursor(plat::TCursorKind::Arrow);
  } else if (MinimizeOnWindowed) {
    MinimizeOnWindowed = false;
    window.Minimize();
  }
  OmegaScreen1->Reset();
  if (full) {
    window.SetPosition(0, 0);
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
