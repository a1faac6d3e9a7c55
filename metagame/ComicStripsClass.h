// The narrated picture stories: full-screen strips that fade in from black, zoom slowly,
// hold and fade out, while narrations start at their times. TComicStrips tells the opening
// (three strips, four narrations), TEndingComicStrips the ending (two strips, one narration).
// The players only report narrations and strip changes; the owner shows the texts and plays
// the voices.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/GeneralDataClass.h"
#include "foundation/SharedGlobals.h"

class TOmegaImageList;
class TTextStrings;
class TNarrationText;

// "Story-" and the strip number in two digits.
std::string StoryStripPictureName(int32_t strip);
// The narration text as the story scene shows it: wrapped to 920 pixels with the font, spacing
// and scale of the narration text, its first line centred on the 1366-pixel screen at Y 660.
TPoint PlaceStoryNarration(const TNarrationText& narration, const std::string& text,
                           std::string& wrapped);
// The settings of the story scenes' narration text.
void ConfigureStoryNarrationText(TNarrationText& narration);

class TStoryStripPlayer {
 public:
  using TStartNarrationEvent = std::function<void(const std::string& ATextStr)>;
  using TStripChangeEvent = std::function<void(int32_t AStripIdx)>;

  virtual ~TStoryStripPlayer() = default;

  TStartNarrationEvent OnStartNarration;
  TNotifyEvent OnEndNarration;
  TNotifyEvent OnEnteringLastNarration;
  TNotifyEvent OnSceneFinished;
  TStripChangeEvent OnStripChange;

  // Reads the narrations from the story narration lines of the text store.
  void LoadNarrationTexts();
  void Start(int32_t AKind);
  void Reset();
  void Draw();
  void DrawMasks();

  bool Running() const { return running_; }
  int32_t Kind() const { return kind_; }
  int32_t StripCount() const { return stripCount_; }
  int32_t NarrationCount() const { return int32_t(narrations_.size()); }
  int32_t CurrentStrip() const { return running_ ? strip_ : 0; }
  int32_t StripAlpha() const { return stripAlpha_; }
  int32_t CurrentNarration() const { return narration_; }
  int32_t StoryTimer() const { return storyTimer_; }
  bool FinishedReported() const { return finishedReported_; }
  float Zoom() const { return zoom_; }
  TPoint Offset() const { return offset_; }
  // Milliseconds; 1-based, 0 outside the range.
  int32_t NarrationDuration(int32_t n) const;
  int32_t NarrationStart(int32_t n) const;
  int32_t StripHold(int32_t s) const;
  const std::string& NarrationText(int32_t n) const;

 protected:
  TOmegaImageList* OmgImgList;  // null: the shared image list
  TStoryStripPlayer(TOmegaImageList* images, int32_t stripCount, std::vector<int> narrationLines,
                    TTextStrings* texts, const bool& reducedEffects);
  // Holds and starts from the narration durations.
  virtual void ComputeTimings() = 0;

  std::vector<int32_t> duration_, start_, hold_;

 private:
  void RestartStrip();

  int32_t stripCount_;
  std::vector<int> lines_;
  std::vector<std::string> narrations_;
  bool running_ = false;
  int32_t kind_ = 1;
  int32_t strip_ = 1;
  int32_t holdTimer_ = 0;
  int32_t stripAlpha_ = 0;
  bool fadingIn_ = true;
  bool fadingOut_ = false;
  bool finishedReported_ = false;
  int32_t narration_ = 0;
  int32_t narrationTimer_ = 0;
  int32_t storyTimer_ = 0;
  TPoint offset_{0, 95};
  float zoom_ = 1.0f;
  float zoomStep_ = 0.00015f;
  TTextStrings* TextStringsComp = nullptr;
  const bool& reducedEffects_;  // the game's switch, read as it goes
};

class TComicStrips : public TStoryStripPlayer {
 public:
  explicit TComicStrips(TOmegaImageList* images, TTextStrings* texts = nullptr,
                        const bool& reducedEffects = kFullEffects);
  // Set when the opening starts; kept in the player's save.
  bool OpeningStoryTold = false;

 protected:
  void ComputeTimings() override;
};
