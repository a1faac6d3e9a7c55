// Sound files: any bytes opened as an Ogg Vorbis stream, played (once and looped), mixed,
// restarted and freed.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Mixer.h"

namespace {
std::string TempPath() {
  static std::string path;
  if (path.empty()) {
    char name[] = "/tmp/jw-sound-fuzz-XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd >= 0) ::close(fd);
    path = name;
  }
  return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static plat::TMixer* mixer = [] {
    plat::TMixer::Options o;
    o.DecoderThread = false;
    o.MaxMemorySeconds = 0.05;  // most inputs take the streamed path as well
    return new plat::TMixer(o);
  }();
  const std::string path = TempPath();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
  std::vector<float> block(512 * 2);
  for (bool loop : {false, true}) {
    const plat::HSTREAM h = mixer->Open(path, loop);
    if (h == 0) continue;
    mixer->Play(h, true);
    for (int i = 0; i < 8; ++i) {
      mixer->ServiceDecoder();
      mixer->Mix(block.data(), 512);
      for (float v : block)
        if (!(v >= -1.0f && v <= 1.0f)) __builtin_trap();
    }
    mixer->Play(h, true);
    mixer->Mix(block.data(), 512);
    mixer->Free(h);
  }
  return 0;
}
