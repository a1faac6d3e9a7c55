/*
 * Keeps the state of 5 x 4 purchasable slots and the element amounts they are priced in.
 * LoadPrices fills the price table and copies it into the slots, while InitSlotDefinitions
 * supplies icons, names, progress and features. Amounts arrive through AddOwnedElements, which
 * books them twice so that a level's gains can be taken back. The Affordable flags are a snapshot:
 * UpdateAffordable must run after amounts or prices change and before NextSlotToAnnounce or
 * IsSlotAffordable is asked. Callers count islands and slots from 1, the arrays from 0.
 */
#include "foundation/BuySlotsClass.h"

#include <cmath>

#include "foundation/RecordFields.h"
#include "foundation/TextStringsClass.h"
#include "platform/Files.h"

namespace {

float& Cnt(TElementsCount& c, int kind) {
  return c[kind];
}
float Cnt(const TElementsCount& c, int kind) {
  return c[kind];
}

bool ValidKind(int kind) {
  return kind >= int(elFruit) && kind <= int(elSpider);
}

}  // namespace

// Twenty prices of five counts, island-major; a count that is not a finite number of at least 0
// refuses the file.
namespace {
struct TSlotPricesRecord {
  TBuySlotPriceTable Prices;
};
}  // namespace

const layout::TTable& SlotPricesLayout() {
  static const layout::TField kFields[] = {
      layout::Nested<&TSlotPricesRecord::Prices>("Prices", 0, layout::ElementsCountTable()),
  };
  static const layout::TTable kTable{"SlotPrices", SlotPricesFileSize, kFields};
  return kTable;
}

bool DecodeSlotPrices(const uint8_t* data, size_t size, TBuySlotPriceTable& table) {
  // Zeroed before any check, so both failure returns below leave a table of zero counts instead of
  // old prices.
  for (auto& island : table)
    for (auto& price : island) price = TElementsCount{};
  // layout::Read is given no length, so the size must be checked first. Bytes beyond the record
  // are ignored.
  if (data == nullptr || size < SlotPricesFileSize) return false;
  // Decoding goes into a local record, so a file refused halfway cannot leave some of its prices
  // in the table.
  TSlotPricesRecord read;
  if (!layout::Read(SlotPricesLayout(), data, &read)) return false;
  for (int island = 0; island < 5; ++island)
    for (int slot = 0; slot < 4; ++slot)
      for (int kind = 0; kind < 5; ++kind)
        table[island][slot][kind] = read.Prices[island][slot][kind] + 0.0f;  // -0 costs 0
  return true;
}

std::vector<uint8_t> EncodeSlotPrices(const TBuySlotPriceTable& table) {
  TSlotPricesRecord r;
  for (int island = 0; island < 5; ++island)
    for (int slot = 0; slot < 4; ++slot) r.Prices[island][slot] = table[island][slot];
  std::vector<uint8_t> out(SlotPricesFileSize);
  layout::Write(SlotPricesLayout(), &r, out.data());
  return out;
}

TBuySlots::TBuySlots(TTextStrings* texts) : TextStringsComp(texts) {
  RecomputeFeatures();
}

void TBuySlots::DefineSlot(int island, int slot, int iconIdx, int nameLine, int progress,
                           int feature) {
  // Only the descriptive fields are written; Bought, Price and the affordability flags keep their
  // values, so prices may be loaded before or after the definitions.
  TBuySlotData& s = slots_[island - 1][slot - 1];
  s.IconIdx = uint8_t(iconIdx);
  s.Desc = TextStringsComp ? TextStringsComp->UpgradeNames(nameLine) : std::string();
  s.Progress = progress;
  s.Feature = uint8_t(feature);
}

void TBuySlots::InitSlotDefinitions() {
  // (progress, feature) per slot; the name is line (island - 1) * 5 + slot.
  static const int kDefs[5][4][2] = {
      {{4, 1}, {4, 0}, {4, 2}, {5, 0}}, {{4, 6}, {4, 0}, {4, 3}, {5, 0}},
      {{4, 4}, {4, 9}, {5, 7}, {6, 0}}, {{5, 8}, {5, 10}, {5, 5}, {6, 0}},
      {{5, 0}, {5, 0}, {5, 0}, {6, 0}},
  };
  for (int i = 1; i <= 5; ++i)
    for (int s = 1; s <= 4; ++s)
      DefineSlot(i, s, (i - 1) * 4 + s, (i - 1) * 5 + s, kDefs[i - 1][s - 1][0],
                 kDefs[i - 1][s - 1][1]);
  // Slots that are already bought may have just received another feature number, so the bit mask
  // is rebuilt.
  RecomputeFeatures();
}

