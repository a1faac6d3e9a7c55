/*
 * Plays a chapter conversation as a chain of timed balloons driven wholly by Draw. CreateParts
 * sets the text font, LoadConversations parses and wraps the lines with it, and StartConversation
 * then picks one conversation, so they are needed in that order. Draw waits out the first delay,
 * shows a balloon, counts its time and moves to the next line or to FinishConversation. The fade
 * then runs down to zero, and only there does the conversation become inactive and report its end.
 */
#include "metagame/ChapterDialogClass.h"

#include <algorithm>

#include "foundation/GeneralMethods.h"
#include "foundation/TextStringsClass.h"

// Island 3, slot 2 gives 12 + 2 - 3 = 11. The arguments are not checked here; StartConversation
// turns away numbers outside 1..22.
int32_t ConversationAfterPurchase(int32_t island, int32_t slot) {
  return island * 4 + slot - 3;
}

TElementsCount ChapterBonus(int32_t island) {
  static const int32_t kBonus[5][kElementKindCount] = {{155, 0, 0, 0, 8},
                                                       {105, 0, 0, 0, 12},
                                                       {110, 20, 0, 0, 9},
                                                       {144, 41, 0, 0, 5},
                                                       {153, 21, 1, 0, 14}};
  if (island < 1 || island > 5) return TElementsCount{};
  const int32_t* b = kBonus[island - 1];
  return MakeElementsCount(b[0], b[1], b[2], b[3], b[4]);
}

int32_t ChatVoiceVolume(bool soundOn, int32_t soundVolume, TCharacterSide speaker) {
  if (!soundOn) return 0;
  const double factor = speaker == csClient ? 0.85 : 1.0;
  // The client at sound volume 80 speaks at 68. The cap matters only for a sound volume above 100.
  return std::min(RoundHalfEven(soundVolume * factor), 100);
}

int32_t LoweredMusicVolume(int32_t musicVolume) {
  return RoundHalfEven(musicVolume * 0.7);
}

TChapterDialog::TChapterDialog(TOmegaImageList* images, TTextStrings* texts)
    : OmgImgList(images), puppet_(images), TextStringsComp(texts) {
  // The texts must exist before Reset, which clears them.
  for (auto& t : texts_) t = std::make_unique<TNarrationText>(OmgImgList);
  Reset();
}

void TChapterDialog::CreateParts(bool reducedEffects) {
  for (auto& p : poppers_) p.SetRatios(0.1, 1.0, 1.05, 0.2, 0.02);
  for (auto& t : texts_) {
    t->FontKind = fkVovozuroNormal;
    t->FontRatio = 0.59f;
    t->HorzSpaceAdd = -2;
    t->VertSpace = LinesGap;
    t->StartingAlpha = 30;
    t->AlphaStep = reducedEffects ? 75 : 25;
    t->SetMaxAlpha(225);
    t->AlphaUpdateRepeat = reducedEffects ? 3 : 1;
    t->VanishingAlphaStep = reducedEffects ? 150 : 50;
  }
  puppet_.Left = kPuppetPos.X;
  puppet_.Top = kPuppetPos.Y;
}

// A number out of range yields a shared empty line, which ShowBalloon treats as nothing to show.
const TConversationLine& TChapterDialog::Line(int conv, int line) const {
  static const TConversationLine kNone;
  if (conv < 1 || conv > kConversations || line < 1 || line > kLines) return kNone;
  return store_[conv - 1][line - 1];
}

