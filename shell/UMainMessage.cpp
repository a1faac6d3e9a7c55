// The game's own message window: where the system's message box cannot be shown, a warning is
// drawn in the game's dialog picture with its font and waits for OK.
#include "shell/UMainIncludes.h"

namespace {

// Looked up by name in OmegaImageList1. Only the font is indispensable: without the other two the
// window is laid out with fixed sizes and its text still appears.
constexpr const char* kMessagePictures[] = {"GlobalFontWhite", "ConfirmWindow", "WindowOKButton"};
constexpr int kLineGap = 23;
constexpr int kMaxLines = 16;
constexpr float kTextScale = 0.55f;
constexpr int kTextWidth = 360;

}  // namespace

// The callback keeps a bare pointer to the form, so the form has to outlive any message the
// platform may send through it.
void TFormMain::InstallOwnMessageWindow() {
  if (!UseOwnMessageWindow) return;
  Platform.System().SetMessageBoxFallback(
      [this](const std::string& text, const std::string& caption) {
        return ShowOwnMessage(text, caption);
      });
}

// Holds its caller in a frame loop of its own until the message is answered. False means it could
// not be drawn; true covers OK, a key, closing and quitting alike.
bool TFormMain::ShowOwnMessage(const std::string& text, const std::string& caption) {
  if (QuitRequested) return true;  // the program is ending: nobody is left to answer it
  if (!OmegaScreen1 || !OmegaScreen1->Ready() || !OmegaImageList1 || !GlobalGameText) return false;
  // Early in the start-up its pictures are not loaded yet: they come straight from the pack.
  for (const char* name : kMessagePictures) {
    if (OmegaImageList1->Find(name)) continue;
    plat::TImageData picture;
    std::string error;
    if (!plat::LoadPictureFile(FolderPaths.ImagesPath + name + ".png", false, picture, error))
      continue;
    if (TOmegaImageItem* item = OmegaImageList1->Add(name, picture)) {
      // SpriteTileCount is made later in FormCreate than this window is installed, so it can still
      // be null here; a default TColsRows then stands in.
      TColsRows cr = SpriteTileCount ? SpriteTileCount->Lookup(name) : TColsRows{};
      TSpriteTileCount::TileSizeFor(cr, item->Width, item->Height, item->TileWidth,
                                    item->TileHeight);
    }
  }
  if (!OmegaImageList1->Find("GlobalFontWhite")) return false;
  GlobalGameText->UpdateLetterSize();

  std::vector<std::string> lines;
  size_t from = 0;
  // The test is <= because a text ending in a newline leaves from equal to its size, which is
  // still a valid start for an empty paragraph. Text "AB" has end 2, so from becomes 3 and the
  // loop stops.
  while (from <= text.size() && static_cast<int>(lines.size()) < kMaxLines) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    const std::string paragraph = text.substr(from, end - from);
    for (int i = 1; i <= 20 && static_cast<int>(lines.size()) < kMaxLines; ++i) {
      const std::string line =
          WrapTextLine(fkVovozuroNormal, paragraph, -1, kTextScale, kTextWidth, i);
      if (line.empty()) break;
      lines.push_back(line);
    }
    from = end + 1;
  }
  const TOmegaImageItem* window = OmegaImageList1->Find("ConfirmWindow");
  const TOmegaImageItem* button = OmegaImageList1->Find("WindowOKButton");
  const int w = window ? window->TileWidth : 406, h = window ? window->TileHeight : 190;
  // With the fallback height of 190, one line needs 80 + 23 + 70 = 173 and keeps 190, while two
  // need 196 and stretch the window.
  const int height = std::max(h, 80 + static_cast<int>(lines.size()) * kLineGap + 70);
  const int left = (kGameScreenWidth - w) / 2, top = (kGameScreenHeight - height) / 2;
  const int bw = button ? button->TileWidth : 100, bh = button ? button->TileHeight : 50;
  const int bx = left + (w - bw) / 2, by = top + height - bh - 16;

  OwnMessageText = text;
  OwnMessageButton = {bx, by, bw, bh};
  bool answered = false;
  while (!answered) {
    for (const plat::TPlatformEvent& e : Platform.Window().PollEvents()) {
      switch (e.Kind) {
        case plat::TEventKind::KeyDown:
          // The old value is kept in the test, so later events of the same batch cannot undo an
          // answer.
          answered = answered || e.Key == VK_RETURN || e.Key == VK_ESCAPE || e.Key == ' ';
          break;
        case plat::TEventKind::MouseUp: {
          int x = e.X, y = e.Y;
          // The button's rectangle is in game coordinates, so the mouse position is converted
          // before it is compared.
          WindowToGame(x, y);
          answered = answered || (x >= bx && x < bx + bw && y >= by && y < by + bh);
          break;
        }
        case plat::TEventKind::Quit:
          // The program is asked to end (SIGTERM, the session closing): the loop ends it.
          QuitRequested = true;
          answered = true;
          break;
        // Closing only dismisses the message; QuitRequested stays as it was.
        case plat::TEventKind::CloseRequest:
          answered = true;
          break;
        default:
          break;
      }
    }
    OmegaScreen1->Clear(0xFF000000u);
    OmegaScreen1->BeginScene();
    OmegaImageList1->BeginBatch();
    if (window)
      DrawImage("ConfirmWindow", left, top, 0, 0, 0, 1, static_cast<float>(height) / h, 255, 255,
                255, 255, 0);
    const int32_t titleWidth = GlobalGameText->TextWidth(caption, -1, 0.6f);
    // As the confirm window writes its title and lines.
    GlobalGameText->DrawText(left + (w - titleWidth) / 2, top + 27, caption, 0.6f, -1, 215, 0, 3);
    for (size_t i = 0; i < lines.size(); ++i)
      GlobalGameText->DrawText(left + 26, top + 80 + static_cast<int>(i) * kLineGap, lines[i],
                               kTextScale, -1, 215, 0, 3);
    if (button) DrawImage("WindowOKButton", bx, by, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0);
    OmegaImageList1->EndBatch();
    OmegaScreen1->EndScene();
    // Called after each drawn frame, including the last one after the answer; only the sleep is
    // skipped then.
    if (OnOwnMessageFrame) OnOwnMessageFrame();
    if (!answered) Platform.Clock().SleepMicros(30000);
  }
  OwnMessageText.clear();
  return true;
}
