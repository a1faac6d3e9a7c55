/*
 * Runs an energy tool through three conditions: resting on its hook, carried at the pointer, and
 * flying back. MouseDown picks it up, and on a later press asks the tile question and then applies
 * the tool, refuses with a sound or sends it home. MouseMove stores the pointer and reports newly
 * pointed tiles, and UpdateAndDraw uses that stored position. The flight advances only in
 * UpdateAndDraw, while DrawIdle covers the hook. Because carried_ stays set during a flight, code
 * that means "in the hand" must test returning_ too.
 */
#include "tools/CollectorBombToolClass.h"

#include "board/BoardGeometry.h"
#include "board/BoardViewDraw.h"
#include "foundation/BoardPlace.h"
#include "foundation/SharedGlobals.h"

const TEnergyToolConfig kEnergyTools[kEnergyToolCount] = {
    {"BlasterTool",
     tlBlaster,
     "CollectorTool",
     {20, 298, 87, 363},
     {-12, -11},
     {5, 77},
     false,
     {0, 0}},
    {"BombTool", tlBomb, "BombTool", {20, 504, 85, 559}, {-13, -13}, {12, 290}, true, {11, -20}},
    {"HammerTool", tlHammer, "HammerTool", {20, 561, 85, 615}, {-15, -14}, {9, 346}, false, {0, 0}},
    {"HorzLightningTool",
     tlHorzLightning,
     "HorzLightningTool",
     {24, 435, 82, 500},
     {-15, -14},
     {10, 223},
     true,
     {3, 46}},
    {"VertLightningTool",
     tlVertLightning,
     "VertLightningTool",
     {24, 366, 82, 431},
     {-15, -14},
     {6, 153},
     true,
     {3, 46}},
    {"BigBombTool",
     tlBigBomb,
     "BigBombTool",
     {23, 241, 84, 294},
     {-15, -14},
     {9, 23},
     true,
     {42, 5}},
};

const TEnergyToolConfig* EnergyToolConfig(TNewToolKind Kind) {
  for (const TEnergyToolConfig& c : kEnergyTools)
    if (c.ToolKind == Kind) return &c;
  return nullptr;
}

namespace {
const char kSparks[] = "1122334455665544332211";
const char kBlink[] =
    "111111222222222222111111111111222222222222111111111111222222222222111111111111222222222222"
    "222222222";
}  // namespace

TCollectorBombTool::TCollectorBombTool(TOmegaImageList* images, const TBoardPlace& place,
                                       int16_t* cursor)
    : OmgImgList(images), Place(place), cursor_(cursor) {
  sparks_.SetSeq(kSparks);
  sparks_.Looped = true;
  blink_.SetSeq(kBlink);
  blink_.Looped = false;
}

void TCollectorBombTool::Configure(const TEnergyToolConfig& Config) {
  ImgName = Config.ImgName;
  HangingPosX = 0;
  HangingPosY = 0;
  hitRect_ = Config.HitRect;
  drawOffset_ = Config.DrawOffset;
  ToolKind = Config.ToolKind;
}

// Repeating the same value leaves a running blink alone. As enabled_ starts true, a new tool has
// to be disabled once before enabling makes it blink.
void TCollectorBombTool::SetEnabled(bool Value) {
  if (Value && !enabled_) {
    blinking_ = true;
    blink_.Reset();
  }
  enabled_ = Value;
}

// Adding one tile width before dividing makes the result 1-based: Left gives 52 / 52 = 1, Left +
// 831 gives 883 / 52 = 16, and the right edge Left + 832 gives 17.
TPoint TCollectorBombTool::TileUnder(int32_t X, int32_t Y) const {
  return {(X - Place.Left + 52) / 52, (Y - Place.Top + 52) / 52};
}

bool TCollectorBombTool::OnBoard(int32_t X, int32_t Y) const {
  return X >= Place.Left && X <= Place.Left + 832 && Y >= Place.Top && Y <= Place.Top + 624;
}

void TCollectorBombTool::Reset() {
  hovered_ = carried_ = returning_ = blinking_ = false;
  fruitColIdx_ = 0;
  flight_ = MakeDoublePoint(HangingPosX, HangingPosY);
  // Tile (0, 0) lies off the board, so the first move onto the board counts as a change.
  pointedTile_ = lastTile_ = TPoint{0, 0};
}

void TCollectorBombTool::AskAndReport(bool& Openable, bool& IsBlankTile) {
  // Without a handler both answers stay false, so a click only plays the refusal sound.
  Openable = IsBlankTile = false;
  if (OnObjectOpenableAsk) OnObjectOpenableAsk(pointedTile_, Openable, IsBlankTile);
  if (OnTilePosChange) OnTilePosChange(pointedTile_, Openable, fruitColIdx_);
}