// Needs CreateParts first, because the wrapping at the end takes its font, ratio and spacing from
// the first text object.
void TChapterDialog::LoadConversations() {
  for (auto& c : store_) c.fill(TConversationLine{});
  lastLines_.fill(1);
  auto stored = [this](int k) -> std::string {
    return TextStringsComp ? TextStringsComp->CharacterChats(k) : std::string();
  };
  // Lines past the store read as empty, so a conversation ends at the store's end.
  int cursor = 1;
  for (int c = 0; c < kConversations; ++c) {
    bool ended = false;
    for (int j = 1; j <= kLines; ++j) {
      // The entry at the cursor itself is skipped. With the cursor at 1, lines in entries 2 to 4
      // and entry 5 empty, j stops at 4 and the cursor becomes 6, so the next conversation's first
      // line is entry 7.
      std::string text = stored(cursor + j);
      if (text.empty()) {
        cursor += j + 1;
        ended = true;
        break;
      }
      TConversationLine& line = store_[c][j - 1];
      lastLines_[c] = j;
      // The text is not empty here, so there is a first letter to read. N marks the client, and
      // any other letter the sage.
      const char letter = static_cast<char>(UpperCaseAscii(text.substr(0, 1))[0]);
      line.Speaker = letter == 'N' ? csClient : csBravik;
      line.ClientIdx = letter == 'N' ? 1 : 0;
      // Drops the speaker letter and the character after it; an entry of two characters or fewer
      // becomes an empty line but still counts towards the conversation's length.
      line.Text = text.size() > 2 ? text.substr(2) : std::string();
    }
    // Twenty balloon lines with no empty line after them: the next conversation begins
    // after the next empty line, never inside this one.
    if (!ended) {
      // The search is bounded at 255. It leaves the cursor one past the empty entry, just as the
      // usual ending does.
      int k = cursor + kLines + 1;
      while (k <= 255 && !stored(k).empty()) ++k;
      cursor = k + 1;
    }
  }
  const TNarrationText& first = *texts_[0];
  for (auto& c : store_)
    for (auto& line : c)
      line.Text = WrapText(first.FontKind, line.Text, first.HorzSpaceAdd, first.FontRatio,
                           MaxBalloonTextWidth);
}

void TChapterDialog::Reset() {
  active_ = false;
  finishing_ = false;
  conv_ = 1;
  clientIdx_ = 1;
  line_ = 1;
  lastLine_ = 1;
  fade_ = 0;
  // The target is already 1, yet an idle dialog stays dark: Draw returns before the fade step
  // while active_ is false.
  targetFade_ = 1.0;
  firstDelay_ = false;
  firstDelayTimer_ = 0;
  balloonsRunning_ = false;
  balloonTimer_ = 0;
  balloonDuration_ = 1000;
  currentSide_ = 0;
  for (int s = 0; s < 2; ++s) {
    balloonAlpha_[s] = balloonTarget_[s] = 0;
    poppers_[s].Reset();
    texts_[s]->Clear();
  }
}

void TChapterDialog::StartConversation(int32_t convIdx) {
  // Comes before the range check, so a bad number also drops a running conversation, without the
  // end event.
  Reset();
  if (convIdx < 1 || convIdx > kConversations) return;
  active_ = true;
  conv_ = convIdx;
  line_ = 1;
  lastLine_ = lastLines_[conv_ - 1];
  // Takes the client of the first client line for the whole conversation, and stays 0 if no client
  // speaks.
  clientIdx_ = 0;
  for (int j = 1; j <= lastLine_; ++j)
    if (Line(conv_, j).Speaker == csClient) {
      clientIdx_ = Line(conv_, j).ClientIdx;
      break;
    }
  firstDelay_ = true;
  balloonsRunning_ = false;
}

bool TChapterDialog::ShowBalloon() {
  const TConversationLine& line = Line(conv_, line_);
  // Refused before any state changes, so the caller decides what an empty line means.
  if (line.Text.empty()) return false;
  const int side = line.Speaker == csClient ? 1 : 0;
  currentSide_ = side;
  balloonTarget_[side] = MaxBalloonAlpha;
  // The other side's balloon fades out while this one comes in; both can be visible for some
  // frames.
  balloonTarget_[1 - side] = 0;
  poppers_[side].Pop();
  // The balloon grows with the wrapped text up to ten lines, though the text shows eight.
  const int bars = int(std::count(line.Text.begin(), line.Text.end(), '|'));
  // Three bars separate four lines. The cap of ten bounds the number of middle strips that
  // DrawBalloon stacks.
  textLines_ = std::min(bars + 1, kMaxBalloonLines);
  texts_[side]->ShowColoredText(kBalloonPos[side].X + 30, kBalloonPos[side].Y + 23, line.Text, 0, 0,
                                0);
  texts_[1 - side]->Vanish();
  balloonDuration_ = BalloonDisplayTime(uint8_t(conv_), line_) + ExtraIntervalPerBalloon;
  if (OnStartOfBalloon) OnStartOfBalloon(line_, line.Speaker, clientIdx_);
  return true;
}

