// Shared pieces of the data-pack generator: the output folder, the job list, a deterministic
// random source and file helpers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gen {

struct Options {
  std::string Source;                     // the data/ folder (texts, levels, prices)
  std::string Out;                        // the program folder
  std::string Speech;                     // festival's text2wave, empty when not installed
  std::string Abc2Midi = "abc2midi";      // music: notation to MIDI,
  std::string FluidSynth = "fluidsynth";  // MIDI through the soundfont,
  std::string SoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";  // empty: synthesised
};
const Options& Opt();
void SetOptions(const Options& o);

// Jobs run on worker threads; each writes its own files only.
void AddJob(const std::string& name, std::function<void()> run);
std::vector<std::pair<std::string, std::function<void()>>>& Jobs();

// Creates the folder and its parents.
void MakeDirs(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::string ReadText(const std::string& path);
// Out + "/" + relative path, folders made.
std::string OutPath(const std::string& relative);
// Fails the generation with a message.
[[noreturn]] void Fail(const std::string& message);

uint32_t HashName(const std::string& s);

// A small deterministic random source (xorshift), seeded per picture or sound.
class Rng {
 public:
  explicit Rng(uint32_t seed) : s_(seed ? seed : 0x9E3779B9u) {}
  explicit Rng(const std::string& name) : Rng(HashName(name)) {}
  uint32_t Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  double Uni() { return (Next() >> 8) / 16777216.0; }
  double Range(double a, double b) { return a + (b - a) * Uni(); }
  int Int(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(n)); }

 private:
  uint32_t s_;
};

// Registration of the generator parts (each adds its jobs).
void AddTextJobs();
void AddPriceJobs();
void AddLevelJobs();
void AddFontJobs();
void AddElementPictures();
void AddHudPictures();
void AddUiPictures();
void AddScenePictures();
void AddUpgradePictures();
void AddEffectPictures();
void AddBossPictures();
void AddSoundJobs();
void AddMusicJobs();
void AddVoiceJobs();
// Preview screens from the generated pack into Dir.
void WritePreviews(const std::string& dir);

}  // namespace gen
