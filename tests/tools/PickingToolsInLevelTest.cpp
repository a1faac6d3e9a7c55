// The magic key, the broom and the aerosol in a running level, through the window's mouse
// routines and handlers. No level of the game offers them: the fixture makes them available
// with three uses each, as a level that offered them would.
#include <functional>
#include <memory>

#include "board/BoardTurnClass.h"
#include "board/GameBoardClass.h"
#include "effects/StarsEffectClass.h"
#include "round/CrawlingSpidersClass.h"
#include "round/WebEffectClass.h"
#include "tests/common/SoundLog.h"
#include "tests/round/RoundFixture.h"
#include "tools/BossOpponentClass.h"
#include "tools/CollectorBombToolClass.h"
#include "tools/FlowingToolClass.h"
#include "tools/PickingToolsClass.h"

namespace {

using P = TPickingTool;
using S = TCrawlingSpiders;

// Columns 2..15 are used; column 1 and 16 are blank.
TLevelFileRecord PickingLevel() {
  TLevelFileRecord rec = MakeLevel(2, 15, 1, 12, 300);
  rec.TargetBananas = 500;  // the level goes on while the tools are tried
  return rec;
}

TLevelFileRecord SpiderPickingLevel() {
  TLevelFileRecord rec = PickingLevel();
  rec.FruitsInterval = 5;
  rec.MaxSpidersOnBoard = 2;
  rec.MaxWebs = 4;
  rec.OneWebEveryProb = 9;
  return rec;
}

// Points in the hit rectangles of the hanging tools; the aerosol's lies above the blaster's
// hook, which shares some of its rectangle.
constexpr TPoint kKeyPlace{60, 200}, kBroomPlace{40, 250}, kAerosolPlace{50, 290};

class PickingToolsInLevel : public RoundFixture {
 protected:
  void Start(const TLevelFileRecord& rec, bool available = true) {
    WriteLevel(1, 2, rec);
    StartLevel(2);
    ASSERT_TRUE(RunUntilScene(gsMainGame, 400));
    ASSERT_TRUE(RunUntilTimerRuns());
    ASSERT_TRUE(FramesUntil([&] { return Board().CanDraw; }));  // the board is filled in
    if (available) MakeAvailable();
    sounds =
        std::make_unique<TSoundLog>(platform, &form->Images(),
                                    std::initializer_list<const char*>{
                                        "PickingTool", "DisabledTile", "Key", "Sweeping", "Spray"});
  }
  void MakeAvailable() {
    form->Tools().MakePickingToolsAvailableForTest({{{32, 192}, {27, 227}, {26, 278}}}, 3);
  }
  TBoardView Board() const { return form->Round().BoardView(); }
  // A tile of the running board changed as the test plants it.
  void Plant(TPoint tile, const std::function<void(TBoardTile&)>& change) {
    TBoardTile t = Board().BoardData[tile];
    change(t);
    form->Round().PlantTileForTest(tile, t);
  }
  void PlaceSpider(int slot, TPoint tile) {
    S::TSpider s = form->Round().SpidersForTest().Slot(slot);
    s.Tile = tile;
    s.Pos = form->Round().SpidersForTest().TilePosition(tile);
    form->Round().PlaceSpiderForTest(slot, s);
  }
  const TMagicKey& Key() { return form->Tools().MagicKeyForTest(); }
  const TBroom& Broom() { return form->Tools().BroomForTest(); }
  const TAerosol& Aerosol() { return form->Tools().AerosolForTest(); }
  TPoint Centre(TPoint tile) const { return form->Round().BoardView().TileCentre(tile); }
  void Move(TPoint p) { form->Round().MainGameMouseMove(p.X, p.Y); }
  void Press(TPoint p, int button = 0) {
    Move(p);
    form->Round().MainGameMouseDown(p.X, p.Y, button);
    form->Round().MainGameMouseUp(p.X, p.Y);
  }
  void PressTile(TPoint tile, int button = 0) { Press(Centre(tile), button); }
  bool FramesUntilHanging(const P& tool) {
    return FramesUntil([&] { return tool.State() == P::tsHanging; }, 200);
  }
  // A star group has started on the tile.
  bool StarsOnTile(TPoint tile) {
    const TStarsEffect& stars = form->Effects().ComponentsForTest().StarsEffect;
    const int32_t left = form->View().BoardPlace.Left + (tile.X - 1) * 52,
                  top = form->View().BoardPlace.Top + (tile.Y - 1) * 52;
    for (int g = 1; g <= TStarsEffect::kGroups; ++g)
      for (const auto& s : stars.Group(g).Stars)
        if (s.Active && s.X >= left && s.X <= left + 32 && s.Y >= top && s.Y <= top + 30)
          return true;
    return false;
  }

