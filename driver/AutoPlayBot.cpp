#include "driver/AutoPlayBot.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "board/GameBoardClass.h"
#include "foundation/BuySlotsClass.h"
#include "foundation/PanelMoverClass.h"
#include "round/RoundRules.h"
#include "shell/UMainIncludes.h"
#include "tools/CollectorBombToolClass.h"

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
    case mdGold:
      return "gold";
    case mdSilver:
      return "silver";
    case mdBronze:
      return "bronze";
    default:
      return "none";
  }
}

}  // namespace

TAutoPlayBot::TAutoPlayBot(TFormMain& form, int levels, std::function<void(const std::string&)> log)
    : form_(form), levels_(std::max(levels, 1)), log_(std::move(log)) {
  form_.Round().OnRoundFinished = [this](int island, int level, bool won, int seconds,
                                         TMedalKind medal) {
    OnRoundFinished(island, level, won, seconds, int(medal));
  };
}

TAutoPlayBot::~TAutoPlayBot() {
  form_.Round().OnRoundFinished = nullptr;
}

void TAutoPlayBot::OnRoundFinished(int island, int level, bool won, int seconds, int medal) {
  ++played_;
  levelRunning_ = false;
  const int used = ToolsUsed - toolsAtStart_;
  toolsAtStart_ = ToolsUsed;
  TLevelResult r;
  r.Island = island;
  r.Level = level;
  r.Won = won;
  r.Seconds = seconds;
  const TRoundPlay::TView round = form_.Round().View();
  r.LevelTime = round.LevelTime;
  r.Medal = medal;
  r.ToolsUsed = used;
  // What the level brought: the gains less the gold medal's bonus, which is told apart.
  r.Gathered = form_.MetaGame().View().LevelGains;
  if (won) {
    r.BonusKind = int(round.BonusElementKind);
    r.BonusCount = round.BonusElementCount;
    r.Gathered[r.BonusKind] = std::max(0.0f, r.Gathered[r.BonusKind] - r.BonusCount);
  }
  results_.push_back(r);
  if (won && level == IslandLastLevel(island))
    ShotAt(frame_ + 25, "boss" + std::to_string(island) + "-ko");
  char head[128];
  if (won) {
    ++won_;
    std::snprintf(head, sizeof head, "level %d-%d won in %d s of %d medal %s tools %d", island,
                  level, seconds, r.LevelTime, MedalName(medal), used);
  } else {
    exitCode_ = 1;
    std::snprintf(head, sizeof head, "level %d-%d lost in %d s of %d medal none tools %d", island,
                  level, seconds, r.LevelTime, used);
  }
  static const char* const kKinds[kElementKindCount] = {"fruit", "flower", "potion", "goldtile",
                                                        "spider"};
  std::string line = std::string(head) + " gathered";
  char piece[64];
  for (int k = 0; k < kElementKindCount; ++k) {
    std::snprintf(piece, sizeof piece, " %s %.1f", kKinds[k], r.Gathered[k]);
    line += piece;
  }
  std::snprintf(piece, sizeof piece, " bonus %s %.0f", kKinds[r.BonusKind], r.BonusCount);
  line += piece;
  if (Person()) LogPlayedTime(island, level);
  if (log_) log_(line);
}

void TAutoPlayBot::ShotAt(int frame, std::string name) {
  if (OnShot) shots_.push_back({frame, std::move(name)});
}

void TAutoPlayBot::Click(std::vector<plat::TPlatformEvent>& out, int x, int y) const {
  out.push_back(Mouse(plat::TEventKind::MouseMove, x, y));
  auto down = Mouse(plat::TEventKind::MouseDown, x, y);
  out.push_back(down);
  auto up = Mouse(plat::TEventKind::MouseUp, x, y);
  out.push_back(up);
}

bool TAutoPlayBot::ClickButtonOf(std::vector<plat::TPlatformEvent>& out,
                                 const TButtonView& b) const {
  if (!b.Visible || !b.Enabled || b.Left < -100 || b.Top < -100) return false;
  Click(out, b.Left + std::max(b.Width, 2) / 2, b.Top + std::max(b.Height, 2) / 2);
  return true;
}

