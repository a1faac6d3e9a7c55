/*
 * Runs tools that are taken from a hanging place, carried with the mouse, used, and flown home.
 * The base class owns the cycle hanging, carried, acting, returning: mouse calls pick up, use or
 * drop a tool, and Update moves it and plays the acting step. A subclass decides in CarriedClick
 * whether a click starts the action, and in ActingStep when it ends and whether the tool stays in
 * hand or goes through SendBack. Questions and results pass through optional events, so an unset
 * handler leaves the default answer.
 */
#include "tools/PickingToolsClass.h"

#include <algorithm>

#include "board/BoardGeometry.h"
#include "foundation/BoardPlace.h"
#include "foundation/SharedGlobals.h"

namespace {
constexpr int32_t kFlightStep = 40;

bool OnBoardPoint(const TBoardPlace& place, int32_t X, int32_t Y) {
  // The board is 16 by 12 tiles of 52 pixels. Both far edges count as on it, so a click at Left +
  // 832 still goes on to TileAt.
  return X >= place.Left && X <= place.Left + 832 && Y >= place.Top && Y <= place.Top + 624;
}
}  // namespace

// The place and the cursor are kept by reference and pointer, so both must outlive the tool.
TPickingTool::TPickingTool(TOmegaImageList* images, const TBoardPlace& place, int16_t* cursor,
                           int32_t hangX, int32_t hangY, int32_t adjX, int32_t adjY,
                           int32_t idleReturn, int32_t countX, int32_t countY,
                           std::vector<TRect> hitRects)
    : HangingPosX(hangX),
      HangingPosY(hangY),
      PointerAdjustX(adjX),
      PointerAdjustY(adjY),
      IdleReturnTime(idleReturn),
      CountPosX(countX),
      CountPosY(countY),
      OmgImgList(images),
      Place(place),
      cursor_(cursor),
      pos_{double(hangX), double(hangY)},
      hitRects_(std::move(hitRects)) {}

// Off the board this gives tiles outside 1..16 x 1..12 (the far edge lines give 17 and 13);
// the board answers no for them, and blank.
TPoint TPickingTool::TileAt(int32_t X, int32_t Y) const {
  // Adding 52 first makes tiles count from 1: offsets 0 to 51 give 1, and 52 gives 2. Division
  // truncates towards zero, so offsets -103 to -1 all give 0.
  return TPoint{(X - Place.Left + 52) / 52, (Y - Place.Top + 52) / 52};
}

bool TPickingTool::OverHangingTool(int32_t X, int32_t Y) const {
  for (const TRect& r : hitRects_)
    if (PointInRect(X, Y, r)) return true;
  return false;
}

void TPickingTool::Reset() {
  state_ = tsHanging;
  pos_ = TDoublePoint{double(HangingPosX), double(HangingPosY)};
  waitTimer_ = 0;
  waiting_ = false;
  returnStep_ = TDoublePoint{0, 0};
  // (0, 0) stands for no tile reported, so the first board tile entered afterwards is reported.
  // The count is left as it is.
  lastReported_ = tile_ = TPoint{0, 0};
  ResetActing();
}

void TPickingTool::SendBack(bool wait) {
  state_ = tsReturning;
  // The step is worked out once, from where the tool is now, and serves the whole flight, even
  // when the flight starts only after the wait.
  StepsTowards(TPoint{RoundHalfEven(pos_.X), RoundHalfEven(pos_.Y)},
               TPoint{HangingPosX, HangingPosY}, kFlightStep, returnStep_);
  waiting_ = wait;
  waitTimer_ = 0;
  lastReported_ = TPoint{0, 0};
  ReportTile(TPoint{0, 0}, false);
  AskCursor(crDefault);
}

void TPickingTool::MouseDown(int32_t X, int32_t Y, int32_t Button) {
  if (!Active() || IgnoresMouseDown()) return;
  if (state_ == tsHanging) {
    // Picking up needs a use left but does not spend one; that happens when the action starts.
    if (Button == 0 && OverHangingTool(X, Y) && count_ >= 1) {
      state_ = tsCarried;
      PlaySound("PickingTool");
    }
  } else if (state_ == tsCarried) {
    if (Button == 0)
      CarriedClick(X, Y);
    else if (Button == 1)
      SendBack(false);
  }
}

