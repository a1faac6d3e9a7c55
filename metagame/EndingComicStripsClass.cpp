/*
 * Times the ending so that its one narration finishes 1000 ms before the first strip begins to
 * fade out.
 */
#include "metagame/EndingComicStripsClass.h"

TEndingComicStrips::TEndingComicStrips(TOmegaImageList* images, TTextStrings* texts,
                                       const bool& reducedEffects)
    : TStoryStripPlayer(images, 2, {6}, texts, reducedEffects) {}

void TEndingComicStrips::ComputeTimings() {
  start_ = {1000};
  hold_ = {duration_[0] + 2000, 8000};
}
