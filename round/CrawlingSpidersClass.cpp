/*
 * Steps and draws a fixed array of slots once per UpdateAndDraw call, each slot a small state
 * machine. A free slot goes through dropping in and stopping to walking; from there it stops
 * again, anchors and makes a web, or drops to the ground, walks off and is free once more. A hit
 * breaks into this path and ends in a free slot, at once or after rolling off. StartWave sets the
 * web quota that the slots share, and websMade_ is held against it both when a spider is added and
 * when one reaches a tile. Walking relies on the board last given to SetBoardData.
 */
#include "round/CrawlingSpidersClass.h"

#include "board/BoardGeometry.h"
#include "board/BoardViewDraw.h"
#include "foundation/BoardPlace.h"
#include "foundation/GeneralMethods.h"
#include "foundation/SharedGlobals.h"

namespace {
const char kWalkSeq[] = "AAABBBCCCDDDEEEFFFGGGHHHIII";
const char kWebSeq[] = "AABBCCDD";
const char kAnchoringSeq[] = "AAAABBBBCCCCDDDDEEEEFFFFGGGG";
const char kHitSeq[] = "AABBCCDDDEEEFFFF";
constexpr int32_t kRollingFrame = 5;
constexpr int kMaxDirectionDraws = 10000;
const int32_t kStepX[4] = {0, 0, -1, 1};
const int32_t kStepY[4] = {-1, 1, 0, 0};
}  // namespace

TCrawlingSpiders::TCrawlingSpiders(TOmegaImageList* images, const TBoardPlace& place)
    : OmgImgList(images), Place(place) {
  for (TSpider& s : slots_) {
    s.Walk.SetSeq(kWalkSeq);
    s.Walk.Looped = true;
    s.Web.SetSeq(kWebSeq);
    s.Web.Looped = true;
    s.Anchoring.SetSeq(kAnchoringSeq);
    // Anchoring and hit run once, because reaching their last frame is what moves the spider to
    // its next state.
    s.Anchoring.Looped = false;
    s.HitAnim.SetSeq(kHitSeq);
    s.HitAnim.Looped = false;
  }
}

TPoint TCrawlingSpiders::TilePosition(TPoint Tile) const {
  return TPoint{Place.Left + Tile.X * kTileSize - 48, Place.Top + Tile.Y * kTileSize - 34};
}

void TCrawlingSpiders::CountMatchedFruit() {
  // A negative interval from a level file counts as no waves, like 0.
  if (FruitsInterval <= 0) return;
  elementCounter_ += 1;
  if (elementCounter_ >= FruitsInterval) {
    // With an interval of 60, the 60th call gets here. The counter is reset before the event, so
    // the handler already finds it at 0.
    elementCounter_ = 0;
    if (OnFruitsIntervalReached) OnFruitsIntervalReached();
  }
}

void TCrawlingSpiders::SetBoardData(const TBoardData& Board) {
  board_ = Board;
}

void TCrawlingSpiders::StartWave(int32_t WebsOnBoard) {
  // With MaxWebs 3 and one web on the board, the wave may spin two more. At zero or less AddSpider
  // adds nobody.
  webQuota_ = MaxWebs - WebsOnBoard;
  websMade_ = 0;
  spidersToAdd_ = MaxSpidersOnBoard - ActiveSpiderCount();
  addTimer_ = 0;
  addDelay_ = 350 + 350 * Random(10);
  elementCounter_ = 0;
}

int32_t TCrawlingSpiders::ActiveSpiderCount() const {
  int32_t n = 0;
  for (const TSpider& s : slots_)
    if (s.State == ssWalking || s.State == ssStopping || s.State == ssMakingWeb ||
        s.State == ssDroppingIn)
      ++n;
  return n;
}

void TCrawlingSpiders::Clear() {
  for (TSpider& s : slots_) s.State = ssFree;
  elementCounter_ = 0;
  webQuota_ = 0;
  websMade_ = 0;
  spidersToAdd_ = 0;
  addTimer_ = 0;
  addDelay_ = 0;
  Frozen = false;
}