  static bool KnockedOff(const S::TSpider& s) {
    return s.State == S::ssHit || s.State == S::ssRollingOff;
  }

  std::unique_ptr<TSoundLog> sounds;
};

TEST_F(PickingToolsInLevel, AsTheGameMakesThemNoLevelOffersThem) {
  Start(PickingLevel(), false);
  EXPECT_EQ(Board().OneMagicKeyEveryProb + Board().OneBroomEveryProb + Board().OneAerosolEveryProb,
            0);
  for (const P* tool : {static_cast<const P*>(&Key()), static_cast<const P*>(&Broom()),
                        static_cast<const P*>(&Aerosol())}) {
    EXPECT_FALSE(tool->Available);
    EXPECT_EQ(tool->Count(), 0);
  }
  form->SetCursor(crDefault);
  for (TPoint place : {kKeyPlace, kBroomPlace, kAerosolPlace}) Press(place);
  EXPECT_EQ(form->View().Cursor, crDefault);
  EXPECT_FALSE(form->Tools().PickingToolBlocksBoard());
  PressTile({8, 8});
  EXPECT_EQ(Board().LastClickedTile, (TPoint{8, 8}));
  EXPECT_EQ(sounds->Plays("PickingTool"), 0);
}

TEST_F(PickingToolsInLevel, TheKeyOpensALockerAndItsWeb) {
  Start(PickingLevel());
  Plant({5, 5}, [](TBoardTile& t) { t.ObjectKind = okLocker; });
  form->Round().AddWebForTest({5, 5});
  ASSERT_TRUE(Board().HasWeb({5, 5}));
  const TPoint lastClicked = Board().LastClickedTile;

  Move(kKeyPlace);
  EXPECT_EQ(form->View().Cursor, crHandPoint);
  Press(kKeyPlace);
  ASSERT_EQ(Key().State(), P::tsCarried);
  EXPECT_EQ(sounds->Plays("PickingTool"), 1);

  // The tile under the key is highlighted: the normal frame where it opens, the other where not.
  Move(Centre({5, 5}));
  EXPECT_TRUE(Board().SelectionShown);
  EXPECT_EQ(Board().SelectedTile, (TPoint{5, 5}));
  EXPECT_EQ(Board().SelectionVariant, 0);
  Move(Centre({6, 6}));
  EXPECT_EQ(Board().SelectedTile, (TPoint{6, 6}));
  EXPECT_EQ(Board().SelectionVariant, 1);

  // A plain tile refuses the key; the board does not take the press.
  PressTile({6, 6});
  EXPECT_EQ(sounds->Plays("DisabledTile"), 1);
  EXPECT_EQ(Key().State(), P::tsCarried);
  EXPECT_EQ(Board().LastClickedTile, lastClicked);

  PressTile({5, 5});
  EXPECT_EQ(Key().State(), P::tsActing);
  EXPECT_EQ(Key().Count(), 2);
  EXPECT_EQ(sounds->Plays("Key"), 1);
  PressTile({8, 8});  // the board waits while the key turns
  EXPECT_EQ(Board().LastClickedTile, lastClicked);

  ASSERT_TRUE(FramesUntil([&] { return !Board().IsLockerAt({5, 5}); }, 40));
  EXPECT_EQ(Board().BoardData(5, 5).ObjectKind, okFruit);
  EXPECT_FALSE(Board().HasWeb({5, 5}));
  EXPECT_TRUE(form->Round().View().WebRingActive);
  EXPECT_TRUE(StarsOnTile({5, 5}));
  EXPECT_EQ(Key().State(), P::tsReturning);
  EXPECT_FALSE(Board().SelectionShown);

  // A key on its way home leaves the board its clicks.
  PressTile({8, 8});
  EXPECT_EQ(Board().LastClickedTile, (TPoint{8, 8}));
  EXPECT_TRUE(FramesUntilHanging(Key()));
}

TEST_F(PickingToolsInLevel, AKeyOnABlankTileGoesHomeWithoutUsingACount) {
  Start(PickingLevel());
  Press(kKeyPlace);
  ASSERT_EQ(Key().State(), P::tsCarried);
  PressTile({1, 5});
  EXPECT_EQ(Key().State(), P::tsReturning);
  EXPECT_EQ(Key().Count(), 3);
  EXPECT_EQ(sounds->Plays("Key"), 0);
}

TEST_F(PickingToolsInLevel, TheBroomSweepsWebUntilNoneIsLeft) {
  Start(PickingLevel());
  for (TPoint web : {TPoint{7, 7}, TPoint{9, 9}, TPoint{4, 4}}) form->Round().AddWebForTest(web);
  Plant({4, 4}, [](TBoardTile& t) { t.ChainLockLevel = 1; });  // a chained web is not swept
  form->Round().SetTileStateForTest({4, 4}, tsChained);

  Press(kBroomPlace);
  ASSERT_EQ(Broom().State(), P::tsCarried);
  Move(Centre({7, 7}));
  EXPECT_EQ(Board().SelectedTile, (TPoint{7, 7}));
  EXPECT_EQ(Board().SelectionVariant, 0);
  Move(Centre({4, 4}));
  EXPECT_EQ(Board().SelectionVariant, 1);
  PressTile({4, 4});
  EXPECT_EQ(sounds->Plays("DisabledTile"), 1);
  EXPECT_EQ(Broom().Count(), 3);

  PressTile({7, 7});
  ASSERT_EQ(Broom().State(), P::tsActing);
  EXPECT_EQ(sounds->Plays("Sweeping"), 1);
  // While the broom sweeps the key stays on its place.
  Press(kKeyPlace);
  EXPECT_EQ(Key().State(), P::tsHanging);

  ASSERT_TRUE(FramesUntil([&] { return !Board().HasWeb({7, 7}); }, 40));
  EXPECT_TRUE(form->Round().View().WebRingActive);
  // Webs are left and so are uses: the broom stays in the hand.
  EXPECT_EQ(Broom().State(), P::tsCarried);
  EXPECT_EQ(Broom().Count(), 2);

  PressTile({9, 9});
  ASSERT_EQ(Broom().State(), P::tsActing);
  ASSERT_TRUE(FramesUntil([&] { return !Board().HasWeb({9, 9}); }, 40));
  EXPECT_TRUE(Board().HasWeb({4, 4}));
  EXPECT_EQ(Broom().Count(), 1);
  // The chained web still counts as a web left.
  EXPECT_EQ(Broom().State(), P::tsCarried);
  Plant({4, 4}, [](TBoardTile& t) { t.HasWeb = 0; });
  PressTile({10, 10}, 1);
  EXPECT_TRUE(FramesUntilHanging(Broom()));
}

TEST_F(PickingToolsInLevel, TheSprayHitsSpidersAndWormsAndComesBackWhenNoneAreLeft) {
  Start(SpiderPickingLevel());
  const TCrawlingSpiders& sp = form->Round().SpidersForTest();
  TSimpleObjectArray removed;
  for (int y = 2; y < 7; ++y) removed(3, y) = true;
  form->Round().TilesRemovedForTest({Board().BoardData, removed, 0, false});
  ASSERT_TRUE(FramesUntil(
      [&] {
        int n = 0;
        for (int s = 1; s <= S::kSlotCount; ++s)
          n += sp.Slot(s).State == S::ssWalking || sp.Slot(s).State == S::ssStopping;
        return n == 2;
      },
      600));
  // The two spiders are held still on tiles far apart.
  form->Round().SetSpidersFrozenForTest(true);
  int slots[2] = {0, 0};
  for (int s = 1, n = 0; s <= S::kSlotCount; ++s)
    if (sp.Slot(s).State == S::ssWalking || sp.Slot(s).State == S::ssStopping) slots[n++] = s;
  const TPoint near{6, 6}, far{14, 11};
  PlaceSpider(slots[0], near);
  PlaceSpider(slots[1], far);
  // An eating worm beside the near spider, another one far away.
  Plant({7, 6}, [](TBoardTile& t) { t.WormState = 1; });
  Plant({2, 12}, [](TBoardTile& t) { t.WormState = 1; });

  const TPoint spider{form->Round().SpidersForTest().TilePosition(near).X + sp.SpiderWidth / 2,
                      form->Round().SpidersForTest().TilePosition(near).Y + sp.SpiderHeight / 2};
  Press(kAerosolPlace);
  ASSERT_EQ(Aerosol().State(), P::tsCarried);
  // The aerosol flies to the pointer (less its offset) and sprays there.
  const TPoint aim{spider.X + 16, spider.Y + 8};
  Move(aim);
  Frames(30);
  ASSERT_DOUBLE_EQ(Aerosol().Pos().X, spider.X);
  Press(aim);
  ASSERT_EQ(Aerosol().State(), P::tsActing);
  EXPECT_EQ(Aerosol().Count(), 2);
  ASSERT_TRUE(FramesUntil([&] { return Aerosol().State() != P::tsActing; }, 100));
  EXPECT_EQ(sounds->Plays("Spray"), 1);
  EXPECT_TRUE(KnockedOff(sp.Slot(slots[0])));
  EXPECT_FALSE(KnockedOff(sp.Slot(slots[1])));
  EXPECT_EQ(Board().BoardData(7, 6).WormState, 0);
  EXPECT_EQ(Board().BoardData(2, 12).WormState, 1);
  // Enemies are left: the aerosol is in the hand again.
  EXPECT_EQ(Aerosol().State(), P::tsCarried);

  // Over the far spider: the last spider goes, the last worm stays and keeps the aerosol.
  const TPoint aim2{form->Round().SpidersForTest().TilePosition(far).X + sp.SpiderWidth / 2 + 16,
                    form->Round().SpidersForTest().TilePosition(far).Y + sp.SpiderHeight / 2 + 8};
  Move(aim2);
  Frames(30);
  Press(aim2);
  ASSERT_TRUE(FramesUntil([&] { return Aerosol().State() != P::tsActing; }, 100));
  EXPECT_TRUE(KnockedOff(sp.Slot(slots[1])));
  EXPECT_EQ(sp.ActiveSpiderCount(), 0);
  EXPECT_EQ(Aerosol().State(), P::tsCarried);

  // Nothing left to spray: after the third use the aerosol goes home.
  Plant({2, 12}, [](TBoardTile& t) { t.WormState = 0; });
  Press(aim2);
  ASSERT_TRUE(FramesUntil([&] { return Aerosol().State() != P::tsActing; }, 100));
  EXPECT_EQ(Aerosol().Count(), 0);
  EXPECT_EQ(Aerosol().State(), P::tsReturning);
  EXPECT_TRUE(FramesUntilHanging(Aerosol()));
}

TEST_F(PickingToolsInLevel, TheSprayHitsTheIslandsBoss) {
  WriteLevel(1, 12, CatLevel());
  StartLevel(12);
  ASSERT_TRUE(RunUntilScene(gsMainGame, 400));
  ASSERT_TRUE(RunUntilTimerRuns());
  MakeAvailable();
  // Once the round has let the cat loose, it makes no more absorb attempts: it walks and takes
  // every hit.
  const TBossOpponent& cat = form->Tools().BossForTest(BossKindForIsland(1));
  ASSERT_TRUE(FramesUntil([&] { return cat.AbsorbAttemptsEnabled(); }));
  form->Tools().SetBossAbsorbAttempts(1, false);
  ASSERT_TRUE(FramesUntil([&] { return cat.State() == TBossOpponent::bsWalking; }, 300));
  const int32_t energy = cat.EnergyLeft();
  Press(kAerosolPlace);
  ASSERT_EQ(Aerosol().State(), P::tsCarried);
  // The aerosol follows the walking cat, then sprays over its body.
  TPoint aim;
  for (int i = 0; i < 30; ++i) {
    aim = TPoint{cat.DrawPos().X + 91 + 16, cat.DrawPos().Y + 67 + 8};
    Move(aim);
    Frames(1);
  }
  Press(aim);
  ASSERT_EQ(Aerosol().State(), P::tsActing);
  ASSERT_TRUE(FramesUntil([&] { return Aerosol().State() != P::tsActing; }, 100));
  EXPECT_LT(cat.EnergyLeft(), energy);
  // No spiders or worms on the board: the aerosol goes home.
  EXPECT_EQ(Aerosol().State(), P::tsReturning);
}

TEST_F(PickingToolsInLevel, PickingToolsHaveTheMouseBeforeTheEnergyTools) {
  Start(PickingLevel());
  TToolsAndBosses& t = form->Tools();
  t.SetEnergyToolAvailable(tlBlaster, true);
  t.SetEnergyToolEnabled(tlBlaster, true);
  t.SetEnergyToolsAccessible(true);
  // The blaster's hook lies under the aerosol's place: a carried aerosol passed over it shows
  // the hand of the blaster, which has the move after it.
  Press(kAerosolPlace);
  ASSERT_EQ(Aerosol().State(), P::tsCarried);
  const TRect hook = kEnergyTools[0].HitRect;
  Move(TPoint{hook.Left + 30, hook.Top + 12});
  EXPECT_EQ(form->View().Cursor, crHandPoint);
  Move(Centre({8, 8}));
  EXPECT_EQ(form->View().Cursor, crNone);
  // The aerosol keeps the board from its clicks until it is back on its place.
  const TPoint lastClicked = Board().LastClickedTile;
  PressTile({8, 8}, 1);
  EXPECT_EQ(Aerosol().State(), P::tsReturning);
  PressTile({8, 8});
  EXPECT_EQ(Board().LastClickedTile, lastClicked);
  EXPECT_TRUE(FramesUntilHanging(Aerosol()));
  PressTile({8, 8});
  EXPECT_EQ(Board().LastClickedTile, (TPoint{8, 8}));
}

}  // namespace