void TPickingTool::MouseMove(int32_t X, int32_t Y) {
  if (!Active()) return;
  pointer_ = TPoint{X, Y};
  if (state_ == tsHanging && count_ > 0 && OverHangingTool(X, Y)) AskCursor(crHandPoint);
  if (state_ == tsCarried) AskCursor(crNone);
  if (!FollowsTiles()) return;
  // The broom gets here while sweeping too, so tile_ may change under it; the key stops following
  // while it acts.
  tile_ = TileAt(X, Y);
  // The board is asked only when the tile changes, not at every mouse move.
  if (state_ == tsCarried && !(tile_ == lastReported_)) {
    lastReported_ = tile_;
    bool blank = false;
    const bool answer = AskTile(tile_, blank);
    ReportTile(tile_, answer);
  }
}

void TPickingTool::Update() {
  if (!Active()) return;
  switch (state_) {
    case tsCarried: {
      const TPoint target{pointer_.X + PointerAdjustX, pointer_.Y + PointerAdjustY};
      if (SitsOnPointer()) {
        pos_ = TDoublePoint{double(target.X), double(target.Y)};
      } else {
        TDoublePoint step;
        // The pointer may have moved since the last frame, so the step is worked out afresh each
        // time.
        StepsTowardsD(pos_, TDoublePoint{double(target.X), double(target.Y)}, kFlightStep, step);
        MoveTowardsPoint(pos_.X, pos_.Y, step.X, step.Y, target.X, target.Y);
      }
      break;
    }
    case tsActing:
      ActingStep();
      break;
    case tsReturning:
      if (waiting_) {
        if (!IncTimer(waitTimer_, IdleReturnTime)) break;
        waiting_ = false;
      }
      MoveTowardsPoint(pos_.X, pos_.Y, returnStep_.X, returnStep_.Y, HangingPosX, HangingPosY);
      // The comparison is exact: the tool is home only once the move has ended on the hanging
      // place itself.
      if (pos_.X == HangingPosX && pos_.Y == HangingPosY) state_ = tsHanging;
      break;
    default:
      break;
  }
}

// --- the magic key ----------------------------------------------------------------------------

TMagicKey::TMagicKey(TOmegaImageList* images, const TBoardPlace& place, int16_t* cursor)
    : TPickingTool(images, place, cursor, 32, 192, -1, -10, 250, 85, 208,
                   {{30, 191, 90, 218}, {56, 218, 90, 235}}) {
  opening_.SetSeq("1122333332211");
  opening_.Looped = false;
}

bool TMagicKey::AskTile(TPoint tile, bool& isBlank) {
  bool openable = false;
  isBlank = false;
  if (OnObjectOpenableAsk) OnObjectOpenableAsk(tile, openable, isBlank);
  return openable;
}

void TMagicKey::ReportTile(TPoint tile, bool answer) {
  if (OnTilePosChange) OnTilePosChange(tile, answer);
}

void TMagicKey::CarriedClick(int32_t X, int32_t Y) {
  if (!OnBoardPoint(Place, X, Y)) {
    SendBack(false);
    return;
  }
  // tile_ is set from the click itself and must last until ActingStep hands it to OnTileClick. An
  // openable tile spends a use and starts the opening, a filled one that cannot be opened only
  // sounds and leaves the key in hand, and a blank one sends the key home.
  tile_ = TileAt(X, Y);
  bool blank = false;
  if (AskTile(tile_, blank)) {
    TakeOneUse();
    state_ = tsActing;
    opening_.Reset();
    PlaySound("Key");
  } else if (!blank) {
    PlaySound("DisabledTile");
  } else {
    SendBack(false);
  }
}

void TMagicKey::ActingStep() {
  opening_.NextFrame();
  if (!opening_.IsLastFrame()) return;
  // SendBack comes first, so listeners hear of the (0, 0) tile before the click, and the handler
  // finds the key already returning. tile_ is untouched by it.
  SendBack(true);
  if (OnTileClick) OnTileClick(tile_);
}

// --- the broom --------------------------------------------------------------------------------

TBroom::TBroom(TOmegaImageList* images, const TBoardPlace& place, int16_t* cursor)
    : TPickingTool(images, place, cursor, 27, 227, -3, -38, 250, 85, 258,
                   {{26, 228, 52, 271}, {52, 241, 64, 273}, {64, 247, 90, 282}}) {
  sweeping_.SetSeq("112233441122334411223344");
  sweeping_.Looped = false;
}

bool TBroom::AskTile(TPoint tile, bool& isBlank) {
  bool broomable = false;
  isBlank = false;
  if (OnObjectBroomableAsk) OnObjectBroomableAsk(tile, broomable, isBlank);
  return broomable;
}

