/*
 * Makes a uniquely named folder on construction and deletes its tree on destruction.
 */
#include "tests/common/TempDir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

TTempDir::TTempDir() {
  std::string base = std::filesystem::temp_directory_path().string() + "/jw-test-XXXXXX";
  // mkdtemp replaces the X's inside base itself.
  if (!mkdtemp(base.data())) throw std::runtime_error("mkdtemp failed");
  path_ = base;
}

TTempDir::~TTempDir() {
  // Taking an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string TTempDir::File(const std::string& name) const {
  return path_ + "/" + name;
}
