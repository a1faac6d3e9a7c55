// The music tracks, composed in ABC notation (data/music/<Track>.abc), turned into MIDI by
// abc2midi and played through a General MIDI soundfont by fluidsynth. A looping track is cut
// to the length of its notes with the sound ringing past the end laid over its start, so
// that the loop point is not heard; the level-clear fanfare plays once and keeps its tail.
// Without the tools the tracks are synthesised loops in the same keys.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "Audio.h"
#include "Gen.h"
#include "Loudness.h"

namespace gen {
namespace {

struct Track {
  std::string Name;
  int Root;  // semitones from A4 of the key note
  double Bpm;
  int Bars;
  bool Drums;
  bool Bells;  // melody on bells instead of plucks
  uint32_t Seed;
};

// Chord roots as pentatonic degrees (I, vi, IV, V in a major-pentatonic colour).
const int kProgressions[3][8] = {
    {0, 9, 5, 7, 0, 9, 5, 7}, {0, 5, 9, 7, 0, 5, 7, 7}, {9, 5, 0, 7, 9, 5, 0, 0}};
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
      AddTone(w, NoteHz(t.Root - 12 + chord + n), t0, 4 * beat + 0.3, 0.05, 0.6, 0.8,
              Osc::Triangle);
    // Bass on beats 1 and 3.
    for (int b : {0, 2})
      AddPluck(w, NoteHz(t.Root - 24 + chord), t0 + b * beat, 1.6 * beat, 0.35,
               t.Seed + bar * 4 + b);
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
  for (int n : {0, 4, 7, 12})
    AddTone(w, NoteHz(3 + n - 12), 1.2, 3.2, 0.12, 0.05, 2.0, Osc::Triangle);
  AddBell(w, NoteHz(27), 1.2, 3.0, 0.2);
  return w;
}

// The length of a standard MIDI file's music in seconds, to the nearest whole beat of its
// last event (abc2midi ends its tracks a few ticks past the last bar line); 0 when the file
// cannot be read.
double MidiSeconds(const std::vector<uint8_t>& b) {
  auto be = [&](size_t p, int n) {
    uint32_t v = 0;
    for (int k = 0; k < n; ++k) v = (v << 8) | b[p + static_cast<size_t>(k)];
    return v;
  };
  if (b.size() < 14 || be(0, 4) != 0x4d546864u) return 0;  // "MThd"
  const uint32_t tracks = be(10, 2), division = be(12, 2);
  if (division == 0 || (division & 0x8000)) return 0;  // frames per second: not written here
  std::vector<std::pair<uint64_t, uint32_t>> tempos;   // tick, microseconds a beat
  uint64_t end = 0;
  size_t p = 8 + be(4, 4);
  for (uint32_t t = 0; t < tracks; ++t) {
    if (p + 8 > b.size() || be(p, 4) != 0x4d54726bu) return 0;  // "MTrk"
    size_t q = p + 8, stop = std::min(b.size(), q + be(p + 4, 4));
    uint64_t tick = 0;
    uint8_t status = 0;
    auto vlq = [&](uint64_t& v) {
      v = 0;
      for (int k = 0; k < 4 && q < stop; ++k) {
        uint8_t c = b[q++];
        v = (v << 7) | (c & 0x7f);
        if (!(c & 0x80)) return true;
      }
      return false;
    };
    while (q < stop) {
      uint64_t delta = 0, len = 0;
      if (!vlq(delta) || q >= stop) return 0;
      tick += delta;
      uint8_t c = b[q];
      if (c == 0xff) {
        if (q + 2 > stop) return 0;
        uint8_t type = b[q + 1];
        q += 2;
        if (!vlq(len) || q + len > stop) return 0;
        if (type == 0x51 && len == 3) tempos.emplace_back(tick, be(q, 3));
        q += len;
      } else if (c == 0xf0 || c == 0xf7) {
        ++q;
        if (!vlq(len) || q + len > stop) return 0;
        q += len;
      } else {
        if (c & 0x80) {
          status = c;
          ++q;
        }
        if (!(status & 0x80)) return 0;
        q += ((status & 0xf0) == 0xc0 || (status & 0xf0) == 0xd0) ? 1 : 2;
      }
    }
    end = std::max(end, tick);
    p = stop;
  }
  end = (end + division / 2) / division * division;
  std::sort(tempos.begin(), tempos.end());
  double seconds = 0;
  uint64_t last = 0;
  uint32_t tempo = 500000;
  for (const auto& [tick, micros] : tempos) {
    if (tick >= end) break;
    seconds += static_cast<double>(tick - last) * tempo / division / 1e6;
    last = tick;
    tempo = micros;
  }
  return seconds + static_cast<double>(end - last) * tempo / division / 1e6;
}

bool HaveMusicTools() {
  const Options& o = Opt();
  if (o.Abc2Midi.empty() || o.FluidSynth.empty() || o.SoundFont.empty()) return false;
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [&] {
    ok = std::ifstream(o.SoundFont).good() && RunProgram({o.Abc2Midi, "-ver"}) &&
         RunProgram({o.FluidSynth, "--version"});
    if (!ok)
      std::printf("jw_datagen: abc2midi, fluidsynth or the soundfont missing, music synthesised\n");
  });
  return ok;
}