void TCrawlingSpiders::ReadImageSizes() {
  int32_t w = 0, h = 0;
  if (ListTileSize(OmgImgList, "SpiderWalking", w, h)) {
    SpiderWidth = w;
    SpiderHeight = h;
  } else {
    SpiderWidth = GetImageWidth("SpiderWalking");
    SpiderHeight = GetImageHeight("SpiderWalking");
  }
}

// --- hits -------------------------------------------------------------------------------

void TCrawlingSpiders::HitOne(TSpider& s, bool withSound) {
  if (withSound) PlaySound("SpiderHit");
  s.State = ssHit;
  s.HitAnim.Reset();
  s.HitPos = s.Pos;
  s.Target = TPoint{s.Pos.X, DisappearVertYPos};
}

void TCrawlingSpiders::HitSpidersOnMask(const TSimpleObjectArray& Mask) {
  // Tile changes only on arrival, so a spider between two tiles is still hit through the one it
  // left. The OnBoard test must come before the mask is indexed.
  for (TSpider& s : slots_)
    if (OnBoardState(s.State) && OnBoard(s.Tile) && Mask[s.Tile]) HitOne(s, true);
}

void TCrawlingSpiders::HitSpidersOnEmptiedCells(const TTileStates& States) {
  for (TSpider& s : slots_)
    if (OnBoardState(s.State) && OnBoard(s.Tile) && States[s.Tile] == tsFalling) HitOne(s, true);
}

// The centre is worked out from SpiderWidth and SpiderHeight, which ReadImageSizes fills in; while
// they are 0, the spider's top left corner is tested instead.
void TCrawlingSpiders::HitSpidersInRect(const TRect& Rect) {
  for (TSpider& s : slots_)
    if (OnBoardState(s.State) &&
        PointInRect(s.Pos.X + SpiderWidth / 2, s.Pos.Y + SpiderHeight / 2, Rect))
      HitOne(s, true);
}

void TCrawlingSpiders::HitAllSpiders() {
  spidersToAdd_ = 0;
  addTimer_ = 0;
  bool any = false;
  for (TSpider& s : slots_) {
    // A spider rolling off has already been reported as hit; hitting it again would
    // credit it twice.
    if (s.State == ssFree || s.State == ssRollingOff) continue;
    // A spider already in ssHit only starts its animation again: OnOneSpiderHit is raised at the
    // end of that animation, so it is still reported once.
    HitOne(s, false);
    any = true;
  }
  if (any) PlaySound("SpiderHit");
}

// --- adding and walking -------------------------------------------------------------------

void TCrawlingSpiders::AddSpider() {
  TSpider* slot = nullptr;
  for (TSpider& s : slots_)
    if (s.State == ssFree) {
      slot = &s;
      break;
    }
  // The caller has already counted this spider off spidersToAdd_, so returning without one gives
  // up the turn.
  if (!slot || websMade_ >= webQuota_) return;
  TPoint tile{0, 0};
  if (OnTopBoardPosRequest) OnTopBoardPosRequest(tile);
  // No landing place (a board without content tiles, or no answer): no spider.
  if (!OnBoard(tile)) return;
  TSpider& s = *slot;
  // NextTile must be set too: after landing, the first walking step finds the spider at its target
  // and copies NextTile into Tile.
  s.Tile = s.NextTile = tile;
  s.Pos = s.Target = TilePosition(tile);
  s.State = ssDroppingIn;
  s.Pos.Y = -32 * Random(15);
  s.HitPos = TPoint{-99, -99};
}

bool TCrawlingSpiders::TileUsable(int32_t x, int32_t y) const {
  return OnBoard(x, y) && board_(x, y).ObjectKind != okUnused;
}

void TCrawlingSpiders::ChooseNextTile(TSpider& s) {
  bool any = false;
  for (int d = 0; d < 4; ++d)
    if (TileUsable(s.Tile.X + kStepX[d], s.Tile.Y + kStepY[d])) any = true;
  int dir = -1;
  if (any) {
    // Drawing until a usable direction comes up gives each usable neighbour the same chance. The
    // cap keeps the loop finite, and running out of draws counts as nowhere to go.
    for (int i = 0; i < kMaxDirectionDraws; ++i) {
      const int d = Random(4);
      if (TileUsable(s.Tile.X + kStepX[d], s.Tile.Y + kStepY[d])) {
        dir = d;
        break;
      }
    }
  }
  if (dir < 0) {
    // Nowhere to go: the spider stays on its tile.
    s.NextTile = s.Tile;
  } else {
    s.NextTile = TPoint{s.Tile.X + kStepX[dir], s.Tile.Y + kStepY[dir]};
    s.Direction = static_cast<uint8_t>(dir);
  }
  s.Pos = TilePosition(s.Tile);
  s.Target = TilePosition(s.NextTile);
}

