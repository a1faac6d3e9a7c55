/*
 * Counts a finished level's score up from zero and then its bonus, one step a frame, and draws
 * both below the playing time with a glow on the line that is counting. SetLevelScore and
 * SetBonusElementCount fix the targets and the step sizes; Draw runs Count once and then shows
 * where the numbers stand. Reset clears the steps but keeps the targets, so the setters have to be
 * called after it.
 */
#include "round/ResultStatsClass.h"

#include <algorithm>
#include <cstdio>

#include "foundation/GeneralMethods.h"
#include "foundation/GlobalGameTextClass.h"
#include "platform/OmegaImageList.h"

TResultStats::TResultStats(TOmegaImageList* images, TGlobalGameText* text)
    : OmgImgList(images), GlobGameText(text) {}

void TResultStats::SetLevelScore(int32_t v) {
  levelScore_ = v;
  shownScore_ = 0;
  // A high score takes about 50 frames: 5000 rises by 100 a frame. The least step is 1, so 20
  // takes 20 frames.
  scoreStep_ = std::max(1.0, double(v) / 50.0);
  gapTimer_ = 0;
}

void TResultStats::SetBonusElementCount(float v) {
  bonusCount_ = v;
  shownBonus_ = 0;
  bonusStep_ = std::max(1.0, double(v) / 40.0);
  gapTimer_ = 0;
}

void TResultStats::Reset() {
  shownScore_ = scoreStep_ = 0;
  shownBonus_ = bonusStep_ = 0;
  scoreHighlight_ = bonusHighlight_ = 0;
  gapTimer_ = 0;
  ticks_ = 0;
}

std::string TResultStats::PlayingTimeText(int32_t seconds) {
  if (seconds < 0) seconds = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d:%02d", int(seconds / 60), int(seconds % 60));
  return buf;
}

std::string TResultStats::ScoreText() const {
  return std::to_string(RoundHalfEven(shownScore_));
}

std::string TResultStats::BonusText() const {
  if (bonusCount_ < 1.0f) return "-";
  return std::to_string(RoundHalfEven(shownBonus_));
}

void TResultStats::Count() {
  if (!CountingPaused) {
    auto countStep = [this](double& shown, double step, double target, int& highlight) {
      ApproachDouble(shown, step, target);
      // With the default values a frame adds 30 here and takes 2 off below: the glow goes 28, 56,
      // 84, 98 and holds there, then needs 49 frames to fade.
      highlight = std::min(MaxHighlightAlpha, highlight + HighlightAlphaInc);
      ++ticks_;
      // The sound plays on every second step. ticks_ may wrap from 255 to 0, as odd and even still
      // alternate.
      if (ticks_ % 2 == 0) PlaySound("ScoreCount");
    };
    if (shownScore_ != double(levelScore_)) {
      countStep(shownScore_, scoreStep_, double(levelScore_), scoreHighlight_);
    } else if (!IncTimer(gapTimer_, CountingGapTime)) {
      // the pause between the score and the bonus
    } else if (bonusCount_ >= 1.0f && shownBonus_ != double(bonusCount_)) {
      countStep(shownBonus_, bonusStep_, double(bonusCount_), bonusHighlight_);
    }
  }
  // Outside the pause check, so a glow fades even while the counting is paused.
  scoreHighlight_ = std::max(0, scoreHighlight_ - HighlightAlphaDec);
  bonusHighlight_ = std::max(0, bonusHighlight_ - HighlightAlphaDec);
}

void TResultStats::Draw() {
  Count();
  if (GlobGameText == nullptr) return;
  GlobGameText->DrawText(Left, Top, PlayingTimeText(PlayingTime), 0.78f, -1, 215, 0, 3);
  GlobGameText->DrawText(Left, Top + 43, ScoreText(), 0.78f, -1, 215, 0, 3);
  TOmegaImageItem* hl = OmgImgList ? OmgImgList->Find("ResultStatsHighlight") : nullptr;
  if (hl)
    OmgImgList->DrawColor(hl, Left - 48, Top + 15, 0, 0, 0, 1, 1, 255, 255, 255, scoreHighlight_, 0,
                          2);
  // Without a whole bonus element the line ends here, before its icon and glow.
  if (bonusCount_ < 1.0f) {
    GlobGameText->DrawText(Left, Top + 86, "-", 0.78f, -1, 215, 0, 3);
    return;
  }
  if (TOmegaImageItem* icons = OmgImgList ? OmgImgList->Find("ElementIcons") : nullptr) {
    // Kinds past elSpider fall back to frame 0.
    int frame = int(BonusElementKind) <= int(elSpider) ? int(BonusElementKind) : 0;
    OmgImgList->Draw(icons, Left - 52, Top + 70, frame);
  }
  GlobGameText->DrawText(Left, Top + 86, BonusText(), 0.78f, -1, 215, 0, 3);
  if (hl)
    OmgImgList->DrawColor(hl, Left - 79, Top + 58, 0, 0, 0, 1, 1, 255, 255, 255, bonusHighlight_, 0,
                          2);
}
