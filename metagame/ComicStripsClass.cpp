/*
 * Plays a picture story frame by frame. Start turns text lengths into durations, has the subclass
 * derive holds and start times through ComputeTimings, then resets and runs. While running, Draw
 * advances two separate clocks, one for the strip's hold and fade and one for the narrations, and
 * only the computed times keep them together. LoadNarrationTexts has to come before Start, or the
 * texts count as empty and get the bare 2500 ms. Draw paints strips at full alpha; the fade shows
 * only through the black that DrawMasks lays over them.
 */
#include "metagame/ComicStripsClass.h"

#include <cstdio>

#include "board/BoardGeometry.h"
#include "foundation/GeneralMethods.h"
#include "foundation/NarrationTextClass.h"
#include "foundation/SharedGlobals.h"
#include "foundation/TextStringsClass.h"

std::string StoryStripPictureName(int32_t strip) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "Story-%2.2d", strip);
  return buf;
}

TPoint PlaceStoryNarration(const TNarrationText& narration, const std::string& text,
                           std::string& wrapped) {
  wrapped = WrapText(narration.FontKind, text, narration.HorzSpaceAdd, narration.FontRatio, 920);
  // '|' parts the lines. With a single line, find gives npos and substr takes the whole text.
  const std::string first = wrapped.substr(0, wrapped.find('|'));
  const int32_t width =
      TextWidth(narration.FontKind, first, narration.HorzSpaceAdd, narration.FontRatio);
  return TPoint{(1366 - width) / 2, 660};
}

void ConfigureStoryNarrationText(TNarrationText& narration) {
  narration.FontKind = fkVovozuroNormal;
  narration.VertSpace = 30;
  narration.HorzSpaceAdd = -1;
  narration.StartingAlpha = 10;
  narration.AlphaStep = 14;
  narration.SetMaxAlpha(255);
  narration.AlphaUpdateRepeat = 1;
  narration.VanishingAlphaStep = 6;
}

TStoryStripPlayer::TStoryStripPlayer(TOmegaImageList* images, int32_t stripCount,
                                     std::vector<int> narrationLines, TTextStrings* texts,
                                     const bool& reducedEffects)
    : OmgImgList(images),
      stripCount_(stripCount),
      lines_(std::move(narrationLines)),
      narrations_(lines_.size()),
      TextStringsComp(texts),
      reducedEffects_(reducedEffects) {
  // ComputeTimings is pure virtual and can't be called from a constructor, so these are
  // placeholders until Start. A hold of 0 means that Draw never ends the strip.
  duration_.assign(lines_.size(), 2500);
  start_.assign(lines_.size(), 0);
  hold_.assign(size_t(stripCount_), 0);
  Reset();
}

void TStoryStripPlayer::LoadNarrationTexts() {
  if (!TextStringsComp) return;
  // The cut at 255 bytes also caps a narration's duration at 2500 + 65 * 255 = 19075 ms.
  for (size_t n = 0; n < lines_.size(); ++n)
    narrations_[n] = TextStringsComp->StoryNarrations(lines_[n]).substr(0, 255);
}

const std::string& TStoryStripPlayer::NarrationText(int32_t n) const {
  // Static, so the reference returned for a number out of range stays valid.
  static const std::string kNone;
  return n >= 1 && n <= NarrationCount() ? narrations_[size_t(n - 1)] : kNone;
}

int32_t TStoryStripPlayer::NarrationDuration(int32_t n) const {
  return n >= 1 && n <= NarrationCount() ? duration_[size_t(n - 1)] : 0;
}

int32_t TStoryStripPlayer::NarrationStart(int32_t n) const {
  return n >= 1 && n <= NarrationCount() ? start_[size_t(n - 1)] : 0;
}

int32_t TStoryStripPlayer::StripHold(int32_t s) const {
  return s >= 1 && s <= stripCount_ ? hold_[size_t(s - 1)] : 0;
}

void TStoryStripPlayer::Start(int32_t AKind) {
  kind_ = AKind;
  // Time grows with bytes of text: 100 bytes give 9000 ms. ComputeTimings reads these values, so
  // it has to follow; running_ is set last because Reset clears it.
  for (size_t n = 0; n < narrations_.size(); ++n)
    duration_[n] = 2500 + 65 * int32_t(narrations_[n].size());
  ComputeTimings();
  Reset();
  running_ = true;
}

void TStoryStripPlayer::RestartStrip() {
  // The switch is read here once per strip, so a change made during a strip alters its motion only
  // from the next one, while DrawMasks obeys at once.
  if (reducedEffects_) {
    offset_ = TPoint{0, 0};
    zoomStep_ = 0;
  } else {
    offset_ = TPoint{0, 95};
    zoomStep_ = 0.00015f;
  }
  zoom_ = 1.0f;
}

