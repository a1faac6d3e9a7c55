// Spider glue: the spiders' questions are answered by the board, their webs go onto it, and
// a hit spider is rewarded; the board's web and bubble requests start their effects.
#include <string>

#include "board/GameBoardClass.h"
#include "effects/Effects.h"
#include "foundation/BuySlotsClass.h"
#include "round/RoundPlay.h"
#include "round/RoundPlayComponents.h"

// Joins the crawling spiders to the board and the round through callbacks: the spiders ask where
// they may walk or leave a web, and the answers come from the current board view. Hits and waves
// come back the same way and lead to rewards or new spiders. WireEvents calls this after creating
// Turn, which the first assignments dereference.
void TRoundPlay::WireSpiderEvents() {
  Turn->OnWebGone = [this](TPoint pos) { WebEffect->Start(pos); };
  Turn->OnUniBubblePopped = [this](TPoint pos) { UniBubbleEffect->Start(pos); };
  TCrawlingSpiders& s = *CrawlingSpiders;
  s.OnPutWeb = [this](TPoint pos) { OnCrawlingSpidersPutWeb(pos); };
  s.OnFruitsIntervalReached = [this] { OnCrawlingSpidersFruitsIntervalReached(); };
  s.OnTilePossibleToWebQuestion = [this](TPoint pos, bool& possible) {
    OnCrawlingSpidersTilePossibleToWebQuestion(pos, possible);
  };
  s.OnTopBoardPosRequest = [this](TPoint& pos) { OnCrawlingSpidersTopBoardPosRequest(pos); };
  s.OnOneSpiderHit = [this](int32_t x, int32_t y, bool& required) {
    OnCrawlingSpidersOneSpiderHit(x, y, required);
  };
  s.OnCanAddSpiderForHunt = [this](bool& canAdd) { OnCrawlingSpidersCanAddSpiderForHunt(canAdd); };
  s.OnFallingPosUpdate = [this](TPoint p) { effects_.BurstBounceDust(p.X + 15, p.Y - 35, 2); };
}

void TRoundPlay::ConfigureSpiders(const TLevelFileRecord& rec) {
  CrawlingSpiders->FruitsInterval = rec.FruitsInterval;
  CrawlingSpiders->MaxSpidersOnBoard = rec.MaxSpidersOnBoard;
  CrawlingSpiders->MaxWebs = rec.MaxWebs;
  CrawlingSpiders->OneWebEveryProb = rec.OneWebEveryProb;
}

void TRoundPlay::OnCrawlingSpidersPutWeb(TPoint tilePos) {
  GameBoard->AddWeb(tilePos);
}

void TRoundPlay::OnCrawlingSpidersFruitsIntervalReached() {
  // The cells and the web count come from one view, so they agree. The spiders get the cells
  // before the wave starts.
  const TBoardView board = GameBoard->View();
  CrawlingSpiders->SetBoardData(board.BoardData);
  CrawlingSpiders->StartWave(board.CountWebs());
}

void TRoundPlay::OnCrawlingSpidersTilePossibleToWebQuestion(TPoint tilePos, bool& possible) {
  possible = GameBoard->View().CanWormEnter(tilePos);
}

void TRoundPlay::OnCrawlingSpidersTopBoardPosRequest(TPoint& topTilePos) {
  TPoint pos{0, 0};
  // When no top cell is found, the caller's position stays as it was.
  if (GameBoard->View().RandomTopCell(pos)) topTilePos = pos;
}

void TRoundPlay::OnCrawlingSpidersOneSpiderHit(int x, int y, bool& isRequiredElement) {
  // The answer is given before the reward: the spider flies to the collection panel only while its
  // slot still needs one, but the owned amount grows by 1 either way.
  isRequiredElement = ElementGather->IsSlotNeeded(ieSpider);
  if (isRequiredElement && FlowingElements) FlowingElements->LaunchSpider(x, y);
  BuySlots->AddOwnedElements(elSpider, 1.0f);
}

void TRoundPlay::OnCrawlingSpidersCanAddSpiderForHunt(bool& canAdd) {
  // The shuffle effect begins by hitting all spiders, so none may join while it is active.
  canAdd = !(ShuffleAwayEffect->IsActive());
}

void TRoundPlay::HitSpidersOnEmptiedCells() {
  CrawlingSpiders->HitSpidersOnEmptiedCells(GameBoard->View().TileStates);
}
