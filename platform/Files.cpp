#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace plat {

namespace fs = std::filesystem;

namespace {
std::atomic<unsigned> gTempCounter{0};

bool WriteAll(int fd, const uint8_t* p, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

namespace {

// Reads a regular file: all of it within maxBytes, or (head) only its first maxBytes.
TReadStatus ReadRegularFile(const std::string& path, std::vector<uint8_t>& out,
                            size_t maxBytes, bool head) {
  out.clear();
  // Non-blocking so that a pipe in the file's place cannot stall the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return (errno == ENOENT || errno == ENOTDIR) ? TReadStatus::Missing
                                                           : TReadStatus::Unreadable;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return TReadStatus::Unreadable;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return TReadStatus::NotAFile;
  }
  const uint64_t size = static_cast<uint64_t>(st.st_size);
  if (size > maxBytes && !head) {
    ::close(fd);
    return TReadStatus::TooLarge;
  }
  out.resize(static_cast<size_t>(std::min<uint64_t>(size, maxBytes)));
  size_t got = 0;
  while (got < out.size()) {
    const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      out.clear();
      return TReadStatus::Unreadable;
    }
    if (n == 0) break;  // the file shrank while reading
    got += static_cast<size_t>(n);
  }
  // A file that grew meanwhile: read on, within the cap.
  uint8_t extra[4096];
  while (got < maxBytes || !head) {
    const size_t want = head ? std::min(sizeof extra, maxBytes - got) : sizeof extra;
    const ssize_t n = ::read(fd, extra, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      out.clear();
      return TReadStatus::Unreadable;
    }
    if (n == 0) break;
    if (got + static_cast<size_t>(n) > maxBytes) {
      ::close(fd);
      out.clear();
      return TReadStatus::TooLarge;
    }
    out.resize(got);
    out.insert(out.end(), extra, extra + n);
    got += static_cast<size_t>(n);
  }
  out.resize(got);
  ::close(fd);
  return TReadStatus::Ok;
}

}  // namespace

bool ReadFile(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes) {
  return ReadRegularFile(path, out, maxBytes, false) == TReadStatus::Ok;
}

TReadStatus ReadFileStatus(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes) {
  return ReadRegularFile(path, out, maxBytes, false);
}

TReadStatus ReadFileHead(const std::string& path, std::vector<uint8_t>& out, size_t count) {
  return ReadRegularFile(path, out, count, true);
}

bool ReadTextFile(const std::string& path, std::string& out, size_t maxBytes) {
  std::vector<uint8_t> bytes;
  out.clear();
  if (!ReadFile(path, bytes, maxBytes)) return false;
  out.assign(bytes.begin(), bytes.end());
  return true;
}

bool WriteFileAtomic(const std::string& path, const void* data, size_t size) {
  if (path.empty() || path.back() == '/') return false;
  if (size > 0 && data == nullptr) return false;
  const std::string folder = FolderOf(path);
  const std::string temp =
      path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(gTempCounter.fetch_add(1));
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, static_cast<const uint8_t*>(data), size);
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) {
    struct stat st {};
    // Never replace a folder (rename would refuse it anyway, with an odd message).
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) ok = false;
  }
  ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& data) {
  return WriteFileAtomic(path, data.data(), data.size());
}

bool AtomicWriteTarget(const std::string& tempName, std::string& target) {
  auto digits = [&](size_t from, size_t to) {
    if (from >= to) return false;
    for (size_t i = from; i < to; ++i)
      if (tempName[i] < '0' || tempName[i] > '9') return false;
    return true;
  };
  const size_t dash = tempName.rfind('-');
  const size_t tmp = tempName.rfind(".tmp", dash);
  if (dash == std::string::npos || tmp == std::string::npos || tmp == 0) return false;
  if (!digits(tmp + 4, dash) || !digits(dash + 1, tempName.size())) return false;
  target = tempName.substr(0, tmp);
  return true;
}

bool AppendFile(const std::string& path, const void* data, size_t size) {
  if (size > 0 && data == nullptr) return false;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool ok = WriteAll(fd, static_cast<const uint8_t*>(data), size);
  return (::close(fd) == 0) && ok;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDirectory(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  fs::create_directories(fs::path(path), ec);
  return DirectoryExists(path);
}

bool DeleteFile(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return ::unlink(path.c_str()) == 0;
}

bool PathExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

bool RenamePath(const std::string& from, const std::string& to) {
  if (from.empty() || to.empty() || PathExists(to)) return false;
  return ::rename(from.c_str(), to.c_str()) == 0;
}

std::vector<std::string> ListFiles(const std::string& folder, const std::string& extension) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(fs::path(folder.empty() ? "." : folder), ec);
  if (ec) return names;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::error_code typeEc;
    if (!it->is_regular_file(typeEc)) continue;
    const std::string name = it->path().filename().string();
    if (name.size() < extension.size()) continue;
    bool match = true;
    for (size_t i = 0; i < extension.size(); ++i)
      if (Lower(name[name.size() - extension.size() + i]) != Lower(extension[i])) {
        match = false;
        break;
      }
    if (match) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace plat
