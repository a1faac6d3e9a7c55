#include "metagame/EndingComicStripsClass.h"

TEndingComicStrips::TEndingComicStrips(TOmegaImageList* images)
    : TStoryStripPlayer(images, 2, {6}) {}

void TEndingComicStrips::ComputeTimings() {
  start_ = {1000};
  hold_ = {duration_[0] + 2000, 8000};
}
