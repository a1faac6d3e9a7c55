/*
 * Decides when a tool tip opens, places its box, arrow, text and button around the point it
 * explains, and fades it in and out. Requests come from the level start, counted matches, events
 * or the book, and those for play go through ShowSlot, which opens a slot once, to OpenSlot.
 * Finish only starts the fade-out; Draw completes it and ends the active state. The callbacks let
 * the owner freeze and resume the game, so texts and handlers should be in place before the first
 * request.
 */
#include "round/TutorialToolTipClass.h"

#include "board/BoardGeometry.h"
#include "foundation/GeneralMethods.h"
#include "foundation/SharedGlobals.h"
#include "foundation/TextStringsClass.h"

namespace {

// Pairs a slot number, counted from 1, with the line of the tutorial texts it shows.
struct TSlotInfo {
  int32_t Slot;
  int32_t TextLine;
};
constexpr TSlotInfo kShowingSlots[] = {{3, 1}, {6, 2}, {13, 3}, {22, 4}, {25, 5}};

// Gives the place of an event in pending_, or -1 for an unknown kind, which callers must rule out
// before indexing. A kind added here also needs a slot in EventSlot, since ShowForEvent indexes
// with slot - 1.
int PendingIndex(int32_t kind) {
  if (kind == TTutorialToolTip::kEventPocketStar) return 0;
  if (kind == TTutorialToolTip::kEventSpiderLanding) return 1;
  return -1;
}

}  // namespace

TToolTipLayout ToolTipLayoutFor(TPoint p, int32_t previousQuadrant) {
  TToolTipLayout l;
  // A point right of 1366 or below 768 matches no case and keeps the quadrant of the previous tip.
  l.Quadrant = previousQuadrant;
  if (p.X <= 900 && p.Y <= 460)
    l.Quadrant = 0;
  else if (p.X <= 900 && p.Y > 460 && p.Y <= 768)
    l.Quadrant = 2;
  else if (p.X > 900 && p.X <= 1366 && p.Y <= 460)
    l.Quadrant = 1;
  else if (p.X > 900 && p.X <= 1366 && p.Y > 460 && p.Y <= 768)
    l.Quadrant = 3;
  // The box goes to the side with room: left of the point in quadrants 1 and 3, above it in 2 and
  // 3. Slot 6 points at (1285, 113), so it gets quadrant 1 and its box at (938, 124).
  switch (l.Quadrant) {
    case 1:
      l.Arrow = {p.X - 47, p.Y - 6};
      l.Box = {p.X - 347, p.Y + 11};
      l.ArrowAngle = 195;
      break;
    case 2:
      l.Arrow = {p.X - 6, p.Y - 49};
      l.Box = {p.X + 23, p.Y - 237};
      l.ArrowAngle = 15;
      break;
    case 3:
      l.Arrow = {p.X - 48, p.Y - 48};
      l.Box = {p.X - 344, p.Y - 233};
      l.ArrowAngle = 285;
      break;
    default:
      l.Quadrant = 0;
      l.Arrow = {p.X - 5, p.Y - 7};
      l.Box = {p.X + 19, p.Y + 19};
      l.ArrowAngle = 105;
      break;
  }
  // Text and button hang on the box, so they follow it into every quadrant: a box at (938, 124)
  // puts the button at (1059, 288).
  l.Text = {l.Box.X + 36, l.Box.Y + 35};
  l.Button = {l.Box.X + 121, l.Box.Y + 164};
  return l;
}

TPoint ToolTipPointingPos(int32_t slot, TPoint spiderLanding) {
  switch (slot) {
    case 3:
      return {777, 62};
    case 6:
      return {1285, 113};
    case 13:
      return {385, 235};
    case 22:
      // Reads the last landing position, so that must be set before the tip is requested.
      return {spiderLanding.X + 26, spiderLanding.Y + 20};
    case 25:
      return {563, 690};
    default:
      return {-999, -999};
  }
}

bool ToolTipSlotShows(int32_t slot) {
  for (const TSlotInfo& s : kShowingSlots)
    if (s.Slot == slot) return true;
  return false;
}

