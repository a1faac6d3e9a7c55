/*
 * Plays the game unattended by turning the state of the form into input events. The caller asks
 * NextInputs once a frame; it picks an action by scene, and spaces actions out through
 * lastActionFrame_ so the game can react in between. Finished rounds arrive through the round's
 * callback, which counts them and logs the outcome. The bot is done when enough levels are played
 * and the book or the ending is reached, or at once when a level overruns its frame limit.
 */
#include "shell/AutoPlayBot.h"

#include <algorithm>
#include <cstdio>

#include "round/RoundRules.h"
#include "shell/UMain.h"

namespace {

plat::TPlatformEvent Mouse(plat::TEventKind kind, int x, int y) {
  plat::TPlatformEvent e;
  e.Kind = kind;
  e.X = x;
  e.Y = y;
  e.Button = 0;
  return e;
}

const char* MedalName(int medal) {
  switch (medal) {
    case mdGold: return "gold";
    case mdSilver: return "silver";
    case mdBronze: return "bronze";
    default: return "none";
  }
}

}  // namespace

// At least one level is played: a count of 0 or less becomes 1.
TAutoPlayBot::TAutoPlayBot(TFormMain& form, int levels,
                           std::function<void(const std::string&)> log)
    : form_(form), levels_(std::max(levels, 1)), log_(std::move(log)) {
  // The handler captures this, so the form must outlive the bot and the bot must not be moved or
  // copied while it is installed.
  form_.Round->OnRoundFinished = [this](int island, int level, bool won, int seconds,
                                 TMedalKind medal) {
    OnRoundFinished(island, level, won, seconds, int(medal));
  };
}

// Unhooks the handler, which would otherwise call into a destroyed bot at the next round end.
TAutoPlayBot::~TAutoPlayBot() { form_.Round->OnRoundFinished = nullptr; }

// Runs from two places: the round's own callback, and NextInputs when a level takes too long,
// which reports a loss with 0 seconds and no medal.
void TAutoPlayBot::OnRoundFinished(int island, int level, bool won, int seconds, int medal) {
  ++played_;
  levelRunning_ = false;
  TLevelResult r;
  r.Island = island;
  r.Level = level;
  r.Won = won;
  r.Seconds = seconds;
  r.LevelTime = form_.Round->LevelParams->Record.LevelTime;
  r.Medal = medal;
  results_.push_back(r);
  char line[96];
  if (won) {
    ++won_;
    std::snprintf(line, sizeof line, "level %d-%d won in %d s medal %s", island, level, seconds,
                  MedalName(medal));
  } else {
    // One lost level is enough to make the exit code 1; a later win does not set it back.
    exitCode_ = 1;
    std::snprintf(line, sizeof line, "level %d-%d lost", island, level);
  }
  if (log_) log_(line);
}

// Queues move, press and release at the same point, all within one frame's batch of events.
void TAutoPlayBot::Click(std::vector<plat::TPlatformEvent>& out, int x, int y) const {
  out.push_back(Mouse(plat::TEventKind::MouseMove, x, y));
  auto down = Mouse(plat::TEventKind::MouseDown, x, y);
  out.push_back(down);
  auto up = Mouse(plat::TEventKind::MouseUp, x, y);
  out.push_back(up);
}

bool TAutoPlayBot::ClickButtonOf(std::vector<plat::TPlatformEvent>& out,
                                 const TGameButton* b) const {
  // A button placed more than 100 pixels beyond the left or top edge counts as parked and is not
  // clicked. Callers rely on the false result to leave lastActionFrame_ alone and try again on a
  // later frame.
  if (!b || !b->Visible || !b->Enabled || b->Left < -100 || b->Top < -100) return false;
  // Aims at the middle. With a size still at 0 the minimum of 2 puts the click one pixel inside
  // the corner.
  Click(out, b->Left + std::max(b->Width, 2) / 2, b->Top + std::max(b->Height, 2) / 2);
  return true;
}

// True when the board is drawn, no swap, grouped or shuffle effect runs and each tile is at rest.
// Chained and unused tiles count as resting, as they would otherwise block the bot for good.
bool TAutoPlayBot::BoardCalm() const {
  const TGameBoard* board = form_.Round->GameBoard.get();
  if (!board || !board->CanDraw || !board->Visible) return false;
  if (form_.Round->SwapEffect->ActiveCount() > 0) return false;
  if (form_.Round->GroupedElementsEffect->AnyActive()) return false;
  if (form_.Round->ShuffleAwayEffect->IsActive()) return false;
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y) {
      const TTileActionState s = board->TileStates(x, y);
      if (s != tsIdle && s != tsUnused && s != tsChained) return false;
    }
  return true;
}

