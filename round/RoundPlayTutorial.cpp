// Tutorial glue: the page at the start of a level, the tool tips at their moments with the
// board, the spiders and the timer held still, the pocket and the slot-done badges.
#include "board/GameBoardClass.h"
#include "effects/Effects.h"
#include "foundation/BuySlotsClass.h"
#include "foundation/SFXPlayerClass.h"
#include "foundation/SharedGlobals.h"
#include "foundation/VoicePlayerClass.h"
#include "round/RoundPlay.h"
#include "round/RoundPlayComponents.h"
#include "tools/ToolsAndBosses.h"

void TRoundPlay::WireTutorialEvents() {
  TLirrelTutorial& page = *Tutorial.Page;
  TTutorialToolTip& tip = *Tutorial.Tip;

  // A spoken page gets a voice player of its own, whatever the last voices left in theirs.
  page.OnStart = [this](int32_t p) {
    const std::string voice = TutorialVoiceName(p);
    if (!voice.empty() && OnCreateTutorialVoicePlayer) {
      const int sound = ctx_.Sounds.Volume();
      OnCreateTutorialVoicePlayer(p, TutorialVoiceVolume(sound > 0, sound));
      if (TVoicePlayer* v = ctx_.Voices()) v->Play(voice);
    }
    Tutorial.TutorialOKButton->Visible = true;
  };
  page.OnSpecificTutorialIdx = [this](int32_t p) { ApplyTutorialPrefill(*MannaEnergy, p); };
  page.OnFinish = [this] {
    Tutorial.TutorialOKButton->Visible = false;
    if (ctx_.Scene() == gsTutorial) {
      ctx_.SetScene(gsMainGame);
      TubeTimer->Paused = Paused;
      GameCommentMain->ShowComment(coGo);
      Tutorial.Tip->StartForLevel();
    } else if (ctx_.Scene() == gsStickerBook) {
      Tutorial.Tip->ShowForStage(0);
    }
  };
  Tutorial.TutorialOKButton->OnClick = [this] {
    if (TVoicePlayer* v = ctx_.Voices()) v->StopAll();
    Tutorial.Page->Finish();
  };

  tip.OnButtonPosChange = [this](int32_t x, int32_t y) { Tutorial.ToolTipOKButton->SetPos(x, y); };
  tip.OnStart = [this] {
    if (ctx_.Scene() != gsStickerBook) {
      GameBoard->SetFrozen(true);
      GameBoard->SetCanMatch(false);
      CrawlingSpiders->Frozen = true;
      ctx_.SetScene(gsTutorialToolTip);
    }
    TubeTimer->Paused = true;
    Tutorial.ToolTipOKButton->Visible = true;
  };
  tip.OnFinish = [this] {
    Tutorial.ToolTipOKButton->Visible = false;
    if (ctx_.Scene() != gsTutorialToolTip) return;
    GameBoard->SetFrozen(false);
    CrawlingSpiders->Frozen = false;
    ctx_.SetScene(gsMainGame);
    // A round that ended under the tip stays stopped: no matching and no timer.
    if (PlayStopped) return;
    GameBoard->SetCanMatch(true);
    TubeTimer->Paused = Paused;
    GameBoard->CheckMatches();
    Tutorial.Tip->CheckCount();
  };
  // An event tip opens only over the running level; at other moments it waits for the level
  // to run again (the pocket star) or is dropped at the next level (a spider landing).
  tip.OnEventTipAllowed = [this](bool& allowed) {
    allowed = ctx_.Scene() == gsMainGame && !ctx_.TransitionBusy();
  };
  Tutorial.ToolTipOKButton->OnClick = [this] { Tutorial.Tip->Finish(); };

  Turn->OnSwapMatched = [this] { Tutorial.Tip->CountEvent(); };
  CrawlingSpiders->OnAnySpiderLanding = [this](TPoint pos) {
    Tutorial.Tip->SetSpiderLandingPos(pos);
    Tutorial.Tip->ShowForEvent(TTutorialToolTip::kEventSpiderLanding);
  };
  Tutorial.LirrelPocket->OnStarArrived = [this] {
    if (SelectedIsland() == 1 && SelectedLevel() >= 2)
      Tutorial.Tip->ShowForEvent(TTutorialToolTip::kEventPocketStar);
  };
  // The pocket rides on the elements panel, wherever it moves or rests.
  ElementsPanel->OnPosUpdate = [this](TPoint p) {
    Tutorial.LirrelPocket->Left = p.X + 25;
    Tutorial.LirrelPocket->Top = p.Y + 6;
  };
  // The flying star trails dust.
  Tutorial.LirrelPocket->OnStarPosUpdate = [this](int32_t x, int32_t y) {
    effects_.BurstBounceDust(x - 12, y - 14, 3);
  };
  // The meta-game's pocket calls (what the shop gains during play, the book's refresh and
  // shortage flags) reach the level's pocket, whose star opens a tip.
  effects_.SetPocket(Tutorial.LirrelPocket.get());
  BuySlots->OnOwnedElementsAdd = [this](TBuySlots*, TElementKind kind, float count) {
    Tutorial.LirrelPocket->AddAmount(int(kind), count);
  };
  ElementGather->OnSlotDone = [this](int32_t x) { Tutorial.SlotDoneEffect->Start(x - 28); };
}