// Moves the spider toward its target and decides what comes next only once both coordinates match.
// A spider back from a stop or a finished web is still at its target, so it arrives again on the
// same tile and makes the same choices anew.
void TCrawlingSpiders::WalkingStep(int index) {
  TSpider& s = slots_[index];
  ApproachInt(s.Pos.X, MoveStep, s.Target.X);
  ApproachInt(s.Pos.Y, MoveStep, s.Target.Y);
  if (s.Pos.X != s.Target.X || s.Pos.Y != s.Target.Y) return;
  s.Tile = s.NextTile;
  bool possible = false;
  if (OnTilePossibleToWebQuestion) OnTilePossibleToWebQuestion(s.Tile, possible);
  if (websMade_ < webQuota_ && possible) {
    bool taken = false;
    // Two spiders must not spin on one tile, so one that is anchoring or at work there rules it
    // out.
    for (int j = 0; j < kSlotCount; ++j) {
      const TSpider& o = slots_[j];
      if (j != index && (o.State == ssAnchoring || o.State == ssMakingWeb) && o.Tile == s.Tile)
        taken = true;
    }
    if (!taken && Random(OneWebEveryProb) == 0) {
      s.State = ssAnchoring;
      s.Anchoring.Reset();
    }
  }
  if (s.State != ssWalking) return;
  if (Random(OneStoppingEveryProb) != 0) {
    ChooseNextTile(s);
  } else {
    s.StopTimer = 0;
    s.State = ssStopping;
  }
  // Once the quota is met, a spider that did not just stop leaves. This replaces the target
  // ChooseNextTile has set.
  if (s.State == ssWalking && websMade_ >= webQuota_) {
    s.Target = TPoint{s.Pos.X, VertGroundYPos};
    s.State = ssDroppingToGround;
  }
}

// --- drawing --------------------------------------------------------------------------------

void TCrawlingSpiders::DrawSpider(TSpider& s, const char* picture, int32_t frame, int shadowTimes) {
  const int32_t x = s.Pos.X + SpiderAdjustX;
  const int32_t y = s.Pos.Y + SpiderAdjustY;
  // The shadow is drawn first so that the spider covers it. With the default offsets it lies 6 and
  // 3 pixels away, or 12 and 6 when shadowTimes is 2, as for spiders in the air.
  DrawFrameEx(OmgImgList, picture, x + ShadowAdjustX * shadowTimes, y + ShadowAdjustY * shadowTimes,
              0, 0, 0, 1, 1, 0, 0, 0, ShadowAlpha, frame, 0);
  DrawFramePlain(OmgImgList, picture, x, y, frame);
}

void TCrawlingSpiders::DrawRolling(TSpider& s) {
  const int32_t x = s.Pos.X + SpiderAdjustX + SpiderRollAdjX;
  const int32_t y = s.Pos.Y + SpiderAdjustY + SpiderRollAdjY;
  const float angle = static_cast<float>(s.RollAngle);
  DrawFrameEx(OmgImgList, "SpiderHit", x + 2 * ShadowAdjustX, y + 2 * ShadowAdjustY, angle, 0.65f,
              0.25f, 1, 1, 0, 0, 0, ShadowAlpha, kRollingFrame, 0);
  DrawFrameEx(OmgImgList, "SpiderHit", x, y, angle, 0.65f, 0.25f, 1, 1, 255, 255, 255, 255,
              kRollingFrame, 0);
}