// Asks the board for a possible move up to 24 times and keeps the best one. Each end holding an
// element the level still needs scores 10, and the lower row is added: rows 5 and 6 with one
// needed element give 10 + 6 = 16. False means no move was found, and the outputs are then left
// unset.
bool TAutoPlayBot::ChooseMove(int& x1, int& y1, int& x2, int& y2) {
  TGameBoard* board = form_.Round->GameBoard.get();
  if (!board) return false;
  const TBoardData data = board->BoardData;
  int best = -1;
  TPoint bestA{0, 0}, bestB{0, 0};
  for (int attempt = 0; attempt < 24; ++attempt) {
    TPoint a, b;
    if (!board->FindPossibleMove(a, b)) break;
    int score = 0;
    for (TPoint p : {a, b}) {
      TIndividualElementKind slot;
      if (OnBoard(p) && ElementSlotOf(data[p].ElementCode, slot) && 
          form_.Round->ElementGather->IsSlotNeeded(slot))
        score += 10;
    }
    score += std::max(a.Y, b.Y);  // lower moves stir up more cascades
    // Strictly greater, so the first of equally good moves is kept.
    if (score > best) {
      best = score;
      bestA = a;
      bestB = b;
    }
  }
  if (best < 0) return false;
  // Converts the 1-based tile to the pixel at its centre, where the click goes.
  x1 = board->Left + (bestA.X - 1) * kTileSize + kTileSize / 2;
  y1 = board->Top + (bestA.Y - 1) * kTileSize + kTileSize / 2;
  x2 = board->Left + (bestB.X - 1) * kTileSize + kTileSize / 2;
  y2 = board->Top + (bestB.Y - 1) * kTileSize + kTileSize / 2;
  return true;
}

// The book: a conversation is clicked through balloon by balloon; otherwise the highest
// affordable slot of the island is bought, and with nothing left to buy Play is pressed.
void TAutoPlayBot::BookInputs(std::vector<plat::TPlatformEvent>& out, int frame) {
  TMetaGame& meta = *form_.MetaGame;
  TBuySlots& shop = meta.Shop();
  if (meta.ChapterDialog->Active()) {
    Click(out, 683, 300);
    lastActionFrame_ = frame;
    return;
  }
  // Waits while the shop is closed, has just sold something, a cheer is running or the slots panel
  // is still moving; clicks then would be lost or hit a moving button.
  if (!shop.Enabled || shop.JustBought() || form_.Effects->SmallLirrelCheering() ||
      meta.BuySlotsPanel->State() != TPanelMover::psShown)
    return;
  // Refreshes the Affordable flags that the loop below reads.
  shop.UpdateAffordable();
  for (int s = 4; BuyUpgrades && s >= 1; --s) {
    const TBuySlotData* d = shop.Slot(shop.IslandIdx, s);
    if (!d || d->Bought || !d->Affordable || shop.IsSlotLocked(shop.IslandIdx, s)) continue;
    if (ClickButtonOf(out, &meta.BuySlotsStrip->Button(s))) {
      char line[48];
      std::snprintf(line, sizeof line, "bought %d-%d", int(shop.IslandIdx), s);
      if (log_) log_(line);
      lastActionFrame_ = frame;
      // One purchase a call; the next call starts again from slot 4 with the money that is left.
      return;
    }
  }
  // Checked after the shopping, so the money from the last level is spent before the bot stops.
  if (played_ >= levels_) {
    done_ = true;
    return;
  }
  if (ClickButtonOf(out, meta.BookPlayButton.get())) lastActionFrame_ = frame;
}

