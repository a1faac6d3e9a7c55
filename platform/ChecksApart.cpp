#include "platform/ChecksApart.h"

#if defined(_WIN32)

namespace plat {

void RunChecksApart(size_t count, const std::function<bool(size_t)>& check,
                    const std::function<void(size_t, bool)>& verdict, double,
                    const std::atomic<bool>* stop) {
  for (size_t i = 0; i < count; ++i) {
    if (stop && stop->load()) return;
    verdict(i, check(i));
  }
}

TChecksApart::TChecksApart(std::function<bool(const std::vector<uint8_t>&)> check,
                           double secondsPerItem)
    : check_(std::move(check)), secondsPerItem_(secondsPerItem) {}
TChecksApart::~TChecksApart() = default;

void TChecksApart::Run(const std::vector<TBytes>& items,
                       const std::function<void(size_t, bool)>& verdict,
                       const std::atomic<bool>* stop) {
  std::lock_guard<std::mutex> lock(mutex_);
  RunChecksApart(
      items.size(), [&](size_t i) { return items[i] && check_(*items[i]); }, verdict,
      secondsPerItem_, stop);
}

}  // namespace plat

#else

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/SystemServices.h"

namespace plat {

namespace {

// In the child: the faults end it plainly (no crash handler of a sanitizer or a fuzzer writes
// reports or files for it), as do SIGTERM and its parent's end; then one byte per item, '1' or
// '0'.
[[noreturn]] void RunChild(long parent, int out, size_t from, size_t count,
                           const std::function<bool(size_t)>& check) {
  EndWithParent(parent, SIGKILL);
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null >= 0) ::dup2(null, STDERR_FILENO);
  for (size_t i = from; i < count; ++i) {
    const char byte = check(i) ? '1' : '0';
    while (::write(out, &byte, 1) < 0 && errno == EINTR) {
    }
  }
  ::_exit(0);
}

void EndChild(pid_t pid, bool kill) {
  if (kill) ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

void RunChecksApart(size_t count, const std::function<bool(size_t)>& check,
                    const std::function<void(size_t, bool)>& verdict, double secondsPerItem,
                    const std::atomic<bool>* stop) {
  using Clock = std::chrono::steady_clock;
  const auto limit = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(secondsPerItem > 0 ? secondsPerItem : 1.0));
  size_t next = 0;
  while (next < count) {
    if (stop && stop->load()) return;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
      for (; next < count; ++next) verdict(next, false);  // cannot check: nothing is trusted
      return;
    }
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      RunChild(parent, fds[1], next, count, check);
    }
    ::close(fds[1]);
    if (pid < 0) {
      ::close(fds[0]);
      for (; next < count; ++next) verdict(next, false);
      return;
    }
    Clock::time_point deadline = Clock::now() + limit;
    for (;;) {
      if (stop && stop->load()) {
        ::close(fds[0]);
        EndChild(pid, true);
        return;
      }
      pollfd p{fds[0], POLLIN, 0};
      const int ready = ::poll(&p, 1, 50);
      if (ready < 0 && errno != EINTR) break;
      if (ready <= 0) {
        if (Clock::now() > deadline) break;  // one item hangs: it is refused
        continue;
      }
      char bytes[256];
      const ssize_t n = ::read(fds[0], bytes, sizeof bytes);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;  // the child ended, finished or not
      for (ssize_t k = 0; k < n && next < count; ++k) verdict(next++, bytes[k] == '1');
      deadline = Clock::now() + limit;
    }
    ::close(fds[0]);
    EndChild(pid, true);
    // The item the child was on when it died or hung is refused; the rest go on anew.
    if (next < count) verdict(next++, false);
  }
}

namespace {

bool SendAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::send(fd, p, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool ReceiveAll(int fd, void* data, size_t size) {
  char* p = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = ::recv(fd, p, size, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The helper: reads a run (a count, then each item's length and bytes), checks it with
// RunChecksApart and sends one verdict byte per item back, until the other end closes.
[[noreturn]] void HelperLoop(int fd, const std::function<bool(const std::vector<uint8_t>&)>& check,
                             double secondsPerItem) {
  for (;;) {
    uint64_t count = 0;
    if (!ReceiveAll(fd, &count, sizeof count) || count > (1u << 20)) ::_exit(0);
    std::vector<std::vector<uint8_t> > items(static_cast<size_t>(count));
    for (auto& item : items) {
      uint64_t size = 0;
      if (!ReceiveAll(fd, &size, sizeof size) || size > (1ull << 32)) ::_exit(0);
      item.resize(static_cast<size_t>(size));
      if (size > 0 && !ReceiveAll(fd, item.data(), item.size())) ::_exit(0);
    }
    RunChecksApart(
        items.size(), [&](size_t i) { return check(items[i]); },
        [&](size_t, bool ok) {
          const char byte = ok ? '1' : '0';
          if (!SendAll(fd, &byte, 1)) ::_exit(0);
        },
        secondsPerItem);
  }
}

}  // namespace

TChecksApart::TChecksApart(std::function<bool(const std::vector<uint8_t>&)> check,
                           double secondsPerItem)
    : check_(std::move(check)), secondsPerItem_(secondsPerItem) {
  StartHelper();
}

TChecksApart::~TChecksApart() {
  StopHelper();
}

bool TChecksApart::StartHelper() {
  int fds[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return false;
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    // It ends with the thread that made it (the game's main thread, or the one that made it
    // again), and with SIGTERM whatever the game's handlers.
    EndWithParent(parent, SIGKILL);
    HelperLoop(fds[1], check_, secondsPerItem_);
  }
  ::close(fds[1]);
  if (pid < 0) {
    ::close(fds[0]);
    return false;
  }
  socket_ = fds[0];
  helper_ = pid;
  return true;
}

void TChecksApart::StopHelper() {
  if (socket_ >= 0) ::close(socket_);  // the helper ends on the closed socket
  socket_ = -1;
  if (helper_ > 0) EndChild(static_cast<pid_t>(helper_), true);
  helper_ = -1;
}

void TChecksApart::Run(const std::vector<TBytes>& items,
                       const std::function<void(size_t, bool)>& verdict,
                       const std::atomic<bool>* stop) {
  std::lock_guard<std::mutex> lock(mutex_);
  size_t next = 0;
  auto refuseRest = [&] {
    for (; next < items.size(); ++next) verdict(next, false);
  };
  if (items.empty()) return;
  // A helper that died is made again, from here (rare: it only forks and passes bytes on).
  if (socket_ < 0 && !StartHelper()) return refuseRest();
  bool sent = true;
  const uint64_t count = items.size();
  sent = SendAll(socket_, &count, sizeof count);
  for (size_t i = 0; sent && i < items.size(); ++i) {
    const uint64_t size = items[i] ? items[i]->size() : 0;
    sent = SendAll(socket_, &size, sizeof size) &&
           (size == 0 || SendAll(socket_, items[i]->data(), items[i]->size()));
  }
  while (sent && next < items.size()) {
    if (stop && stop->load()) {
      StopHelper();  // its run cannot be taken back: a new helper serves the next one
      return;
    }
    pollfd p{socket_, POLLIN, 0};
    const int ready = ::poll(&p, 1, 50);
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    char bytes[256];
    const ssize_t n = ::recv(socket_, bytes, std::min(sizeof bytes, items.size() - next), 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t k = 0; k < n; ++k) verdict(next++, bytes[k] == '1');
  }
  if (next < items.size()) {
    StopHelper();
    refuseRest();
  }
}

}  // namespace plat

#endif
