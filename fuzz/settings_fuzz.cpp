// The settings reader over any bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/SettingLoaderClass.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  TSettingLoader loader;
  bool ok = loader.Parse(bytes, "_settings.txt");
  // Success and an empty message go together.
  if (ok != loader.ErrorMessage().empty()) __builtin_trap();
  if (loader.Language() > laSE) __builtin_trap();
  return 0;
}
