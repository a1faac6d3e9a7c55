// The upgrade shop's strip in the book: the current island's four slots with their icons,
// names and bought marks, and a buy button on each slot not yet bought. The button of a
// slot the player cannot afford, or that the unlock rules hold back, is disabled.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/BuySlotsClass.h"
#include "foundation/GameButtonClass.h"

class TGlobalGameText;
class TOmegaImageList;

class TBuySlotsStrip {
 public:
  TBuySlotsStrip(TBuySlots& shop, TOmegaImageList* images, int16_t* cursor = nullptr,
                 TGlobalGameText* text = nullptr);
  TBuySlotsStrip(const TBuySlotsStrip&) = delete;  // the buttons' events point at this strip
  TBuySlotsStrip& operator=(const TBuySlotsStrip&) = delete;

  // The four buttons ("BuySlotBuyButton", Tag = slot): a click buys, the pointer's range
  // reports go to the shop's hover events.
  void CreateBuyButtons();
  // Every button takes its size from its picture (after the pictures are loaded).
  void InitButtonImages();
  // Draws the strip at the shop's Left/Top and places and gates the buttons; an enabled
  // state set here shows from the next frame on.
  void Draw();
  // Nothing while the shop is not Enabled; otherwise offered to the buttons of the current
  // island's unbought slots. A move runs three passes over slots 1..4: range off, range on,
  // then the button's own hover.
  void MouseDown(int32_t x, int32_t y, int button);
  void MouseMove(int32_t x, int32_t y);
  void MouseUp(int32_t x, int32_t y);

  TGameButton& Button(int slot) { return buttons_[size_t((slot - 1) & 3)]; }
  const TGameButton& Button(int slot) const { return buttons_[size_t((slot - 1) & 3)]; }

 private:
  TOmegaImageList* OmgImgList;
  bool Takes(int slot) const;

  TBuySlots& shop_;
  int16_t* cursor_;  // where its buttons ask for the hand
  std::array<TGameButton, 4> buttons_;
  TGlobalGameText* GlobGameText = nullptr;
};
