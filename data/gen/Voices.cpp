// Voices spoken from the texts by festival (text2wave with its US English HTS voice, when
// installed): the story narrations, the first five tutorial pages and one balloon per
// conversation, each character with its own pitch and pace, each line timed to fit the time
// the game shows it. Without the engine they are left out, and a missing voice is silent in
// the game.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Audio.h"
#include "Gen.h"
#include "foundation/GeneralMethods.h"

namespace gen {
namespace {

std::vector<std::string> SourceLines(const std::string& file) {
  std::vector<std::string> lines;
  std::string text = ReadText(Opt().Source + "/texts/" + file), cur;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(cur);
      cur.clear();
    } else if (c != '\r') {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

// How a character sounds: the pitch against the engine's own voice (the recording is played
// faster or slower by this factor) and the pace (1 is the engine's own, above 1 slower).
struct Look {
  double Pitch, Pace;
};

std::string Quote(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

// The engine's recording of the text at the given pace, before the pitch is changed.
Wave Synthesise(const std::string& text, double pitch, double pace) {
  const std::string dir = MakeTempDir(), txt = dir + "/t.txt", wav = dir + "/t.wav";
  WriteBytes(txt, std::vector<uint8_t>(text.begin(), text.end()));
  // The engine's speed: its recording, replayed at the pitch factor, lasts pace times as long.
  const double speed = 1.0 / (pace * pitch);
  bool ok = RunProgram({Opt().Speech, "-eval", "(voice_cmu_us_slt_arctic_hts)", "-eval",
                        "(set! hts_engine_params (append hts_engine_params (list (list \"-r\" " +
                            Quote(speed) + "))))",
                        txt, "-o", wav});
  std::string bytes = ok ? ReadText(wav) : std::string();
  RemoveTempDir(dir);
  return ReadWav(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

Wave Repitched(const Wave& w, double pitch) {
  if (w.empty()) return w;
  Wave out(static_cast<size_t>(static_cast<double>(w.size()) / pitch));
  for (size_t i = 0; i < out.size(); ++i) {
    double src = static_cast<double>(i) * pitch;
    size_t k = static_cast<size_t>(src);
    double f = src - static_cast<double>(k);
    float a = w[std::min(k, w.size() - 1)], b = w[std::min(k + 1, w.size() - 1)];
    out[i] = static_cast<float>(a + (b - a) * f);
  }
  return out;
}

// The recording without the engine's silence before and after the words, and with its
// pauses between phrases cut to kLongestPause: time the words can have instead.
Wave Tightened(const Wave& w) {
  constexpr size_t kWindow = kRate / 100;  // 10 ms
  constexpr size_t kLongestPause = kRate * 18 / 100, kEdge = kRate * 3 / 100;
  float peak = 0;
  for (float s : w) peak = std::max(peak, std::fabs(s));
  const float quiet = peak * 0.01f;  // -40 dB
  const size_t windows = w.size() / kWindow;
  std::vector<bool> silent(windows);
  for (size_t k = 0; k < windows; ++k) {
    float m = 0;
    for (size_t i = k * kWindow; i < (k + 1) * kWindow; ++i) m = std::max(m, std::fabs(w[i]));
    silent[k] = m < quiet;
  }
  size_t first = 0, last = windows;
  while (first < windows && silent[first]) ++first;
  while (last > first && silent[last - 1]) --last;
  if (first >= last) return w;
  Wave out;
  const size_t from = first * kWindow > kEdge ? first * kWindow - kEdge : 0;
  const size_t to = std::min(w.size(), last * kWindow + kEdge);
  for (size_t i = from; i < to;) {
    const size_t k = i / kWindow;
    size_t run = k;
    while (run < last && silent[run]) ++run;
    const size_t pause = (run - k) * kWindow;
    if (k >= first && pause > kLongestPause) {
      // Half the kept pause from each end of the long one; the samples there are near silent.
      out.insert(out.end(), w.begin() + i, w.begin() + i + kLongestPause / 2);
      i = run * kWindow - kLongestPause / 2;
      out.insert(out.end(), w.begin() + i, w.begin() + i + kLongestPause / 2);
      i += kLongestPause / 2;
    } else {
      out.push_back(w[i]);
      ++i;
    }
  }
  return out;
}

// Speaks the line in the character's voice; a line longer than the time the game gives it
// loses its long pauses and, if that is not enough, is spoken faster, down to 0.7 of the
// character's pace.
void Speak(const std::string& rel, const std::string& text, const Look& look, double seconds) {
  std::string name = rel.substr(rel.find_last_of('/') + 1);
  double pace = look.Pace;
  Wave w = Repitched(Synthesise(text, look.Pitch, pace), look.Pitch);
  // Too long: first without the long pauses, and only then faster.
  if (static_cast<double>(w.size()) / kRate > seconds) w = Tightened(w);
  const double spoken = static_cast<double>(w.size()) / kRate;
  if (spoken > seconds && !w.empty()) {
    pace *= std::max(0.7, seconds / spoken * 0.97);
    w = Tightened(Repitched(Synthesise(text, look.Pitch, pace), look.Pitch));
  }
  if (w.empty()) Fail("the speech engine gave no speech for " + rel);
  Finish(w, 0.8);
  WriteOgg(OutPath(rel + ".ogg"), w, name, 0.3f);
}

bool HaveSpeech() {
  if (Opt().Speech.empty()) return false;
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] {
    ok = !Synthesise("Hello.", 1.0, 1.0).empty();
    if (!ok) std::printf("jw_datagen: the speech engine does not speak, voices left out\n");
  });
  return ok;
}

// How long the story shows a narration (as its strip player holds it), in seconds.
double NarrationSeconds(const std::string& line) {
  return (2500 + 65 * static_cast<double>(line.size())) / 1000;
}

}  // namespace

void AddVoiceJobs() {
  if (Opt().Speech.empty()) {
    std::printf("jw_datagen: no speech engine, voices left out\n");
    return;
  }
  // The narrator, the sage and a villager of each conversation where one speaks.
  const Look narrator{0.92, 1.08}, sage{0.84, 1.06}, guide{1.0, 1.0};
  // A recording played more than a few percent faster loses its words to the raised
  // formants: the young voices stay at 1.02 to 1.04 and sound younger by their quicker pace.
  static const std::map<int, Look> villagers = {
      {2, {0.94, 1.0}},  {4, {0.8, 1.05}},   {6, {1.04, 0.94}},  {8, {0.78, 0.95}},
      {10, {0.9, 1.2}},  {12, {0.98, 1.04}}, {14, {1.02, 0.92}}, {16, {0.8, 1.08}},
      {18, {0.76, 1.2}}, {20, {0.75, 1.0}}};
  AddJob("Voices/Story", [narrator] {
    if (!HaveSpeech()) return;
    std::vector<std::string> n = SourceLines("StoryNarrations.txt");
    Speak("Voices/Story/StoryOpening1", n.at(0), narrator, NarrationSeconds(n.at(0)));
    Speak("Voices/Story/StoryOpening2", n.at(1), narrator, NarrationSeconds(n.at(1)));
    Speak("Voices/Story/StoryOpening3", n.at(2) + " " + n.at(3), narrator,
          NarrationSeconds(n.at(2)) + NarrationSeconds(n.at(3)));
  });
  AddJob("Voices/Ending", [narrator] {
    if (!HaveSpeech()) return;
    std::string e = SourceLines("StoryNarrations.txt").at(5);
    // Two clips: the first sentence on the first strip, the rest on the second.
    size_t cut = e.find(". ");
    std::string a = cut == std::string::npos ? e : e.substr(0, cut + 1);
    std::string b = cut == std::string::npos ? e : e.substr(cut + 2);
    const double whole = NarrationSeconds(e);
    const double share = static_cast<double>(a.size()) / static_cast<double>(a.size() + b.size());
    Speak("Voices/Ending/StoryEnding1", a, narrator, whole * share);
    Speak("Voices/Ending/StoryEnding2", b, narrator, whole * (1 - share));
  });
  for (int p = 1; p <= 5; ++p)
    AddJob("Voices/Tutorial/Tutorial" + std::to_string(p), [p, guide] {
      if (!HaveSpeech()) return;
      std::vector<std::string> t = SourceLines("GameTutorial.txt");
      std::string text =
          t.at(static_cast<size_t>(2 * p - 2)) + ". " + t.at(static_cast<size_t>(2 * p - 1));
      Speak("Voices/Tutorial/Tutorial" + std::to_string(p), text, guide, 60);
    });
  for (int c = 1; c <= 22; ++c)
    AddJob("Voices/Chats/" + std::to_string(c), [c, sage] {
      if (!HaveSpeech()) return;
      std::vector<std::string> lines = SourceLines("CharacterChats.txt");
      std::string balloon = lines.at(static_cast<size_t>((c - 1) * 3 + 1));
      bool isSage = !balloon.empty() && (balloon[0] == 'C' || balloon[0] == 'c');
      auto v = villagers.find(c);
      const Look look = isSage || v == villagers.end() ? sage : v->second;
      // The balloon stays for its display time and the pause after it.
      const double seconds = (BalloonDisplayTime(static_cast<uint8_t>(c), 1) + 700) / 1000.0;
      Speak("Voices/Chats/" + std::to_string(c) + "/Chat1", balloon.substr(2), look, seconds);
    });
}

}  // namespace gen