TTutorialToolTip::TTutorialToolTip(TOmegaImageList* images, TTextStrings* texts,
                                   const bool& reducedEffects)
    : OmgImgList(images),
      narration_(images),
      TextStringsComp(texts),
      reducedEffects_(reducedEffects) {
  arrow_.SetSeq("11111111112222222222");
  arrow_.Looped = true;
  texts_.fill(" ");
  Reset();
}

void TTutorialToolTip::CreateNarrationText(bool reducedEffects) {
  narration_.FontKind = fkVovozuroNormal;
  narration_.FontRatio = 0.59f;
  narration_.VertSpace = 23;
  narration_.HorzSpaceAdd = -1;
  narration_.StartingAlpha = 30;
  narration_.AlphaStep = reducedEffects ? 65 : 30;
  narration_.SetMaxAlpha(225);
  narration_.AlphaUpdateRepeat = reducedEffects ? 5 : 1;
  narration_.VanishingAlphaStep = reducedEffects ? 100 : 25;
}

// Needs the font settings of CreateNarrationText. Without a text source the slots keep the single
// space from the constructor.
void TTutorialToolTip::LoadTexts() {
  if (!TextStringsComp) return;
  for (const TSlotInfo& s : kShowingSlots)
    texts_[size_t(s.Slot - 1)] =
        WrapText(narration_.FontKind, TextStringsComp->TutorialInfo(s.TextLine),
                 narration_.HorzSpaceAdd, narration_.FontRatio, MaxRectTextWidth);
}

const std::string& TTutorialToolTip::SlotText(int32_t slot) const {
  // Static, so the reference returned for a slot out of range stays valid.
  static const std::string kNone;
  return slot >= 1 && slot <= kSlots ? texts_[size_t(slot - 1)] : kNone;
}

void TTutorialToolTip::SetStoredPoint(int i, TPoint p) {
  if (i >= 1 && i <= 4) storedPoints_[size_t(i - 1)] = p;
}

TPoint TTutorialToolTip::StoredPoint(int i) const {
  return i >= 1 && i <= 4 ? storedPoints_[size_t(i - 1)] : TPoint{};
}

void TTutorialToolTip::StartForLevel() {
  if (Enabled && IslandIdx == 1 && LevelIdx == 4) ShowSlot(13);
}

void TTutorialToolTip::CountEvent() {
  // Matches made while a tip is up, its fade-out included, do not count.
  if (!Enabled || active_) return;
  ++counted_;
  CheckCount();
}

void TTutorialToolTip::CheckCount() {
  // Compares with >= because the count may already have passed the limit when a closing tip
  // triggers this check again.
  if (Enabled && IslandIdx == 1 && LevelIdx == 1 && counted_ >= kCountedMatches) ShowSlot(3);
}

int32_t TTutorialToolTip::EventSlot(int32_t kind) const {
  if (kind == kEventPocketStar) return 6;
  if (kind == kEventSpiderLanding) return 22;
  return 0;
}

bool TTutorialToolTip::EventPending(int32_t kind) const {
  const int i = PendingIndex(kind);
  return i >= 0 && pending_[i];
}

void TTutorialToolTip::ShowForEvent(int32_t kind) {
  const int i = PendingIndex(kind);
  if (!Enabled || i < 0) return;
  const int32_t slot = EventSlot(kind);
  // A tip already seen also drops its waiting request, or ShowPendingEvent would keep finding it.
  if (shown_[size_t(slot - 1)]) {
    pending_[i] = false;
    return;
  }
  bool allowed = true;
  if (OnEventTipAllowed) OnEventTipAllowed(allowed);
  if (!allowed) {
    // A refused event is remembered, and ShowPendingEvent tries it again later.
    pending_[i] = true;
    return;
  }
  pending_[i] = false;
  ShowSlot(slot);
}

