/*
 * Looks for the log file once, on the first call; if none opens, later calls return without trying
 * again.
 */
#include "platform/sdl/PresentLog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace plat {

void NotePresent() {
  static std::FILE* const log = [] {
    const char* path = std::getenv("JW_PRESENT_LOG");
    std::FILE* f = path && *path ? std::fopen(path, "a") : nullptr;
    // Without a buffer, each line is handed over by its own fwrite and none waits for the file to
    // close.
    if (f) std::setvbuf(f, nullptr, _IONBF, 0);
    return f;
  }();
  if (!log) return;
  const long long micros = std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::steady_clock::now().time_since_epoch())
                               .count();
  char line[32];
  const int n = std::snprintf(line, sizeof line, "%lld\n", micros);
  if (n > 0) std::fwrite(line, 1, static_cast<size_t>(n), log);
}

}  // namespace plat
