// The ending story: two strips under one narration (see TStoryStripPlayer).
#pragma once

#include "metagame/ComicStripsClass.h"

class TEndingComicStrips : public TStoryStripPlayer {
 public:
  explicit TEndingComicStrips(TOmegaImageList* images, TTextStrings* texts = nullptr);

 protected:
  void ComputeTimings() override;
};