void TChapterDialog::DrawBalloon(int side) {
  // The balloon's own alpha is scaled by the dialog's fade: 230 at half fade gives 115.
  const int32_t alpha = RoundHalfEven(balloonAlpha_[side] * fade_);
  const float sx = static_cast<float>(poppers_[side].Ratio);
  const int32_t x = kBalloonPos[side].X, y = kBalloonPos[side].Y;
  DrawImageWith(OmgImgList, "ChapterDialogBalloon", x, y, 0, 0.5f, 0, sx, 1, 255, 255, 255, alpha,
                0, 0);
  // One middle strip for each text line. With three lines and a gap of 24 the strips lie 24, 48
  // and 72 below the top, and the bottom piece at 96.
  for (int k = 0; k < textLines_; ++k)
    DrawImageWith(OmgImgList, "ChapterDialogBalloon", x, y + 24 + k * LinesGap, 0, 0.5f, 0, sx, 1,
                  255, 255, 255, alpha, 1, 0);
  DrawImageWith(OmgImgList, "ChapterDialogBalloon", x, y + 24 + textLines_ * LinesGap, 0, 0.5f, 0,
                sx, 1, 255, 255, 255, alpha, 2, 0);
}

void TChapterDialog::Draw() {
  DrawImageWith(OmgImgList, "BlackRect", 0, 0, 0, 0, 0, 2, 2, 255, 255, 255,
                RoundHalfEven(fade_ * 125), 0, 0);
  DrawImageWith(OmgImgList, "MovieEffectMask", 0, 0, 0, 0, 0, 2, 2, 255, 255, 255,
                RoundHalfEven(fade_ * 255), 0, 0);
  puppet_.Draw(fade_);
  if (!active_) return;

  if (firstDelay_ && IncTimer(firstDelayTimer_, FirstDelayTime)) {
    firstDelay_ = false;
    balloonsRunning_ = true;
    // The result is not used: if the first line is empty, nothing pops up and the 1000 set by
    // Reset runs out before the next line is tried.
    ShowBalloon();
  }

  ApproachDouble(fade_, 0.07, targetFade_);
  for (int s = 0; s < 2; ++s) {
    poppers_[s].Update();
    ApproachInt(balloonAlpha_[s], BalloonAlphaStep, balloonTarget_[s]);
  }
  // Balloons before texts, so that the letters lie on top.
  for (int s = 0; s < 2; ++s)
    if (balloonAlpha_[s] > 0) DrawBalloon(s);
  for (auto& t : texts_) t->Draw();

  if (balloonsRunning_ && IncTimer(balloonTimer_, balloonDuration_)) {
    if (OnEndOfBalloon) OnEndOfBalloon();
    // Cleared before the next balloon is shown, so that its time counts from zero.
    balloonTimer_ = 0;
    if (line_ < lastLine_) {
      ++line_;
      // An empty line in the middle ends the conversation early.
      if (!ShowBalloon()) FinishConversation();
    } else {
      FinishConversation();
    }
  }

  if (finishing_ && fade_ <= 0 && targetFade_ <= 0) {
    // Cleared before the event, so a handler may start another conversation at once and its active
    // state is kept. It also makes the event come once, as Draw now returns early.
    active_ = false;
    if (OnEndOfConversations) OnEndOfConversations();
  }
}

void TChapterDialog::Click(int button) {
  if (button != 0 || !active_ || !balloonsRunning_) return;
  // Filling up the timer instead of advancing here leaves the change of balloon to Draw, so a
  // click and a timeout take the same path and raise the same events.
  if (texts_[currentSide_]->FinishReveal()) balloonTimer_ = balloonDuration_;
}

void TChapterDialog::FinishConversation() {
  finishing_ = true;
  // No balloon starts or ends while the dialog fades out.
  balloonsRunning_ = false;
  // Without this, finishing during the first delay would still bring up the first balloon.
  firstDelay_ = false;
  for (auto& t : texts_) t->Vanish();
  // The balloons need no targets of their own here, since their alpha is multiplied by this fade.
  targetFade_ = 0;
}
