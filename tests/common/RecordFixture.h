// The stored records of tests/testdata/records: each file holds the bytes the game wrote for a
// record with a distinct value in every field, kept so that the layout cannot drift.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Files.h"

inline std::string RecordFixturePath(const std::string& name) {
  return std::string(JW_TESTDATA_DIR) + "/records/" + name;
}

inline std::vector<uint8_t> RecordFixture(const std::string& name) {
  std::vector<uint8_t> bytes;
  plat::ReadFile(RecordFixturePath(name), bytes, 1u << 20);
  return bytes;
}

// The first byte where the two differ, for a readable failure ("" when they are the same).
inline std::string FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size())
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i])
      return "byte " + std::to_string(i) + ": " + std::to_string(a[i]) + " and " +
             std::to_string(b[i]);
  return std::string();
}
