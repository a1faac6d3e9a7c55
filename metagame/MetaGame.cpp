#include "metagame/MetaGame.h"

#include <string>

#include "foundation/GameScreen.h"
#include "foundation/MusicBoxClass.h"

namespace {

std::unique_ptr<TGameButton> MakeButton(TOmegaImageList* list, const char* image, int x, int y) {
  auto b = std::make_unique<TGameButton>();
  b->OmgImgList = list;
  b->ImageName = image;
  b->SetPos(x, y);
  return b;
}

std::unique_ptr<TPanelMover> MakePanel(int left, int top, int hideLeft, int hideTop, int hstep,
                                       int vstep) {
  auto p = std::make_unique<TPanelMover>();
  p->Left = left;
  p->Top = top;
  p->HideLeft = hideLeft;
  p->HideTop = hideTop;
  p->HorzStep = hstep;
  p->VertStep = vstep;
  p->HideNow();
  return p;
}

}  // namespace

TMetaGame::TMetaGame(TGameContext& context) : ctx_(context) {
  TOmegaImageList* list = &ctx_.Images;
  OpeningStorySkipButton = MakeButton(list, "StorySkipButton", 1259, 728);
  ChapterDialogSkipButton = MakeButton(list, "StorySkipButton", 1259, 728);
  EndingStorySkipButton = MakeButton(list, "StorySkipButton", 1259, 728);
  BookPlayButton = MakeButton(list, "BookPlayButton", kOffScreen, kOffScreen);
  BookProgressPanel = MakePanel(498, 0, 498, -51, 0, 1);
  BuySlotsPanel = MakePanel(311, 644, 311, 721, 0, 1);
  CreateStoryComponents();
}

void TMetaGame::UpdateImageSizes() {
  for (TGameButton* b : {OpeningStorySkipButton.get(), ChapterDialogSkipButton.get(),
                         EndingStorySkipButton.get(), BookPlayButton.get()})
    b->UpdateSizeFromImage();
}

void TMetaGame::RegisterScenes(TSceneTable& table) {
  const char* owner = "meta-game";
  TSceneRoutines book;
  book.Draw = [this] { DrawStickerBookScene(); };
  book.MouseDown = [this](int x, int y, int b) { StickerBookMouseDown(x, y, b); };
  book.MouseMove = [this](int x, int y) { StickerBookMouseMove(x, y); };
  book.MouseUp = [this](int x, int y, int) { StickerBookMouseUp(x, y); };
  book.StartLeaving = [this](TGameSceneValues) {
    BookProgressPanel->StartHiding();
    BuySlotsPanel->StartHiding();
  };
  table.Register(gsStickerBook, owner, book);

  RegisterStoryScenes(table);
}

bool TMetaGame::IsBookComplete() const {
  return false;
}

void TMetaGame::GoToStickerBook(int backgroundIndex) {
  BookBackgroundIndex = backgroundIndex;
  StickerBookFrames = 0;
  ctx_.FadeToScene(gsStickerBook);
}

void TMetaGame::DrawStickerBookScene() {
  ctx_.DrawLateImage("GameBG" + std::to_string(BookBackgroundIndex), 0, 0, true);
  if (StickerBookFrames < 0) return;  // the next level is on its way
  ++StickerBookFrames;
  if (StickerBookFrames >= 20 && !ctx_.TransitionBusy()) {
    StickerBookFrames = -1;
    if (OnBookPlayClick) OnBookPlayClick();
  }
}

void TMetaGame::StickerBookMouseDown(int, int, int) {}
void TMetaGame::StickerBookMouseMove(int, int) {}
void TMetaGame::StickerBookMouseUp(int, int) {}