void TStoryStripPlayer::Reset() {
  running_ = false;
  strip_ = 1;
  holdTimer_ = 0;
  stripAlpha_ = 0;
  fadingIn_ = true;
  fadingOut_ = false;
  finishedReported_ = false;
  RestartStrip();
  narration_ = 0;
  narrationTimer_ = 0;
  storyTimer_ = 0;
}

void TStoryStripPlayer::Draw() {
  if (running_) {
    const int32_t hold = StripHold(strip_);
    // The hold counts from the strip's first frame, fade-in included. The timer restarts as the
    // fade-out begins and runs on through it, so fade-outs begin at the running sum of the holds,
    // which the narration starts are built on.
    if (hold > 0 && IncTimer(holdTimer_, hold)) {
      holdTimer_ = 0;
      fadingOut_ = true;
      fadingIn_ = false;
    }
    if (fadingOut_) {
      // From 255 in steps of 10 the strip is black after 26 frames.
      stripAlpha_ -= 10;
      if (stripAlpha_ <= 0) {
        stripAlpha_ = 0;
        ++strip_;
        // Told before the clamp below, so the end of three strips is reported as strip 4.
        if (OnStripChange) OnStripChange(strip_);
        if (strip_ > stripCount_) {
          // Past the last strip the screen stays black: every further frame tells the
          // change again, the end only the first time.
          strip_ = stripCount_;
          if (!finishedReported_) {
            finishedReported_ = true;
            if (OnSceneFinished) OnSceneFinished();
          }
        } else {
          RestartStrip();
          fadingOut_ = false;
          fadingIn_ = true;
        }
      }
    } else if (fadingIn_) {
      stripAlpha_ += 10;
      if (stripAlpha_ >= 255) {
        stripAlpha_ = 255;
        fadingIn_ = false;
      }
    }
    zoom_ += zoomStep_;
    DrawImageWith(OmgImgList, StoryStripPictureName(strip_), offset_.X, offset_.Y, 0, 0.5f, 0.5f,
                  zoom_, zoom_, 255, 255, 255, 255, 0, 0);
  }
  DrawImageWith(OmgImgList, "StoryDarkCorners", 0, 0, 0, 0, 0, 4, 4, 255, 255, 255, 110, 0, 0);
  // Read again here, so a Reset made by a callback above also stops the narrations in this frame.
  if (!running_) return;
  storyTimer_ += FrameInterval;
  // Starts at most one narration a frame. If two are due, the lower number goes first and the
  // other follows on the next frame.
  for (int32_t n = narration_ + 1; n <= NarrationCount(); ++n) {
    if (storyTimer_ < NarrationStart(n)) continue;
    narration_ = n;
    if (n == NarrationCount() && OnEnteringLastNarration) OnEnteringLastNarration();
    narrationTimer_ = 0;
    if (OnStartNarration) OnStartNarration(NarrationText(n));
    break;
  }
  if (narration_ > 0 && IncTimer(narrationTimer_, NarrationDuration(narration_))) {
    narrationTimer_ = 0;
    if (OnEndNarration) OnEndNarration();
  }
}

void TStoryStripPlayer::DrawMasks() {
  if (!reducedEffects_) {
    DrawImageWith(OmgImgList, "StoryBGMask", 0, 0, 0, 0, 0, 2, 2, 255, 255, 255, 255, 0, 0);
    DrawImageWith(OmgImgList, "StoryBGMask", 0, 672, 0, 0, 1.0f, 2, 2, 255, 255, 255, 255, 1, 0);
  }
  // Strip alpha 0 gives full black and 100 gives 155, so the screen is black after Reset.
  DrawImageWith(OmgImgList, "BlackRect", 0, 0, 0, 0, 0, 2, 2, 255, 255, 255, 255 - stripAlpha_, 0,
                0);
}

TComicStrips::TComicStrips(TOmegaImageList* images, TTextStrings* texts, const bool& reducedEffects)
    : TStoryStripPlayer(images, 3, {1, 2, 3, 4}, texts, reducedEffects) {}

void TComicStrips::ComputeTimings() {
  // With four durations of 2500 the holds are 4500, 4500 and 8500 and the starts 1000, 5500, 10000
  // and 13000. The first two narrations end 1000 ms before their strip's fade-out, the last 2000
  // ms. hold_ has to be set first, as start_ reads it.
  const auto& d = duration_;
  hold_ = {d[0] + 2000, d[1] + 2000, d[2] + d[3] + 3500};
  start_ = {1000, hold_[0] + 1000, hold_[0] + hold_[1] + 1000, hold_[0] + hold_[1] + d[2] + 1500};
}