bool TAutoPlayBot::BoardCalm() const {
  const TBoardView board = form_.Round().BoardView();
  if (!board.CanDraw || !board.Visible) return false;
  if (round_.SwapsRunning > 0 || round_.GroupsRunning || round_.ShuffleAwayRunning) return false;
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y) {
      const TTileActionState s = board.TileStates(x, y);
      if (s != tsIdle && s != tsUnused && s != tsChained) return false;
    }
  return true;
}

TSimpleObjectArray TAutoPlayBot::LinesOfSwap(const TBoardView& board, TPoint a, TPoint b,
                                             TBoardData& trial) const {
  trial = board.BoardData;
  std::swap(trial[a], trial[b]);
  auto value = [&](int x, int y) -> int {
    const TBoardTile& t = trial(x, y);
    const TTileActionState s = board.TileStates(x, y);
    if (s != tsIdle && s != tsChained) return -1;
    if (t.ObjectKind != okFruit || !IsLineValue(t.ElementCode) || t.WormState == 2) return -1;
    return t.ElementCode;
  };
  TSimpleObjectArray covered;
  for (TPoint c : {a, b}) {
    const int v = value(c.X, c.Y);
    if (v < 0) continue;
    int left = c.X, right = c.X, top = c.Y, bottom = c.Y;
    while (left > 1 && value(left - 1, c.Y) == v) --left;
    while (right < kBoardCols && value(right + 1, c.Y) == v) ++right;
    while (top > 1 && value(c.X, top - 1) == v) --top;
    while (bottom < kBoardRows && value(c.X, bottom + 1) == v) ++bottom;
    if (right - left >= 2)
      for (int x = left; x <= right; ++x) covered(x, c.Y) = true;
    if (bottom - top >= 2)
      for (int y = top; y <= bottom; ++y) covered(c.X, y) = true;
  }
  return covered;
}

int TAutoPlayBot::FramesCovered(const TBoardView& board, TPoint a, TPoint b) const {
  TBoardData trial;
  const TSimpleObjectArray covered = LinesOfSwap(board, a, b, trial);
  int frames = 0;
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y) {
      if (covered(x, y) && round_.LockerFrames(x, y) > 0) ++frames;
    }
  return frames;
}

bool TAutoPlayBot::FindUniBubble(const std::function<bool(TPoint, bool)>& wanted, int& x,
                                 int& y) const {
  const TBoardView board = form_.Round().BoardView();
  for (int bx = 1; bx <= kBoardCols; ++bx)
    for (int by = 1; by <= kBoardRows; ++by) {
      const TBoardTile& t = board.BoardData(bx, by);
      if (t.ObjectKind != okFruit || t.ElementCode != ecUniBubble || t.HasWeb ||
          t.ChainLockLevel > 0 || t.IsFruitBomb || board.TileStates(bx, by) != tsIdle)
        continue;
      if (!wanted({bx, by}, round_.LockerFrames(bx, by) > 0)) continue;
      x = board.Left + (bx - 1) * kTileSize + kTileSize / 2;
      y = board.Top + (by - 1) * kTileSize + kTileSize / 2;
      return true;
    }
  return false;
}

bool TAutoPlayBot::ChooseUniBubble(bool anyBubble, int& x, int& y) const {
  // Gold-tile frames need a line over their tile, which a bubble never makes.
  return FindUniBubble([anyBubble](TPoint, bool onFrame) { return anyBubble || onFrame; }, x, y);
}

int TAutoPlayBot::TileValue(const TBoardView& board, TPoint p) const {
  if (Person()) return PersonTileValue(board, p);
  if (!OnBoard(p) || !IsContentTile(board.BoardData[p])) return 0;
  TIndividualElementKind slot;
  const bool needed = ElementSlotOf(board.BoardData[p].ElementCode, slot) && round_.Needed[slot];
  if (!overtime_) return needed ? 11 : 1;
  // Past half the level time: a tool's hit lowers the gold-tile frame on its tile as a line does,
  // and clearing a tile under a potion brings the potion down.
  const bool frame = round_.LockerFrames(p.X, p.Y) > 0 &&
                     (round_.Needed[ieGoldTile1] || round_.Needed[ieGoldTile2]);
  return (needed ? 11 : 1) + (frame ? 10 : 0) + (UnderNeededPotion(board.BoardData, p) ? 10 : 0);
}

