/*
 * Builds widgets on the heap, fills in their settings and hands ownership to the caller.
 */
#include "foundation/WidgetMaking.h"

// With the default coordinates the button starts at kOffScreen, so the caller must place it later.
std::unique_ptr<TGameButton> MakeButton(TOmegaImageList* list, int16_t* cursor, const char* image,
                                        int x, int y) {
  auto b = std::make_unique<TGameButton>(list, cursor);
  b->ImageName = image;
  b->SetPos(x, y);
  return b;
}

// Only stores the settings; no call here starts the slide.
std::unique_ptr<TGameMenuWindow> MakeWindow(TOmegaImageList* list, const char* image, int left,
                                            int top, int hideX, int hideY, TShowDir dir, int step) {
  auto w = std::make_unique<TGameMenuWindow>(list);
  w->WindowImg = image;
  w->Left = left;
  w->Top = top;
  w->HidingXPos = hideX;
  w->HidingYPos = hideY;
  w->ShowDir = dir;
  w->MoveStep = step;
  return w;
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
  // Comes last, once both positions and the steps are stored, so the panel is hidden with its
  // final settings.
  p->HideNow();
  return p;
}
