// Voices spoken from the texts by espeak-ng (when installed): the story narrations, the
// first five tutorial pages and one balloon per conversation. Without espeak-ng they are
// left out, and a missing voice is silent in the game.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Audio.h"
#include "Gen.h"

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

// 16-bit PCM WAV to mono floats at 44.1 kHz (linear resampling).
Wave ReadWav(const std::vector<uint8_t>& b) {
  auto u16 = [&](size_t p) { return static_cast<uint32_t>(b[p] | (b[p + 1] << 8)); };
  auto u32 = [&](size_t p) { return u16(p) | (u16(p + 2) << 16); };
  if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0) return {};
  uint32_t rate = 22050, channels = 1, bits = 16;
  size_t p = 12;
  while (p + 8 <= b.size()) {
    uint32_t len = u32(p + 4);
    if (std::memcmp(&b[p], "fmt ", 4) == 0 && p + 24 <= b.size()) {
      channels = u16(p + 10);
      rate = u32(p + 12);
      bits = u16(p + 22);
    } else if (std::memcmp(&b[p], "data", 4) == 0) {
      size_t start = p + 8, end = std::min(b.size(), start + static_cast<size_t>(len));
      if (bits != 16 || channels == 0 || rate == 0) return {};
      size_t frames = (end - start) / (2 * channels);
      std::vector<float> in(frames);
      for (size_t i = 0; i < frames; ++i)
        in[i] = static_cast<int16_t>(u16(start + i * 2 * channels)) / 32768.0f;
      double ratio = static_cast<double>(rate) / kRate;
      Wave out(static_cast<size_t>(frames / ratio));
      for (size_t i = 0; i < out.size(); ++i) {
        double src = i * ratio;
        size_t k = static_cast<size_t>(src);
        double f = src - k;
        float a = in[std::min(k, frames - 1)], c = in[std::min(k + 1, frames - 1)];
        out[i] = static_cast<float>(a + (c - a) * f);
      }
      return out;
    }
    p += 8 + len + (len & 1);
  }
  return {};
}

void Speak(const std::string& rel, const std::string& text, const std::string& voice, int speed) {
  std::string name = rel.substr(rel.find_last_of('/') + 1);
  char dir[] = "/tmp/jw_voiceXXXXXX";
  if (!mkdtemp(dir)) Fail("cannot make a temporary folder for the voices");
  std::string txt = std::string(dir) + "/t.txt", wav = std::string(dir) + "/t.wav";
  WriteBytes(txt, std::vector<uint8_t>(text.begin(), text.end()));
  std::string cmd = "'" + Opt().Espeak + "' -v " + voice + " -s " + std::to_string(speed) +
                    " -f '" + txt + "' -w '" + wav + "' >/dev/null 2>&1";
  int rc = std::system(cmd.c_str());
  Wave w;
  if (rc == 0) {
    std::string bytes = ReadText(wav);
    w = ReadWav(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  }
  std::remove(txt.c_str());
  std::remove(wav.c_str());
  rmdir(dir);
  if (w.empty()) Fail("espeak-ng gave no speech for " + rel);
  Finish(w, 0.8);
  WriteOgg(OutPath(rel + ".ogg"), w, name, 0.3f);
}

}  // namespace

void AddVoiceJobs() {
  if (Opt().Espeak.empty()) {
    std::printf("jw_datagen: espeak-ng not found, voices left out\n");
    return;
  }
  const std::string narrator = "en-gb+m3", sage = "en-gb+m7", client = "en-us+f3";
  AddJob("Voices/Story", [narrator] {
    std::vector<std::string> n = SourceLines("StoryNarrations.txt");
    Speak("Voices/Story/StoryOpening1", n.at(0), narrator, 145);
    Speak("Voices/Story/StoryOpening2", n.at(1), narrator, 145);
    Speak("Voices/Story/StoryOpening3", n.at(2) + " " + n.at(3), narrator, 145);
  });
  AddJob("Voices/Ending", [narrator] {
    std::string e = SourceLines("StoryNarrations.txt").at(5);
    // Two clips: the first sentence on the first strip, the rest on the second.
    size_t cut = e.find(". ");
    std::string a = cut == std::string::npos ? e : e.substr(0, cut + 1);
    std::string b = cut == std::string::npos ? e : e.substr(cut + 2);
    Speak("Voices/Ending/StoryEnding1", a, narrator, 145);
    Speak("Voices/Ending/StoryEnding2", b, narrator, 145);
  });
  for (int p = 1; p <= 5; ++p)
    AddJob("Voices/Tutorial/Tutorial" + std::to_string(p), [p] {
      std::vector<std::string> t = SourceLines("GameTutorial.txt");
      Speak("Voices/Tutorial/Tutorial" + std::to_string(p),
            t.at(static_cast<size_t>(2 * p - 2)) + ". " + t.at(static_cast<size_t>(2 * p - 1)), "en-us+f2", 150);
    });
  for (int c = 1; c <= 22; ++c)
    AddJob("Voices/Chats/" + std::to_string(c), [c, sage, client] {
      std::vector<std::string> lines = SourceLines("CharacterChats.txt");
      std::string balloon = lines.at(static_cast<size_t>((c - 1) * 3 + 1));
      bool isSage = !balloon.empty() && (balloon[0] == 'C' || balloon[0] == 'c');
      Speak("Voices/Chats/" + std::to_string(c) + "/Chat1", balloon.substr(2), isSage ? sage : client,
            isSage ? 135 : 155);
    });
}

}  // namespace gen