int TAutoPlayBot::SwapGain(const TBoardData& data, TPoint a, TPoint b) const {
  int score = 0;
  for (TPoint p : {a, b}) {
    TIndividualElementKind slot;
    if (OnBoard(p) && ElementSlotOf(data[p].ElementCode, slot) && round_.Needed[slot]) score += 10;
    if (overtime_ && UnderNeededPotion(data, p)) score += 10;
  }
  return score;
}

bool TAutoPlayBot::UnderNeededPotion(const TBoardData& data, TPoint p) const {
  if (!OnBoard(p)) return false;
  for (int y = p.Y - 1; y >= 1; --y) {
    TIndividualElementKind slot;
    const uint8_t code = data(p.X, y).ElementCode;
    if (IsPotionCode(code) && ElementSlotOf(code, slot) && round_.Needed[slot]) return true;
  }
  return false;
}

// The panel asks only for what lines alone bring slowly: frames, potions, spiders.
bool TAutoPlayBot::OnlySlowOnesNeeded() const {
  auto slow = [](int k) {
    return k == ieGoldTile1 || k == ieGoldTile2 || k == iePotion1 || k == iePotion2 ||
           k == ieSpider;
  };
  bool lastSlowOnes = false;
  for (int k = 0; k < kIndividualElementCount; ++k)
    if (round_.Needed[size_t(k)]) {
      lastSlowOnes = slow(k);
      if (!lastSlowOnes) break;
    }
  return lastSlowOnes;
}

// What a tool's hit on the tile takes, by the tiles' values.
int TAutoPlayBot::ToolHitValue(const TBoardView& board, TNewToolKind kind, TPoint p) const {
  int value = 0;
  switch (kind) {
    case tlHammer:
      if (board.CanHammerTile(p)) value = TileValue(board, p);
      break;
    case tlBomb:
      if (board.CanBombTile(p))
        for (const TAreaOffset& o : Area2x2()) value += TileValue(board, {p.X + o.DX, p.Y + o.DY});
      break;
    case tlBigBomb:
      if (board.CanBigBombTile(p)) {
        value = TileValue(board, p);
        for (const TAreaOffset& o : BigBombArea45())
          value += TileValue(board, {p.X + o.DX, p.Y + o.DY});
      }
      break;
    case tlBlaster:
      if (board.CanBlastTile(p))
        for (int bx = 1; bx <= kBoardCols; ++bx)
          for (int by = 1; by <= kBoardRows; ++by)
            if (IsContentTile(board.BoardData(bx, by)) &&
                board.BoardData(bx, by).ElementCode == board.BoardData[p].ElementCode)
              value += TileValue(board, {bx, by});
      break;
    case tlHorzLightning:
      if (board.CanHorzLightningTile(p))
        for (int bx = 1; bx <= kBoardCols; ++bx) value += TileValue(board, {bx, p.Y});
      break;
    case tlVertLightning:
      if (board.CanVertLightningTile(p))
        for (int by = 1; by <= kBoardRows; ++by) value += TileValue(board, {p.X, by});
      break;
    default:
      break;
  }
  return value;
}

