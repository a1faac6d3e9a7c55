#include "platform/SystemServices.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/Files.h"

namespace plat {

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string StripSlash(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// One line of user-dirs.dirs: XDG_DOCUMENTS_DIR="$HOME/Documents".
std::string DocumentsFromUserDirs(const std::string& home) {
  std::string config = Env("XDG_CONFIG_HOME");
  if (config.empty() || config[0] != '/') config = home + "/.config";
  std::string text;
  if (!ReadTextFile(config + "/user-dirs.dirs", text, 64 * 1024)) return {};
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    if (line.compare(0, key.size(), key) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
    if (value.empty() || value[0] != '/') return {};
    return StripSlash(value);
  }
  return {};
}

class TSocketLock : public TInstanceLock {
 public:
  explicit TSocketLock(int fd) : fd_(fd) {}
  ~TSocketLock() override { ::close(fd_); }

 private:
  int fd_;
};

class TFileLock : public TInstanceLock {
 public:
  explicit TFileLock(int fd) : fd_(fd) {}
  // The file stays: unlinking it would let a later opener lock a different inode.
  ~TFileLock() override { ::close(fd_); }

 private:
  int fd_;
};

std::string SafeName(const std::string& name) {
  std::string out;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || c == '.';
    out += ok ? c : '_';
  }
  return out.empty() ? std::string("lock") : out;
}

}  // namespace

std::string HomeFolder() {
  std::string home = Env("HOME");
  if (!home.empty() && home[0] == '/') return StripSlash(home);
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
    return StripSlash(pw->pw_dir);
  return "/tmp";
}

std::string XdgDataHome() {
  const std::string xdg = Env("XDG_DATA_HOME");
  if (!xdg.empty() && xdg[0] == '/') return StripSlash(xdg);
  return HomeFolder() + "/.local/share";
}

std::string XdgDocumentsFolder() {
  const std::string home = HomeFolder();
  const std::string env = Env("XDG_DOCUMENTS_DIR");
  if (!env.empty() && env[0] == '/') return StripSlash(env);
  const std::string fromFile = DocumentsFromUserDirs(home);
  if (!fromFile.empty()) return fromFile;
  return home;
}

std::string ExecutableFolder() {
  char buf[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  std::string path(buf, static_cast<size_t>(n));
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::unique_ptr<TInstanceLock> AcquireProcessLock(const std::string& name) {
  const std::string id = "jadewander-" + std::to_string(::getuid()) + "-" + SafeName(name);
  // An abstract socket: named outside the file system, released by the kernel with the
  // process, so a crash never leaves a stale lock behind.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd >= 0) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const size_t len = std::min(id.size(), sizeof(addr.sun_path) - 1);
    std::memcpy(addr.sun_path + 1, id.data(), len);
    const socklen_t size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + len);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), size) == 0)
      return std::make_unique<TSocketLock>(fd);
    const int err = errno;
    ::close(fd);
    if (err == EADDRINUSE) return nullptr;
  }
  return AcquireRuntimeFileLock(name);
}

std::unique_ptr<TInstanceLock> AcquireRuntimeFileLock(const std::string& name) {
  const std::string id = "jadewander-" + std::to_string(::getuid()) + "-" + SafeName(name);
  std::string runtime = Env("XDG_RUNTIME_DIR");
  if (runtime.empty() || runtime[0] != '/') runtime = XdgDataHome();
  CreateDirectory(runtime);
  const std::string path = StripSlash(runtime) + "/" + id + ".lock";
  const int lf = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lf < 0) return nullptr;
  if (::flock(lf, LOCK_EX | LOCK_NB) != 0) {
    ::close(lf);
    return nullptr;
  }
  return std::make_unique<TFileLock>(lf);
}

}  // namespace plat
