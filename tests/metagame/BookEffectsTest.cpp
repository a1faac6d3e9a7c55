// The book's rewards in the main window over the null back end: the cheer that times a
// purchase, the rising dust and the collector's rings over the bought pictures, the pond's
// waves, a completed chapter's confetti, and what reduced effects leave out.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "effects/ConfettiFireworksClass.h"
#include "effects/FireworksTriggerClass.h"
#include "effects/ScoringDustClass.h"
#include "foundation/BuySlotsClass.h"
#include "foundation/PanelMoverClass.h"
#include "shell/GameGlobals.h"
#include "tests/common/DrawRecorder.h"
#include "tests/common/SoundLog.h"
#include "tests/shell/FormFixture.h"

namespace {

struct TBookFxFixture : TFormFixture {
  TDrawRecorder rec;

  TFormMain& StartInBook(int island, int slotsBoughtOnIsland) {
    TFormMain& f = StartWithPackPricesAndPlayer();
    f.ChangeSaveRecord([&](TPlayerSaveRecord& r) { r.TutorialEnabled = false; });
    // The pictures these effects draw, as flat sheets cut as the pack cuts them.
    const auto white = [](int) { return 0xFFFFFFFFu; };
    TOmegaImageList& list = f.Images();
    AddFlatSheet(list, "ScoringDust", 1, 1, 64, 64, white);
    AddFlatSheet(list, "Firework", 1, 1, 64, 64, white);
    AddFlatSheet(list, "Confetti", 3, 2, 16, 16, white);
    AddFlatSheet(list, "CollectorWave", 7, 1, 100, 100, white);
    AddFlatSheet(list, "CollectorBlur", 16, 1, 64, 64, white);
    AddFlatSheet(list, "BookEffectWaves", 3, 1, 120, 50, white);
    f.Effects().UpdateImageSizes();
    rec.Attach(list);

    TBuySlots& shop = Shop();
    bool bought[5][4] = {};
    for (int i = 1; i <= island; ++i)
      for (int s = 1; s <= 4; ++s) bought[i - 1][s - 1] = i < island || s <= slotsBoughtOnIsland;
    shop.SetBoughtFlags(bought);
    shop.IslandIdx = uint8_t(island);
    shop.LevelIdx = 3;
    if (slotsBoughtOnIsland < 4)  // the next slot is affordable when the strip shows
      shop.SetOwnedElements(shop.PriceTable(island, slotsBoughtOnIsland + 1));
    f.FrontEnd().OpenIsland(island);
    f.SetScene(gsStickerBook);
    EXPECT_TRUE(
        FramesUntil([&] { return Meta().View().BuySlotsPanelState == TPanelMover::psShown; }, 200));
    return f;
  }
  TBuySlots& Shop() { return form->Shop(); }
  TMetaGame& Meta() { return form->MetaGame(); }
  // One frame; what it drew is left in the recorder.
  void Frame() {
    rec.Clear();
    form->OmegaTimer1Timer();
  }
  // Buys the slot and runs frames until the first frame of the cheer has been drawn.
  void BuyUntilCheer(int island, int slot) {
    Click(Meta().View().BuyButtons[slot]);
    ASSERT_TRUE(Shop().IsSlotBought(island, slot));
    for (int i = 0; i < 100 && !form->Effects().SmallLirrelCheering(); ++i) Frame();
    ASSERT_TRUE(form->Effects().SmallLirrelCheering());
  }
};

}  // namespace

TEST(BookEffects, PurchaseCheerPeaksInItsSixteenthFrameAndTheDustBurstsTwentyFiveFramesLater) {
  TBookFxFixture f;
  TFormMain& form = f.StartInBook(3, 0);
  TSoundLog sounds(f.platform, &form.Images(), {"Scoring"});
  TMetaGame& m = f.Meta();
  f.BuyUntilCheer(3, 1);  // frame 1 of the cheer
  for (int frame = 2; frame <= 15; ++frame) f.Frame();
  EXPECT_FALSE(m.View().StickerTypeShown[10]);
  EXPECT_EQ(sounds.Plays("Scoring"), 0);
  EXPECT_EQ(f.rec.Count("CollectorWave"), 0);

  f.Frame();  // 16: the peak
  EXPECT_TRUE(m.View().StickerTypeShown[10]);
  EXPECT_EQ(sounds.Plays("Scoring"), 1);
  // Island 3's rings in their colour tile (element code 3), drawn the frame they start, and
  // no blur in island mode.
  const auto rings = f.rec.Named("CollectorWave");
  ASSERT_EQ(rings.size(), 20u);
  for (const TRecordedDraw& d : rings) {
    EXPECT_EQ(d.Pattern, 5);
    EXPECT_EQ(d.Y, 338 - 51);
    EXPECT_EQ(d.Blend, 2);
  }
  EXPECT_EQ(f.rec.Count("CollectorBlur"), 0);
  EXPECT_TRUE(form.Effects().ComponentsForTest().ScoringDustB.Pending());

  // The dust waits 750 ms counted from the peak's frame: 24 frames without it, then the
  // six places of island 3, slot 1 fill all 300 particles in one frame, rising.
  for (int frame = 17; frame <= 39; ++frame) {
    f.Frame();
    ASSERT_EQ(f.rec.Count("ScoringDust"), 0) << "frame " << frame;
  }
  f.Frame();  // 40
  const auto dust = f.rec.Named("ScoringDust");
  ASSERT_EQ(dust.size(), 300u);
  for (const TRecordedDraw& d : dust) {
    // Yellow, or a touch greener or redder.
    EXPECT_EQ(std::min(d.Red, d.Green), d.Red + d.Green == 510 ? 255 : 225);
    EXPECT_EQ(std::max(d.Red, d.Green), 255);
    EXPECT_EQ(d.Blue, 0);
    EXPECT_EQ(d.Blend, 2);
  }
  EXPECT_FALSE(form.Effects().ComponentsForTest().ScoringDustB.Pending());
  double sumY0 = 0;
  for (int i = 1; i <= TScoringDust::kParticles; ++i)
    sumY0 += form.Effects().ComponentsForTest().ScoringDustB.Particle(i).Y;
  for (int i = 0; i < 20; ++i) f.Frame();
  double sumY1 = 0;
  int alive = 0;
  for (int i = 1; i <= TScoringDust::kParticles; ++i) {
    const TScoringDust::TParticle& p = form.Effects().ComponentsForTest().ScoringDustB.Particle(i);
    sumY1 += p.Y;
    alive += p.Active;
  }
  EXPECT_EQ(alive, 300);
  EXPECT_LT(sumY1, sumY0 - 300 * 3.0) << "the book's dust rises";

  // The conversation comes in frame 117 (3510 ms after the cheer began).
  for (int frame = 61; frame <= 116; ++frame) f.Frame();
  EXPECT_FALSE(m.View().DialogActive);
  f.Frame();
  ASSERT_TRUE(m.View().DialogActive);
  EXPECT_EQ(m.View().Conversation, 10);

  // Leaving the book clears the dust.
  form.SetScene(gsMenu);
  EXPECT_EQ(form.Effects().ComponentsForTest().ScoringDustB.ActiveCount(), 0);
}

