// Spider glue: the spiders' questions are answered by the board, their webs go onto it, and
// a hit spider is rewarded; the board's web and bubble requests start their effects.
#include "round/UMainRoundInternal.h"

void TFormMain::WireSpiderEvents() {
  if (GameBoard) {
    GameBoard->OnWebEffectRequest = [this](TObject*, TPoint pos) {
      if (WebEffect) WebEffect->Start(pos);
    };
    GameBoard->OnUniBubbleEffectRequest = [this](TObject*, TPoint pos) {
      if (UniBubbleEffect) UniBubbleEffect->Start(pos);
    };
  }
  if (!CrawlingSpiders) return;
  TCrawlingSpiders& s = *CrawlingSpiders;
  s.OnPutWeb = [this](TObject*, TPoint pos) { OnCrawlingSpidersPutWeb(pos); };
  s.OnFruitsIntervalReached = [this](TObject*) { OnCrawlingSpidersFruitsIntervalReached(); };
  s.OnTilePossibleToWebQuestion = [this](TObject*, TPoint pos, bool& possible) {
    OnCrawlingSpidersTilePossibleToWebQuestion(pos, possible);
  };
  s.OnTopBoardPosRequest = [this](TObject*, TPoint& pos) {
    OnCrawlingSpidersTopBoardPosRequest(pos);
  };
  s.OnOneSpiderHit = [this](TObject*, int32_t x, int32_t y, bool& required) {
    OnCrawlingSpidersOneSpiderHit(x, y, required);
  };
  s.OnCanAddSpiderForHunt = [this](TObject*, bool& canAdd) {
    OnCrawlingSpidersCanAddSpiderForHunt(canAdd);
  };
  // The bounce dust of a rolling spider and the tool tip of a landing spider come with the
  // decorative effects and the tool tips.
}

void TFormMain::ConfigureSpiders(const TLevelFileRecord& rec) {
  if (!CrawlingSpiders) return;
  CrawlingSpiders->FruitsInterval = rec.FruitsInterval;
  CrawlingSpiders->MaxSpidersOnBoard = rec.MaxSpidersOnBoard;
  CrawlingSpiders->MaxWebs = rec.MaxWebs;
  CrawlingSpiders->OneWebEveryProb = rec.OneWebEveryProb;
}

void TFormMain::OnCrawlingSpidersPutWeb(TPoint tilePos) {
  if (GameBoard) GameBoard->AddWeb(tilePos);
}

void TFormMain::OnCrawlingSpidersFruitsIntervalReached() {
  if (!CrawlingSpiders || !GameBoard) return;
  CrawlingSpiders->SetBoardData(GameBoard->BoardData);
  CrawlingSpiders->StartWave(GameBoard->CountWebs());
}

void TFormMain::OnCrawlingSpidersTilePossibleToWebQuestion(TPoint tilePos, bool& possible) {
  if (GameBoard) possible = GameBoard->CanWormEnter(tilePos);
}

void TFormMain::OnCrawlingSpidersTopBoardPosRequest(TPoint& topTilePos) {
  TPoint pos{0, 0};
  if (GameBoard && GameBoard->RandomTopCell(pos)) topTilePos = pos;
}

void TFormMain::OnCrawlingSpidersOneSpiderHit(int x, int y, bool& isRequiredElement) {
  isRequiredElement = ElementGather && ElementGather->IsSlotNeeded(ieSpider);
  if (isRequiredElement && FlowingElements) FlowingElements->LaunchSpider(x, y);
  if (BuySlots) BuySlots->AddOwnedElements(elSpider, 1.0f);
}

void TFormMain::OnCrawlingSpidersCanAddSpiderForHunt(bool& canAdd) {
  canAdd = !(ShuffleAwayEffect && ShuffleAwayEffect->IsActive());
}

void TFormMain::HitSpidersOnEmptiedCells() {
  if (CrawlingSpiders && GameBoard) CrawlingSpiders->HitSpidersOnEmptiedCells(GameBoard->TileStates);
}
