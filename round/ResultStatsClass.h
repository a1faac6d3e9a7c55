// The statistics of the stage result window: playing time, the level score counted up from
// zero, then the bonus element a gold medal earns.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/GeneralDataClass.h"

class TOmegaImageList;
class TGlobalGameText;

class TResultStats {
 public:
  explicit TResultStats(TOmegaImageList* images, TGlobalGameText* text = nullptr);

  int Left = 0;
  int Top = 0;
  bool CountingPaused = false;
  int32_t CountingGapTime = 300;
  int32_t HighlightAlphaInc = 30;
  int32_t HighlightAlphaDec = 2;
  int32_t MaxHighlightAlpha = 100;
  int32_t PlayingTime = 30;
  TElementKind BonusElementKind = elFruit;

  int32_t LevelScore() const { return levelScore_; }
  float BonusElementCount() const { return bonusCount_; }
  void SetLevelScore(int32_t v);
  void SetBonusElementCount(float v);
  void Reset();
  void Draw();
  // The counting of one frame (the first part of Draw).
  void Count();

  // "m:ss" of a playing time in seconds (125 gives "2:05").
  static std::string PlayingTimeText(int32_t seconds);
  // The three lines as drawn now: time, shown score, bonus ("-" without one).
  std::string ScoreText() const;
  std::string BonusText() const;

  double ShownScore() const { return shownScore_; }
  double ShownBonus() const { return shownBonus_; }
  int ScoreHighlight() const { return scoreHighlight_; }

 private:
  TOmegaImageList* OmgImgList;
  int32_t levelScore_ = 0;
  float bonusCount_ = 0;
  double shownScore_ = 0, scoreStep_ = 0;
  int scoreHighlight_ = 0;
  double shownBonus_ = 0, bonusStep_ = 0;
  int bonusHighlight_ = 0;
  int32_t gapTimer_ = 0;
  uint8_t ticks_ = 0;
  TGlobalGameText* GlobGameText = nullptr;
};