void TRoundPlay::StartLevelTutorial() {
  const int island = SelectedIsland(), level = SelectedLevel();
  Tutorial.Tip->IslandIdx = uint8_t(island);
  Tutorial.Tip->LevelIdx = level;
  if (Tutorial.TutorialPageDue(island, level, GameObjective)) {
    ctx_.SetScene(gsTutorial);
    Tutorial.Page->Start(island, level, GameObjective);
    return;
  }
  ctx_.SetScene(gsMainGame);
  TubeTimer->Paused = Paused;
  Tutorial.Tip->StartForLevel();
}

void TRoundPlay::CloseTutorialForMenu() {
  if (ctx_.Scene() == gsTutorial && Tutorial.TutorialOKButton->OnClick)
    Tutorial.TutorialOKButton->OnClick();
  else if (ctx_.Scene() == gsTutorialToolTip && Tutorial.ToolTipOKButton->OnClick)
    Tutorial.ToolTipOKButton->OnClick();
}

void TRoundPlay::RefreshLirrelPocket() {
  TLirrelPocket& pocket = *Tutorial.LirrelPocket;
  pocket.SetAmounts(BuySlots->OwnedElements());
  pocket.ClearMissingFlags();
  // A bought slot is not to be afforded again.
  std::array<TElementsCount, 4> prices{};
  const int island = BuySlots->IslandIdx;
  for (int s = 1; s <= 4; ++s)
    if (!BuySlots->IsSlotBought(island, s)) prices[size_t(s - 1)] = BuySlots->PriceTable(island, s);
  pocket.SetSlotPrices(prices);
}

// Every level's frame steps and draws the pocket, where its panel stands.
void TRoundPlay::DrawPocketLayer() {
  Tutorial.LirrelPocket->Draw();
}

void TRoundPlay::DrawSlotDoneLayer() {
  Tutorial.SlotDoneEffect->Visible = !Paused;
  Tutorial.SlotDoneEffect->Draw();
}

void TRoundPlay::DrawTutorialLayer() {
  // A refused event tip opens once the level runs again (the scene's enter action comes
  // before the scene is current, so it is looked at here).
  if (ctx_.Scene() == gsMainGame && !ctx_.TransitionBusy()) Tutorial.Tip->ShowPendingEvent();
  Tutorial.Draw();
}

bool TRoundPlay::StartBookTutorialPage() {
  if (!Tutorial.Page->ShouldShow(0, 0, goNormalMode)) return false;
  Tutorial.Page->Start(0, 0, goNormalMode);
  return true;
}

void TRoundPlay::TutorialLayerMouseDown(int x, int y, int button) {
  if (TGameButton* b = Tutorial.LayerButton()) b->MouseDown(x, y, button);
}
void TRoundPlay::TutorialLayerMouseMove(int x, int y) {
  if (TGameButton* b = Tutorial.LayerButton()) b->MouseMove(x, y);
}
void TRoundPlay::TutorialLayerMouseUp(int x, int y) {
  if (TGameButton* b = Tutorial.LayerButton()) b->MouseUp(x, y);
}

// The tutorial page and the tool tip open over the board; the menu button and their OK
// buttons answer.
void TRoundPlay::DrawTutorialScene() {
  DrawMainGameScene();
}
void TRoundPlay::TutorialMouseDown(int x, int y, int button) {
  InGameMenuButton->MouseDown(x, y, button);
  if (ctx_.Scene() == gsTutorial) Tutorial.TutorialOKButton->MouseDown(x, y, button);
}
void TRoundPlay::TutorialMouseMove(int x, int y) {
  InGameMenuButton->MouseMove(x, y);
  Tutorial.TutorialOKButton->MouseMove(x, y);
}
void TRoundPlay::TutorialMouseUp(int x, int y) {
  InGameMenuButton->MouseUp(x, y);
  Tutorial.TutorialOKButton->MouseUp(x, y);
}
void TRoundPlay::DrawTutorialToolTipScene() {
  DrawMainGameScene();
}
// Tool tips 7 and 11 are about the hammer and the bomb: while one of them shows, the tool it
// explains takes the mouse beside its OK button.
bool TRoundPlay::ToolOfOpenToolTip(TNewToolKind& tool) const {
  switch (Tutorial.Tip->CurrentSlot()) {
    case 7:
      tool = tlHammer;
      return true;
    case 11:
      tool = tlBomb;
      return true;
    default:
      return false;
  }
}
void TRoundPlay::ToolTipMouseDown(int x, int y, int button) {
  InGameMenuButton->MouseDown(x, y, button);
  if (ctx_.Scene() != gsTutorialToolTip) return;
  Tutorial.ToolTipOKButton->MouseDown(x, y, button);
  TNewToolKind tool;
  if (ToolOfOpenToolTip(tool)) tools_.EnergyToolMouseDown(tool, x, y, button);
}
void TRoundPlay::ToolTipMouseMove(int x, int y) {
  InGameMenuButton->MouseMove(x, y);
  Tutorial.ToolTipOKButton->MouseMove(x, y);
  TNewToolKind tool;
  if (ctx_.Scene() == gsTutorialToolTip && ToolOfOpenToolTip(tool))
    tools_.EnergyToolMouseMove(tool, x, y);
}
void TRoundPlay::ToolTipMouseUp(int x, int y) {
  InGameMenuButton->MouseUp(x, y);
  Tutorial.ToolTipOKButton->MouseUp(x, y);
}
