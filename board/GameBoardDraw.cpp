// Drawing of the resting board: backgrounds, elements, pops, chains, webs, the selection,
// the hint; the shake table.
#include <cstdlib>

#include "board/BoardGeometry.h"
#include "board/GameBoardClass.h"
#include "foundation/GeneralMethods.h"
#include "foundation/SharedGlobals.h"
#include "platform/OmegaImageList.h"

TOmegaImageItem* TGameBoard::Picture(const char* Name) const {
  // Gives null without an image list, so a picture that is not null also proves that OmgImgList
  // can be used. The drawing methods rely on this and test only the picture.
  return OmgImgList ? OmgImgList->Find(Name) : nullptr;
}

void TGameBoard::DrawPicture(TOmegaImageItem* Item, int32_t X, int32_t Y, float ScaleX,
                             float ScaleY, int32_t Red, int32_t Green, int32_t Blue, int32_t Alpha,
                             int32_t Frame, int32_t Blend) const {
  if (!Item) return;
  // A scaled picture pivots on its middle, so it grows evenly about its place; at scale 1 the
  // pivot is the corner.
  const float centre = (ScaleX == 1.0f && ScaleY == 1.0f) ? 0.0f : 0.5f;
  OmgImgList->DrawColor(Item, X, Y, 0.0f, centre, centre, ScaleX, ScaleY, Red, Green, Blue, Alpha,
                        Frame, Blend);
}

void TGameBoard::DrawBackground() {
  TOmegaImageItem* bg = Picture("BackgroundTile");
  if (!bg) return;
  // Columns run from right to left and rows downwards, so where neighbouring pictures overlap, the
  // left and the lower one end on top.
  for (int32_t x = kBoardCols; x >= 1; --x)
    for (int32_t y = 1; y <= kBoardRows; ++y) {
      const TBoardTile& t = BoardData(x, y);
      if (!IsUsedTile(t)) continue;
      DrawPicture(bg, Left() + (x - 1) * kTileSize - 2, Top() + (y - 1) * kTileSize - 2, 1, 1, 255,
                  255, 255, 255, t.ShowBackground ? 1 : 0);
    }
}

// Besides drawing, this moves the glow, the squash and the highlight on by one step, so it must
// run once per frame or they change speed.
void TGameBoard::DrawElements() {
  PotionGlow.Step();
  UniBubbleSquash.Step();
  ToolHighlightAlpha += 20;
  if (ToolHighlightAlpha > 120) ToolHighlightAlpha = 120;

  TOmegaImageItem* elements = Picture("Elements");
  TOmegaImageItem* bubble = Picture("BubbleInside");
  TOmegaImageItem* highlight = Picture("ToolHighlight");
  const float squash = UniBubbleSquash.Value;
  for (int32_t x = kBoardCols; x >= 1; --x)
    for (int32_t y = 1; y <= kBoardRows; ++y) {
      const TBoardTile& t = BoardData(x, y);
      if (t.ObjectKind != okFruit) continue;
      const TTileActionState s = TileStates(x, y);
      // The turn's effects show tiles in these states; drawing them here as well would show them
      // twice. The same holds for hinted tiles, which DrawHint draws, and popping ones, which
      // DrawPops draws.
      if (s == tsSwapping || s == tsHammered || s == tsGrouped) continue;
      if (HintShown && HintMask(x, y)) continue;
      if (PopActive[x - 1][y - 1]) continue;
      const int32_t amplitude = ShakeTable[x - 1][y - 1];
      // One random value serves both axes, so a shaken tile jumps along the diagonal. R is asked
      // only for a positive amplitude.
      const int32_t j = amplitude > 0 ? R(amplitude) : 0;
      const int32_t drop = s == tsFalling ? t.DropOffset : 0;
      const int32_t px = Left() + (x - 1) * kTileSize + j;
      const int32_t py = Top() + (y - 1) * kTileSize + j + BounceOf(x, y) + drop;
      // Element pictures are scaled about the tile's centre.
      if (t.ElementCode == ecUniBubble) {
        // What the bubble gains in width it loses in height: a squash of 0.075 gives scales of
        // 1.075 and 0.925. Its frame follows the board's current uni fruit colour, not the element
        // code.
        if (bubble)
          OmgImgList->DrawColor(bubble, px, py, 0, 0.5f, 0.5f, 1 + squash, 1 - squash, 255, 255,
                                255, 255, UniFruitColorIndex - 1, 0);
      } else if (elements) {
        OmgImgList->DrawColor(elements, px, py, 0, 0.5f, 0.5f, 1, 1, 255, 255, 255, 255,
                              t.ElementCode - 1, 0);
      }
      // An alpha below zero keeps the highlight hidden until the steps of 20 have brought it up to
      // 0.
      if (ToolMask(x, y) && ToolHighlightAlpha >= 0 && highlight)
        OmgImgList->DrawColor(highlight, px - 2, py - 2, 0, 0, 0, 1, 1, 255, 255, 255,
                              ToolHighlightAlpha, 0, 0);
      // A potion is drawn a second time over itself in yellow, with the glow's value as alpha, so
      // the glow keeps the element's shape and follows its shake and fall.
      if (IsPotionTile(t) && elements)
        OmgImgList->DrawColor(elements, px, py, 0, 0.5f, 0.5f, 1, 1, 255, 255, 0,
                              PotionGlow.GetIntValue(), t.ElementCode - 1, 2);
    }
}

