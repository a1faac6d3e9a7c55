/*
 * Shows the current island's four slots and passes the mouse on to the buy buttons of those not
 * yet bought. The shop owns all slot data and the layout; the strip reads them afresh on each call
 * and keeps only the buttons. Draw also places the buttons and sets their Enabled state, so it
 * must run before mouse input can meet them in the right place. Clicks and range reports go back
 * to the shop through the handlers set in CreateBuyButtons.
 */
#include "metagame/BuySlotsStripClass.h"

#include "foundation/GeneralMethods.h"
#include "foundation/GlobalGameTextClass.h"
#include "foundation/TextStringsClass.h"

TBuySlotsStrip::TBuySlotsStrip(TBuySlots& shop, TOmegaImageList* images, int16_t* cursor,
                               TGlobalGameText* text)
    : OmgImgList(images),
      shop_(shop),
      cursor_(cursor),
      buttons_{TGameButton(images, cursor), TGameButton(images, cursor),
               TGameButton(images, cursor), TGameButton(images, cursor)},
      GlobGameText(text) {
  CreateBuyButtons();
}

void TBuySlotsStrip::CreateBuyButtons() {
  for (int s = 1; s <= 4; ++s) {
    TGameButton& b = Button(s);
    // A newly built button replaces the old one, so a repeated call starts from the constructed
    // state and InitButtonImages has to follow it again.
    b = TGameButton(OmgImgList, cursor_);
    b.ImageName = "BuySlotBuyButton";
    b.SetPos(0, 0);
    b.Tag = s;
    // The slot number is captured by value, since the handler runs long after the loop has ended.
    b.OnClick = [this, s] { shop_.BuySlot(s); };
    b.OnMouseRangeOn = [this, s] { shop_.BuyButtonMouseRangeOn(s); };
    b.OnMouseRangeOff = [this, s] { shop_.BuyButtonMouseRangeOff(s); };
  }
}

void TBuySlotsStrip::InitButtonImages() {
  for (auto& b : buttons_) b.UpdateSizeFromImage();
}

// A missing slot counts as not taking input. Locks and prices are not looked at here; they act
// through the button's Enabled.
bool TBuySlotsStrip::Takes(int slot) const {
  const TBuySlotData* d = shop_.Slot(shop_.IslandIdx, slot);
  return d && !d->Bought;
}

void TBuySlotsStrip::Draw() {
  const int island = shop_.IslandIdx;
  const float ratio = static_cast<float>(shop_.DescSizeRatio);
  for (int s = 1; s <= 4; ++s) {
    const TBuySlotData* d = shop_.Slot(island, s);
    // Leaving the whole method here is what lets the second loop use its slot pointers unchecked.
    if (!d) return;
    const int32_t x = shop_.Left + (s - 1) * shop_.SlotGap;
    // IconIdx counts from 1, the picture's frames from 0.
    DrawImageWith(OmgImgList, d->Bought ? "BuySlotIcons_Gray" : "BuySlotIcons", x + 11,
                  shop_.Top + 9, 0, 0, 0, 1, 1, 255, 255, 255, 255, d->IconIdx - 1, 0);
    DrawImageWith(OmgImgList, "BuySlotGlassCover", x, shop_.Top, 0, 0, 0, 1, 1, 255, 255, 255, 255,
                  0, 0);
    // Without a text drawer the icons, covers and buttons still appear.
    if (!GlobGameText) continue;
    const int32_t alpha = d->Bought ? 120 : 255;
    for (int line = 1; line <= 2; ++line) {
      std::string text = WrapTextLine(fkVovozuroNormal, d->Desc, shop_.DescWidthAdd, ratio,
                                      shop_.MaxDescTextWidth, line);
      GlobGameText->DrawText(x + 105, shop_.Top + (line == 1 ? 12 : 29), text, ratio,
                             shop_.DescWidthAdd, alpha, 0, 4);
    }
    if (d->Bought && shop_.Texts())
      GlobGameText->DrawText(x + 110, shop_.Top + 57, shop_.Texts()->GameTexts(11), 0.43f, -1, 180,
                             0, 4);
  }
  // A second pass, so that buttons and locks lie over all four slots' pictures and texts.
  for (int s = 1; s <= 4; ++s) {
    const TBuySlotData* d = shop_.Slot(island, s);
    if (!d->Bought) {
      const int32_t x = shop_.Left + (s - 1) * shop_.SlotGap;
      TGameButton& b = Button(s);
      b.SetPos(x + 101, shop_.Top + 41);
      b.Draw();
      b.Enabled = d->Affordable;
      if (shop_.IsSlotLocked(island, s)) {
        // Must come after Enabled is taken from Affordable: a lock overrides a price the player
        // could pay.
        b.Enabled = false;
        DrawImageWith(OmgImgList, "BuySlotLock", x - 2, shop_.Top + 2, 0, 0, 0, 1, 1, 255, 255, 255,
                      255, 0, 0);
      }
    }
  }
}

void TBuySlotsStrip::MouseDown(int32_t x, int32_t y, int button) {
  if (!shop_.Enabled) return;
  for (int s = 1; s <= 4; ++s)
    if (Takes(s)) Button(s).MouseDown(x, y, button);
}

void TBuySlotsStrip::MouseMove(int32_t x, int32_t y) {
  if (!shop_.Enabled) return;
  // All range-off reports precede the range-on reports. When the pointer goes from slot 2 to slot
  // 1, the shop hears that 2 was left before 1 is entered; in a single pass the leaving of 2 would
  // come last and could undo the hover of 1.
  for (int s = 1; s <= 4; ++s)
    if (Takes(s)) Button(s).MouseMoveRangeOff(x, y);
  for (int s = 1; s <= 4; ++s)
    if (Takes(s)) Button(s).MouseMoveRangeOn(x, y);
  for (int s = 1; s <= 4; ++s)
    if (Takes(s)) Button(s).MouseMove(x, y);
}

void TBuySlotsStrip::MouseUp(int32_t x, int32_t y) {
  if (!shop_.Enabled) return;
  for (int s = 1; s <= 4; ++s)
    if (Takes(s)) Button(s).MouseUp(x, y);
}