bool TAutoPlayBot::ChooseTool(int moveValue, int& toolX, int& toolY, int& tileX, int& tileY) {
  TToolsAndBosses& tools = form_.Tools();
  const TToolsAndBosses::TView toolsView = tools.View();
  const TBoardView board = form_.Round().BoardView();
  if (tools.ToolHitPending() || tools.ToolEffectBusy() || tools.EnergyToolInHand()) return false;
  // The energy level of a tool, and the highest level whose tool the level offers: energy
  // kept for no better tool is spent on any tile that is needed.
  auto levelOf = [](TNewToolKind kind) {
    for (int l = 1; l <= 6; ++l)
      if (ToolOfEnergyLevel(l) == kind) return l;
    return 0;
  };
  int topLevel = 0;
  for (const TToolsAndBosses::TView::TEnergyToolView& t : toolsView.EnergyTools)
    if (t.Available) topLevel = std::max(topLevel, levelOf(t.ToolKind));
  const bool lastSlowOnes = OnlySlowOnesNeeded();
  int best = 0;  // the best margin over what the tool must beat
  struct TAim {
    int Margin;
    TPoint Tile;
    const TEnergyToolConfig* Tool;
  };
  std::vector<TAim> seen;
  TPoint bestTile{0, 0};
  const TEnergyToolConfig* bestTool = nullptr;
  for (int i = 0; i < kEnergyToolCount; ++i) {
    const TToolsAndBosses::TView::TEnergyToolView& t = toolsView.EnergyTools[size_t(i)];
    if (!t.Available || !t.Accessible || !t.Enabled) continue;
    // A person picks a tool up only for a plain gain: a needed tile more than the move, or
    // any hit on the last frames, potions and spiders the panel asks for.
    const int bar = (levelOf(t.ToolKind) == topLevel ? std::min(moveValue, 10) : moveValue) +
                    (Person() && !lastSlowOnes ? 11 : 0);
    for (int x = 1; x <= kBoardCols; ++x)
      for (int y = 1; y <= kBoardRows; ++y) {
        const TPoint p{x, y};
        const int value = ToolHitValue(board, t.ToolKind, p);
        if (Person() && value - bar > 0) seen.push_back({value - bar, p, &kEnergyTools[i]});
        if (value - bar > best) {
          best = value - bar;
          bestTile = p;
          bestTool = &kEnergyTools[i];
        }
      }
  }
  if (!bestTool) return false;
  if (Person()) {
    // Any aim about as good as the best: a person does not count every tile.
    std::erase_if(seen, [&](const TAim& a) { return 4 * a.Margin < 3 * best; });
    const TAim& a = seen[std::uniform_int_distribution<size_t>(0, seen.size() - 1)(rng_)];
    bestTile = a.Tile;
    bestTool = a.Tool;
  }
  toolX = (bestTool->HitRect.Left + bestTool->HitRect.Right) / 2;
  toolY = (bestTool->HitRect.Top + bestTool->HitRect.Bottom) / 2;
  tileX = board.Left + (bestTile.X - 1) * kTileSize + kTileSize / 2;
  tileY = board.Top + (bestTile.Y - 1) * kTileSize + kTileSize / 2;
  return true;
}

bool TAutoPlayBot::ChooseMove(int& x1, int& y1, int& x2, int& y2, int& value) {
  const TBoardView board = form_.Round().BoardView();
  const TBoardData& data = board.BoardData;
  int best = -1;
  TPoint bestA{0, 0}, bestB{0, 0};
  for (int attempt = 0; attempt < 24; ++attempt) {
    TPoint a, b;
    if (!board.FindPossibleMove(a, b)) break;
    int score = SwapGain(data, a, b);
    score += std::max(a.Y, b.Y);  // lower moves stir up more cascades
    if (score > best) {
      best = score;
      bestA = a;
      bestB = b;
    }
  }
  if (best < 0) return false;
  // Gold-tile frames go only with a line over their tile: once the panel needs nothing else,
  // a move whose lines cover most frames wins, wherever on the board it is.
  bool framesOnly = round_.Needed[ieGoldTile1] || round_.Needed[ieGoldTile2];
  for (int k = 0; k < kIndividualElementCount && framesOnly; ++k)
    if (k != ieGoldTile1 && k != ieGoldTile2 && round_.Needed[size_t(k)]) framesOnly = false;
  framesStuck_ = false;
  if (framesOnly) {
    int bestFrames = 0;
    for (int x = 1; x <= kBoardCols; ++x)
      for (int y = 1; y <= kBoardRows; ++y)
        for (TPoint q : {TPoint{x + 1, y}, TPoint{x, y + 1}}) {
          const TPoint p{x, y};
          if (!board.CanHintSwap(p, q) || !board.SwapMakesLine(p, q)) continue;
          const int frames = FramesCovered(board, p, q);
          if (frames > bestFrames) {
            bestFrames = frames;
            bestA = p;
            bestB = q;
          }
        }
    framesStuck_ = bestFrames == 0;
  }
  value = best - std::max(bestA.Y, bestB.Y) + 3;  // about three tiles cleared
  x1 = board.Left + (bestA.X - 1) * kTileSize + kTileSize / 2;
  y1 = board.Top + (bestA.Y - 1) * kTileSize + kTileSize / 2;
  x2 = board.Left + (bestB.X - 1) * kTileSize + kTileSize / 2;
  y2 = board.Top + (bestB.Y - 1) * kTileSize + kTileSize / 2;
  return true;
}

