// Sound files: any bytes opened as an Ogg Vorbis stream, played (once and looped), mixed,
// restarted and freed, with the decoder and the checker threads running as in the game: a
// file whose whole decode does not live through its check apart is refused, never decoded
// here.
//
// Under libFuzzer a custom mutator mends every Ogg page's checksum after the generic mutation,
// so that changed header fields (channels, rate, links) reach the decoder instead of being
// dropped as damaged pages, and inputs up to 1 MiB are tried (larger than the seeds) for the
// costs that grow with the file.
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/Mixer.h"

namespace {

// The input's file: made and unlinked at once, reached through its descriptor, so that
// nothing is left behind however the process ends (a crash, a kill, a timeout).
const std::string& TempPath() {
  static const std::string path = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/jw-sound-fuzz-XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0) std::abort();
    ::unlink(name.c_str());
    return "/proc/self/fd/" + std::to_string(fd);
  }();
  return path;
}

bool WriteInput(const uint8_t* data, size_t size) {
  const int fd = std::atoi(TempPath().c_str() + std::strlen("/proc/self/fd/"));
  if (::ftruncate(fd, 0) != 0) return false;
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(done));
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The Ogg page checksum: CRC-32, polynomial 0x04C11DB7, not reflected, over the page with
// its checksum field zeroed.
uint32_t OggCrc(const uint8_t* p, size_t n) {
  static uint32_t table[256];
  static bool ready = false;
  if (!ready) {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t r = i << 24;
      for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
      table[i] = r;
    }
    ready = true;
  }
  uint32_t crc = 0;
  for (size_t i = 0; i < n; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ p[i]) & 0xFF];
  return crc;
}

}  // namespace

// Rewrites the checksum of every whole page found in the buffer.
void MendOggPages(uint8_t* data, size_t size) {
  size_t at = 0;
  while (at + 27 <= size) {
    if (std::memcmp(data + at, "OggS", 4) != 0) {
      ++at;
      continue;
    }
    const size_t segments = data[at + 26];
    if (at + 27 + segments > size) break;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += data[at + 27 + i];
    const size_t length = 27 + segments + body;
    if (at + length > size) break;
    std::memset(data + at + 22, 0, 4);
    const uint32_t crc = OggCrc(data + at, length);
    for (int i = 0; i < 4; ++i) data[at + 22 + i] = static_cast<uint8_t>(crc >> (8 * i));
    at += length;
  }
}

#ifdef JW_LIBFUZZER
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int) {
  size = LLVMFuzzerMutate(data, size, maxSize);
  MendOggPages(data, size);
  return size;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  for (int i = 1; i < *argc; ++i)
    if (std::strncmp((*argv)[i], "-max_len=", 9) == 0) return 0;
  // Larger inputs than the seeds, unless the run says otherwise.
  static std::vector<char*> args;
  args.assign(*argv, *argv + *argc);
  static char maxLen[] = "-max_len=1048576";
  args.insert(args.begin() + 1, maxLen);
  args.push_back(nullptr);
  *argc += 1;
  *argv = args.data();
  return 0;
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static plat::TMixer* mixer = [] {
    plat::TMixer::Options o;
    o.DecoderThread = true;
    o.MaxMemorySeconds = 0.05;  // most inputs take the streamed path as well
    return new plat::TMixer(o);
  }();
  const std::string& path = TempPath();
  if (!WriteInput(data, size)) return 0;
  std::vector<float> block(512 * 2);
  for (bool loop : {false, true}) {
    const plat::HSTREAM h = mixer->Open(path, loop);
    if (h == 0) continue;
    mixer->Play(h, true);
    // The whole decode is tried apart first; the mixer's own decoder goes on once it lived.
    for (int i = 0; i < 2000 && mixer->PendingChecks() > 0; ++i) {
      mixer->ServiceDecoder();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (int i = 0; i < 8; ++i) {
      // The decoder thread tops the rings up meanwhile; this pass races it on purpose.
      mixer->ServiceDecoder();
      mixer->Mix(block.data(), 512);
      for (float v : block)
        if (!(v >= -1.0f && v <= 1.0f)) __builtin_trap();
    }
    mixer->SetVolume(h, 30);
    mixer->Play(h, true);
    mixer->Mix(block.data(), 512);
    mixer->Free(h);
  }
  return 0;
}