void TTutorialToolTip::ShowPendingEvent() {
  // Waits until the last tip has faded out, then opens at most one, the pocket star before the
  // spider landing. ShowForEvent asks for permission again, so a request can go back to waiting.
  if (!Enabled || active_) return;
  for (int32_t kind : {kEventPocketStar, kEventSpiderLanding})
    if (EventPending(kind)) {
      ShowForEvent(kind);
      return;
    }
}

void TTutorialToolTip::ShowForStage(int32_t kind) {
  if (Enabled && kind == 0) ShowSlot(25);
}

void TTutorialToolTip::ShowSlot(int32_t slot) {
  // The table test comes first and also protects the index, as its slots all lie within the array.
  if (!ToolTipSlotShows(slot) || shown_[size_t(slot - 1)]) return;
  OpenSlot(slot);
}

// Skips the table and the already-shown test, so a slot can be opened repeatedly.
void TTutorialToolTip::OpenSlotForTest(int32_t slot) {
  if (slot >= 1 && slot <= kSlots) OpenSlot(slot);
}

void TTutorialToolTip::OpenSlot(int32_t slot) {
  active_ = true;
  slot_ = slot;
  ratio_ = 0;
  target_ = 1;
  shown_[size_t(slot - 1)] = true;
  TPoint p = ToolTipPointingPos(slot, SpiderLandingPos());
  // The owner may move the point here, before the layout is derived from it.
  if (OnPointingPosRequest) OnPointingPosRequest(slot, p);
  pointing_ = p;
  layout_ = ToolTipLayoutFor(p, layout_.Quadrant);
  if (OnButtonPosChange) OnButtonPosChange(layout_.Button.X, layout_.Button.Y);
  narration_.ShowText(layout_.Text.X, layout_.Text.Y, texts_[size_t(slot - 1)]);
  arrow_.Reset();
  // Called once the state, layout and button position are set, because the handler shows the
  // button and stops the game.
  if (OnStart) OnStart();
  if (OnSpecificToolTipIdxEvent) OnSpecificToolTipIdxEvent(slot);
}

// OnFinish runs at once, so play resumes while the tip is still fading; active_ stays true until
// Draw has finished the fade.
void TTutorialToolTip::Finish() {
  target_ = 0;
  narration_.Vanish();
  if (OnFinish) OnFinish();
}

void TTutorialToolTip::Reset() {
  active_ = false;
  narration_.Clear();
  ratio_ = 0;
  target_ = 0;
  counted_ = 0;
  slot_ = 0;
  storedPoints_.fill(TPoint{0, 0});
  // Only the waiting spider landing is dropped, as its position belongs to the old level. A
  // waiting pocket star survives, and so do the shown_ marks, so seen tips do not return.
  pending_[1] = false;
  pointing_ = TPoint{-999, -999};
  // The quadrant outlives the reset because ToolTipLayoutFor falls back on it.
  const int32_t quadrant = layout_.Quadrant;
  layout_ = TToolTipLayout{};
  layout_.Quadrant = quadrant;
}

void TTutorialToolTip::Draw() {
  if (!active_) return;
  arrow_.NextFrame();
  // The box stays translucent at full fade: halfway, at 0.5, its alpha is 85 while the arrow below
  // has 128.
  DrawImageWith(OmgImgList, "TutorialBlackRect", layout_.Box.X, layout_.Box.Y, 0, 0.0223325f,
                0.0411392f, 0.8f, 0.675f, 255, 255, 255, RoundHalfEven(ratio_ * 170), 0, 0);
  narration_.Draw();
  DrawImageWith(OmgImgList, "MapArrow", layout_.Arrow.X - 16, layout_.Arrow.Y - 16,
                layout_.ArrowAngle, 0.5f, 0.4270833f, 0.7f, 0.7f, 255, 255, 255,
                RoundHalfEven(ratio_ * 255), arrow_.GetFrame(), 0);
  ApproachDouble(ratio_, 0.1, target_);
  // The extra, larger step shortens the fade when effects are reduced.
  if (reducedEffects_) ApproachDouble(ratio_, 0.5, target_);
  // The target is tested too, since a tip that has just opened also starts at ratio 0.
  if (ratio_ == 0 && target_ == 0) active_ = false;
}