// The book: a conversation is clicked through balloon by balloon, a tutorial page or tip is
// closed with its OK; otherwise the highest
// affordable slot of the island is bought, and with nothing left to buy Play is pressed.
void TAutoPlayBot::BookInputs(std::vector<plat::TPlatformEvent>& out, int frame) {
  TMetaGame& meta = form_.MetaGame();
  const TMetaGame::TView book = meta.View();
  if (book.DialogActive) {
    Click(out, 683, 300);
    lastActionFrame_ = frame;
    return;
  }
  // A tutorial page or tip over the book takes the mouse: its OK once it has faded in.
  if (form_.Round().TutorialLayerShown()) {
    const bool page = round_.PageActive;
    const bool shown = page ? round_.PageAlpha >= 1 : round_.TipAlpha >= 1;
    if (shown && ClickButtonOf(out, page ? round_.TutorialOKButton : round_.ToolTipOKButton))
      lastActionFrame_ = frame;
    return;
  }
  if (!book.ShopEnabled || book.ShopJustBought || form_.Effects().SmallLirrelCheering() ||
      book.BuySlotsPanelState != TPanelMover::psShown)
    return;
  meta.UpdateAffordableSlots();
  const TMetaGame::TView shop = meta.View();
  // The fourth slot closes the island's chapter and Play then leads to the next island: it
  // waits until the island's boss level has been won (the book is reached only after a won
  // level, and levels are played in order).
  const bool bossBeaten = shop.ShopLevelIdx >= IslandLastLevel(shop.ShopIslandIdx) ||
                          shop.NextUncompletedIslandIdx > shop.ShopIslandIdx;
  for (int s = 4; BuyUpgrades && s >= 1; --s) {
    const TMetaGame::TView::TSlotView& d = shop.Slots[size_t(s)];
    if (!d.Present || d.Bought || !d.Affordable || d.Locked) continue;
    if (s == 4 && !bossBeaten) continue;
    if (ClickButtonOf(out, shop.BuyButtons[size_t(s)])) {
      char line[48];
      std::snprintf(line, sizeof line, "bought %d-%d", int(shop.ShopIslandIdx), s);
      if (log_) log_(line);
      lastActionFrame_ = frame;
      return;
    }
  }
  // With the book complete Play leads to the last conversation and the ending story.
  if (played_ >= levels_ && !meta.IsBookComplete()) {
    done_ = true;
    return;
  }
  if (ClickButtonOf(out, shop.BookPlayButton)) lastActionFrame_ = frame;
}

void TAutoPlayBot::WatchStory() {
  if (!log_) return;
  const TMetaGame::TView meta = form_.MetaGame().View();
  if (meta.DialogActive && !dialogActive_)
    log_("conversation " + std::to_string(meta.Conversation));
  dialogActive_ = meta.DialogActive;
  if (round_.BookCommentPhase != 0 && bookCommentPhase_ == 0)
    log_("book comment " + round_.BookCommentText);
  bookCommentPhase_ = round_.BookCommentPhase;
  const TFrontEnd::TView front = form_.FrontEnd().View();
  if (front.MapCommentPhase != 0 && mapCommentPhase_ == 0 && form_.Scene() == gsMap)
    log_("map message " + front.MapCommentText);
  mapCommentPhase_ = front.MapCommentPhase;
}

std::vector<plat::TPlatformEvent> TAutoPlayBot::NextInputs(int frame) {
  std::vector<plat::TPlatformEvent> out;
  frame_ = frame;
  round_ = form_.Round().View();
  TakeDueShots(frame);
  if (done_) return out;
  WatchStory();
  const TGameSceneValues scene = form_.Scene();
  NoteScene(scene, frame);
  if (levelRunning_ && GiveUpOverlongLevel(frame)) return out;
  const bool fading = form_.View().TransitionBusy;
  const bool actNow = !fading && frame - lastActionFrame_ >= (Person() ? MenuPause() : 8);
  SceneInputs(out, scene, frame, actNow);
  return out;
}

void TAutoPlayBot::TakeDueShots(int frame) {
  for (size_t i = 0; i < shots_.size();) {
    if (shots_[i].Frame > frame) {
      ++i;
      continue;
    }
    OnShot(shots_[i].Name);
    shots_.erase(shots_.begin() + long(i));
  }
}

