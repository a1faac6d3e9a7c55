// The ending story: two strips under one narration (see TStoryStripPlayer).
#pragma once

#include "foundation/SharedGlobals.h"
#include "metagame/ComicStripsClass.h"

class TEndingComicStrips : public TStoryStripPlayer {
 public:
  explicit TEndingComicStrips(TOmegaImageList* images, TTextStrings* texts = nullptr,
                              const bool& reducedEffects = kFullEffects);

 protected:
  void ComputeTimings() override;
};
