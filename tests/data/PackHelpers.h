// Helpers of the data-pack tests: where the generated pack lives and small file utilities.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace packtest {

inline std::string GameDir() {
  return JW_GAME_DIR;
}
inline std::string SourceDir() {
  return JW_SOURCE_DIR;
}
inline std::string InPack(const std::string& rel) {
  return GameDir() + "/" + rel;
}
inline bool Exists(const std::string& rel) {
  return std::filesystem::is_regular_file(InPack(rel));
}

inline std::string ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Lines without their CR LF or LF ends (a last line without an end counts too).
inline std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::string cur;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(cur);
      cur.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

// Every regular file below the pack folder, as a path relative to it.
inline std::vector<std::string> PackFiles() {
  std::vector<std::string> out;
  for (auto& e : std::filesystem::recursive_directory_iterator(GameDir()))
    if (e.is_regular_file()) out.push_back(std::filesystem::relative(e.path(), GameDir()).string());
  return out;
}

}  // namespace packtest
