// The upgrade shop's model: slot definitions and prices, the owned element amounts, the
// amounts gained in the current level and the current island and level. The strip that
// draws the current island's slots and carries the buy buttons is TBuySlotsStrip
// (metagame/); it reports clicks and hovers through BuySlot and BuyButtonMouseRangeOn/Off.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/GeneralDataClass.h"

class TTextStrings;
namespace layout {
struct TTable;
}

// The features a bought slot switches on that round play reads; the others (1 to 8) only show
// their picture in the shop's info panel.
enum TShopFeature : uint8_t {
  sfUpgradedGoldTiles = 9,  // island 3, slot 2: the gold tiles' upgraded frames and gains
  sfUpgradedPotions = 10,   // island 4, slot 2: the second potion in place of the first
};

struct TBuySlotData {
  uint8_t IconIdx = 1;
  std::string Desc;
  bool Bought = false;
  bool AffordableNotified = false;
  TElementsCount Price{};
  int32_t Progress = 0;
  bool Affordable = false;
  uint8_t Feature = 0;
};

using TBuySlotPriceTable = TElementsCount[5][4];  // [island - 1][slot - 1]

// Size of "SlotPrices.dat": 20 prices of five little-endian singles, island-major.
constexpr size_t SlotPricesFileSize = 400;

// Decodes the price file's first record. False, and the whole table at zero counts, for fewer
// bytes than a record or a price count that is not a finite number of at least zero.
bool DecodeSlotPrices(const uint8_t* data, size_t size, TBuySlotPriceTable& table);
// The stored form of a price table (the pack generator writes the file with it).
std::vector<uint8_t> EncodeSlotPrices(const TBuySlotPriceTable& table);
// The price file's field table, from which both work.
const layout::TTable& SlotPricesLayout();

class TBuySlots {
 public:
  explicit TBuySlots(TTextStrings* texts = nullptr);
  TTextStrings* Texts() const { return TextStringsComp; }  // the strip writes the shop's own words

  // Settings.
  int Left = 0;
  int Top = 0;
  int SlotGap = 215;
  double DescSizeRatio = 0.48;
  int DescWidthAdd = -2;
  int MaxDescTextWidth = 116;
  bool Enabled = true;
  uint8_t IslandIdx = 1;
  int32_t LevelIdx = 1;
  uint8_t NextUncompletedIslandIdx = 1;
  int32_t NextUncompletedLevelIdx = 1;
  std::string PricesFilePath;
  std::string PricesFileName;

  std::function<void(TBuySlots*, int, int, const TElementsCount&)> OnBuy;
  std::function<void(TBuySlots*, int, int, TBuySlotData)> OnBuyButtonMouseOver;
  std::function<void(TBuySlots*, int, int, TBuySlotData)> OnBuyButtonMouseOff;
  std::function<void(TBuySlots*, TElementKind, float)> OnOwnedElementsAdd;

  void InitSlotDefinitions();
  // Reads the price file; a missing file leaves every price at zero counts. False when the file
  // is there but short, unreadable or holding a price that is not a finite number of at least
  // zero: then PricesError names the file and every price stays at zero counts.
  bool LoadPrices();
  const std::string& PricesError() const { return pricesError_; }

  void AddOwnedElements(TElementKind kind, float count);
  void SubtractOwnedElements(TElementKind kind, float count);
  void SetOwnedElements(const TElementsCount& owned);
  const TElementsCount& OwnedElements() const { return owned_; }
  const TElementsCount& LevelGains() const { return gains_; }
  void ResetLevelGains();
  // Takes the current level's gains off the owned amounts (floored at 0). The gains are
  // then spent: a second call before new gains arrive takes nothing more.
  void RevertLevelGains();

  void UpdateAffordable();
  void GetBoughtFlags(bool flags[5][4]) const;
  void SetBoughtFlags(const bool flags[5][4]);
  bool IsIslandComplete() const;
  int GetBookProgress() const;
  void GetIslandPrices(TElementsCount prices[4]) const;
  bool IsSlotBought(int island, int slot) const;
  bool IsSlotAffordable(int island, int slot) const;
  bool IsAffordableNotified(int island, int slot) const;
  void SetAffordableNotified(int island, int slot);
  // Every slot may be announced again (another player was chosen).
  void ResetAffordableNotified();
  // The slot of the current island to announce as affordable: the highest-numbered one that
  // is affordable, not bought and not yet announced (a locked slot counts, as it does for the
  // pocket's star); 0 when there is none.
  int NextSlotToAnnounce() const;
  void SetJustBought(bool value) { justBought_ = value; }
  bool JustBought() const { return justBought_; }
  uint16_t UnlockedFeatures() const { return unlockedFeatures_; }
  bool FeatureUnlocked(int feature) const {
    return feature >= 0 && feature < 16 && (unlockedFeatures_ >> feature) & 1u;
  }
  // Buys a slot of the current island (the buy button's click).
  void BuySlot(int slot);
  // Slot s of the current island is locked by the unlock rules.
  bool IsSlotLocked(int island, int slot) const;
  // The pointer entered / left the buy button of slot 1..4 of the current island: fire
  // OnBuyButtonMouseOver / OnBuyButtonMouseOff with a copy of the slot's record.
  void BuyButtonMouseRangeOn(int slot);
  void BuyButtonMouseRangeOff(int slot);

  // 1-based access; nullptr outside 1..5 x 1..4.
  const TBuySlotData* Slot(int island, int slot) const;
  const TElementsCount& PriceTable(int island, int slot) const;

 private:
  std::string pricesError_;
  void DefineSlot(int island, int slot, int iconIdx, int nameLine, int progress, int feature);
  void RecomputeFeatures();
  static bool InRange(int island, int slot) {
    return island >= 1 && island <= 5 && slot >= 1 && slot <= 4;
  }

  TBuySlotData slots_[5][4];
  TBuySlotPriceTable priceTable_{};
  TElementsCount owned_{};
  TElementsCount gains_{};
  uint16_t unlockedFeatures_ = 0;
  bool justBought_ = false;
  TTextStrings* TextStringsComp = nullptr;
};