TEST(BookEffects, CompletedChapterLaunchesTheConfettiUnlessEffectsAreReduced) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced effects" : "full effects");
    TBookFxFixture f;
    TFormMain& form = f.StartInBook(1, 3);
    form.SetReducedEffects(reduced);  // after the start-up, which asks the system
    TSoundLog sounds(f.platform, &form.Images(), {"Fireworks", "Scoring"});
    TMetaGame& m = f.Meta();
    const TConfettiFireworks& confetti = form.Effects().ComponentsForTest().ConfettiFireworksB;
    int silencedDraws = 0;
    const auto countSilenced = [&] {
      silencedDraws +=
          f.rec.Count("ScoringDust") + f.rec.Count("Confetti") + f.rec.Count("Firework");
    };
    f.BuyUntilCheer(1, 4);
    ASSERT_TRUE(f.FramesUntil(
        [&] {
          countSilenced();
          f.rec.Clear();
          return m.View().DialogActive;
        },
        200));
    EXPECT_EQ(sounds.Plays("Scoring"), 1);
    EXPECT_EQ(confetti.State(), TConfettiFireworks::stIdle);
    EXPECT_EQ(sounds.Plays("Fireworks"), 0);

    // The end of the conversation completes the chapter: the rocket leaves a bottom corner.
    f.Click(m.View().ChapterDialogSkipButton);
    ASSERT_TRUE(f.FramesUntil(
        [&] {
          countSilenced();
          f.rec.Clear();
          return confetti.State() != TConfettiFireworks::stIdle;
        },
        200));
    EXPECT_EQ(sounds.Plays("Fireworks"), 1);
    EXPECT_TRUE(confetti.RocketX() == -50 || confetti.RocketX() == 1366) << confetti.RocketX();
    EXPECT_EQ(confetti.RocketY(), 710);
    const bool fromLeft = confetti.RocketX() == -50;

    int confettiFrame = 0, sparks = 0;
    for (int frame = 1; frame <= 80; ++frame) {
      f.Frame();
      countSilenced();
      sparks += f.rec.Count("Firework");
      if (!confettiFrame && f.rec.Count("Confetti") == TConfettiFireworks::kConfetti)
        confettiFrame = frame;
    }
    if (reduced) {
      EXPECT_EQ(silencedDraws, 0);
      EXPECT_EQ(confetti.State(), TConfettiFireworks::stClimbing) << "launched, never drawn";
    } else {
      // The rocket arrives in frame 53 from the left corner, 49 from the right; the burst
      // comes in the next frame with all its confetti drawn.
      EXPECT_GT(sparks, 0);
      EXPECT_EQ(confettiFrame, fromLeft ? 54 : 50);
      EXPECT_EQ(confetti.State(), TConfettiFireworks::stConfetti);
    }
    // The trigger stays inert; leaving the book clears the confetti.
    EXPECT_FALSE(form.Effects().ComponentsForTest().FireworksTrigger.Active());
    form.SetScene(gsMenu);
    EXPECT_EQ(confetti.State(), TConfettiFireworks::stIdle);
    EXPECT_EQ(confetti.ActiveConfetti(), 0);
  }
}

TEST(BookEffects, PondWavesShowOnTheFirstPageOnceItsPondIsRevealed) {
  TBookFxFixture f;
  f.StartInBook(1, 0);
  TMetaGame& m = f.Meta();
  f.Frame();
  EXPECT_EQ(f.rec.Count("BookEffectWaves"), 0);
  m.RevealStickerForTest(3);
  f.Frame();
  const auto waves = f.rec.Named("BookEffectWaves");
  ASSERT_EQ(waves.size(), 7u);
  EXPECT_EQ(waves[0].X, 312);
  EXPECT_EQ(waves[0].Y, 567);
  EXPECT_EQ(waves[6].X, 466);
  EXPECT_EQ(waves[6].Y, 599);
  for (const TRecordedDraw& d : waves) {
    EXPECT_GE(d.Alpha, 120);
    EXPECT_LE(d.Alpha, 240);
  }
  // The page of island 2 has no pond of its own.
  f.Shop().IslandIdx = 2;
  m.RefreshStickerBook(false);
  ASSERT_EQ(m.View().StickerPage, 2);
  f.Frame();
  EXPECT_EQ(f.rec.Count("BookEffectWaves"), 0);
}
