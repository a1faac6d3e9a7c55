// The buttons, sliding windows and panels the parts create, with the settings they share.
#pragma once

#include <memory>

#include "foundation/GameButtonClass.h"
#include "foundation/GameMenuWindowClass.h"
#include "foundation/GameScreen.h"
#include "foundation/PanelMoverClass.h"

class TOmegaImageList;

// A button with its picture, at (x, y): off screen until placed; it asks for the hand in cursor.
std::unique_ptr<TGameButton> MakeButton(TOmegaImageList* list, int16_t* cursor, const char* image,
                                        int x = kOffScreen, int y = kOffScreen);
// A window sliding in the given direction from (hideX, hideY) to (left, top).
std::unique_ptr<TGameMenuWindow> MakeWindow(TOmegaImageList* list, const char* image, int left,
                                            int top, int hideX, int hideY, TShowDir dir, int step);
// A panel moving between (left, top) and (hideLeft, hideTop), hidden at the start.
std::unique_ptr<TPanelMover> MakePanel(int left, int top, int hideLeft, int hideTop, int hstep,
                                       int vstep);
