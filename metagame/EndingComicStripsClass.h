// The ending story: two strips under one narration (see TStoryStripPlayer).
#pragma once

#include "metagame/ComicStripsClass.h"

class TEndingComicStrips : public TStoryStripPlayer {
 public:
  TEndingComicStrips();

 protected:
  void ComputeTimings() override;
};
