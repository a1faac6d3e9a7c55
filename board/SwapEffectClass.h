// The exchange of two adjacent tiles: both objects slide into each other's place; without a
// match they slide back. The board does not draw the two tiles meanwhile.
#pragma once

#include <cstdint>
#include <functional>

#include "board/BoardDataClass.h"
#include "foundation/SharedGlobals.h"

class TOmegaImageList;
struct TBoardPlace;

using TSwapEffectCompleteEvent =
    std::function<void(TTileObjectKind SwapObjKind, TPoint Object1Pos, TPoint Object2Pos)>;

class TSwapEffect {
 public:
  static constexpr int kSlotCount = 20;

  struct TSlot {
    bool Active = false;
    TPoint PosA, PosB;         // left/upper tile first
    uint8_t Direction = 0;     // 0 horizontal, 1 vertical
    TSwappedObjectsData Data;  // object 1 is the object that starts on PosA
    bool MatchOccurs = false;
    uint8_t SwapObjKind = 0;
    int32_t Step = 6;
    int32_t Shift = 0;
    bool SwappingBack = false;
  };

  TSwapEffect(TOmegaImageList* images, const TBoardPlace& place,
              const bool& reducedEffects = kFullEffects)
      : OmgImgList(images), Place(place), reducedEffects_(reducedEffects) {}

  bool Visible = true;
  int32_t NormalPosShiftStep = 6;
  int32_t QuickPosShiftStep = 8;
  int32_t SwapBackPosShiftStep = 6;
  // Colour of a uni bubble taking part in an exchange ("BubbleInside" frame index - 1).
  int32_t UniFruitColorIndex = 1;
  TSwapEffectCompleteEvent OnEffectComplete;
  TSwapEffectCompleteEvent OnSwapBackComplete;

  // Takes the next slot of the ring. A swap still running in that slot is ended first with
  // its own end event, so the board never keeps its two tiles swapping.
  void AddSwap(const TSwappedObjectsData& Data, bool MatchOccurs);
  // Every slot inactive, no event.
  void Clear();
  void Draw();
  void SetVisible(bool Value) { Visible = Value; }

  const TSlot& Slot(int i) const { return slots_[i - 1]; }  // 1..20
  int ActiveCount() const;

 private:
  TOmegaImageList* OmgImgList;
  const TBoardPlace& Place;
  const bool& reducedEffects_;  // the game's switch, read as it goes
  void Finish(TSlot& s);
  void DrawObject(int32_t x, int32_t y, uint8_t kind, uint8_t value, uint8_t worm, bool first,
                  const TSlot& s);

  TSlot slots_[kSlotCount];
  int last_ = 0;
};
