/*
 * Builds sounds by mixing synthesised notes, bells, plucks and noise into one mono sample buffer,
 * and encodes the result as Ogg Vorbis. The Add functions lengthen the buffer when needed and sum
 * into it, so voices may overlap and come in any order. Finish sets the level of the whole mix, so
 * it belongs after the last voice and before WriteOgg. ReadWav brings WAV bytes into the same
 * buffer form, and the last helpers run outside programs and manage temporary folders.
 */
#include "Audio.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "Gen.h"

namespace gen {

// Builds the whole stream in memory and writes the file once at the end. Samples pass from
// analysis blocks to packets to pages, and the loop runs until a page carries the end-of-stream
// mark.
void WriteOgg(const std::string& path, const Wave& mono, const std::string& name, float quality) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 2, kRate, quality) != 0) Fail("vorbis encoder refused " + name);
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "TITLE", name.c_str());
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // The mask keeps the hash within 31 bits, so the serial is never negative.
  ogg_stream_init(&os, static_cast<int>(HashName(name) & 0x7fffffff));
  std::vector<uint8_t> out;
  auto put = [&](const ogg_page& og) {
    out.insert(out.end(), og.header, og.header + og.header_len);
    out.insert(out.end(), og.body, og.body + og.body_len);
  };
  ogg_packet header, headerComm, headerCode;
  vorbis_analysis_headerout(&vd, &vc, &header, &headerComm, &headerCode);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &headerComm);
  ogg_stream_packetin(&os, &headerCode);
  // Flushing forces the three header packets out now, because Vorbis requires audio to begin on a
  // fresh page.
  ogg_page og;
  while (ogg_stream_flush(&os, &og)) put(og);
  const size_t chunk = 4096;
  size_t pos = 0;
  bool eos = false;
  while (!eos) {
    // pos never passes the size, so the subtraction cannot wrap; an empty wave goes straight to
    // the end signal.
    size_t n = std::min(chunk, mono.size() - pos);
    if (n == 0) {
      // Zero samples tells the encoder that the input is over. Without it the last packet would
      // not be marked and the outer loop would not end.
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i) {
        // Summed voices can go beyond full scale, so each sample is clamped here.
        float s = std::max(-1.0f, std::min(1.0f, mono[pos + i]));
        buf[0][i] = s;
        buf[1][i] = s;
      }
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      pos += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (!eos && ogg_stream_pageout(&os, &og)) {
          put(og);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  // The info goes last because the encoder state was set up on it and refers to it.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  WriteBytes(path, out);
}

// A negative length gives an empty wave.
Wave Silence(double seconds) {
  return Wave(static_cast<size_t>(std::max(0.0, seconds) * kRate), 0.0f);
}

// Phase counts in cycles, not radians, and only its fraction matters. Triangle goes from 1 at 0 to
// -1 at 0.5 and back; Square is a sine pushed through tanh, which rounds its edges, and levels off
// near 0.7.
static double Osc1(Osc o, double ph) {
  double x = ph - std::floor(ph);
  switch (o) {
    case Osc::Sine:
      return std::sin(2 * M_PI * x);
    case Osc::Triangle:
      return 4 * std::fabs(x - 0.5) - 1;
    case Osc::Square:
      return std::tanh(4 * std::sin(2 * M_PI * x)) * 0.7;
    case Osc::Saw:
      return 2 * x - 1;
  }
  return 0;
}

// Only ever grows the wave, so sound already mixed in stays and the new part is silent.
static void Ensure(Wave& w, size_t n) {
  if (w.size() < n) w.resize(n, 0.0f);
}

void AddTone(Wave& w, double freq, double start, double len, double amp, double attack,
             double release, Osc osc, double freqEnd) {
  size_t s0 = static_cast<size_t>(start * kRate), n = static_cast<size_t>(len * kRate);
  Ensure(w, s0 + n);
  // Phase is accumulated per sample so that a glide has no jumps. From 440 to 880 Hz over one
  // second, the step at 0.5 s uses 660 Hz. A freqEnd of 0 holds the pitch.
  double ph = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    double f = freqEnd > 0 ? freq + (freqEnd - freq) * (t / len) : freq;
    ph += f / kRate;
    double env = 1.0;
    if (t < attack) env = t / attack;
    double tr = len - t;
    // Multiplying lets release overlap attack in a short note. A release of 0 skips the division,
    // as an attack of 0 does above.
    if (tr < release) env *= std::max(0.0, tr / release);
    w[s0 + i] += static_cast<float>(amp * env * Osc1(osc, ph));
  }
}

void AddBell(Wave& w, double freq, double start, double len, double amp) {
  static const double ratios[5] = {1.0, 2.0, 2.76, 5.4, 8.93};
  static const double amps[5] = {1.0, 0.6, 0.4, 0.25, 0.12};
  size_t s0 = static_cast<size_t>(start * kRate), n = static_cast<size_t>(len * kRate);
  Ensure(w, s0 + n);
  for (int p = 0; p < 5; ++p) {
    // Higher partials die sooner: the first ends at exp(-6) of its level, the fifth at exp(-26).
    // The 2 ms ramp below avoids a click at the strike.
    double decay = 3.0 + p * 2.5;
    for (size_t i = 0; i < n; ++i) {
      double t = static_cast<double>(i) / kRate;
      double env = std::exp(-decay * t / len * 2.0) * std::min(1.0, t / 0.002);
      w[s0 + i] +=
          static_cast<float>(amp * amps[p] * env * std::sin(2 * M_PI * freq * ratios[p] * t));
    }
  }
}

