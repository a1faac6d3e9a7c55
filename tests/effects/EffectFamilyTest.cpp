/*
 * Checks the three ways a fixed pool hands out its slots, and how a wanted size becomes a scale.
 * Slots count from 1, and the ring counter starts at 0 and moves on before a slot is taken.
 */
#include <gtest/gtest.h>

#include "effects/EffectFamily.h"

namespace {

struct TSlot {
  bool Active = false;
  int Tag = 0;
};

TEST(EffectPool, RingOverwriteWrapsAndTakesLiveSlots) {
  TEffectPool<TSlot, 3> pool;
  EXPECT_EQ(pool.RingCounter(), 0);
  for (int i = 1; i <= 3; ++i) {
    TSlot& s = pool.TakeRingOverwrite();
    s.Active = true;
    s.Tag = i;
  }
  TSlot& again = pool.TakeRingOverwrite();  // the oldest, although alive
  EXPECT_EQ(pool.RingCounter(), 1);
  EXPECT_EQ(&again, &pool[1]);
  // The old tag is still there: a slot is handed over without being reset, so the taker has to
  // fill it.
  EXPECT_EQ(again.Tag, 1);
}

TEST(EffectPool, DropWhileAliveThinsABurstButStillAdvances) {
  TEffectPool<TSlot, 4> pool;
  for (int i = 0; i < 4; ++i) pool.TakeRingDropWhileAlive()->Active = true;
  pool[3].Active = false;
  int taken = 0;
  // The counter passes 1, 2, 3 and 4. Slots 1, 2 and 4 are alive and give null, yet each call
  // moves it on.
  for (int i = 0; i < 4; ++i)
    if (TSlot* s = pool.TakeRingDropWhileAlive()) {
      EXPECT_EQ(s, &pool[3]);
      s->Active = true;
      ++taken;
    }
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(pool.RingCounter(), 4);
  EXPECT_EQ(pool.ActiveCount(), 4);
}

TEST(EffectPool, FirstFreeSearchesFromSlotOne) {
  TEffectPool<TSlot, 3> pool;
  pool[1].Active = pool[3].Active = true;
  EXPECT_EQ(pool.TakeFirstFree(), &pool[2]);
  pool[2].Active = true;
  EXPECT_EQ(pool.TakeFirstFree(), nullptr);
  pool.FreeAll();
  EXPECT_EQ(pool.ActiveCount(), 0);
  EXPECT_EQ(pool.TakeFirstFree(), &pool[1]);
}

TEST(EffectFamily, ScaleTurnsAWantedSizeIntoAScale) {
  EXPECT_FLOAT_EQ(ScaleFor(180, 120), 1.5f);
  EXPECT_FLOAT_EQ(ScaleFor(20, 0), 20.0f);  // a missing size counts as 1
}

}  // namespace
