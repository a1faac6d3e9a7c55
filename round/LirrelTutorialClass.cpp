/*
 * Picks a tutorial page from island, level and objective, then fades its scroll in and out by
 * moving ratio_ toward target_ in each Draw. LoadPages wraps with the font settings made by
 * CreateNarrationText, so that call has to come first. Start opens a page whatever its Shown flag
 * says; ShouldShow is the test that limits a page to one showing. Two free functions prepare the
 * energy bar for the pages that explain a tool.
 */
#include "round/LirrelTutorialClass.h"

#include "board/BoardGeometry.h"
#include "foundation/GeneralMethods.h"
#include "foundation/GlobalGameTextClass.h"
#include "foundation/SharedGlobals.h"
#include "foundation/TextStringsClass.h"
#include "round/MannaEnergyClass.h"

namespace {

// Title and text lines of each page in the tutorial text file.
constexpr int kPageLines[TLirrelTutorial::kPages][2] = {
    {1, 2},   {3, 4},   {5, 6},   {7, 8},   {9, 10},  {12, 13}, {14, 15},
    {16, 17}, {19, 20}, {21, 22}, {23, 24}, {25, 26}, {27, 28}, {29, 30}};

}  // namespace

int32_t TutorialPageFor(int32_t island, int32_t level, TGameObjective objective) {
  // Tested first, so a boss level shows page 7 whatever its island and level.
  if (objective == goBossMode) return 7;
  switch (island) {
    case 0:
      return level == 0 ? 6 : 0;
    case 1:
      switch (level) {
        case 1:
          return 1;
        case 2:
          return 9;
        case 3:
          return 10;
        case 5:
          return 13;
        case 7:
          return 11;
        case 8:
          return 12;
        default:
          return 0;
      }
    case 2:
      switch (level) {
        case 1:
          return 2;
        case 2:
          return 14;
        case 11:
          return 8;
        default:
          return 0;
      }
    case 3:
    case 4:
    case 5:
      // On level 1 of these islands the page number equals the island number.
      return level == 1 ? island : 0;
    default:
      return 0;
  }
}

TTutorialPrefill TutorialPrefill(int32_t page, int32_t fullRequiredFruits,
                                 const std::array<float, 5>& factors) {
  int32_t n = 0;
  // The factor index is page - 9, so pages 9..13 use factors 0..4. With 200 required and a factor
  // of 0.32, page 10 gives 64 - 20 = 44, and the 21 steps lead to 65.
  if (page >= 9 && page <= 13)
    n = RoundHalfEven(double(fullRequiredFruits) * double(factors[size_t(page - 9)])) - 20;
  else if (page == 14)
    n = fullRequiredFruits - 20;
  else
    return {};
  // A small bar can make n negative: 100 required at 0.15 gives 15 - 20 = -5, which becomes 0.
  return TTutorialPrefill{n > 0 ? n : 0, 21};
}

void ApplyTutorialPrefill(TMannaEnergy& energy, int32_t page) {
  const TTutorialPrefill fill =
      TutorialPrefill(page, energy.FullRequiredFruits,
                      {energy.ReqEnergyFactor1, energy.ReqEnergyFactor2, energy.ReqEnergyFactor3,
                       energy.ReqEnergyFactor4, energy.ReqEnergyFactor5});
  // This part moves the shown value along with the counter. The single steps below raise only the
  // counter, so the liquid visibly climbs over the tool's level and the bar's events fire on the
  // way.
  if (fill.Instant > 0) energy.AddFruitsInstantly(fill.Instant);
  // AddFruit ignores steps beyond a full bar: page 14 with 200 required starts from 180 and uses
  // 20 of the 21.
  for (int32_t i = 0; i < fill.Steps; ++i) energy.AddFruit();
}

std::string TutorialVoiceName(int32_t page) {
  return page >= 1 && page <= 5 ? "Tutorial" + std::to_string(page) : std::string();
}

int32_t TutorialVoiceVolume(bool soundOn, int32_t soundVolume) {
  // In hundredths, so that 70 gives 59.5 exactly and rounds to 60.
  return soundOn ? RoundHalfEven(soundVolume * 85 / 100.0) : 0;
}

