// Runs jadewander-headless of the build's game folder and collects what it prints.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace jwtest {

struct THeadlessRun {
  int ExitCode = -1;
  std::vector<std::string> Lines;  // standard output and error, line by line
  std::string All;                 // the same, joined, for failure messages
};

inline THeadlessRun RunHeadless(const std::string& args) {
  THeadlessRun run;
  const std::string cmd = std::string(JW_GAME_DIR) + "/jadewander-headless " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return run;
  std::array<char, 1024> buf{};
  std::string line;
  while (fgets(buf.data(), buf.size(), p)) {
    line += buf.data();
    if (!line.empty() && line.back() == '\n') {
      line.pop_back();
      run.Lines.push_back(line);
      line.clear();
    }
  }
  const int status = pclose(p);
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  for (const std::string& l : run.Lines) run.All += l + "\n";
  return run;
}

// The scenes of the log in order ("frame N scene gsMenu").
inline std::vector<std::string> Scenes(const THeadlessRun& run) {
  std::vector<std::string> out;
  for (const std::string& l : run.Lines) {
    std::istringstream ss(l);
    std::string w1, n, w2, scene;
    if (ss >> w1 >> n >> w2 >> scene && w1 == "frame" && w2 == "scene") out.push_back(scene);
  }
  return out;
}

}  // namespace jwtest