void TCrawlingSpiders::UpdateAndDraw() {
  // Hidden spiders are not stepped either, so their timers stand still. Frozen holds back adding,
  // walking, stopping and web making, while falls, hits and walking off go on.
  if (!Visible) return;
  if (!Frozen && spidersToAdd_ > 0) {
    addTimer_ += FrameInterval;
    if (addTimer_ >= addDelay_) {
      addTimer_ = 0;
      addDelay_ = 350 + 350 * Random(10);
      spidersToAdd_ -= 1;
      AddSpider();
    }
  }
  for (int i = 0; i < kSlotCount; ++i) {
    TSpider& s = slots_[i];
    switch (s.State) {
      case ssWalking:
        if (!Frozen) {
          s.Walk.NextFrame();
          WalkingStep(i);
        }
        DrawSpider(s, "SpiderWalking", s.Walk.GetFrame(), 1);
        break;
      case ssStopping:
        DrawSpider(s, "SpiderWalking", s.Walk.GetFrame(), 1);
        if (!Frozen) {
          s.StopTimer += FrameInterval;
          if (s.StopTimer >= StoppingTime) s.State = ssWalking;
        }
        break;
      case ssAnchoring:
        if (!Frozen) s.Anchoring.NextFrame();
        DrawSpider(s, "SpiderAnchoring", s.Anchoring.GetFrame(), 1);
        if (s.Anchoring.IsLastFrame()) {
          s.WebTimer = 0;
          s.State = ssMakingWeb;
        }
        break;
      case ssMakingWeb:
        if (!Frozen) s.Web.NextFrame();
        DrawSpider(s, "SpiderMakingWeb", s.Web.GetFrame(), 1);
        if (!Frozen) {
          s.WebTimer += FrameInterval;
          if (s.WebTimer >= MakeWebTime) {
            // The web is counted and the state changed before the event, so the handler sees both
            // settled.
            websMade_ += 1;
            s.State = ssWalking;
            if (OnPutWeb) OnPutWeb(s.Tile);
          }
        }
        break;
      case ssFree:
        break;
      case ssDroppingToGround:
        s.Pos.Y += FallingMoveStep;
        if (s.Pos.Y >= s.Target.Y) {
          s.Pos.Y = s.Target.Y;
          // Until now the target's X was the spider's own, and ssWalkingOff would free the slot on
          // its first step. The clamp above removes the overshoot: 728 + 17 = 745 becomes 730.
          s.Target.X = DisappearHorzXPos;
          s.State = ssWalkingOff;
        }
        DrawSpider(s, "SpiderWalking", s.Walk.GetFrame(), 2);
        break;
      case ssWalkingOff:
        s.Walk.NextFrame();
        s.Pos.X += WalkAwayMoveStep;
        if (s.Pos.X >= s.Target.X) s.State = ssFree;
        DrawSpider(s, "SpiderWalking", s.Walk.GetFrame(), 1);
        break;
      case ssDroppingIn:
        s.Pos.Y += FallingMoveStep;
        if (s.Pos.Y >= s.Target.Y) {
          s.Pos.Y = s.Target.Y;
          s.StopTimer = 0;
          s.State = ssStopping;
          if (OnAnySpiderLanding) OnAnySpiderLanding(s.Pos);
        }
        DrawSpider(s, "SpiderWalking", s.Walk.GetFrame(), 2);
        break;
      case ssHit:
        s.HitAnim.NextFrame();
        DrawSpider(s, "SpiderHit", s.HitAnim.GetFrame(), 2);
        if (s.HitAnim.IsLastFrame()) {
          bool required = false;
          if (OnOneSpiderHit) OnOneSpiderHit(s.Pos.X, s.Pos.Y, required);
          // The handler's answer decides: true frees the slot at once, while false, or no handler,
          // lets the spider roll off.
          if (required) {
            s.State = ssFree;
          } else {
            s.RollAngle = 0;
            s.State = ssRollingOff;
          }
        }
        break;
      case ssRollingOff:
        DrawRolling(s);
        s.RollAngle += 12;
        if (s.RollAngle >= 360) s.RollAngle -= 360;
        s.Pos.Y += FallingMoveStep;
        if (s.Pos.Y >= DisappearVertYPos) s.State = ssFree;
        // The fall is measured from where the hit happened. With steps of 17 and a range of 150,
        // the event comes for at most eight frames: 8 * 17 = 136 is within range, 9 * 17 = 153 is
        // not.
        if (s.Pos.Y - s.HitPos.Y <= DustEffectAfterHitRange && OnFallingPosUpdate)
          OnFallingPosUpdate(s.Pos);
        break;
      default:
        s.State = ssFree;
        break;
    }
  }
}
