#include "shell/StorySaveFields.h"

#include <array>

#include "metagame/ComicStripsClass.h"
#include "round/LirrelTutorialClass.h"
#include "round/RoundPlay.h"
#include "round/TutorialToolTipClass.h"
#include "shell/PlayerSaveRecord.h"

void CollectStoryAndTutorialFields(TPlayerSaveRecord& rec, const TComicStrips& strips,
                                   const TLirrelTutorial& tutorial,
                                   const TTutorialToolTip& toolTip) {
  rec.OpeningStoryTold = strips.OpeningStoryTold;
  const auto pages = tutorial.GetShownFlags();
  for (size_t i = 0; i < pages.size(); ++i) rec.TutorialPageShown[i] = pages[i];
  rec.TutorialEnabled = tutorial.Enabled;
  const auto tips = toolTip.GetShownFlags();
  for (size_t i = 0; i < tips.size(); ++i) rec.ToolTipShown[i] = tips[i];
}

namespace {

std::array<bool, TLirrelTutorial::kPages> PagesShown(const TPlayerSaveRecord& rec) {
  std::array<bool, TLirrelTutorial::kPages> pages{};
  for (size_t i = 0; i < pages.size(); ++i) pages[i] = rec.TutorialPageShown[i];
  return pages;
}

std::array<bool, TTutorialToolTip::kSlots> TipsShown(const TPlayerSaveRecord& rec) {
  std::array<bool, TTutorialToolTip::kSlots> tips{};
  for (size_t i = 0; i < tips.size(); ++i) tips[i] = rec.ToolTipShown[i];
  return tips;
}

}  // namespace

void ApplyStoryAndTutorialFields(const TPlayerSaveRecord& rec, TComicStrips& strips,
                                 TLirrelTutorial& tutorial, TTutorialToolTip& toolTip) {
  strips.OpeningStoryTold = rec.OpeningStoryTold;
  tutorial.SetShownFlags(PagesShown(rec));
  toolTip.SetShownFlags(TipsShown(rec));
  ApplyTutorialSwitch(rec.TutorialEnabled, tutorial, toolTip);
}

void CollectStoryAndTutorialFields(TPlayerSaveRecord& rec, const TComicStrips& strips,
                                   const TRoundPlay& round) {
  const TRoundPlay::TView view = round.View();
  CollectStoryAndTutorialFields(rec, strips, view.TutorialPage, view.ToolTip);
}

void ApplyStoryAndTutorialFields(const TPlayerSaveRecord& rec, TComicStrips& strips,
                                 TRoundPlay& round) {
  strips.OpeningStoryTold = rec.OpeningStoryTold;
  round.RestoreTutorialShown(PagesShown(rec), TipsShown(rec));
  round.SetTutorialEnabled(rec.TutorialEnabled);
}

void ApplyTutorialSwitch(bool enabled, TLirrelTutorial& tutorial, TTutorialToolTip& toolTip) {
  tutorial.Enabled = enabled;
  toolTip.Enabled = enabled;
}
