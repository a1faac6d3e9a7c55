// Loudness of the pack's sounds and music: levels that sit well together in the mix.
#pragma once

#include "Audio.h"

namespace gen {

// The music's RMS and the highest peak a track may reach (dBFS).
constexpr double kMusicRmsDb = -20.0, kMusicPeakDb = -3.0;
// Sound effects: no louder than the music (before the players' volumes), peaks kept low so
// that a few of them at once still leave room.
constexpr double kEffectRmsDb = -20.0, kEffectPeakDb = -8.0;

// RMS of the wave in dBFS (-inf for silence).
double RmsDb(const Wave& w);
// Scales the wave to the RMS, or lower where the peak would pass peakDb.
void Level(Wave& w, double rmsDb, double peakDb);

}  // namespace gen
