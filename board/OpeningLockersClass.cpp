/*
 * Plays the opening of lockers tile by tile and tells the owner when to throw pieces and when each
 * tile is done. Start puts the chosen tiles into State 1 (pre-phase) or 2 (break), and Draw steps
 * them once per frame back to 0. The tiles of one Start form a wave, which shares a single break
 * sound.
 */
#include "board/OpeningLockersClass.h"

#include "board/BoardViewDraw.h"
#include "board/BoardViewTiles.h"
#include "foundation/BoardPlace.h"
#include "foundation/GeneralMethods.h"

TOpeningLockers::TOpeningLockers(TOmegaImageList* images, const TBoardPlace& place)
    : OmgImgList(images), Place(place) {
  for (auto& col : tiles_)
    for (auto& t : col) {
      t.PrePhase.SetSeq("ABBBCDEF---");
      // Not looped, because Draw changes State when the sequence reports its last frame.
      t.PrePhase.Looped = false;
      t.Break.SetSeq("AABBCCDDEEEFF---------");
      t.Break.Looped = false;
    }
  Clear();
}

void TOpeningLockers::Clear() {
  for (auto& col : tiles_)
    for (auto& t : col) {
      t.State = 0;
      t.PiecesRequested = false;
    }
  for (auto& w : waveDone_) w = true;
  waveCounter_ = 0;
}

bool TOpeningLockers::AnyOpening() const {
  for (const auto& col : tiles_)
    for (const auto& t : col)
      if (t.State == 1 || t.State == 2) return true;
  return false;
}

void TOpeningLockers::Start(const TBoardData& NewBoardData,
                            const TSimpleObjectArray& LockersToOpen) {
  board_ = NewBoardData;
  waveCounter_ = waveCounter_ % kWaveCount + 1;
  waveDone_[waveCounter_ - 1] = false;
  // One special object among the lockers sends all of this call through the pre-phase, so that
  // they break together.
  bool special = false;
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y)
      if (LockersToOpen(x, y) && IsSpecialObjectCell(board_(x, y))) special = true;
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y) {
      if (!LockersToOpen(x, y)) continue;
      TTile& t = tiles_[x - 1][y - 1];
      t.State = special ? 1 : 2;
      t.PrePhase.Reset();
      t.Break.Reset();
      t.PiecesRequested = false;
      t.Wave = waveCounter_;
    }
}

void TOpeningLockers::Draw() {
  if (!Visible) return;
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y) {
      TTile& t = tiles_[x - 1][y - 1];
      if (t.State != 1 && t.State != 2) continue;
      TAnimData& seq = t.State == 1 ? t.PrePhase : t.Break;
      seq.NextFrame();
      const TElementPicture pic = ElementPicture(board_(x, y).ElementCode, uniFruitColorIndex_);
      DrawFramePlain(OmgImgList, pic.Name, Place.TileLeft(x), Place.TileTop(y), pic.Frame);
      if (t.State == 1) {
        if (t.PrePhase.IsLastFrame()) t.State = 2;
        continue;
      }
      const bool blank = t.Break.IsBlankFrame();
      // The first tile of the wave to reach a blank frame plays the sound and closes the wave for
      // the others.
      if (blank && t.Wave >= 1 && !waveDone_[t.Wave - 1]) {
        waveDone_[t.Wave - 1] = true;
        PlaySound("LockerBreak");
      }
      if (blank && !t.PiecesRequested && OnPiecesEffectRequest) {
        TSimpleObjectArray mask;
        mask(x, y) = true;
        // A copy, because a handler that calls Start would replace board_ while still reading it.
        const TBoardData copy = board_;
        t.PiecesRequested = true;
        OnPiecesEffectRequest(copy, mask);
      }
      if (t.Break.IsLastFrame()) {
        t.State = 0;
        TSimpleObjectArray mask;
        mask(x, y) = true;
        // Asked after State became 0, so this tile does not count itself. If two last lockers end
        // in the same Draw, the first reports false and the second true.
        const bool last = !AnyOpening();
        if (OnOpeningEffectComplete) OnOpeningEffectComplete(mask, last);
      }
    }
}