void TCollectorBombTool::MouseDown(int32_t X, int32_t Y, int Button) {
  if (!Available || !Accessible) return;
  if (Button == 1) {
    if (carried_) StartReturn();
    return;
  }
  if (carried_ && !OnBoard(X, Y)) {
    StartReturn();
    return;
  }
  if (Button != 0) return;
  flight_ = MakeDoublePoint(X, Y);
  pointedTile_ = TileUnder(X, Y);
  hovered_ = PointInRect(X, Y, hitRect_);
  if (!carried_) {
    if (hovered_ && enabled_) {
      carried_ = true;
      blinking_ = false;
      PlaySound("PickingTool");
      if (OnPick) OnPick();
    }
    return;
  }
  // The tool is still carried_ while flying home: without this test a click on the board would
  // apply it in mid-flight.
  if (returning_) return;
  bool openable, blank;
  AskAndReport(openable, blank);
  if (blank) {
    StartReturn();
  } else if (openable) {
    // Cleared before the event so its handler finds the tool no longer carried. The handler gets
    // pointer_, the position of the last move, not this press's X and Y.
    carried_ = false;
    if (OnClick) OnClick(pointedTile_, pointer_);
  } else {
    PlaySound("DisabledTile");
  }
}

void TCollectorBombTool::MouseMove(int32_t X, int32_t Y) {
  if (!Available || !Accessible) return;
  pointer_ = {X, Y};
  pointedTile_ = TileUnder(X, Y);
  hovered_ = PointInRect(X, Y, hitRect_) && enabled_;
  if (hovered_ && cursor_) *cursor_ = crHandPoint;
  // Asking once per tile entered spares the handlers a question for each pixel moved.
  if (pointedTile_ == lastTile_) return;
  lastTile_ = pointedTile_;
  if (carried_ && !returning_) {
    bool openable, blank;
    AskAndReport(openable, blank);
  }
}

void TCollectorBombTool::StartReturn() {
  flight_ = MakeDoublePoint(pointer_.X, pointer_.Y);
  StepsTowardsD(flight_, MakeDoublePoint(HangingPosX, HangingPosY), kReturnSpeed, step_);
  returning_ = true;
  // Tile (0, 0) with false tells the listener that no tile is pointed at any longer.
  if (OnTilePosChange) OnTilePosChange(TPoint{0, 0}, false, fruitColIdx_);
  if (cursor_) *cursor_ = crDefault;
}

void TCollectorBombTool::UpdateAndDraw() {
  if (!Available) return;
  TPoint pos = Hook();
  int32_t tile = 0;
  if (returning_) {
    ApproachDouble(flight_.X, step_.X, HangingPosX);
    ApproachDouble(flight_.Y, step_.Y, HangingPosY);
    // An exact comparison of doubles works only if ApproachDouble lands on the target itself
    // instead of stopping near it.
    if (flight_.X == HangingPosX && flight_.Y == HangingPosY) {
      carried_ = false;
      returning_ = false;
    }
    pos = {RoundHalfEven(flight_.X), RoundHalfEven(flight_.Y)};
  } else if (enabled_ && carried_) {
    pos = pointer_;
    tile = 2;
  }
  if (!carried_ && !returning_) return;
  const int32_t x = pos.X + drawOffset_.X, y = pos.Y + drawOffset_.Y;
  DrawFramePlain(OmgImgList, ImgName, x, y, tile);
  if (ToolKind == tlBlaster) {
    DrawFramePlain(OmgImgList, ImgName, x, y, 4);
  } else if (const TEnergyToolConfig* c = EnergyToolConfig(ToolKind); c && c->HasSparks) {
    if (carried_) {
      sparks_.NextFrame();
      DrawFramePlain(OmgImgList, "BombSparks", x + c->SparksOffset.X, y + c->SparksOffset.Y,
                     sparks_.GetFrame());
    }
  }
}

void TCollectorBombTool::DrawIdle() {
  if (Available)
    DrawAvailable();
  else
    DrawUnavailable();
}

void TCollectorBombTool::DrawUnavailable() {
  DrawFrameEx(OmgImgList, ImgName, HangingPosX, HangingPosY, 0, 0, 0, 1, 1, 255, 255, 255, 100, 3,
              0);
}

void TCollectorBombTool::DrawAvailable() {
  if (carried_ || returning_) return;
  int32_t tile = 3;
  if (enabled_) {
    tile = hovered_ ? 1 : 0;
    if (blinking_) {
      blink_.NextFrame();
      // Hovering overrides the blink, yet the sequence still advances so that it ends on time.
      tile = hovered_ || blink_.GetFrame() == 1 ? 1 : 0;
      if (blink_.IsLastFrame()) blinking_ = false;
    }
  }
  DrawFramePlain(OmgImgList, ImgName, HangingPosX, HangingPosY, tile);
}