bool TBuySlots::LoadPrices() {
  std::vector<uint8_t> bytes;
  std::string path = PricesFilePath;
  if (!path.empty() && path.back() != '/') path += '/';
  path += PricesFileName;
  pricesError_.clear();
  // At most one record's worth of bytes is asked for; DecodeSlotPrices then refuses a shorter
  // result.
  const plat::TReadStatus status = plat::ReadFileHead(path, bytes, SlotPricesFileSize);
  // A missing file is a valid state with no error text. If the read reports Missing although
  // something exists at the path, the next branch treats it as unreadable.
  if (status == plat::TReadStatus::Missing && !plat::PathExists(path)) {
    DecodeSlotPrices(nullptr, 0, priceTable_);
  } else if (status != plat::TReadStatus::Ok) {
    DecodeSlotPrices(nullptr, 0, priceTable_);
    pricesError_ = "The price file \"" + PricesFileName + "\" cannot be read: " + path;
  } else if (!DecodeSlotPrices(bytes.data(), bytes.size(), priceTable_)) {
    pricesError_ = "The price file \"" + PricesFileName + "\" needs " +
                   std::to_string(SlotPricesFileSize) +
                   " bytes of prices, each a finite number of at least 0: " + path;
  }
  // Runs after a failed load too, so the slots never keep prices that differ from the table.
  for (int i = 0; i < 5; ++i)
    for (int s = 0; s < 4; ++s) slots_[i][s].Price = priceTable_[i][s];
  return pricesError_.empty();
}

void TBuySlots::AddOwnedElements(TElementKind kind, float count) {
  if (ValidKind(int(kind))) {
    // Single precision, one addition per call: the sums follow the order of the tiles.
    Cnt(owned_, int(kind)) = Cnt(owned_, int(kind)) + count;
    // The same amount is booked as a gain of the level, which is what RevertLevelGains later takes
    // off.
    Cnt(gains_, int(kind)) = Cnt(gains_, int(kind)) + count;
  }
  // The event fires for an invalid kind as well, although neither total changed.
  if (OnOwnedElementsAdd) OnOwnedElementsAdd(this, kind, count);
}

void TBuySlots::SubtractOwnedElements(TElementKind kind, float count) {
  if (!ValidKind(int(kind))) return;
  float v = Cnt(owned_, int(kind)) - count;
  // Only the owned amount shrinks; gains_ still holds what the level brought in.
  Cnt(owned_, int(kind)) = v < 0.0f ? 0.0f : v;
}

void TBuySlots::SetOwnedElements(const TElementsCount& owned) {
  for (int k = 0; k < 5; ++k) {
    float v = Cnt(owned, k);
    // NaN, infinite and negative counts become 0, so later comparisons with prices work on
    // ordinary numbers. The level's gains stay as they are.
    Cnt(owned_, k) = (std::isfinite(v) && v > 0.0f) ? v : 0.0f;
  }
}

void TBuySlots::ResetLevelGains() {
  // Owned amounts are kept, so whatever was gained up to here can no longer be reverted.
  gains_ = TElementsCount{};
}

void TBuySlots::RevertLevelGains() {
  for (int k = 0; k < 5; ++k) {
    float v = Cnt(owned_, k) - Cnt(gains_, k);
    // The floor matters when gains were spent meanwhile: with 10 owned, 6 of them gained, spending
    // 8 leaves 2, and reverting gives 2 - 6 = -4, stored as 0.
    Cnt(owned_, k) = v < 0.0f ? 0.0f : v;
  }
  gains_ = TElementsCount{};
}

void TBuySlots::UpdateAffordable() {
  for (auto& island : slots_)
    for (auto& s : island) {
      // Every one of the five kinds must be covered, and an exact match is enough. A price of zero
      // counts is therefore affordable even with nothing owned. Bought slots are judged too, so
      // readers must test Bought themselves.
      bool covers = true;
      for (int k = 0; k < 5; ++k)
        if (Cnt(owned_, k) < Cnt(s.Price, k)) covers = false;
      s.Affordable = covers;
    }
}

void TBuySlots::GetBoughtFlags(bool flags[5][4]) const {
  for (int i = 0; i < 5; ++i)
    for (int s = 0; s < 4; ++s) flags[i][s] = slots_[i][s].Bought;
}

void TBuySlots::SetBoughtFlags(const bool flags[5][4]) {
  for (int i = 0; i < 5; ++i)
    for (int s = 0; s < 4; ++s) slots_[i][s].Bought = flags[i][s];
  // Restoring flags goes through no OnBuy event, but the feature mask must still follow them.
  RecomputeFeatures();
}