std::vector<plat::TPlatformEvent> TAutoPlayBot::NextInputs(int frame) {
  std::vector<plat::TPlatformEvent> out;
  if (done_) return out;
  const TGameSceneValues scene = form_.Scene();
  // A change of scene restarts the inScene count, which gives each scene time to settle before it
  // is clicked.
  if (int(scene) != lastScene_) {
    lastScene_ = int(scene);
    sceneSince_ = frame;
  }
  const bool fading = form_.SceneTransition->IsBusy();
  const int inScene = frame - sceneSince_;
  const bool actNow = !fading && frame - lastActionFrame_ >= 8;

  if (levelRunning_) {
    // Without a set limit it follows the level's time: a Time of 100 allows 100 * 33 * 3 + 2000 =
    // 11900 frames.
    const int limit =
        FrameLimitPerLevel > 0 ? FrameLimitPerLevel : form_.Round->TubeTimer->Time * 33 * 3 + 2000;
    if (frame - levelStartFrame_ > limit) {
      levelRunning_ = false;
      OnRoundFinished(form_.Round->SelectedIsland(), form_.Round->SelectedLevel(), false, 0,
                      mdNone);
      done_ = true;
      return out;
    }
  }

  switch (scene) {
    case gsCompanyLogos:
    case gsSplash:
    case gsOpeningStory:
      if (actNow && inScene > 40) {
        Click(out, 683, 384);
        lastActionFrame_ = frame;
      }
      break;
    case gsAddInitialPlayer:
    case gsAddPlayer:
      if (actNow && inScene > 30) {
        // Takes two turns: the first types the name, a later one confirms it with Return and the
        // OK button, so the letters are handled before the confirmation.
        if (!typedName_) {
          for (char c : std::string("BOT")) {
            plat::TPlatformEvent e;
            e.Kind = plat::TEventKind::Char;
            e.Char = uint8_t(c);
            out.push_back(e);
          }
          typedName_ = true;
        } else {
          plat::TPlatformEvent e;
          e.Kind = plat::TEventKind::KeyDown;
          e.Key = VK_RETURN;
          out.push_back(e);
          ClickButtonOf(out, form_.FrontEnd->AddNameOKButton.get());
        }
        lastActionFrame_ = frame;
      }
      break;
    case gsMenu:
      if (actNow && inScene > 60 && ClickButtonOf(out, form_.FrontEnd->PlayButton.get()))
        lastActionFrame_ = frame;
      break;
    case gsMap:
      if (actNow && inScene > 60 && ClickButtonOf(out, form_.FrontEnd->MapPlayButton.get()))
        lastActionFrame_ = frame;
      break;
    case gsObjectiveInfo:
      // The frame limit counts from the objective screen on, not from the first move.
      if (!levelRunning_) {
        levelRunning_ = true;
        levelStartFrame_ = frame;
      }
      if (actNow && inScene > 30) {
        Click(out, 683, 600);
        lastActionFrame_ = frame;
      }
      break;
    case gsMainGame: {
      if (played_ >= levels_) break;
      // A swap needs two clicks. The first sets this to 2, so the second follows two calls later,
      // and no new move is chosen meanwhile.
      if (pendingSecond_ > 0) {
        if (--pendingSecond_ == 0) {
          Click(out, secondX_, secondY_);
          lastActionFrame_ = frame;
        }
        break;
      }
      calmFrames_ = BoardCalm() ? calmFrames_ + 1 : 0;
      // Three calm frames in a row are required, since the board can look at rest for a moment
      // between two steps of a cascade.
      if (calmFrames_ >= 3 && frame - lastActionFrame_ >= 4) {
        int x1, y1, x2, y2;
        if (ChooseMove(x1, y1, x2, y2)) {
          Click(out, x1, y1);
          secondX_ = x2;
          secondY_ = y2;
          pendingSecond_ = 2;
          lastActionFrame_ = frame;
          calmFrames_ = 0;
        }
      }
      break;
    }
    case gsStageResult:
      if (actNow && inScene > 90 && ClickButtonOf(out, form_.Round->StageResultOKButton.get()))
        lastActionFrame_ = frame;
      break;
    case gsStickerBook:
      if (actNow && inScene > 30) BookInputs(out, frame);
      break;
    case gsEndingStory:
      if (actNow && inScene > 30) {
        // Logged once, although this branch can run many times while the ending is shown.
        if (!reachedEnding_ && log_) log_("ending reached");
        reachedEnding_ = true;
        if (played_ >= levels_) done_ = true;
        else if (ClickButtonOf(out, form_.MetaGame->EndingStorySkipButton.get()))
          lastActionFrame_ = frame;
      }
      break;
    case gsConfirmWindow:
      if (actNow && inScene > 30) {
        plat::TPlatformEvent e;
        e.Kind = plat::TEventKind::KeyDown;
        e.Key = VK_RETURN;
        out.push_back(e);
        lastActionFrame_ = frame;
      }
      break;
    default:
      break;
  }
  return out;
}