void TBroom::ReportTile(TPoint tile, bool answer) {
  if (OnTilePosChange) OnTilePosChange(tile, answer);
}

void TBroom::CarriedClick(int32_t X, int32_t Y) {
  if (!OnBoardPoint(Place, X, Y)) {
    SendBack(false);
    return;
  }
  tile_ = TileAt(X, Y);
  bool blank = false;
  if (AskTile(tile_, blank) && count_ > 0) {
    TakeOneUse();
    state_ = tsActing;
    // Kept apart because mouse moves go on changing tile_ during the sweep.
    sweptTile_ = tile_;
    sweeping_.Reset();
    PlaySound("Sweeping");
  } else if (!blank) {
    PlaySound("DisabledTile");
  } else {
    SendBack(false);
  }
}

void TBroom::ActingStep() {
  sweeping_.NextFrame();
  if (!sweeping_.IsLastFrame()) return;
  if (OnTileBroomingFinished) OnTileBroomingFinished(sweptTile_);
  int32_t websLeft = 0;
  // Asked after the finished event, so that a web its handler removes is no longer counted.
  if (OnWebsLeftQuestion) OnWebsLeftQuestion(websLeft);
  if (count_ > 0 && websLeft >= 1) {
    state_ = tsCarried;
    // Forgetting the last tile makes the next mouse move report again, even on the same tile.
    lastReported_ = TPoint{0, 0};
  } else {
    SendBack(true);
  }
}

// --- the aerosol ------------------------------------------------------------------------------

TAerosol::TAerosol(TOmegaImageList* images, const TBoardPlace& place, int16_t* cursor)
    : TPickingTool(images, place, cursor, 26, 278, -16, -8, 400, 85, 308,
                   {{27, 285, 85, 322}, {39, 305, 79, 341}}) {
  start_.SetSeq("ABCD");
  // The sequences join up: the start ends on D, where the spray begins and ends and the end
  // sequence starts.
  spraying_.SetSeq("DDEEFFFFFFFFFEEEDDD");
  end_.SetSeq("DCBA");
  start_.Looped = spraying_.Looped = end_.Looped = false;
}

TRect TAerosol::SprayRect() const {
  const int32_t left = RoundHalfEven(pos_.X) - spraySize_ / 2;
  const int32_t top = RoundHalfEven(pos_.Y) - spraySize_ / 2;
  TRect r{left + SprayRangeReduce, top + SprayRangeReduce, left + spraySize_ - SprayRangeReduce,
          top + spraySize_ - SprayRangeReduce};
  // Small squares would turn inside out. At size 10 with a reduction of 15, left is centre + 10
  // and right centre - 10, so the width becomes 0; at size 200 it is 170.
  if (r.Right < r.Left) r.Right = r.Left;
  if (r.Bottom < r.Top) r.Bottom = r.Top;
  return r;
}

void TAerosol::CarriedClick(int32_t X, int32_t Y) {
  // No tile is asked about: a click anywhere outside the panel sprays, even off the board.
  if (PointInRect(X, Y, panel_)) {
    SendBack(false);
    return;
  }
  TakeOneUse();
  state_ = tsActing;
  spray_ = spStart;
  start_.Reset();
}

void TAerosol::ActingStep() {
  switch (spray_) {
    case spStart:
      start_.NextFrame();
      if (start_.IsLastFrame()) {
        spray_ = spSpraying;
        spraySize_ = 10;
        spraying_.Reset();
      }
      break;
    case spSpraying:
      spraying_.NextFrame();
      if (spraying_.Position() == SprayOutAnimSeqPos) PlaySound("Spray");
      if (spraying_.Position() >= SprayOutAnimSeqPos)
        spraySize_ = std::min(spraySize_ + 10, MaxSpraySize);
      if (OnSpraySizeChange) OnSpraySizeChange(SprayRect());
      // Size ends the spray, not the sequence: from 10 to 200 in tens takes 19 growing updates.
      if (spraySize_ >= MaxSpraySize) {
        spray_ = spEnd;
        end_.Reset();
      }
      break;
    case spEnd:
      end_.NextFrame();
      if (end_.IsLastFrame()) {
        spray_ = spNone;
        spraySize_ = 0;
        bool enemies = false;
        if (OnEnemiesExistQuestion) OnEnemiesExistQuestion(enemies);
        if (count_ > 0 && enemies)
          state_ = tsCarried;
        else
          SendBack(false);
      }
      break;
    default:
      state_ = tsCarried;
      break;
  }
}