bool TBuySlots::IsIslandComplete() const {
  // Slot 1 is passed only to satisfy the range test; the island number is what is being checked.
  if (!InRange(IslandIdx, 1)) return false;
  for (int s = 0; s < 4; ++s)
    if (!slots_[IslandIdx - 1][s].Bought) return false;
  return true;
}

// Adds the progress of bought slots on all islands, not just the current one. With the definitions
// above, a full book gives 17 + 17 + 19 + 21 + 21 = 95.
int TBuySlots::GetBookProgress() const {
  int sum = 0;
  for (const auto& island : slots_)
    for (const auto& s : island)
      if (s.Bought) sum += s.Progress;
  return sum;
}

void TBuySlots::GetIslandPrices(TElementsCount prices[4]) const {
  for (int s = 0; s < 4; ++s) {
    // Zero counts stand for a slot with nothing left to pay, and for an island number outside
    // 1..5.
    prices[s] = TElementsCount{};
    if (InRange(IslandIdx, s + 1) && !slots_[IslandIdx - 1][s].Bought)
      prices[s] = slots_[IslandIdx - 1][s].Price;
  }
}

bool TBuySlots::IsSlotBought(int island, int slot) const {
  return InRange(island, slot) && slots_[island - 1][slot - 1].Bought;
}

bool TBuySlots::IsSlotAffordable(int island, int slot) const {
  return InRange(island, slot) && slots_[island - 1][slot - 1].Affordable;
}

bool TBuySlots::IsAffordableNotified(int island, int slot) const {
  return InRange(island, slot) && slots_[island - 1][slot - 1].AffordableNotified;
}

void TBuySlots::SetAffordableNotified(int island, int slot) {
  if (InRange(island, slot)) slots_[island - 1][slot - 1].AffordableNotified = true;
}

void TBuySlots::ResetAffordableNotified() {
  for (auto& island : slots_)
    for (auto& s : island) s.AffordableNotified = false;
}

int TBuySlots::NextSlotToAnnounce() const {
  if (!InRange(IslandIdx, 1)) return 0;
  // Searching downwards makes the highest slot win. The answer repeats until SetAffordableNotified
  // is called for that slot.
  for (int s = 4; s >= 1; --s) {
    const TBuySlotData& d = slots_[IslandIdx - 1][s - 1];
    if (d.Affordable && !d.Bought && !d.AffordableNotified) return s;
  }
  return 0;
}

void TBuySlots::BuyButtonMouseRangeOn(int slot) {
  if (InRange(IslandIdx, slot) && OnBuyButtonMouseOver)
    OnBuyButtonMouseOver(this, IslandIdx, slot, slots_[IslandIdx - 1][slot - 1]);
}

void TBuySlots::BuyButtonMouseRangeOff(int slot) {
  if (InRange(IslandIdx, slot) && OnBuyButtonMouseOff)
    OnBuyButtonMouseOff(this, IslandIdx, slot, slots_[IslandIdx - 1][slot - 1]);
}

bool TBuySlots::IsSlotLocked(int island, int slot) const {
  // An invalid position counts as locked.
  if (!InRange(island, slot)) return true;
  // Island 1 opens strictly in order: slot 3 looks at index 1, which is slot 2. On the other
  // islands slots 1 to 3 are open from the start.
  if (island == 1 && slot >= 2 && !slots_[0][slot - 2].Bought) return true;
  // The last slot of any island needs the three before it.
  if (slot == 4)
    for (int s = 0; s < 3; ++s)
      if (!slots_[island - 1][s].Bought) return true;
  return false;
}

void TBuySlots::BuySlot(int slot) {
  if (!InRange(IslandIdx, slot)) return;
  TBuySlotData& s = slots_[IslandIdx - 1][slot - 1];
  // A repeated click on a bought slot stops here, so OnBuy fires once per purchase.
  if (s.Bought) return;
  s.Bought = true;
  RecomputeFeatures();
  // Called last, so the handler already sees the slot as bought and its feature as unlocked. It
  // receives the price; owned_ is not changed here.
  if (OnBuy) OnBuy(this, IslandIdx, slot, s.Price);
}

const TBuySlotData* TBuySlots::Slot(int island, int slot) const {
  return InRange(island, slot) ? &slots_[island - 1][slot - 1] : nullptr;
}

const TElementsCount& TBuySlots::PriceTable(int island, int slot) const {
  // Static, so the reference returned for a position out of range stays valid after the call.
  static const TElementsCount kZero{};
  return InRange(island, slot) ? priceTable_[island - 1][slot - 1] : kZero;
}

void TBuySlots::RecomputeFeatures() {
  uint16_t bits = 0;
  for (const auto& island : slots_)
    for (const auto& s : island)
      if (s.Bought && s.Feature > 0 && s.Feature < 16) bits |= uint16_t(1u << s.Feature);
  unlockedFeatures_ = bits;
}