// Counts the running pops as well as drawing them, so it too belongs in each frame once. A pop
// that runs its length calls PopFinished; one whose element has gone ends without that call.
void TGameBoard::DrawPops() {
  TOmegaImageItem* elements = Picture("Elements");
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y) {
      bool& active = PopActive[x - 1][y - 1];
      if (!active) continue;
      const TBoardTile& t = BoardData(x, y);
      const TTileActionState s = TileStates(x, y);
      // The popped element has left the tile (grouped, emptied): its pop ends unseen.
      if (t.ObjectKind != okFruit || !IsLineValue(t.ElementCode) || s == tsGrouped) {
        active = false;
        continue;
      }
      int32_t& frame = PopFrame[x - 1][y - 1];
      ++frame;
      // A pop counted from 0 is drawn on frames 1 to 18 and ends on the 19th call. The flag is
      // cleared before PopFinished runs, so this tile no longer counts as popping there.
      if (frame >= PopLength) {
        frame = PopLength;
        active = false;
        PopFinished();
        continue;
      }
      // The frame has already been counted, so a swap hides the pop but does not pause it.
      if (s == tsSwapping || s == tsHammered) continue;
      const int32_t drop = s == tsFalling ? t.DropOffset : 0;
      if (elements)
        OmgImgList->Draw(elements, Left() + (x - 1) * kTileSize, Top() + (y - 1) * kTileSize + drop,
                         t.ElementCode - 1);
    }
}

void TGameBoard::DrawChains() {
  TOmegaImageItem* chain = Picture("ChainLock");
  if (!chain) return;
  for (int32_t x = kBoardCols; x >= 1; --x)
    for (int32_t y = 1; y <= kBoardRows; ++y) {
      const TBoardTile& t = BoardData(x, y);
      if (t.ChainLockLevel == 0) continue;
      const int32_t drop = TileStates(x, y) == tsFalling ? t.DropOffset : 0;
      const int32_t px = Left() + (x - 1) * kTileSize - 2;
      const int32_t py = Top() + (y - 1) * kTileSize - 2 + BounceOf(x, y) + drop;
      OmgImgList->Draw(chain, px, py, 0);
      // Stronger chains put a second picture on top of the first; levels above 2 look the same as
      // 2.
      if (t.ChainLockLevel >= 2) OmgImgList->Draw(chain, px, py, 5);
    }
}

void TGameBoard::DrawWebs() {
  // DrawWeb takes the image list itself, so the list is tested here and not a picture.
  if (!OmgImgList) return;
  for (int32_t x = kBoardCols; x >= 1; --x)
    for (int32_t y = 1; y <= kBoardRows; ++y) {
      const TBoardTile& t = BoardData(x, y);
      if (!t.HasWeb) continue;
      const int32_t drop = TileStates(x, y) == tsFalling ? t.DropOffset : 0;
      DrawWeb(OmgImgList, Left() + (x - 1) * kTileSize,
              Top() + (y - 1) * kTileSize + BounceOf(x, y) + drop);
    }
}

void TGameBoard::DrawSelection() {
  if (!SelectionShown) return;
  // The alpha swings between 150 and 255 in steps of 10. Only the first rise starts lower, from
  // 50: it goes up to 250, the next step gives 260 and is cut to 255, and the fall turns round at
  // 150.
  if (SelectionRising) {
    SelectionAlpha += 10;
    if (SelectionAlpha >= 256) {
      SelectionAlpha = 255;
      SelectionRising = false;
    }
  } else {
    SelectionAlpha -= 10;
    if (SelectionAlpha < 150) {
      SelectionAlpha = 150;
      SelectionRising = true;
    }
  }
  // BounceOf indexes its table without a check, so a selected tile off the board must stop here.
  if (!OnBoard(SelectedTile)) return;
  TOmegaImageItem* sel = Picture("TileSelection");
  if (!sel) return;
  OmgImgList->DrawColor(
      sel, Left() + (SelectedTile.X - 1) * kTileSize - 1,
      Top() + (SelectedTile.Y - 1) * kTileSize - 2 + BounceOf(SelectedTile.X, SelectedTile.Y), 0, 0,
      0, 1, 1, 255, 255, 255, SelectionAlpha, SelectionVariant ? 1 : 0, 0);
}