// Plays the track's notation through the soundfont; the length of its notes in loopSeconds.
Wave RenderNotation(const std::string& name, double& loopSeconds) {
  const Options& o = Opt();
  const std::string src = o.Source + "/music/" + name + ".abc";
  const std::string dir = MakeTempDir(), mid = dir + "/" + name + ".mid",
                    wav = dir + "/" + name + ".wav";
  if (!RunProgram({o.Abc2Midi, src, "-o", mid})) {
    RemoveTempDir(dir);
    Fail("abc2midi cannot read music/" + name + ".abc");
  }
  std::string midi = ReadText(mid);
  loopSeconds = MidiSeconds(std::vector<uint8_t>(midi.begin(), midi.end()));
  bool played = RunProgram(
      {o.FluidSynth, "-n", "-i", "-q", "-g", "0.4", "-r", "44100", "-F", wav, o.SoundFont, mid});
  std::string bytes = played ? ReadText(wav) : std::string();
  RemoveTempDir(dir);
  Wave w = ReadWav(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  if (w.empty() || loopSeconds <= 0) Fail("fluidsynth gave no sound for music/" + name + ".abc");
  return w;
}

// A played track has the peaks of real instruments: brought to the music's loudness, the
// peaks above the knee are rounded off softly under the ceiling, so that the level holds.
void Tame(Wave& w) {
  double sum = 0;
  for (float v : w) sum += static_cast<double>(v) * v;
  if (w.empty() || sum <= 0) return;
  const double gain =
      std::pow(10.0, kMusicRmsDb / 20) / std::sqrt(sum / static_cast<double>(w.size()));
  const double ceiling = std::pow(10.0, (kMusicPeakDb - 0.3) / 20), knee = ceiling * 0.6;
  for (float& v : w) {
    double x = v * gain, a = std::fabs(x);
    if (a > knee) a = knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee));
    v = static_cast<float>(x < 0 ? -a : a);
  }
}

// The track from its notation, one loop long with the ringing past its end laid over its start.
Wave LoopFromNotation(const std::string& name) {
  double seconds = 0;
  Wave w = RenderNotation(name, seconds);
  const size_t L = static_cast<size_t>(std::lround(seconds * kRate));
  Wave out(L, 0.0f);
  for (size_t i = 0; i < w.size(); ++i) out[i % L] += w[i];
  return out;
}

}  // namespace

void AddMusicJobs() {
  const std::vector<Track> loops = {
      {"Splash", -4, 80, 8, false, false, 1},   {"MainGame1", -2, 104, 8, true, false, 2},
      {"MainGame2", 1, 110, 8, true, false, 3}, {"MainGame3", -5, 98, 8, true, false, 4},
      {"Upgrade1", 3, 86, 8, false, true, 5},   {"Upgrade2", 0, 90, 8, false, true, 6},
      {"Upgrade3", -3, 84, 8, false, false, 7},
  };
  for (const Track& t : loops)
    AddJob("Music/" + t.Name, [t] {
      const bool played = HaveMusicTools();
      Wave w = played ? LoopFromNotation(t.Name) : RenderLoop(t);
      if (played)
        Tame(w);
      else
        Finish(w, 0.6, false);
      Level(w, kMusicRmsDb, kMusicPeakDb);
      WriteOgg(OutPath("Music/" + t.Name + ".ogg"), w, t.Name, 0.3f);
    });
  AddJob("Music/LevelClear", [] {
    double seconds = 0;
    Wave w = HaveMusicTools() ? RenderNotation("LevelClear", seconds) : RenderFanfare();
    // Played once: the sound ends where its ringing has died away.
    size_t last = w.size();
    while (last > 0 && std::fabs(w[last - 1]) < 0.001f) --last;
    w.resize(std::min(w.size(), last + kRate / 5));
    if (HaveMusicTools())
      Tame(w);
    else
      Finish(w, 0.65);
    Level(w, kMusicRmsDb, kMusicPeakDb);
    WriteOgg(OutPath("Music/LevelClear.ogg"), w, "LevelClear", 0.3f);
  });
}

}  // namespace gen
