/*
 * Gathers microseconds per frame part in one shared profile that is built on first use, which is
 * also when the environment is read. A part timer adds its lifetime to its part's counter when
 * destroyed, from whichever thread it runs on. Ending a frame compares the time since the previous
 * end with the limit, writes a line if it was slow, and clears the counters.
 */
#include "platform/FrameProfile.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace plat {

namespace {

constexpr int kParts = static_cast<int>(TFramePart::Count);
constexpr uint64_t kSlowMicros = 40000;
const char* const kNames[kParts] = {"events",   "music",  "draw",       "switch",
                                    "pictures", "decode", "transition", "finish",
                                    "present",  "raster", "sleep",      "sound"};

uint64_t NowMicros() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

struct TProfile {
  TProfile() {
    const char* path = std::getenv("JW_FRAME_LOG");
    Log = path && *path ? std::fopen(path, "a") : nullptr;
    // Unbuffered, so a line reaches the file at once and survives a crash.
    if (Log) std::setvbuf(Log, nullptr, _IONBF, 0);
    FrameStart = NowMicros();
  }
  std::FILE* Log = nullptr;
  uint64_t FrameStart = 0;
  uint64_t Frame = 0;
  std::atomic<uint64_t> Spent[kParts] = {};  // sounds may be opened off the game's thread
};

TProfile& Profile() {
  static TProfile p;
  return p;
}

}  // namespace

bool FrameProfileOn() {
  return Profile().Log != nullptr;
}

void EndProfiledFrame() {
  TProfile& p = Profile();
  if (!p.Log) return;
  const uint64_t now = NowMicros();
  const uint64_t took = now - p.FrameStart;
  ++p.Frame;
  if (took > kSlowMicros) {
    char line[512];
    int n =
        std::snprintf(line, sizeof line,
                      "frame %llu at %llu took %.1f ms:", static_cast<unsigned long long>(p.Frame),
                      static_cast<unsigned long long>(now), took / 1000.0);
    // Parts under 500 microseconds are left out; n reaching the buffer size means the text was
    // cut, which ends the loop.
    for (int i = 0; i < kParts && n > 0 && n < static_cast<int>(sizeof line); ++i)
      if (const uint64_t spent = p.Spent[i].load(); spent >= 500)
        n += std::snprintf(line + n, sizeof line - static_cast<size_t>(n), " %s %.1f", kNames[i],
                           spent / 1000.0);
    // Needs room for the newline; a cut line is not written at all.
    if (n > 0 && n < static_cast<int>(sizeof line) - 1) {
      line[n++] = '\n';
      std::fwrite(line, 1, static_cast<size_t>(n), p.Log);
    }
  }
  for (std::atomic<uint64_t>& s : p.Spent) s = 0;
  p.FrameStart = now;
}

TFramePartTimer::TFramePartTimer(TFramePart part)
    : part_(static_cast<int>(part)), start_(FrameProfileOn() ? NowMicros() : 0) {}

TFramePartTimer::~TFramePartTimer() {
  // Zero marks a timer started with profiling off.
  if (!start_) return;
  Profile().Spent[part_].fetch_add(NowMicros() - start_, std::memory_order_relaxed);
}

}  // namespace plat