void TGameBoard::DrawHint() {
  if (!HintShown) return;
  // The offset runs from 0 to 8 in eight frames and back to 0 in eight more.
  if (HintRising) {
    if (++HintOffset > 7) {
      HintOffset = 8;
      HintRising = false;
    }
  } else {
    if (--HintOffset < 1) {
      HintOffset = 0;
      HintRising = true;
    }
  }
  TOmegaImageItem* elements = Picture("Elements");
  const bool sameColumn = HintTile1.X == HintTile2.X;
  for (int32_t x = kBoardCols; x >= 1; --x)
    for (int32_t y = 1; y <= kBoardRows; ++y) {
      if (!HintMask(x, y) || !elements) continue;
      const TPoint self{x, y};
      const TPoint other = self == HintTile1 ? HintTile2 : HintTile1;
      // The two tiles move apart along the line that joins them and come back. For a pair in one
      // row at offset 8, the left one gets dx = -1 - 8 = -9 and the right one -1 + 8 = 7; dy stays
      // -1.
      int32_t dx = -1, dy = -1;
      if (!sameColumn)
        dx += x < other.X ? -HintOffset : HintOffset;
      else
        dy += y < other.Y ? -HintOffset : HintOffset;
      const int32_t px = Left() + (x - 1) * kTileSize;
      const int32_t py = Top() + (y - 1) * kTileSize + BounceOf(x, y);
      const int32_t frame = BoardData(x, y).ElementCode - 1;
      // The shadow leaves out dx and dy, so it lies still while the element sways above it.
      OmgImgList->DrawColor(elements, px + 2, py + 5, 0, 0.5f, 0.5f, 1.15f, 1.15f, 0, 0, 0, 80,
                            frame, 0);
      OmgImgList->DrawColor(elements, px + dx, py + dy, 0, 0.5f, 0.5f, 1.15f, 1.15f, 255, 255, 255,
                            255, frame, 0);
    }
  HintTime += FrameInterval;
  if (HintTime >= ShowingHintTime) {
    HintTime = 0;
    // Emptying the mask and the flag together hands the tiles back to DrawElements.
    HintMask.Clear();
    HintShown = false;
  }
}

void TGameBoard::StartBigShake(TPoint Pos) {
  // The whole board trembles a little first; the rings then overwrite their own tiles with more.
  // No offset is in two rings, so their order does not matter.
  for (auto& col : ShakeTable)
    for (int32_t& a : col) a = 2;
  const int32_t ringAmplitude[4] = {7, 6, 5, 3};
  for (int ring = 0; ring < 4; ++ring)
    for (const TAreaOffset& o : Disc57[ring]) {
      const TPoint q{Pos.X + o.DX, Pos.Y + o.DY};
      if (OnBoard(q)) ShakeTable[q.X - 1][q.Y - 1] = ringAmplitude[ring];
    }
  // Starting the clock again holds the full strength for ShakeDecayInterval before DecayShake
  // lowers it.
  ShakeTimer = 0;
}

// Sets only the tile and its eight neighbours; other tiles keep their amplitude, but the restarted
// clock delays their decay too.
void TGameBoard::StartSmallShake(TPoint Pos) {
  for (const TAreaOffset& o : Disc57[0]) {
    const TPoint q{Pos.X + o.DX, Pos.Y + o.DY};
    if (OnBoard(q)) ShakeTable[q.X - 1][q.Y - 1] = 3;
  }
  ShakeTimer = 0;
}

void TGameBoard::DecayShake() {
  ShakeTimer += FrameInterval;
  if (ShakeTimer < ShakeDecayInterval) return;
  // The clock stays at the limit, so from then on each frame takes one off: an amplitude of 7 is
  // gone after seven such frames.
  ShakeTimer = ShakeDecayInterval;
  for (auto& col : ShakeTable)
    for (int32_t& a : col)
      if (a > 0) --a;
}

// ShakeTimer can stay as it is, because both shake starts reset it.
void TGameBoard::ClearShake() {
  for (auto& col : ShakeTable)
    for (int32_t& a : col) a = 0;
}