void TAutoPlayBot::NoteScene(TGameSceneValues scene, int frame) {
  if (int(scene) == lastScene_) return;
  lastScene_ = int(scene);
  sceneSince_ = frame;
  if (scene == gsEndingStory) {
    ShotAt(frame + 150, "ending");
    ShotAt(frame + 700, "ending2");
  }
}

bool TAutoPlayBot::GiveUpOverlongLevel(int frame) {
  const int limit = FrameLimitPerLevel > 0 ? FrameLimitPerLevel : round_.Time * 33 * 3 + 2000;
  if (frame - levelStartFrame_ <= limit) return false;
  levelRunning_ = false;
  OnRoundFinished(form_.Round().SelectedIsland(), form_.Round().SelectedLevel(), false,
                  round_.PlayingSeconds, mdNone);
  static const char* const kSlots[kIndividualElementCount] = {
      "potion1", "potion2", "fruit1", "fruit2",    "fruit3",   "fruit4",
      "fruit5",  "fruit6",  "fruit7", "fruit8",    "flower1",  "flower2",
      "flower3", "flower4", "spider", "goldtile1", "goldtile2"};
  std::string needs = "gave up, still needed:";
  for (int k = 0; k < kIndividualElementCount; ++k)
    if (round_.Needed[size_t(k)]) {
      needs += ' ';
      needs += kSlots[k];
    }
  if (log_) log_(needs);
  if (OnShot)
    OnShot("gave-up" + std::to_string(form_.Round().SelectedIsland()) + "-" +
           std::to_string(form_.Round().SelectedLevel()));
  done_ = true;
  return true;
}

void TAutoPlayBot::SceneInputs(std::vector<plat::TPlatformEvent>& out, TGameSceneValues scene,
                               int frame, bool actNow) {
  const int inScene = frame - sceneSince_;
  switch (scene) {
    case gsOpeningStory:
      // A few seconds of the story, its first narration under way, then the skip button.
      if (actNow && inScene > 120) {
        ClickButtonOf(out, form_.MetaGame().View().OpeningStorySkipButton);
        lastActionFrame_ = frame;
      }
      break;
    case gsTutorial:
      if (actNow && inScene > 30 && ClickButtonOf(out, round_.TutorialOKButton))
        lastActionFrame_ = frame;
      break;
    case gsTutorialToolTip:
      if (actNow && inScene > 30 && ClickButtonOf(out, round_.ToolTipOKButton))
        lastActionFrame_ = frame;
      break;
    case gsCompanyLogos:
    case gsSplash:
      if (actNow && inScene > 40) {
        Click(out, 683, 384);
        lastActionFrame_ = frame;
      }
      break;
    case gsAddInitialPlayer:
    case gsAddPlayer:
      if (actNow && inScene > 30) NameInputs(out, frame);
      break;
    case gsMenu:
      MenuInputs(out, frame, actNow && inScene > 60);
      break;
    case gsMap:
      if (actNow && inScene > 60) MapInputs(out, frame);
      break;
    case gsObjectiveInfo:
      ObjectiveInputs(out, frame, actNow && inScene > 30);
      break;
    case gsMainGame:
      PlayInputs(out, frame);
      break;
    case gsStageResult:
      if (actNow && inScene > 90 && ClickButtonOf(out, round_.StageResultOKButton))
        lastActionFrame_ = frame;
      break;
    case gsStickerBook:
      if (actNow && inScene > 30) BookInputs(out, frame);
      break;
    case gsEndingStory:
      // Watched to its end, which leads back to the menu.
      if (!reachedEnding_ && log_) log_("ending reached");
      reachedEnding_ = true;
      break;
    case gsConfirmWindow:
      if (actNow && inScene > 30) ConfirmInputs(out, frame);
      break;
    default:
      break;
  }
}

void TAutoPlayBot::NameInputs(std::vector<plat::TPlatformEvent>& out, int frame) {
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
    ClickButtonOf(out, form_.FrontEnd().View().AddNameOKButton);
  }
  lastActionFrame_ = frame;
}

