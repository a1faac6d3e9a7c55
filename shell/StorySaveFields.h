// The save record's story and tutorial fields, gathered from and given back to the opening
// story's flag, the tutorial pages and the tool tips.
#pragma once

struct TPlayerSaveRecord;
class TLirrelTutorial;
class TRoundPlay;
class TTutorialToolTip;

// OpeningStoryTold, TutorialPageShown, ToolTipShown and TutorialEnabled (the pages' switch).
void CollectStoryAndTutorialFields(TPlayerSaveRecord& rec, bool openingStoryTold,
                                   const TLirrelTutorial& tutorial,
                                   const TTutorialToolTip& toolTip);
void ApplyStoryAndTutorialFields(const TPlayerSaveRecord& rec, bool& openingStoryTold,
                                 TLirrelTutorial& tutorial, TTutorialToolTip& toolTip);
// The same for the round's pages and tips.
void CollectStoryAndTutorialFields(TPlayerSaveRecord& rec, bool openingStoryTold,
                                   const TRoundPlay& round);
void ApplyStoryAndTutorialFields(const TPlayerSaveRecord& rec, bool& openingStoryTold,
                                 TRoundPlay& round);
// The tutorial switch (save record or options check box) for pages and tips alike.
void ApplyTutorialSwitch(bool enabled, TLirrelTutorial& tutorial, TTutorialToolTip& toolTip);
