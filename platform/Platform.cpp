/*
 * Holds the installed back end in a pointer it does not own; asking for it while none is set ends
 * the process.
 */
#include "platform/Platform.h"

#include <cstdio>
#include <cstdlib>

namespace plat {

namespace {
IPlatform* gCurrent = nullptr;
}

IPlatform& Current() {
  if (!gCurrent) {
    std::fprintf(stderr, "jadewander: no platform back end installed\n");
    std::abort();
  }
  return *gCurrent;
}

bool HasCurrent() {
  return gCurrent != nullptr;
}

void SetCurrent(IPlatform* platform) {
  gCurrent = platform;
}

}  // namespace plat
