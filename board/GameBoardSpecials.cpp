// Webs, chain locks, uni bubbles, potions and the pops of clicked bubbles.
#include "board/GameBoardClass.h"
#include "foundation/GeneralMethods.h"
#include "foundation/SharedGlobals.h"

void TGameBoard::AddWeb(TPoint Pos) {
  if (!OnBoard(Pos)) return;
  TBoardTile& t = BoardData[Pos];
  if (!IsContentTile(t) || IsSpecialTile(t) || IsPotionTile(t) || IsFlowerTile(t)) return;
  t.HasWeb = 1;
  // TileClick refuses webbed tiles, so a selection on this one must not stay visible.
  if (Pos == SelectedTile) SelectionShown = false;
}

void TGameBoard::RemoveWeb(TPoint Pos) {
  if (!OnBoard(Pos) || !BoardData[Pos].HasWeb) return;
  BoardData[Pos].HasWeb = 0;
  Tell().OnWebEffectRequest(Pos);
}

void TGameBoard::MakeUniBubble(TPoint Pos) {
  if (OnBoard(Pos) && BoardData[Pos].ObjectKind == okFruit)
    BoardData[Pos].ElementCode = ecUniBubble;
}

// Only the element code is replaced; kind, web and chain stay. SetUpLevelBoard depends on this to
// put a potion under a web.
void TGameBoard::PutPotion1(TPoint Pos) {
  if (OnBoard(Pos)) BoardData[Pos].ElementCode = ecPotion1;
}

void TGameBoard::PutPotion2(TPoint Pos) {
  if (OnBoard(Pos)) BoardData[Pos].ElementCode = ecPotion2;
}

// Moves the shared colour index to the next line value in the element set, wrapping from 16 to 1.
// With values 2 and 5 in the set, index 2 steps through 3 and 4 to 5, and 5 wraps round to 2.
// Sixteen steps also come back to the start, so a set with one value keeps its colour.
void TGameBoard::StepUniFruitColor() {
  UniColorTimer += FrameInterval;
  if (UniColorTimer < UniFruitInterval) return;
  UniColorTimer = 0;
  if (!ElementSet.HasAnyOf(1, 16)) return;
  int32_t c = UniFruitColorIndex;
  for (int32_t i = 0; i < 16; ++i) {
    c = c >= 16 || c < 1 ? 1 : c + 1;
    if (ElementSet.Has(c)) break;
  }
  UniFruitColorIndex = c;
}

void TGameBoard::ActivateSpecial(TPoint Pos) {
  if (!OnBoard(Pos)) return;
  TBoardTile& t = BoardData[Pos];
  if (t.ObjectKind != okFruit || t.ElementCode != ecUniBubble) return;
  Tell().OnNoMatchTimerReset();
  PlaySound("BubblePop");
  // Sent while the tile still holds ecUniBubble; the new element is written afterwards.
  Tell().OnUniBubbleEffectRequest(Pos);
  // The bubble always turns into a line element, even if the colour index went astray.
  t.ElementCode =
      static_cast<uint8_t>(IsLineValue(UniFruitColorIndex) ? UniFruitColorIndex : RandomElement());
  PopActive[Pos.X - 1][Pos.Y - 1] = true;
  PopFrame[Pos.X - 1][Pos.Y - 1] = 0;
  SelectionShown = false;
}

void TGameBoard::PopFinished() {
  // Must be set before the check, because FireGrouped reads it there and passes it on with the
  // group.
  ComboCheckPending = true;
  CheckMatches();
}

void TGameBoard::BanWormsInRect(const TRect& Rect) {
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y) {
      TBoardTile& t = BoardData(x, y);
      if (t.WormState != 1) continue;
      // A worm is under the spray when the middle of its tile is.
      const int32_t cx = Left() + (x - 1) * 52 + 26, cy = Top() + (y - 1) * 52 + 26;
      if (!PointInRect(cx, cy, Rect)) continue;
      t.WormState = 0;
      t.WormTime = 0;
      Tell().OnAFruitWormBanRequest(TPoint{x, y});
    }
}

void TGameBoard::FruitRestored(TPoint Pos) {
  if (!OnBoard(Pos)) return;
  BoardData[Pos].WormState = 0;
  BoardData[Pos].WormTime = 0;
}

// Marks an idle tile and asks for the effect; the content stays until RemoveHammeredCells. The
// tsHammered state keeps matches and clicks away from the tile in between.
void TGameBoard::HammerHit(TPoint Pos) {
  if (!OnBoard(Pos) || !IsContentTile(BoardData[Pos])) return;
  if (TileStates[Pos] != tsIdle) return;
  TileStates[Pos] = tsHammered;
  TSimpleObjectArray mask;
  mask[Pos] = true;
  const TBoardData copy = BoardData;
  Tell().OnHammeredObjectsEffectRequest(copy, mask);
}

// Takes no mask: the state alone decides, so tiles hammered by several hits are emptied together
// before one fall starts.
void TGameBoard::RemoveHammeredCells() {
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y)
      if (TileStates(x, y) == tsHammered) {
        BoardData(x, y).ObjectKind = okTempBlank;
        TileStates(x, y) = tsFalling;
      }
  StartFalling(BoardData);
}