// The buffer holds one period of seeded noise and is read round and round. Each pass averages
// neighbouring samples, which dulls and quiets the tone like a real string.
void AddPluck(Wave& w, double freq, double start, double len, double amp, uint32_t seed) {
  size_t s0 = static_cast<size_t>(start * kRate), n = static_cast<size_t>(len * kRate);
  Ensure(w, s0 + n);
  // Whole samples only, so pitch is approximate: 440 Hz gives a period of 100, which sounds at 441
  // Hz. The minimum of 2 gives every sample a distinct neighbour to average with.
  size_t period = std::max<size_t>(2, static_cast<size_t>(kRate / freq));
  std::vector<double> buf(period);
  Rng rng(seed);
  for (auto& b : buf) b = rng.Range(-1, 1);
  double prev = 0;
  for (size_t i = 0; i < n; ++i) {
    size_t k = i % period;
    double v = buf[k];
    double next = 0.5 * (v + buf[(k + 1) % period]) * 0.996;
    buf[k] = next;
    prev = 0.7 * prev + 0.3 * v;  // soften the attack
    double t = static_cast<double>(i) / kRate, tr = len - t;
    // The last 50 ms fade out, since the string may still be ringing when the note is cut.
    double env = tr < 0.05 ? tr / 0.05 : 1.0;
    w[s0 + i] += static_cast<float>(amp * prev * env);
  }
}

void AddNoise(Wave& w, double start, double len, double amp, double attack, double release,
              double brightness, uint32_t seed) {
  size_t s0 = static_cast<size_t>(start * kRate), n = static_cast<size_t>(len * kRate);
  Ensure(w, s0 + n);
  Rng rng(seed);
  // The one-pole low-pass follows the noise by 0.02 of the gap per sample at brightness 0 and 0.92
  // at 1. The gain of 1.5 down to 1.0 below makes up part of the level that dull noise loses.
  double lp = 0, a = 0.02 + 0.9 * brightness * brightness;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    double env = t < attack ? t / attack : 1.0;
    double tr = len - t;
    if (tr < release) env *= std::max(0.0, tr / release);
    lp += a * (rng.Range(-1, 1) - lp);
    w[s0 + i] += static_cast<float>(amp * env * lp * (1.5 - brightness * 0.5));
  }
}

void Finish(Wave& w, double peak, bool fadeEnds) {
  float m = 0;
  for (float s : w) m = std::max(m, std::fabs(s));
  // A silent wave has no peak to divide by and stays as it is. Quiet waves are raised as well as
  // loud ones lowered.
  if (m > 0) {
    float g = static_cast<float>(peak / m);
    for (float& s : w) s *= g;
  }
  // At most 64 samples, about 1.5 ms, and never over half the wave, so the two ramps do not
  // overlap.
  size_t fade = fadeEnds ? std::min<size_t>(w.size() / 2, 64) : 0;
  for (size_t i = 0; i < fade; ++i) {
    float f = static_cast<float>(i) / static_cast<float>(fade);
    w[i] *= f;
    w[w.size() - 1 - i] *= f;
  }
}

// Equal temperament: 0 gives 440 Hz, 12 gives 880 and -12 gives 220.
double NoteHz(int semitonesFromA4) {
  return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

Wave ReadWav(const std::vector<uint8_t>& b) {
  auto u16 = [&](size_t p) { return static_cast<uint32_t>(b[p] | (b[p + 1] << 8)); };
  auto u32 = [&](size_t p) { return u16(p) | (u16(p + 2) << 16); };
  if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0) return {};
  uint32_t rate = 22050, channels = 1, bits = 16;
  // Chunks start after the 12-byte RIFF header. Format values seen on the way replace the defaults
  // above and apply to the first data chunk, which ends the search.
  size_t p = 12;
  while (p + 8 <= b.size()) {
    uint32_t len = u32(p + 4);
    if (std::memcmp(&b[p], "fmt ", 4) == 0 && p + 24 <= b.size()) {
      channels = u16(p + 10);
      rate = u32(p + 12);
      bits = u16(p + 22);
    } else if (std::memcmp(&b[p], "data", 4) == 0) {
      // A data length running past the end of the bytes is cut to what is there.
      size_t start = p + 8, end = std::min(b.size(), start + static_cast<size_t>(len));
      if (bits != 16 || channels == 0 || rate == 0 || end <= start) return {};
      size_t frames = (end - start) / (2 * channels);
      std::vector<float> in(frames);
      for (size_t i = 0; i < frames; ++i) {
        float sum = 0;
        for (uint32_t c = 0; c < channels; ++c)
          sum += static_cast<int16_t>(u16(start + (i * channels + c) * 2)) / 32768.0f;
        in[i] = sum / static_cast<float>(channels);
      }
      // Source frames per output sample. At 22050 Hz this is 0.5, so 100 frames become 200 samples
      // and sample 1 lies midway between frames 0 and 1. Past the last frame its value is
      // repeated.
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
    // Chunks are padded to even length: one of 5 bytes advances 8 + 5 + 1 = 14.
    p += 8 + len + (len & 1);
  }
  return {};
}

bool RunProgram(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // With all three standard streams on /dev/null, the program cannot wait for typed input or print
  // into our output.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // The pointers borrow from argv, which outlives the spawn call; the list must end in a null.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  int status = 0;
  // A signal can interrupt the wait, which is then repeated. A child killed by a signal counts as
  // failure below.
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string MakeTempDir() {
  // mkdtemp replaces the X's in place, so this must be a writable array and not a string literal.
  char dir[] = "/tmp/jw_datagenXXXXXX";
  if (!mkdtemp(dir)) Fail("cannot make a temporary folder");
  return dir;
}

void RemoveTempDir(const std::string& dir) {
  // With an error code, removal failures are ignored instead of thrown.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace gen
