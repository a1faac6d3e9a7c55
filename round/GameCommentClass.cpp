/*
 * Runs a line of bitmap letters through four states, 0 idle, 1 flying in, 2 waving and 3 fading,
 * advanced one step by each visible Draw. ShowText lays the letters out and starts the cycle;
 * ShowComment finds the line for a comment type and passes it on to ShowText. finishPending_ marks
 * that OnWavingFinished is still owed, so the end is reported when the wave runs out, when another
 * text replaces this one, or when the line was empty. Stop drops the debt without reporting.
 */
#include "round/GameCommentClass.h"

#include <algorithm>

#include "foundation/SharedGlobals.h"
#include "foundation/TextStringsClass.h"
#include "platform/OmegaImageList.h"

namespace {

// Every point lies outside the 1366 by 768 screen, in a ring around it. ShowText takes X and Y
// from separate random entries.
const TPoint kStartPoints[29] = {{-172, -90}, {36, -99},    {250, -99},   {442, -100}, {655, -101},
                                 {896, -104}, {1122, -100}, {1319, -104}, {1522, -81}, {1528, 63},
                                 {1537, 219}, {1539, 367},  {1535, 502},  {1520, 641}, {1518, 774},
                                 {1348, 863}, {1165, 861},  {959, 864},   {775, 864},  {570, 860},
                                 {388, 861},  {170, 867},   {-36, 861},   {-173, 758}, {-189, 617},
                                 {-185, 476}, {-185, 330},  {-187, 189},  {-184, 47}};

// Pixels added to a letter's Y in each of the 8 wave phases. Neighbouring values, including last
// to first, differ by at most 1, so the loop has no jump.
const int kWaveNormal[8] = {1, 2, 3, 4, 5, 4, 3, 2};
const int kWaveShorter[8] = {1, 1, 2, 2, 3, 3, 2, 2};

}  // namespace

TGameComment::TGameComment(TOmegaImageList* images, TTextStrings* texts)
    : OmgImgList(images), TextStringsComp(texts) {}

int TGameComment::CommentLine(TGameCommentType type) {
  switch (type) {
    case coGo:
      return 1;
    case coTimeUp:
      return 2;
    case coGameRoundClear:
      return 3;
    case coBossVictory:
      return 4;
    case coNoMoreMoves:
      return 5;
    case coTimeRunningOut:
      return 6;
    default:
      return 0;
  }
}

const char* TGameComment::CommentSound(TGameCommentType type) {
  return (type == coGameRoundClear || type == coBossVictory) ? "StageComplete" : nullptr;
}

// The flags are cleared before the handler runs, so a handler that shows another text does not get
// the same end reported twice.
void TGameComment::FinishPending() {
  if (!finishPending_) return;
  finishPending_ = false;
  finishDue_ = false;
  if (OnWavingFinished) OnWavingFinished(type_);
}

void TGameComment::ShowText(const std::string& text) {
  if (text.empty()) return;
  // A comment replaced before its waving ended still reports its end.
  FinishPending();
  // The cut at MaxLetters keeps every index below within letter_, which has exactly that many
  // elements.
  std::string t = text.substr(0, MaxLetters);
  if (FontKind == fkVovozuroComment)
    for (char& c : t) c = char(UpCaseLatin1(uint8_t(c)));
  letters_ = t;
  type_ = coCustomText;
  const int n = int(letters_.size());

  for (int i = 0; i < n; ++i) {
    letter_[i].Pos.X = kStartPoints[Random(29)].X;
    letter_[i].Pos.Y = kStartPoints[Random(29)].Y;
  }
  // This sum must use the same advance as the pen loop below, or the line is no longer centred.
  int32_t width = 0;
  for (int i = 0; i < n; ++i)
    width += GlyphWidth(FontKind, uint8_t(letters_[i]), 0, LetterSizeRatio) + AdditionalHorzSpace;
  int32_t left, top;
  if (Alignment == alCenter) {
    // With the default settings a width of 366 gives left 500, and CenterAdjustX then puts the
    // first letter at 545; top is 374 - 65 = 309.
    left = (1366 - width) / 2;
    top = (768 - LetterHeight) / 2 + CenterAdjustY;
  } else {
    left = DefinedLeft;
    top = DefinedTop;
  }
  int32_t pen = 0;
  for (int i = 0; i < n; ++i) {
    letter_[i].Target = TDoublePoint{double(left + CenterAdjustX + pen), double(top)};
    pen += GlyphWidth(FontKind, uint8_t(letters_[i]), 0, LetterSizeRatio) + AdditionalHorzSpace;
    StepsTowardsD(letter_[i].Pos, letter_[i].Target, 65, letter_[i].Step);
    // Each letter starts one phase after its left neighbour, so the wave travels along the line;
    // the ninth letter starts at 1 again.
    letter_[i].WavePhase = (i % 8) + 1;
  }
  // WaveOnly skips the flight. Draw does not advance the timer in this mode, so the text waves
  // until EndWaving, Stop or another text.
  if (WaveOnly) {
    for (int i = 0; i < n; ++i) letter_[i].Pos = letter_[i].Target;
    waveTimer_ = 0;
    phase_ = 2;
  } else {
    phase_ = 1;
  }
  for (TLetter& l : letter_) l.Alpha = 0;
  finishPending_ = true;
  finishDue_ = false;
}

