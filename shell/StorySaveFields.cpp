/*
 * Copies the opening story's flag, the shown flags of pages and tips, and the tutorial switch
 * between a save record and the running game. One pair of functions works on the page and tip
 * objects directly, the other goes through the round. Both pairs share the private helpers here,
 * so they use the same record fields in the same way. A restore sets the shown flags before the
 * switch.
 */
#include "shell/StorySaveFields.h"

#include <array>

#include "round/LirrelTutorialClass.h"
#include "round/RoundPlay.h"
#include "round/TutorialToolTipClass.h"
#include "shell/PlayerSaveRecord.h"

namespace {

// Writes these four fields and leaves the rest of rec as it was.
void CollectFields(TPlayerSaveRecord& rec, bool openingStoryTold,
                   const std::array<bool, TLirrelTutorial::kPages>& pages, bool enabled,
                   const std::array<bool, TTutorialToolTip::kSlots>& tips) {
  rec.OpeningStoryTold = openingStoryTold;
  // The live array sets the count, so the record needs at least kPages entries.
  for (size_t i = 0; i < pages.size(); ++i) rec.TutorialPageShown[i] = pages[i];
  rec.TutorialEnabled = enabled;
  for (size_t i = 0; i < tips.size(); ++i) rec.ToolTipShown[i] = tips[i];
}

}  // namespace

void CollectStoryAndTutorialFields(TPlayerSaveRecord& rec, bool openingStoryTold,
                                   const TLirrelTutorial& tutorial,
                                   const TTutorialToolTip& toolTip) {
  // Only the pages' switch is stored: with pages on and tips off, a restore turns both on.
  CollectFields(rec, openingStoryTold, tutorial.GetShownFlags(), tutorial.Enabled,
                toolTip.GetShownFlags());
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

void ApplyStoryAndTutorialFields(const TPlayerSaveRecord& rec, bool& openingStoryTold,
                                 TLirrelTutorial& tutorial, TTutorialToolTip& toolTip) {
  openingStoryTold = rec.OpeningStoryTold;
  tutorial.SetShownFlags(PagesShown(rec));
  toolTip.SetShownFlags(TipsShown(rec));
  // The one saved value goes to both switches.
  ApplyTutorialSwitch(rec.TutorialEnabled, tutorial, toolTip);
}

void CollectStoryAndTutorialFields(TPlayerSaveRecord& rec, bool openingStoryTold,
                                   const TRoundPlay& round) {
  CollectFields(rec, openingStoryTold, round.TutorialPagesShown(), round.View().TutorialEnabled,
                round.ToolTipsShown());
}

void ApplyStoryAndTutorialFields(const TPlayerSaveRecord& rec, bool& openingStoryTold,
                                 TRoundPlay& round) {
  openingStoryTold = rec.OpeningStoryTold;
  // Pages and tips are handed over together in one call.
  round.RestoreTutorialShown(PagesShown(rec), TipsShown(rec));
  round.SetTutorialEnabled(rec.TutorialEnabled);
}

// Changes the switches only, not the shown flags.
void ApplyTutorialSwitch(bool enabled, TLirrelTutorial& tutorial, TTutorialToolTip& toolTip) {
  tutorial.Enabled = enabled;
  toolTip.Enabled = enabled;
}
