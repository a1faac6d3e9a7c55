// Windows-1252: Latin-1 with printable characters in 0x80..0x9F.
#include <cstdint>
#include <string>

#include "platform/PlatformTypes.h"

namespace plat {

namespace {
// Code points of bytes 0x80..0x9F; 0 where the code page leaves the byte undefined.
constexpr uint16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Picks the shortest UTF-8 form by range: one byte below 0x80, two below 0x800, three below
// 0x10000, else four. The euro sign 0x20AC takes three: 0xE0 | 2, 0x80 | 0x02 and 0x80 | 0x2C,
// giving E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}
}  // namespace

// 0 is the answer both for code point 0 and for a character the code page lacks, so a caller
// cannot tell them apart. Code points 0x80..0x9F also end in 0, because the table holds none of
// them.
uint8_t CodePointToCp1252(uint32_t codePoint) {
  if (codePoint == 0) return 0;
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
    return static_cast<uint8_t>(codePoint);
  // The position in the table gives the byte: 0x20AC at index 0 becomes 0x80, 0x0178 at index 31
  // becomes 0x9F.
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] != 0 && kHigh[i] == codePoint) return static_cast<uint8_t>(0x80 + i);
  return 0;
}

uint32_t Cp1252ToCodePoint(uint8_t byte) {
  if (byte >= 0x80 && byte <= 0x9F) {
    const uint16_t cp = kHigh[byte - 0x80];
    // An undefined byte such as 0x81 becomes the replacement character, which CodePointToCp1252
    // does not map back.
    return cp ? cp : 0xFFFD;
  }
  return byte;
}

// Characters without a code page byte are dropped without a sign, so the result can be shorter in
// characters than the input.
std::string Utf8ToCp1252(const std::string& utf8) {
  std::string out;
  const size_t n = utf8.size();
  size_t i = 0;
  while (i < n) {
    const uint8_t b = static_cast<uint8_t>(utf8[i]);
    uint32_t cp = 0;
    size_t len = 0;
    if (b < 0x80) {
      cp = b;
      len = 1;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F;
      len = 2;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F;
      len = 3;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07;
      len = 4;
    } else {
      ++i;  // stray continuation or invalid lead byte
      continue;
    }
    // A sequence that would run past the end finishes the conversion, which keeps the reads below
    // inside the string.
    if (i + len > n) break;
    bool ok = true;
    for (size_t k = 1; k < len; ++k) {
      const uint8_t c = static_cast<uint8_t>(utf8[i + k]);
      if ((c & 0xC0) != 0x80) {
        ok = false;
        // Skips only the bytes accepted so far, so the offending one is looked at again as a new
        // start: E2 41 loses E2 and keeps 'A'.
        len = k;
        break;
      }
      cp = (cp << 6) | (c & 0x3F);
    }
    i += len;
    if (!ok) continue;
    const uint8_t mapped = CodePointToCp1252(cp);
    if (mapped != 0) out += static_cast<char>(mapped);
  }
  return out;
}

std::string Cp1252ToUtf8(const std::string& cp1252) {
  std::string out;
  out.reserve(cp1252.size());
  for (char c : cp1252) AppendUtf8(out, Cp1252ToCodePoint(static_cast<uint8_t>(c)));
  return out;
}

}  // namespace plat
