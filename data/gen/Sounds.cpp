// The sound effects, synthesised: knocks, ticks, chimes, pops, whooshes and fanfares.
#include <cmath>
#include <functional>
#include <string>

#include "Audio.h"
#include "Gen.h"
#include "Loudness.h"

namespace gen {
namespace {

using Recipe = std::function<void(Wave&)>;

// Pentatonic steps above A4 used by chimes and fanfares.
const int kPenta[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24};

// Note k starts at k * gap and lasts len, so notes overlap whenever len exceeds gap. Seven steps
// with gap 0.12 and len 1.4 start their last note at 0.72 and end at 2.12. An empty list adds
// nothing.
void Arp(Wave& w, int root, const std::vector<int>& steps, double gap, double len, double amp) {
  for (size_t k = 0; k < steps.size(); ++k) AddBell(w, NoteHz(root + steps[k]), k * gap, len, amp);
}

void Fanfare(Wave& w, int root) {
  const int notes[] = {0, 4, 7, 12};
  for (int k = 0; k < 4; ++k)
    AddTone(w, NoteHz(root + notes[k]), k * 0.14, 0.5, 0.3, 0.01, 0.3, Osc::Triangle);
  for (int n : {0, 4, 7, 12})
    AddTone(w, NoteHz(root + n), 0.6, 1.1, 0.22, 0.02, 0.8, Osc::Triangle);
  AddBell(w, NoteHz(root + 24), 0.6, 1.2, 0.25);
}

// Layers a short tone with an even shorter noise burst from the same start, the burst at 0.4 of
// the tone's amplitude. The last noise argument comes from the pitch, so 330 passes 3300 and 370
// passes 3700, and knocks of different pitch need no number of their own.
void Knock(Wave& w, double f, double start, double amp) {
  AddTone(w, f, start, 0.09, amp, 0.001, 0.085, Osc::Sine, f * 0.7);
  AddNoise(w, start, 0.02, amp * 0.4, 0.001, 0.018, 0.6, static_cast<uint32_t>(f * 10));
}

// The direction comes from the order of the two frequencies: 900 then 250 falls, 300 then 1500
// rises. The 0.6 factor keeps the envelope in proportion to the length.
void Chirp(Wave& w, double start, double f0, double f1, double len, double amp) {
  AddTone(w, f0, start, len, amp, 0.005, len * 0.6, Osc::Sine, f1);
}

}  // namespace

// Registers one job per table entry; no sound is synthesised by the loop itself, only inside the
// job's lambda.
void AddSoundJobs() {
  // Each string becomes the job name, the output file name and an argument to WriteOgg, so editing
  // one renames the file, and a repeated one would send two jobs to the same path.
  const std::vector<std::pair<std::string, Recipe>> sounds = {
      {"ElementBounce1", [](Wave& w) { Knock(w, 330, 0, 0.8); }},
      {"ElementBounce2", [](Wave& w) { Knock(w, 370, 0, 0.8); }},
      {"ElementBounce3", [](Wave& w) { Knock(w, 300, 0, 0.8); }},
      {"LockerBreak",
       [](Wave& w) {
         AddNoise(w, 0, 0.25, 0.7, 0.001, 0.2, 0.9, 1);
         AddBell(w, 1800, 0, 0.3, 0.3);
       }},
      {"ScoreCount", [](Wave& w) { AddTone(w, 2000, 0, 0.03, 0.6, 0.001, 0.025); }},
      {"LockerBounce", [](Wave& w) { Knock(w, 150, 0, 0.9); }},
      {"AllComplete",
       [](Wave& w) {
         // Both fanfares and the arpeggio begin at time 0. Root 15 puts the arpeggio 12 steps
         // above the first fanfare, while the second fanfare sits 5 steps above the first.
         Fanfare(w, 3);
         Arp(w, 15, {0, 4, 7, 12, 16, 19, 24}, 0.12, 1.4, 0.25);
         Fanfare(w, 8);
       }},
      {"Bells",
       [](Wave& w) {
         Arp(w, 7, {0, 7, 12, 19}, 0.18, 1.3, 0.35);
       }},
      {"Bomb",
       [](Wave& w) {
         AddNoise(w, 0, 0.8, 1.0, 0.005, 0.7, 0.25, 2);
         AddTone(w, 90, 0, 0.6, 0.7, 0.005, 0.5, Osc::Sine, 40);
       }},
      {"Bonus",
       [](Wave& w) {
         Arp(w, 12, {0, 4, 7, 12}, 0.06, 0.35, 0.35);
       }},
      {"BubblePop", [](Wave& w) { Chirp(w, 0, 900, 250, 0.07, 0.8); }},
      {"ChainLock",
       [](Wave& w) {
         // The upper two frequencies are about 2.35 and 3.73 times the lowest. Not being whole
         // multiples, they ring like metal rather than fusing into one note.
         for (double f : {620.0, 1460.0, 2310.0}) AddTone(w, f, 0, 0.3, 0.25, 0.001, 0.28);
         AddNoise(w, 0, 0.05, 0.5, 0.001, 0.04, 0.8, 3);
       }},
      {"ChapterComplete1", [](Wave& w) { Fanfare(w, 3); }},
      {"ChapterComplete2", [](Wave& w) { Fanfare(w, 5); }},
      {"ChapterComplete3", [](Wave& w) { Fanfare(w, 7); }},
      {"ChapterComplete4", [](Wave& w) { Fanfare(w, 8); }},
      {"Click",
       [](Wave& w) {
         AddTone(w, 1200, 0, 0.025, 0.6, 0.001, 0.02);
         AddNoise(w, 0, 0.01, 0.3, 0.001, 0.008, 0.9, 4);
       }},
      {"Collector",
       [](Wave& w) {
         AddNoise(w, 0, 0.6, 0.5, 0.2, 0.3, 0.7, 5);
         // The fifth note starts at 0.32 and ends at 0.72, so the bells outlast the 0.6 of noise.
         Arp(w, 19, {0, 5, 9, 14, 17}, 0.08, 0.4, 0.2);
       }},
      {"Combo",
       [](Wave& w) {
         for (int n : {0, 4, 7})
           AddTone(w, NoteHz(3 + n), 0, 0.45, 0.25, 0.005, 0.35, Osc::Triangle);
         // Step 15 is 12 above the chord's root of 3, so the bell doubles the root an octave up.
         AddBell(w, NoteHz(15), 0.05, 0.5, 0.3);
       }},
      {"DiamondFound",
       [](Wave& w) {
         Arp(w, 15, {0, 7, 12, 16, 19, 24, 28}, 0.07, 0.8, 0.22);
       }},
      {"DisabledTile", [](Wave& w) { AddTone(w, 140, 0, 0.2, 0.5, 0.005, 0.08, Osc::Square); }},
      {"Fireworks",
       [](Wave& w) {
         Chirp(w, 0, 600, 2400, 0.5, 0.3);
         // The burst starts at 0.5, exactly where the rising chirp ends; change the two values
         // together.
         AddNoise(w, 0.5, 0.5, 0.8, 0.002, 0.45, 0.6, 6);
       }},
      {"Hammer",
       [](Wave& w) {
         Knock(w, 110, 0, 1.0);
         AddBell(w, 1400, 0.01, 0.3, 0.2);
       }},
      {"ItemActivated", [](Wave& w) { Chirp(w, 0, 300, 1500, 0.3, 0.5); }},
      {"Key",
       [](Wave& w) {
         Arp(w, 24, {0, 3, 7}, 0.05, 0.25, 0.3);
       }},
      {"Lightning",
       [](Wave& w) {
         AddNoise(w, 0, 0.7, 0.9, 0.002, 0.6, 0.95, 7);
         AddTone(w, 80, 0, 0.5, 0.5, 0.01, 0.4, Osc::Saw, 50);
       }},
      {"MannaNotify1",
       [](Wave& w) {
         Arp(w, 7, {0, 5}, 0.1, 0.4, 0.35);
       }},
      {"MannaNotify2",
       [](Wave& w) {
         Arp(w, 12, {0, 5, 9}, 0.1, 0.4, 0.35);
       }},
      {"MannaNotify3",
       [](Wave& w) {
         Arp(w, 19, {0, 5, 9, 12}, 0.1, 0.45, 0.35);
       }},
      {"MatchX",
       [](Wave& w) {
         Arp(w, 12, {0, 7}, 0.09, 0.35, 0.4);
       }},
      {"Mission1", [](Wave& w) { Fanfare(w, -2); }},
      {"Mission2", [](Wave& w) { Fanfare(w, 0); }},
      {"Mission3", [](Wave& w) { Fanfare(w, 2); }},
      {"Mission4", [](Wave& w) { Fanfare(w, 4); }},
      {"Mission5", [](Wave& w) { Fanfare(w, 6); }},
      {"MouseOver", [](Wave& w) { AddTone(w, 1800, 0, 0.018, 0.25, 0.001, 0.015); }},
      {"NotifyHigh",
       [](Wave& w) {
         Arp(w, 19, {0, 12}, 0.15, 0.5, 0.4);
       }},
      {"NotifyLow",
       [](Wave& w) {
         Arp(w, 7, {0, 7}, 0.15, 0.45, 0.4);
       }},
      {"PickingTool", [](Wave& w) { Chirp(w, 0, 400, 900, 0.12, 0.6); }},
      {"Scoring",
       [](Wave& w) {
         AddNoise(w, 0, 1.2, 0.4, 0.4, 0.6, 0.5, 8);
         for (int n : {0, 4, 7, 12})
           AddTone(w, NoteHz(3 + n), 0.3, 0.9, 0.2, 0.05, 0.6, Osc::Triangle);
       }},
      {"SlotTing", [](Wave& w) { AddBell(w, 1250, 0, 0.3, 0.5); }},
      {"SpiderHit",
       [](Wave& w) {
         Chirp(w, 0, 1500, 500, 0.12, 0.5);
         // The knock lands at 0.1, just before the falling chirp ends at 0.12, so no gap opens
         // between them.
         Knock(w, 200, 0.1, 0.6);
       }},
      {"Spray", [](Wave& w) { AddNoise(w, 0, 0.5, 0.6, 0.03, 0.15, 1.0, 9); }},
      {"StageComplete",
       [](Wave& w) {
         Arp(w, 3, {0, 4, 7, 12, 16}, 0.11, 0.8, 0.3);
         // The fifth arpeggio note starts at 0.44, so this held tone enters after all of them, 12
         // steps above their root.
         AddTone(w, NoteHz(15), 0.5, 0.7, 0.25, 0.02, 0.5, Osc::Triangle);
       }},
      {"Stamper",
       [](Wave& w) {
         Knock(w, 90, 0, 1.0);
         AddNoise(w, 0, 0.08, 0.5, 0.001, 0.07, 0.4, 10);
       }},
      {"Sweeping", [](Wave& w) { AddNoise(w, 0, 0.4, 0.6, 0.15, 0.2, 0.7, 11); }},
      {"TileClear",
       [](Wave& w) {
         AddBell(w, 1600, 0, 0.3, 0.4);
         AddBell(w, 2400, 0.05, 0.25, 0.25);
       }},
      {"ToolAcquired",
       [](Wave& w) {
         Arp(w, 10, {0, 4, 7, 12}, 0.07, 0.35, 0.35);
       }},
      {"WhipAway",
       [](Wave& w) {
         AddNoise(w, 0, 0.5, 0.8, 0.25, 0.25, 0.8, 12);
         Chirp(w, 0, 200, 900, 0.5, 0.15);
       }},
      {"Upg_Construction",
       [](Wave& w) {
         // k % 2 alternates the pitch between 180 and 200. The knocks start at 0, 0.22, 0.44 and
         // 0.66, leaving the bell at 0.9 to close the pattern.
         for (int k = 0; k < 4; ++k) Knock(w, 180 + 20 * (k % 2), k * 0.22, 0.9);
         AddBell(w, NoteHz(15), 0.9, 0.6, 0.3);
       }},
      {"Upg_Pond",
       [](Wave& w) {
         // Each chirp starts higher and sweeps wider than the one before: the first goes from 300
         // to 700, the fifth from 540 to 1060.
         for (int k = 0; k < 5; ++k) Chirp(w, k * 0.16, 300 + 60 * k, 700 + 90 * k, 0.09, 0.5);
       }},
      {"Upg_Tree",
       [](Wave& w) {
         AddNoise(w, 0, 1.0, 0.35, 0.3, 0.5, 0.75, 13);
         Arp(w, 12, {0, 2, 4, 7, 9}, 0.14, 0.6, 0.22);
       }},
      {"Upg_Cattle",
       [](Wave& w) {
         AddTone(w, 120, 0, 0.9, 0.5, 0.1, 0.4, Osc::Saw, 95);
         // Both ends are double those of the tone above, 240 to 190 against 120 to 95, which keeps
         // the pair an octave apart throughout the glide.
         AddTone(w, 240, 0, 0.9, 0.15, 0.1, 0.4, Osc::Sine, 190);
         AddBell(w, 900, 0.95, 0.5, 0.25);
       }},
      {"Upg_TreeConsruction",
       [](Wave& w) {
         for (int k = 0; k < 3; ++k) Knock(w, 220, k * 0.2, 0.8);
         // The noise enters at 0.6, where a fourth knock would fall after those at 0, 0.2 and 0.4.
         AddNoise(w, 0.6, 0.6, 0.35, 0.2, 0.3, 0.75, 14);
       }},
      {"Upg_Crowd",
       [](Wave& w) {
         for (int k = 0; k < 6; ++k)
           AddNoise(w, k * 0.05, 1.2, 0.25, 0.3, 0.5, 0.35 + 0.05 * k, 15u + k);
         AddTone(w, 500, 0.2, 0.8, 0.08, 0.2, 0.4, Osc::Triangle, 600);
       }},
      {"Upg_BirdsField",
       [](Wave& w) {
         // Built inside the recipe from a constant, so the pitches do not depend on which other
         // jobs have run or in what order.
         Rng rng(16);
         for (int k = 0; k < 8; ++k) {
           double f = rng.Range(2000, 3500);
           // The end pitch is tied to the random start, so every call rises by the same ratio:
           // 2000 goes to 2600, 3000 to 3900.
           Chirp(w, k * 0.13, f, f * 1.3, 0.07, 0.35);
         }
       }},
      {"Upg_Sky",
       [](Wave& w) {
         for (int n : {0, 7, 12, 16}) AddTone(w, NoteHz(n), 0, 1.4, 0.15, 0.5, 0.7, Osc::Sine);
         AddNoise(w, 0, 1.4, 0.15, 0.5, 0.7, 0.3, 17);
       }},
      {"Upg_BambooTree",
       [](Wave& w) {
         // Takes the first six entries of kPenta lowered by 5, giving steps -5, -3, -1, 2, 4 and
         // 7. The table has eleven entries, which bounds how far k may go.
         for (int k = 0; k < 6; ++k) Knock(w, NoteHz(kPenta[k] - 5), k * 0.12, 0.7);
       }},
      {"Upg_Wind", [](Wave& w) { AddNoise(w, 0, 1.4, 0.7, 0.6, 0.7, 0.45, 18); }},
      {"Upg_Statue",
       [](Wave& w) {
         AddBell(w, 110, 0, 2.0, 0.6);
         // 165 is one and a half times 110, a fifth above. It starts 0.02 later and ends at 1.82,
         // inside the lower bell's 2.0.
         AddBell(w, 165, 0.02, 1.8, 0.3);
       }},
  };
  for (const auto& s : sounds) {
    std::string name = s.first;
    Recipe r = s.second;
    // Captures name and recipe by value, because the table is local and is destroyed when this
    // function returns.
    AddJob("Sounds/" + name, [name, r] {
      Wave w;
      r(w);
      // Padding comes after the recipe, whose layers determine the length, and before Finish and
      // Level, so both work on the padded wave.
      w.resize(w.size() + kRate / 50, 0.0f);  // a short tail of silence
      Finish(w, 0.7);
      // All effects get the same two targets, whatever amplitudes their recipes use.
      Level(w, kEffectRmsDb, kEffectPeakDb);
      WriteOgg(OutPath("Sounds/" + name + ".ogg"), w, name, 0.3f);
    });
  }
}

}  // namespace gen
