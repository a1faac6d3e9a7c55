// Writes small Ogg Vorbis files (a sine tone) for the audio tests and the mixer benchmark.
#pragma once

#include <string>

// A tone of the given frequency and peak amplitude (0..1); false when the file cannot be
// written.
bool WriteToneOgg(const std::string& path, double seconds, int rate, int channels, double frequency,
                  double amplitude);
