// The music tracks: generated loops in a pentatonic garden style (plucked strings, soft
// pads, bells, light percussion), and the level-clear fanfare that plays once.
#include <cmath>
#include <string>
#include <vector>

#include "Audio.h"
#include "Loudness.h"
#include "Gen.h"

namespace gen {
namespace {

struct Track {
  std::string Name;
  int Root;         // semitones from A4 of the key note
  double Bpm;
  int Bars;
  bool Drums;
  bool Bells;       // melody on bells instead of plucks
  uint32_t Seed;
};

// Chord roots as pentatonic degrees (I, vi, IV, V in a major-pentatonic colour).
const int kProgressions[3][8] = {{0, 9, 5, 7, 0, 9, 5, 7}, {0, 5, 9, 7, 0, 5, 7, 7}, {9, 5, 0, 7, 9, 5, 0, 0}};
const int kScale[] = {0, 2, 4, 7, 9};

int ScaleNote(int degree) {
  int octave = degree >= 0 ? degree / 5 : -((-degree + 4) / 5);
  int idx = degree - octave * 5;
  return octave * 12 + kScale[idx];
}

Wave RenderLoop(const Track& t) {
  double beat = 60.0 / t.Bpm;
  int beats = t.Bars * 4;
  double len = beats * beat;
  size_t L = static_cast<size_t>(len * kRate);
  Wave w = Silence(len + 3.0);  // room for the tails, folded back below
  Rng rng(t.Seed);
  const int* prog = kProgressions[t.Seed % 3];
  for (int bar = 0; bar < t.Bars; ++bar) {
    int chord = prog[bar % 8];
    double t0 = bar * 4 * beat;
    // Pad: the chord, soft and long.
    for (int n : {0, 4, 7})
      AddTone(w, NoteHz(t.Root - 12 + chord + n), t0, 4 * beat + 0.3, 0.05, 0.6, 0.8, Osc::Triangle);
    // Bass on beats 1 and 3.
    for (int b : {0, 2}) AddPluck(w, NoteHz(t.Root - 24 + chord), t0 + b * beat, 1.6 * beat, 0.35, t.Seed + bar * 4 + b);
    // Melody: a gentle walk over the scale, two notes per beat at most.
    int degree = 5 + rng.Int(3);
    for (int step = 0; step < 8; ++step) {
      if (rng.Int(10) < 3) continue;
      degree += rng.Int(5) - 2;
      if (degree < 3) degree = 3;
      if (degree > 11) degree = 11;
      double st = t0 + step * beat / 2;
      double f = NoteHz(t.Root + ScaleNote(degree) - 12);
      if (t.Bells)
        AddBell(w, f * 2, st, 1.2, 0.09);
      else
        AddPluck(w, f, st, 1.0, 0.22, t.Seed * 31 + bar * 8 + step);
    }
    if (t.Drums)
      for (int b = 0; b < 4; ++b) {
        AddTone(w, 110, t0 + b * beat, 0.12, b % 2 ? 0.12 : 0.25, 0.002, 0.1, Osc::Sine, 60);
        AddNoise(w, t0 + (b + 0.5) * beat, 0.05, 0.05, 0.002, 0.04, 0.9, t.Seed + bar * 4 + b);
      }
  }
  // Fold the tails past the loop end back onto its start so the loop is seamless.
  Wave out(L, 0.0f);
  for (size_t i = 0; i < w.size(); ++i) out[i % L] += w[i];
  return out;
}

Wave RenderFanfare() {
  Wave w = Silence(5.0);
  const int notes[] = {0, 4, 7, 12, 7, 12, 16};
  for (int k = 0; k < 7; ++k) {
    AddPluck(w, NoteHz(3 + notes[k]), k * 0.16, 1.5, 0.4, 700u + k);
    AddBell(w, NoteHz(15 + notes[k]), k * 0.16, 1.0, 0.12);
  }
  for (int n : {0, 4, 7, 12}) AddTone(w, NoteHz(3 + n - 12), 1.2, 3.2, 0.12, 0.05, 2.0, Osc::Triangle);
  AddBell(w, NoteHz(27), 1.2, 3.0, 0.2);
  return w;
}

}  // namespace

void AddMusicJobs() {
  const std::vector<Track> loops = {
      {"Splash", -4, 80, 8, false, false, 1},     {"MainGame1", -2, 104, 8, true, false, 2},
      {"MainGame2", 1, 110, 8, true, false, 3},   {"MainGame3", -5, 98, 8, true, false, 4},
      {"Upgrade1", 3, 86, 8, false, true, 5},     {"Upgrade2", 0, 90, 8, false, true, 6},
      {"Upgrade3", -3, 84, 8, false, false, 7},
  };
  for (const Track& t : loops)
    AddJob("Music/" + t.Name, [t] {
      Wave w = RenderLoop(t);
      Finish(w, 0.6, false);
      Level(w, kMusicRmsDb, kMusicPeakDb);
      WriteOgg(OutPath("Music/" + t.Name + ".ogg"), w, t.Name, 0.3f);
    });
  AddJob("Music/LevelClear", [] {
    Wave w = RenderFanfare();
    Finish(w, 0.65);
    Level(w, kMusicRmsDb, kMusicPeakDb);
    WriteOgg(OutPath("Music/LevelClear.ogg"), w, "LevelClear", 0.3f);
  });
}

}  // namespace gen