void TAutoPlayBot::MenuInputs(std::vector<plat::TPlatformEvent>& out, int frame, bool ready) {
  // After the ending the menu's Play asks for a new game over the finished book: the bot
  // asks once, keeps its progress, and the run is over back on the menu.
  if (reachedEnding_ && askedNewGame_) {
    if (log_) log_("menu after the ending");
    done_ = true;
    return;
  }
  if (ready && ClickButtonOf(out, form_.FrontEnd().View().PlayButton)) {
    lastActionFrame_ = frame;
    askedNewGame_ = reachedEnding_;
  }
}

void TAutoPlayBot::MapInputs(std::vector<plat::TPlatformEvent>& out, int frame) {
  if (!ClickButtonOf(out, form_.FrontEnd().View().MapPlayButton)) return;
  lastActionFrame_ = frame;
  // Play pressed again and again with no level starting: the game refuses the level.
  if (++mapPlaysUnanswered_ > 3) {
    if (log_)
      log_("the game refused level " + std::to_string(form_.Round().SelectedIsland()) + "-" +
           std::to_string(form_.Round().SelectedLevel()));
    exitCode_ = 1;
    done_ = true;
  }
}

void TAutoPlayBot::ObjectiveInputs(std::vector<plat::TPlatformEvent>& out, int frame, bool ready) {
  mapPlaysUnanswered_ = 0;
  if (!levelRunning_) {
    levelRunning_ = true;
    levelStartFrame_ = frame;
    if (form_.Round().SelectedLevel() == 1)
      ShotAt(frame + 200, "island" + std::to_string(form_.Round().SelectedIsland()));
  }
  if (ready) {
    Click(out, 683, 600);
    lastActionFrame_ = frame;
  }
}

void TAutoPlayBot::PlayInputs(std::vector<plat::TPlatformEvent>& out, int frame) {
  if (played_ >= levels_) return;
  if (Person()) {
    PersonStep(out, frame);
    return;
  }
  if (pendingSecond_ > 0) {
    if (--pendingSecond_ == 0) {
      Click(out, secondX_, secondY_);
      lastActionFrame_ = frame;
    }
    return;
  }
  calmFrames_ = BoardCalm() ? calmFrames_ + 1 : 0;
  if (calmFrames_ >= 3 && frame - lastActionFrame_ >= 4) FastAction(out, frame);
}

void TAutoPlayBot::FastAction(std::vector<plat::TPlatformEvent>& out, int frame) {
  // Past half the level time the bot goes for what keeps the level from its end: needed
  // potions are brought down, frames are hit with tools, bubbles are clicked.
  overtime_ = 2 * round_.ElapsedSeconds >= round_.LevelTime;
  int x1, y1, x2, y2, value = 0;
  const bool move = ChooseMove(x1, y1, x2, y2, value);
  int tx, ty, px, py;
  if (overtime_ && ChooseUniBubble(!move || framesStuck_, px, py)) {
    // A bubble takes its colour when clicked and may then join a line.
    Click(out, px, py);
    lastActionFrame_ = frame;
    calmFrames_ = 0;
  } else if (ChooseTool(move ? value : 0, tx, ty, px, py)) {
    // Picked from its hook, carried over the tile and applied there.
    Click(out, tx, ty);
    out.push_back(Mouse(plat::TEventKind::MouseMove, px, py));
    secondX_ = px;
    secondY_ = py;
    pendingSecond_ = 3;
    lastActionFrame_ = frame;
    calmFrames_ = 0;
    ++ToolsUsed;
  } else if (move) {
    Click(out, x1, y1);
    secondX_ = x2;
    secondY_ = y2;
    pendingSecond_ = 2;
    lastActionFrame_ = frame;
    calmFrames_ = 0;
  }
}

void TAutoPlayBot::ConfirmInputs(std::vector<plat::TPlatformEvent>& out, int frame) {
  const TFrontEnd::TView w = form_.FrontEnd().View();
  // A lost level is tried again; a new game over the finished book is declined.
  if (w.ConfirmKind == ckNewGame) {
    if (ClickButtonOf(out, w.ConfirmNegativeButton)) {
      if (log_) log_("new game declined");
      lastActionFrame_ = frame;
    }
  } else if (ClickButtonOf(out, w.ConfirmPositiveButton)) {
    lastActionFrame_ = frame;
  }
}
