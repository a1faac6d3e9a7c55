// The heroine's tutorial pages: fourteen illustrated scrolls, each shown once per player at
// the start of chosen levels, on the first boss level and on the first visit of the upgrade
// book. A page's text is written letter by letter; its OK button (owned by the main window)
// closes it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/GeneralDataClass.h"
#include "foundation/NarrationTextClass.h"
#include "foundation/SharedGlobals.h"

class TOmegaImageList;
class TGlobalGameText;
class TTextStrings;
class TMannaEnergy;

// The page (1..14) for an island, level and objective, 0 for none. Island 0, level 0 is the
// upgrade book.
int32_t TutorialPageFor(int32_t island, int32_t level, TGameObjective objective);

// What a page puts into the energy bar so that the tool it explains lights up: Instant
// elements at once, then Steps single elements.
struct TTutorialPrefill {
  int32_t Instant = 0;
  int32_t Steps = 0;
  bool operator==(const TTutorialPrefill&) const = default;
};
// Factors are the bar's first five level factors. Pages 9..13 stop 20 short of the level of
// their tool, page 14 20 short of the full bar; the 21 steps always follow, so the tool lights
// even when the bar is too small to hold back 20.
TTutorialPrefill TutorialPrefill(int32_t page, int32_t fullRequiredFruits,
                                 const std::array<float, 5>& factors);
// The same read from and applied to the energy bar.
void ApplyTutorialPrefill(TMannaEnergy& energy, int32_t page);

// Pages 1..5 are spoken: "Tutorial" and the page number; other pages give "".
std::string TutorialVoiceName(int32_t page);
// 0 with sound off, else the sound volume times 0.85, rounded.
int32_t TutorialVoiceVolume(bool soundOn, int32_t soundVolume);

class TLirrelTutorial {
 public:
  static constexpr int kPages = 14;
  static constexpr size_t kMaxTitle = 60;

  struct TPage {
    bool Shown = false;
    std::string Title;
    std::string Text;  // wrapped, "|" between lines
  };

  explicit TLirrelTutorial(TOmegaImageList* images, TGlobalGameText* text = nullptr,
                           TTextStrings* texts = nullptr, const bool& reducedEffects = kFullEffects)
      : OmgImgList(images),
        narration_(images),
        GlobGameText(text),
        TextStringsComp(texts),
        reducedEffects_(reducedEffects) {}

  int32_t Left = 0;
  int32_t Top = 0;
  bool Enabled = true;
  int32_t MaxRectTextWidth = 370;
  double AlphaRatioInc = 0.03;
  double AlphaRatioDec = 0.03;
  std::function<void(int32_t ATutorialIdx)> OnStart;
  std::function<void(int32_t ATutorialIdx)> OnSpecificTutorialIdx;
  TNotifyEvent OnFinish;

  // The page text's writer; faster in reduced-effects mode.
  void CreateNarrationText(bool reducedEffects);
  // Titles and wrapped texts from the tutorial lines of the text store.
  void LoadPages();

  bool ShouldShow(int32_t island, int32_t level, TGameObjective objective) const;
  void Start(int32_t island, int32_t level, TGameObjective objective);
  void Finish();
  void Reset();
  std::array<bool, kPages> GetShownFlags() const;
  void SetShownFlags(const std::array<bool, kPages>& flags);
  void Draw();

  bool Active() const { return active_; }
  int32_t CurrentPage() const { return page_; }
  double AlphaRatio() const { return ratio_; }
  const TPage& Page(int32_t p) const { return pages_[size_t((p - 1) % kPages)]; }  // 1-based
  const TNarrationText& Narration() const { return narration_; }

 private:
  TOmegaImageList* OmgImgList;  // null: the shared image list
  void ShowPage(int32_t p);

  std::array<TPage, kPages> pages_{};
  bool active_ = false;
  int32_t page_ = 0;
  double ratio_ = 0;
  double target_ = 0;
  TNarrationText narration_;
  TGlobalGameText* GlobGameText = nullptr;
  TTextStrings* TextStringsComp = nullptr;
  const bool& reducedEffects_;  // the game's switch, read as it goes
};
