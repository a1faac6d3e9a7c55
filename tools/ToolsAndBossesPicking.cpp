// The picking tools (magic key, broom, aerosol) and the pick-ups that fly to them.
#include <algorithm>

#include "board/GameBoardClass.h"
#include "effects/Effects.h"
#include "foundation/GameScreen.h"
#include "foundation/GeneralMethods.h"
#include "tools/ToolsAndBosses.h"
#include "tools/ToolsAndBossesComponents.h"

// Creates the three picking tools with one flight for each, and joins them to the board, the
// spiders and the boss. NewToolAcquired takes a pick-up off the board and starts the flight of its
// tool, whose arrival raises that tool's count. In use, the tools ask about tiles through their
// callbacks and report clicks, sweeping and spray, which then change the board. CreatePickingTools
// has to run before WirePickingTools, and board_ must be set by then because it is dereferenced
// there.
void TToolsAndBosses::CreatePickingTools() {
  TOmegaImageList* list = &ctx_.Images;
  MagicKey = std::make_unique<TMagicKey>(list, ctx_.BoardPlace, &ctx_.Cursor);
  Broom = std::make_unique<TBroom>(list, ctx_.BoardPlace, &ctx_.Cursor);
  Aerosol = std::make_unique<TAerosol>(list, ctx_.BoardPlace, &ctx_.Cursor);
  for (TPickingTool* t :
       {static_cast<TPickingTool*>(MagicKey.get()), static_cast<TPickingTool*>(Broom.get()),
        static_cast<TPickingTool*>(Aerosol.get())}) {
    t->Available = false;
    t->HangingPosX = t->HangingPosY = kOffScreen;
    t->CountPosX = t->CountPosY = kOffScreen;
    t->SetCount(0);
  }
  Aerosol->SetPanelRect({0, 0, 130, 600});

  FlowingToolA = std::make_unique<TFlowingTool>(list, ctx_.BoardPlace);
  FlowingToolB = std::make_unique<TFlowingTool>(list, ctx_.BoardPlace);
  FlowingToolC = std::make_unique<TFlowingTool>(list, ctx_.BoardPlace);
  TPickingTool* owners[3] = {MagicKey.get(), Broom.get(), Aerosol.get()};
  TFlowingTool* flights[3] = {FlowingToolA.get(), FlowingToolB.get(), FlowingToolC.get()};
  for (int i = 0; i < 3; ++i) {
    TFlowingTool& f = *flights[i];
    TPickingTool& owner = *owners[i];
    // The position is copied while the owner still hangs at kOffScreen, so moving the owner later
    // does not move this target with it.
    f.TargetPosX = owner.HangingPosX;
    f.TargetPosY = owner.HangingPosY;
    f.OnArrive = [&owner] {
      PlaySound("ToolAcquired");
      // The count stops at 9: a tool with 8 goes to 9, and one with 9 stays there though the sound
      // still plays.
      owner.SetCount(std::min(owner.Count() + 1, 9));
    };
    f.OnPosUpdate = [this](TPoint p) { effects_.BurstBounceDust(p.X - 10, p.Y + 15, 1); };
  }
}

void TToolsAndBosses::WirePickingTools() {
  TGameBoard& b = *board_;
  MagicKey->OnObjectOpenableAsk = [&b](TPoint tile, bool& open, bool& blank) {
    const TBoardView board = b.View();
    open = board.IsLockerAt(tile);
    blank = board.IsVoidCell(tile);
  };
  MagicKey->OnTilePosChange = [&b](TPoint tile, bool enabled) {
    b.SelectCell(tile, enabled ? 0 : 1);
  };
  MagicKey->OnTileClick = [this, &b](TPoint tile) {
    // The tile is tested again on the click, so a tile without a locker gets neither the opening
    // nor the stars.
    if (!b.View().IsLockerAt(tile)) return;
    b.OpenLockerWithKey(tile);
    // The view is fetched anew, so the web is looked up on the board as it is after the locker was
    // opened.
    if (b.View().HasWeb(tile)) b.RemoveWeb(tile);
    effects_.StartStarsAtTile(tile);
  };

  Broom->OnObjectBroomableAsk = [&b](TPoint tile, bool& broomable, bool& blank) {
    const TBoardView board = b.View();
    broomable = board.HasWebToSweep(tile);
    blank = board.IsVoidCell(tile);
  };
  Broom->OnTilePosChange = [&b](TPoint tile, bool broomable) {
    b.SelectCell(tile, broomable ? 0 : 1);
  };
  Broom->OnTileBroomingFinished = [&b](TPoint tile) {
    // The web goes first, so that opening lockers and looking for matches both work on the board
    // without it.
    b.RemoveWeb(tile);
    b.OpenMatchedLockers();
    b.CheckMatches();
  };
  Broom->OnWebsLeftQuestion = [&b](int32_t& left) { left = b.View().CountWebs(); };

  // One spray area serves spiders, worms and boss alike; outside a boss level SelectedBoss gives
  // null and the boss is skipped.
  Aerosol->OnSpraySizeChange = [this, &b](TRect rect) {
    if (OnSprayOverSpiders) OnSprayOverSpiders(rect);
    b.BanWormsInRect(rect);
    if (TBossOpponent* boss = SelectedBoss()) boss->AerosolHitCheck(rect);
  };
  Aerosol->OnEnemiesExistQuestion = [this, &b](bool& exist) {
    // Worms alone settle the answer; the spiders are asked about only without them, and an unset
    // handler counts as no spiders.
    exist = b.View().HasEatingWorms() || (OnSpidersWalkingQuestion && OnSpidersWalkingQuestion());
  };
}

// ResetBosses calls this too, so resetting the bosses also resets these tools and stops pick-ups
// in flight.
void TToolsAndBosses::ResetPickingTools() {
  MagicKey->Reset();
  Broom->Reset();
  Aerosol->Reset();
  FlowingToolA->Stop();
  FlowingToolB->Stop();
  FlowingToolC->Stop();
}

void TToolsAndBosses::SetPickingToolsEnabled(bool enabled) {
  MagicKey->Enabled = Broom->Enabled = Aerosol->Enabled = enabled;
}

// The key blocks while held, the other two while busy, the same tests PickingToolsMouse uses to
// keep the tools apart.
bool TToolsAndBosses::PickingToolBlocksBoard() const {
  return MagicKey->IsHeld() || Broom->IsBusy() || Aerosol->IsBusy();
}

void TToolsAndBosses::NewToolAcquired(TPoint tile, uint8_t code) {
  // Other codes return before the cell is removed, and this also keeps the index below within 0 to
  // 2.
  if (code < 104 || code > 106) return;
  board_->RemoveCell(tile);
  TFlowingTool* flights[3] = {FlowingToolA.get(), FlowingToolB.get(), FlowingToolC.get()};
  // Code 105 gives index 1, the broom's flight, and passes 2 as its number. The array must keep
  // the order of owners in CreatePickingTools, or the wrong tool would be credited.
  flights[code - 104]->StartFromTile(tile, code - 103);
}
