/*
 * Draws the shop panel for one slot from a copy taken when the slot is shown. ShowSlot stores the
 * data, prepares the description lines and sets the target alpha; Draw moves the alpha towards it
 * and paints everything with that one alpha. Hide only lowers the target, so the last slot's
 * contents stay in place while the panel fades out. The owned counts come separately through
 * SetOwnedCounts and decide which prices blink.
 */
#include "metagame/BuySlotsInfoClass.h"

#include "foundation/GeneralMethods.h"
#include "foundation/GlobalGameTextClass.h"
#include "foundation/TextStringsClass.h"

TBuySlotsInfo::TBuySlotsInfo(TOmegaImageList* images, TGlobalGameText* text, TTextStrings* texts)
    : OmgImgList(images), GlobGameText(text), TextStringsComp(texts) {
  blink_.Init(-7, 7, 1, 1);
}

// Fewer digits get a larger pad: 7 is moved by 20 pixels, 42 by 15, 9999 by 5 and 10000 not at
// all.
int32_t TBuySlotsInfo::CountPad(int32_t count) {
  if (count < 10) return 20;
  if (count < 100) return 15;
  if (count < 1000) return 10;
  if (count <= 9999) return 5;
  return 0;
}

// Upgraded gold tiles have a fixed frame. For the others the image index counts from 1 and frames
// from 0, so an index of 0 or less means no picture and gives -1.
int32_t TBuySlotsInfo::FeatureFrame(int32_t feature) {
  if (feature == sfUpgradedGoldTiles) return 21;
  const int32_t idx = SlotInfoImageIndex(feature);
  return idx > 0 ? idx - 1 : -1;
}

void TBuySlotsInfo::ShowSlot(int32_t islandIdx, int32_t slotIdx, const TBuySlotData& data) {
  data_ = data;
  targetAlpha_ = 215;
  // The store keeps five entries for each island, so island 2, slot 3 reads entry 8.
  const std::string& text = TextStringsComp
                                ? TextStringsComp->UpgradeDescs((islandIdx - 1) * 5 + slotIdx)
                                : std::string();
  // The wrapping is done once here, so a change of DescTextRatio or MaxDescTextWidth shows only
  // after the next ShowSlot.
  for (int k = 1; k <= 4; ++k)
    desc_[size_t(k - 1)] =
        WrapTextLine(fkVovozuroNormal, text, -1, DescTextRatio, MaxDescTextWidth, k);
  // Another slot starts its fade from nothing; the same slot shown again goes on from its present
  // alpha, without a flash.
  if (islandIdx != island_ || slotIdx != slot_) {
    alpha_ = 0;
    island_ = islandIdx;
    slot_ = slotIdx;
  }
}

void TBuySlotsInfo::Draw() {
  if (ReducedEffects)
    alpha_ = targetAlpha_;
  else
    ApproachInt(alpha_, AlphaStep, targetAlpha_);
  // Stepped before the early return, so the blink keeps running while the panel is hidden.
  blink_.Step();
  if (alpha_ <= 0 || !GlobGameText) return;
  const int32_t a = alpha_;
  const int32_t m = Left + LeftMargin;
  auto text = [this](int k) {
    return TextStringsComp ? TextStringsComp->GameTexts(k) : std::string();
  };
  auto write = [&](int32_t x, int32_t y, const std::string& s, float scale, int32_t colour) {
    GlobGameText->DrawText(x, y, s, scale, -1, a, 0, colour);
  };
  DrawImageWith(OmgImgList, "ShopWindow", Left, Top, 0, 0, 0, 1, 1, 255, 255, 255, a, 0, 0);
  write(m + 21, Top + 56, data_.Desc, MainTitleTextRatio, 4);
  for (int k = 0; k < 4; ++k) write(m, Top + 77 + 18 * k, desc_[size_t(k)], DescTextRatio, 3);

  const std::string completion = text(13);
  write(m, Top + 165, completion, SubTitleTextRatio, 3);
  // Appended, not prefixed: GCC 12 misreports a literal placed before a temporary string.
  std::string progress = std::to_string(data_.Progress);
  progress.insert(progress.begin(), '+');
  progress += '%';
  write(m + 13 + GlobGameText->TextWidth(completion, -1, SubTitleTextRatio), Top + 164, progress,
        SubTitleTextRatio * 1.35f, 3);

  const std::string priceCaption = text(14);
  write(m, Top + 198, priceCaption, SubTitleTextRatio, 4);
  // x advances only past kinds that have a price, so the icons close up: with prices 100, 0 and 20
  // they stand at offsets 21 and 111.
  int32_t x = 21;
  bool short_ = false;
  for (int i = 1; i <= kElementKindCount; ++i) {
    const int32_t price = RoundHalfEven(data_.Price[i - 1]);
    if (price <= 0) continue;
    DrawImageWith(OmgImgList, "ElementIcons", Left + 68 + x, Top + 215, 0, 0, 0, 1, 1, 255, 255,
                  255, a, i - 1, 0);
    // Both sides are rounded as they are displayed, so a price turns red exactly when the number
    // shown as owned is smaller.
    const bool red = RoundHalfEven(owned_[i - 1]) < price;
    if (red) short_ = true;
    // The blink value runs between -7 and 7, and a red price is left out while it is negative.
    // Affordable prices are drawn on every frame.
    if (!red || blink_.Value >= 0)
      GlobGameText->DrawText(m + x + 49, Top + 232, std::to_string(price), 0.75f, -1, a, 0,
                             red ? 2 : 4);
    x += 90;
  }
  // One notice beside the price caption serves all the kinds that fall short.
  if (short_)
    write(Left + 88 + GlobGameText->TextWidth(priceCaption, -1, SubTitleTextRatio), Top + 198,
          text(16), DescTextRatio, 2);

  if (data_.Feature > 0) {
    write(m, Top + 272, text(15), SubTitleTextRatio, 4);
    DrawImageWith(OmgImgList, "Elements", m + 10, Top + 281, 0, 0, 0, 1, 1, 255, 255, 255, a,
                  FeatureFrame(data_.Feature), 0);
  }

  for (int i = 1; i <= kElementKindCount; ++i) {
    DrawImageWith(OmgImgList, "ElementIcons", Left + 122 * i - 106, Top + 368, 0, 0.5f, 0.5f, 1, 1,
                  255, 255, 255, a, i - 1, 0);
    const int32_t count = RoundHalfEven(owned_[i - 1]);
    // The counts stand at their own coordinates, not relative to Left: a count of 42 for the
    // second kind starts at 553 + 123 + 15 = 691 with the default fields.
    GlobGameText->DrawText(ElementsCountLeft + (i - 1) * ElementsCountGap + CountPad(count),
                           ElementsCountTop, std::to_string(count), 0.62f, -1, a, 0, 4);
  }
}