void TGameComment::ShowComment(TGameCommentType type) {
  const int line = CommentLine(type);
  if (line > 0) {
    std::string text = CommentLineFor    ? CommentLineFor(line)
                       : TextStringsComp ? TextStringsComp->GameComments(line)
                                         : std::string();
    if (!text.empty()) {
      ShowText(text);
      if (const char* sound = CommentSound(type)) PlaySound(sound);
    } else {
      // An empty line shows nothing, but whoever waits for this comment still hears of
      // its end, on the next frame.
      FinishPending();
      phase_ = 0;
      letters_.clear();
      finishPending_ = true;
      finishDue_ = true;
    }
  }
  // Set last because ShowText stores coCustomText, and because the end of a replaced comment must
  // still be reported under its old type.
  type_ = type;
}

// Only moves the timer to its limit; the next visible Draw starts the fade and calls the handler.
void TGameComment::EndWaving() {
  if (phase_ == 2) waveTimer_ = WavingTime;
}

void TGameComment::Stop() {
  phase_ = 0;
  finishPending_ = false;
  finishDue_ = false;
}

// While hidden, nothing advances: no movement, no timer and no pending report.
void TGameComment::Draw() {
  if (!Visible) return;
  if (finishDue_) {
    FinishPending();
    return;
  }
  if (phase_ == 0) return;
  const int n = int(letters_.size());

  // With the default steps a letter needs 26 frames to become opaque and 13 to vanish.
  for (TLetter& l : letter_) {
    if (phase_ == 1 || phase_ == 2)
      l.Alpha = std::min(255, l.Alpha + LetterAlphaInc);
    else if (phase_ == 3)
      l.Alpha = std::max(0, l.Alpha - LetterAlphaDec);
  }
  if (phase_ == 1) {
    bool arrived = true;
    for (int i = 0; i < n; ++i) {
      TLetter& l = letter_[i];
      MoveTowardsPoint(l.Pos.X, l.Pos.Y, l.Step.X, l.Step.Y, l.Target.X, l.Target.Y);
      if (!SameDoublePoint(l.Pos, l.Target)) arrived = false;
    }
    if (arrived) {
      waveTimer_ = 0;
      phase_ = 2;
    }
  } else if (phase_ == 2) {
    if (!WaveOnly) waveTimer_ += FrameInterval;
    if (waveTimer_ >= WavingTime) {
      phase_ = 3;
      finishPending_ = false;
      if (OnWavingFinished) OnWavingFinished(type_);
      // n still counts the old letters, so a new text has to wait for the next Draw.
      if (phase_ != 3) return;  // the handler showed another text
    }
  } else if (phase_ == 3) {
    bool clear = true;
    for (int i = 0; i < n; ++i)
      if (letter_[i].Alpha > 0) clear = false;
    if (clear) {
      phase_ = 0;
      return;
    }
  }

  TOmegaImageItem* font = OmgImgList ? OmgImgList->Find(LettersImg) : nullptr;
  const int* wave = ShiftAdjListKind == slShorter ? kWaveShorter : kWaveNormal;
  for (int i = 0; i < n; ++i) {
    TLetter& l = letter_[i];
    // Stays within 1..8, which keeps the table index below within 0..7.
    l.WavePhase = l.WavePhase >= 8 ? 1 : l.WavePhase + 1;
    if (font == nullptr) continue;
    OmgImgList->DrawColor(font, RoundHalfEven(l.Pos.X),
                          RoundHalfEven(l.Pos.Y + wave[l.WavePhase - 1]), 0, 0, 0, LetterSizeRatio,
                          LetterSizeRatio, 255, 255, 255, l.Alpha,
                          GlyphIndex(FontKind, uint8_t(letters_[i])), 0);
  }
}
