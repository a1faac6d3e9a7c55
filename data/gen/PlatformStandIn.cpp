// Weak stand-ins for the few platform routines that the linked game libraries reference.
// The generator only calls the level writer's file routine; the real platform layer, once
// linked in, takes precedence over these.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/PlatformTypes.h"

namespace plat {

__attribute__((weak)) bool ReadFile(const std::string& path, std::vector<uint8_t>& out,
                                    size_t maxBytes) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return out.size() <= maxBytes;
}

__attribute__((weak)) bool WriteFileAtomic(const std::string& path,
                                           const std::vector<uint8_t>& data) {
  std::string tmp = path + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!f) return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  return !ec;
}

__attribute__((weak)) bool HasCurrent() { return false; }

__attribute__((weak)) IPlatform& Current() {
  std::fprintf(stderr, "jw_datagen: no platform back end\n");
  std::abort();
}

__attribute__((weak)) std::string Cp1252ToUtf8(const std::string& cp1252) { return cp1252; }

}  // namespace plat