void TLirrelTutorial::CreateNarrationText(bool reducedEffects) {
  narration_.FontKind = fkVovozuroNormal;
  narration_.FontRatio = 0.567f;
  narration_.VertSpace = 20;
  narration_.HorzSpaceAdd = -1;
  narration_.StartingAlpha = 30;
  narration_.AlphaStep = reducedEffects ? 55 : 12;
  narration_.SetMaxAlpha(255);
  narration_.AlphaUpdateRepeat = reducedEffects ? 5 : 1;
  narration_.VanishingAlphaStep = reducedEffects ? 50 : 10;
}

void TLirrelTutorial::LoadPages() {
  if (!TextStringsComp) return;
  for (int p = 0; p < kPages; ++p) {
    TPage& page = pages_[size_t(p)];
    page.Title = TextStringsComp->GameTutorial(kPageLines[p][0]).substr(0, kMaxTitle);
    page.Text = WrapText(narration_.FontKind, TextStringsComp->GameTutorial(kPageLines[p][1]),
                         narration_.HorzSpaceAdd, narration_.FontRatio, MaxRectTextWidth);
  }
}

bool TLirrelTutorial::ShouldShow(int32_t island, int32_t level, TGameObjective objective) const {
  const int32_t p = TutorialPageFor(island, level, objective);
  // p > 0 must be tested before the array access, because page 0 would index element -1.
  return Enabled && p > 0 && !pages_[size_t(p - 1)].Shown;
}

void TLirrelTutorial::Start(int32_t island, int32_t level, TGameObjective objective) {
  const int32_t p = TutorialPageFor(island, level, objective);
  if (!Enabled || p == 0) return;
  // OnSpecificTutorialIdx fires inside this call, so before OnStart.
  ShowPage(p);
  if (OnStart) OnStart(p);
}

// Expects p in 1..14; the callers' page 0 has to be filtered out beforehand.
void TLirrelTutorial::ShowPage(int32_t p) {
  active_ = true;
  page_ = p;
  ratio_ = 0;
  target_ = 1;
  narration_.ShowColoredText(Left + 39, Top + 151, pages_[size_t(p - 1)].Text, 10, 40, 80);
  // Set on opening, not on closing, so a page that is abandoned halfway still counts as shown.
  pages_[size_t(p - 1)].Shown = true;
  if (OnSpecificTutorialIdx) OnSpecificTutorialIdx(p);
}

// OnFinish fires at once, while the scroll is still fading. active_ and page_ stay set because
// Draw needs them until the fade ends.
void TLirrelTutorial::Finish() {
  target_ = 0;
  narration_.Vanish();
  if (OnFinish) OnFinish();
}

// Removes the page immediately and without OnFinish; the Shown flags are kept.
void TLirrelTutorial::Reset() {
  active_ = false;
  page_ = 0;
  ratio_ = 0;
  target_ = 0;
  narration_.Clear();
}

std::array<bool, TLirrelTutorial::kPages> TLirrelTutorial::GetShownFlags() const {
  std::array<bool, kPages> flags{};
  for (int p = 0; p < kPages; ++p) flags[size_t(p)] = pages_[size_t(p)].Shown;
  return flags;
}

// Replaces all flags, also turning shown pages back to unshown; element 0 belongs to page 1.
void TLirrelTutorial::SetShownFlags(const std::array<bool, kPages>& flags) {
  for (int p = 0; p < kPages; ++p) pages_[size_t(p)].Shown = flags[size_t(p)];
}

void TLirrelTutorial::Draw() {
  if (!active_) return;
  DrawImageWith(OmgImgList, "TutorialScroll", Left - 38, Top - 19, 0, 0, 0, 1, 1, 255, 255, 255,
                RoundHalfEven(ratio_ * 255), 0, 0);
  DrawImageWith(OmgImgList, "TutorialIcons", Left + 107, Top + 74, 0, 0, 0, 1, 1, 255, 255, 255,
                RoundHalfEven(ratio_ * 225), page_ - 1, 0);
  if (GlobGameText)
    GlobGameText->DrawText(Left + 48, Top + 50, pages_[size_t(page_ - 1)].Title, 0.78f, -1,
                           RoundHalfEven(ratio_ * 255), 0, 4);
  narration_.Draw();
  ApproachDouble(ratio_, 0.03, target_);
  // A second, larger step on top of the first shortens the fade in both directions.
  if (reducedEffects_) ApproachDouble(ratio_, 0.3, target_);
  // Testing target_ as well keeps a page that is only starting to fade in from being closed.
  if (ratio_ == 0 && target_ == 0) active_ = false;
}
