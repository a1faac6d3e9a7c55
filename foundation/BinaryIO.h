// Little-endian reading and writing of stored records, field by field.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace bin {

inline int32_t ReadI32(const uint8_t* p) {
  uint32_t v = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
               (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
  return static_cast<int32_t>(v);
}
inline void WriteI32(uint8_t* p, int32_t value) {
  uint32_t v = static_cast<uint32_t>(value);
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}
inline float ReadF32(const uint8_t* p) {
  uint32_t v = static_cast<uint32_t>(ReadI32(p));
  float f;
  std::memcpy(&f, &v, 4);
  return f;
}
inline void WriteF32(uint8_t* p, float value) {
  uint32_t v;
  std::memcpy(&v, &value, 4);
  WriteI32(p, static_cast<int32_t>(v));
}

// A short string stored as a length byte and `capacity` bytes; the length is clamped to the
// capacity, bytes past the length are ignored.
inline std::string ReadShortString(const uint8_t* p, size_t capacity) {
  size_t len = p[0];
  if (len > capacity) len = capacity;
  return std::string(reinterpret_cast<const char*>(p + 1), len);
}
// Writes the length byte and `capacity` bytes (text cut to the capacity, the rest zero).
inline void WriteShortString(uint8_t* p, size_t capacity, const std::string& text) {
  size_t len = text.size() < capacity ? text.size() : capacity;
  if (len > 255) len = 255;
  p[0] = static_cast<uint8_t>(len);
  std::memset(p + 1, 0, capacity);
  std::memcpy(p + 1, text.data(), len);
}

}  // namespace bin
