// Sound synthesis helpers and the Ogg Vorbis writer (44.1 kHz stereo).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gen {

constexpr int kRate = 44100;
using Wave = std::vector<float>;  // mono samples, -1..1

// Encodes mono samples as Ogg Vorbis (both channels equal); the stream serial comes from
// the name so that the output is the same on every run.
void WriteOgg(const std::string& path, const Wave& mono, const std::string& name,
              float quality = 0.4f);

enum class Osc { Sine, Triangle, Square, Saw };

Wave Silence(double seconds);
// Adds a note: frequency (Hz), start and length (s), peak, attack and release (s).
void AddTone(Wave& w, double freq, double start, double len, double amp, double attack,
             double release, Osc osc = Osc::Sine, double freqEnd = 0);
// A bell: inharmonic partials with a long decay.
void AddBell(Wave& w, double freq, double start, double len, double amp);
// A plucked string (Karplus-Strong), deterministic.
void AddPluck(Wave& w, double freq, double start, double len, double amp, uint32_t seed);
// Filtered noise burst: brightness 0 (dull) .. 1 (hiss).
void AddNoise(Wave& w, double start, double len, double amp, double attack, double release,
              double brightness, uint32_t seed);
// Normalises the peak to the given level and fades the very ends.
void Finish(Wave& w, double peak = 0.8, bool fadeEnds = true);
double NoteHz(int semitonesFromA4);
// 16-bit PCM WAV bytes to mono samples at 44.1 kHz (channels averaged, linear resampling);
// empty for anything else.
Wave ReadWav(const std::vector<uint8_t>& bytes);
// Runs a program with its arguments (no shell), its output thrown away; true when it ran and
// exited with 0.
bool RunProgram(const std::vector<std::string>& argv);
// A fresh temporary folder, and its removal with what is in it.
std::string MakeTempDir();
void RemoveTempDir(const std::string& dir);

}  // namespace gen
