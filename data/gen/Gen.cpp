/*
 * Keeps the generator's options and job list for the whole process and gives the jobs their file
 * access. Neither the options nor the list has a lock, so both must be filled before the worker
 * threads start reading them. A file or folder that cannot be opened or made ends in Fail, which
 * exits the process, so callers get no error to check.
 */
#include "Gen.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace gen {
namespace {
Options gOptions;
std::mutex gDirMutex;
}  // namespace

const Options& Opt() {
  return gOptions;
}
void SetOptions(const Options& o) {
  gOptions = o;
}

std::vector<std::pair<std::string, std::function<void()>>>& Jobs() {
  static std::vector<std::pair<std::string, std::function<void()>>> jobs;
  return jobs;
}

void AddJob(const std::string& name, std::function<void()> run) {
  Jobs().emplace_back(name, std::move(run));
}

void MakeDirs(const std::string& path) {
  // Jobs on different threads may ask for the same parent folder at once; one that already exists
  // is no error.
  std::lock_guard<std::mutex> lock(gDirMutex);
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) Fail("cannot create folder " + path + ": " + ec.message());
}

std::string OutPath(const std::string& relative) {
  std::filesystem::path p = std::filesystem::path(gOptions.Out) / relative;
  MakeDirs(p.parent_path().string());
  return p.string();
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) Fail("cannot write " + path);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!f) Fail("cannot write " + path);
}

std::string ReadText(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) Fail("cannot read " + path);
  std::ostringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

void Fail(const std::string& message) {
  std::fprintf(stderr, "jw_datagen: %s\n", message.c_str());
  std::exit(1);
}

uint32_t HashName(const std::string& s) {
  // 32-bit FNV-1a, wrapping modulo 2^32: equal names give Rng equal seeds, so a run repeats.
  uint32_t h = 2166136261u;
  for (unsigned char c : s) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

}  // namespace gen
