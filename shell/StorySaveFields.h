// The save record's story and tutorial fields, gathered from and given back to the story
// player, the tutorial pages and the tool tips.
#pragma once

struct TPlayerSaveRecord;
class TComicStrips;
class TLirrelTutorial;
class TRoundPlay;
class TTutorialToolTip;

// OpeningStoryTold, TutorialPageShown, ToolTipShown and TutorialEnabled (the pages' switch).
void CollectStoryAndTutorialFields(TPlayerSaveRecord& rec, const TComicStrips& strips,
                                   const TLirrelTutorial& tutorial,
                                   const TTutorialToolTip& toolTip);
void ApplyStoryAndTutorialFields(const TPlayerSaveRecord& rec, TComicStrips& strips,
                                 TLirrelTutorial& tutorial, TTutorialToolTip& toolTip);
// The same for the round's pages and tips.
void CollectStoryAndTutorialFields(TPlayerSaveRecord& rec, const TComicStrips& strips,
                                   const TRoundPlay& round);
void ApplyStoryAndTutorialFields(const TPlayerSaveRecord& rec, TComicStrips& strips,
                                 TRoundPlay& round);
// The tutorial switch (save record or options check box) for pages and tips alike.
void ApplyTutorialSwitch(bool enabled, TLirrelTutorial& tutorial, TTutorialToolTip& toolTip);
