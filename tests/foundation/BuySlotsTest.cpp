/*
 * Checks the slot shop from raw price bytes up to purchases and the events they raise. PriceFile
 * supplies a valid record whose values name their own positions; the decoding tests damage or
 * extend it, and two shop tests write it to a temporary folder and load it through the path and
 * name fields. The other tests drive a shop in memory through owned amounts, buying, locks,
 * announcements and hovering. Islands and slots count from 1 in the shop's calls but from 0 in the
 * price table and flag arrays. Where affordability is asked for, UpdateAffordable runs first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

#include "foundation/BuySlotsClass.h"
#include "tests/common/TempDir.h"

namespace {

// Copies the float's bits with memcpy and stores the low byte first, so the record is
// little-endian on any host. The caller must leave four bytes of room at offset.
void PutSingle(std::vector<uint8_t>& bytes, size_t offset, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  for (int i = 0; i < 4; ++i) bytes[offset + i] = uint8_t(bits >> (8 * i));
}

// 5 islands x 4 slots x 5 kinds x 4 bytes fill the 400 bytes exactly. Each price is island * 100 +
// slot * 10 + kind, so a value read from the wrong place shows where it came from. Whole numbers
// this small are exact in a float, which allows comparison with EXPECT_EQ.
std::vector<uint8_t> PriceFile() {
  std::vector<uint8_t> bytes(400, 0);
  for (int i = 1; i <= 5; ++i)
    for (int s = 1; s <= 4; ++s)
      for (int k = 0; k < 5; ++k)
        PutSingle(bytes, size_t(((i - 1) * 4 + (s - 1)) * 20 + k * 4), float(i * 100 + s * 10 + k));
  return bytes;
}

}  // namespace

TEST(SlotPrices, DecodesIslandMajorLittleEndianSingles) {
  auto bytes = PriceFile();
  TBuySlotPriceTable table;
  ASSERT_TRUE(DecodeSlotPrices(bytes.data(), bytes.size(), table));
  EXPECT_EQ(table[0][0][elFruit], 110.0f);
  EXPECT_EQ(table[2][1][elGoldTile], 323.0f);  // island 3 slot 2, offset 9 * 20 + 12
  EXPECT_EQ(table[4][3][elSpider], 544.0f);
}

TEST(SlotPrices, ShortOrHostileFilesAreRefusedWithZeroPrices) {
  auto bytes = PriceFile();
  TBuySlotPriceTable table;
  // One byte short of a full record is enough for refusal.
  EXPECT_FALSE(DecodeSlotPrices(bytes.data(), 399, table));
  EXPECT_EQ(table[0][0][elFruit], 0.0f);
  EXPECT_FALSE(DecodeSlotPrices(nullptr, 0, table));

  // One NaN, infinite or negative price refuses the whole file: no upgrade becomes free.
  for (float bad : {std::nanf(""), -5.0f, HUGE_VALF, -HUGE_VALF}) {
    auto spoilt = PriceFile();
    // Offset 396 is the last single of the record, so 99 good prices come before the bad one. A
    // decoder that kept what it had read so far would leave 110 in the first entry.
    PutSingle(spoilt, 396, bad);
    EXPECT_FALSE(DecodeSlotPrices(spoilt.data(), spoilt.size(), table)) << bad;
    EXPECT_EQ(table[0][0][elFruit], 0.0f);
    EXPECT_EQ(table[4][3][elFruit], 0.0f);
  }
  // 0 is a price; a longer file reads its first record.
  PutSingle(bytes, 0, 0.0f);
  // Four 0xFF bytes form a NaN, so this padding would cause a refusal if anything past byte 400
  // were checked.
  bytes.resize(1000, 0xFF);
  ASSERT_TRUE(DecodeSlotPrices(bytes.data(), bytes.size(), table));
  EXPECT_EQ(table[0][0][elFruit], 0.0f);
  EXPECT_EQ(table[0][0][elGoldTile], 113.0f);
}

TEST(BuySlots, LoadPricesFromFileAndMissingFile) {
  TTempDir dir;
  auto bytes = PriceFile();
  // The stream is a temporary: it is destroyed at the end of this statement, which flushes and
  // closes the file before LoadPrices opens it.
  std::ofstream(dir.File("SlotPrices.dat"), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  TBuySlots shop;
  // The folder ends in a slash here and has none in AffordableNeedsEveryCount; the file must be
  // found either way.
  shop.PricesFilePath = dir.Path() + "/";
  shop.PricesFileName = "SlotPrices.dat";
  shop.InitSlotDefinitions();
  EXPECT_TRUE(shop.LoadPrices());
  EXPECT_EQ(shop.Slot(2, 3)->Price[elPotion], 232.0f);

  // A missing file is no failure: LoadPrices still returns true and the prices stay at zero, so a
  // shop that owns nothing can afford the last slot.
  TBuySlots none;
  none.PricesFilePath = dir.Path();
  none.PricesFileName = "Missing.dat";
  EXPECT_TRUE(none.LoadPrices());
  EXPECT_EQ(none.PricesError(), "");
  none.UpdateAffordable();
  EXPECT_TRUE(none.IsSlotAffordable(5, 4));  // all prices zero
}

TEST(BuySlots, OwnedAmountsAddTileByTileInSinglePrecision) {
  TBuySlots shop;
  int events = 0;
  shop.OnOwnedElementsAdd = [&](TBuySlots*, TElementKind, float) { ++events; };
  // Five cherries at 1.4 each, added one by one in float: exactly 7.
  for (int i = 0; i < 5; ++i) shop.AddOwnedElements(elFruit, 1.4f);
  EXPECT_EQ(shop.OwnedElements()[elFruit], 7.0f);
  // Gains of the level grow along with the owned amount, by the same additions.
  EXPECT_EQ(shop.LevelGains()[elFruit], 7.0f);
  // A mixed group tile by tile ends one single below 9: a per-kind sum in double would
  // give 9.0 and change what the shop can afford.
  for (float v : {1.0f, 1.2f, 1.4f, 1.6f, 1.2f, 1.2f, 1.4f}) shop.AddOwnedElements(elFlower, v);
  EXPECT_EQ(shop.OwnedElements()[elFlower], 8.999999046325684f);
  // A kind outside the five adds nothing but still reports.
  shop.AddOwnedElements(TElementKind(9), 3.0f);
  // 5 cherry calls + 7 flower calls + 1 call with the unknown kind = 13 events.
  EXPECT_EQ(events, 13);
}

TEST(BuySlots, RevertLevelGainsTakesTheGainsBackOnce) {
  TBuySlots shop;
  TElementsCount start;
  start[elFruit] = 20.0f;
  start[elGoldTile] = 1.0f;
  shop.SetOwnedElements(start);
  // Starts the count of gains from here, so the 20 and 1 set above are not part of what a revert
  // takes back.
  shop.ResetLevelGains();
  for (int i = 0; i < 10; ++i) shop.AddOwnedElements(elFruit, 1.0f);
  shop.AddOwnedElements(elGoldTile, 1.4f);
  shop.AddOwnedElements(elGoldTile, 1.4f);
  shop.SubtractOwnedElements(elGoldTile, 2.0f);  // spent: 1 + 2.8 - 2 = 1.8 left
  // Spending does not lower the recorded gains: 2.8 is taken from the 1.8 left, giving -1 before
  // the floor. Had the 2 spent been deducted from the gains, 1 would remain.
  shop.RevertLevelGains();
  EXPECT_EQ(shop.OwnedElements()[elFruit], 20.0f);
  EXPECT_EQ(shop.OwnedElements()[elGoldTile], 0.0f);  // floored, never negative
  // Restart, then close the window: the second revert takes nothing more.
  shop.RevertLevelGains();
  EXPECT_EQ(shop.OwnedElements()[elFruit], 20.0f);
  // Spending more than is owned also stops at zero: 20 - 50 gives 0.
  shop.SubtractOwnedElements(elFruit, 50.0f);
  EXPECT_EQ(shop.OwnedElements()[elFruit], 0.0f);
}

TEST(BuySlots, AffordableNeedsEveryCount) {
  TTempDir dir;
  auto bytes = PriceFile();
  std::ofstream(dir.File("SlotPrices.dat"), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  TBuySlots shop;
  shop.PricesFilePath = dir.Path();
  shop.PricesFileName = "SlotPrices.dat";
  shop.LoadPrices();
  TElementsCount owned;
  for (int k = 0; k < 5; ++k) owned[k] = float(110 + k);  // exactly island 1 slot 1
  // Amounts equal to the price are enough for slot 1, while slot 2 costs 120 to 124 and stays out
  // of reach.
  shop.SetOwnedElements(owned);
  shop.UpdateAffordable();
  EXPECT_TRUE(shop.IsSlotAffordable(1, 1));
  EXPECT_FALSE(shop.IsSlotAffordable(1, 2));
  owned[elSpider] = 113.01f;  // 0.99 short in one kind
  shop.SetOwnedElements(owned);
  shop.UpdateAffordable();
  EXPECT_FALSE(shop.IsSlotAffordable(1, 1));
}

TEST(BuySlots, FeaturesProgressLocksAndIslandPrices) {
  TBuySlots shop;
  shop.InitSlotDefinitions();
  EXPECT_EQ(shop.UnlockedFeatures(), 0);
  EXPECT_TRUE(shop.IsSlotLocked(1, 2));
  EXPECT_FALSE(shop.IsSlotLocked(2, 3));
  EXPECT_TRUE(shop.IsSlotLocked(2, 4));

  // BuySlot takes only a slot number; the island comes from IslandIdx, so this must be set first.
  shop.IslandIdx = 3;
  int bought = 0;
  shop.OnBuy = [&](TBuySlots*, int island, int slot, const TElementsCount&) {
    bought = island * 10 + slot;
  };
  shop.BuySlot(2);
  EXPECT_EQ(bought, 32);
  EXPECT_TRUE(shop.FeatureUnlocked(9));
  EXPECT_FALSE(shop.FeatureUnlocked(10));
  // Cleared so that a second OnBuy call would show up as 32 again.
  bought = 0;
  shop.BuySlot(2);  // already bought: nothing
  EXPECT_EQ(bought, 0);
  shop.BuySlot(7);  // no such slot
  EXPECT_FALSE(shop.IsIslandComplete());

  bool flags[5][4];
  for (auto& i : flags)
    for (bool& f : i) f = true;
  shop.SetBoughtFlags(flags);
  EXPECT_EQ(shop.GetBookProgress(), 95);
  EXPECT_TRUE(shop.IsIslandComplete());
  // Bit n stands for feature n, and bit 0 stays clear: 0x7FE is 2046, the sum of bits 1 to 10.
  EXPECT_EQ(shop.UnlockedFeatures(), 0x7FE);  // features 1..10
  TElementsCount prices[4];
  // Fills four entries, one for each slot of the current island. No prices were loaded, so the
  // first is all zero.
  shop.GetIslandPrices(prices);
  EXPECT_EQ(prices[0], TElementsCount{});
  shop.IslandIdx = 9;  // out of range from a save file
  EXPECT_FALSE(shop.IsIslandComplete());
  EXPECT_EQ(shop.Slot(0, 1), nullptr);
}

TEST(BuySlots, BookProgressPerIsland) {
  TBuySlots shop;
  shop.InitSlotDefinitions();
  const int kIslandSums[5] = {17, 17, 19, 21, 21};
  int total = 0;
  for (int i = 1; i <= 5; ++i) {
    bool flags[5][4] = {};
    for (int s = 0; s < 4; ++s) flags[i - 1][s] = true;
    // Replaces the flags of all islands, so each round counts one island alone: the second gives
    // 17, not 34. The five sums add up to the 95 of a fully bought book.
    shop.SetBoughtFlags(flags);
    EXPECT_EQ(shop.GetBookProgress(), kIslandSums[i - 1]) << "island " << i;
    total += kIslandSums[i - 1];
  }
  EXPECT_EQ(total, 95);
}

TEST(BuySlots, LockRulesIslandOneInOrderOthersFreeButTheFourth) {
  TBuySlots shop;
  shop.InitSlotDefinitions();
  shop.IslandIdx = 1;
  shop.BuySlot(1);
  EXPECT_FALSE(shop.IsSlotLocked(1, 2));
  EXPECT_TRUE(shop.IsSlotLocked(1, 3));  // slot 1 bought is not enough for slot 3
  shop.BuySlot(2);
  EXPECT_FALSE(shop.IsSlotLocked(1, 3));
  EXPECT_TRUE(shop.IsSlotLocked(1, 4));
  shop.IslandIdx = 2;
  // Slot 3 is bought before slot 1 to show that order does not matter here. Slot 4 opens only once
  // the first three are all bought.
  shop.BuySlot(3);
  shop.BuySlot(1);
  EXPECT_TRUE(shop.IsSlotLocked(2, 4));
  shop.BuySlot(2);
  EXPECT_FALSE(shop.IsSlotLocked(2, 4));
}

TEST(BuySlots, AnnouncementNamesTheHighestSlotNotBoughtNorAnnounced) {
  TBuySlots shop;  // no prices: every slot affordable
  shop.InitSlotDefinitions();
  shop.UpdateAffordable();
  shop.IslandIdx = 1;
  // A locked slot counts like the others, as it does for the pocket's star.
  EXPECT_EQ(shop.NextSlotToAnnounce(), 4);
  shop.SetAffordableNotified(1, 4);
  EXPECT_EQ(shop.NextSlotToAnnounce(), 3);
  bool bought[5][4] = {};
  // The array counts from 0, so [0][2] is island 1 slot 3.
  bought[0][2] = true;
  shop.SetBoughtFlags(bought);
  shop.UpdateAffordable();
  EXPECT_EQ(shop.NextSlotToAnnounce(), 2);  // 3 bought
  shop.SetAffordableNotified(1, 2);
  shop.SetAffordableNotified(1, 1);
  // 0 means nothing to announce: slots 1, 2 and 4 are announced and slot 3 is bought. An island
  // index of 0 gives the same answer below.
  EXPECT_EQ(shop.NextSlotToAnnounce(), 0);
  shop.IslandIdx = 2;
  EXPECT_EQ(shop.NextSlotToAnnounce(), 4);  // another island has its own flags
  // Another player: every slot may be announced again.
  shop.ResetAffordableNotified();
  shop.IslandIdx = 1;
  EXPECT_EQ(shop.NextSlotToAnnounce(), 4);
  shop.IslandIdx = 0;
  EXPECT_EQ(shop.NextSlotToAnnounce(), 0);
}

TEST(BuySlots, HoverEventsCarryACopyOfTheSlot) {
  TBuySlots shop;
  shop.InitSlotDefinitions();
  shop.IslandIdx = 3;
  // Entering is recorded as a positive code and leaving as a negative one, so a single list shows
  // kind, place and order: 32 is entering island 3 slot 2, -34 is leaving slot 4.
  std::vector<int> seen;
  TBuySlotData copy;
  shop.OnBuyButtonMouseOver = [&](TBuySlots*, int island, int slot, TBuySlotData d) {
    seen.push_back(island * 10 + slot);
    copy = d;
  };
  shop.OnBuyButtonMouseOff = [&](TBuySlots*, int island, int slot, TBuySlotData) {
    seen.push_back(-(island * 10 + slot));
  };
  shop.BuyButtonMouseRangeOn(2);
  shop.BuyButtonMouseRangeOff(4);
  shop.BuyButtonMouseRangeOn(5);  // no such slot
  EXPECT_EQ(seen, (std::vector<int>{32, -34}));
  // The same feature that buying slot 2 on island 3 unlocks.
  EXPECT_EQ(copy.Feature, 9);
  EXPECT_EQ(copy.IconIdx, 10);
}
