/*
 * Empty job functions; Sounds.cpp also defines AddSoundJobs, so link only one.
 */
#include "Gen.h"
namespace gen {




void AddUpgradePictures() {}
void AddEffectPictures() {}
void AddSoundJobs() {}
void AddMusicJobs() {}
void AddVoiceJobs() {}
}
