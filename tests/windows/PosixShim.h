// Force-included into the test programs of the Windows build: the few POSIX calls the shared
// tests use, over the C runtime's own.
#pragma once

#ifdef _WIN32
#include <direct.h>
#include <io.h>
#include <process.h>
#include <stdlib.h>
#include <string.h>

inline int setenv(const char* name, const char* value, int overwrite) {
  if (!overwrite && getenv(name)) return 0;
  return _putenv_s(name, value);
}
inline int unsetenv(const char* name) {
  return _putenv_s(name, "");
}
// File modes do not keep anyone from reading on Windows: the tests that take them away skip
// as they do for root.
inline int geteuid() {
  return 0;
}
// A fresh folder from a template ending in XXXXXX.
inline char* mkdtemp(char* tmpl) {
  const size_t n = strlen(tmpl);
  if (n < 6) return nullptr;
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    unsigned v = static_cast<unsigned>(_getpid()) * 7919u + counter++ * 104729u;
    for (size_t i = n - 6; i < n; ++i, v /= 36)
      tmpl[i] = "0123456789abcdefghijklmnopqrstuvwxyz"[v % 36];
    if (_mkdir(tmpl) == 0) return tmpl;
  }
  return nullptr;
}
#endif
