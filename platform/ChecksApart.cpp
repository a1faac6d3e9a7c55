#include "platform/ChecksApart.h"

#if defined(_WIN32)

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
// windows.h first: the shell header builds on it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <algorithm>
#include <cstring>
#include <string>

namespace plat {

namespace {

constexpr wchar_t kServeFlag[] = L"--check-apart=";
constexpr char kReady = '+';  // the helper's first byte: it serves the check asked for
constexpr uint64_t kMaxItemBytes = 1ull << 32;
constexpr DWORD kStartMillis = 30000;  // a loaded machine (or Wine) may take its time to start it

std::wstring Widen(const char* ascii) {
  std::wstring out;
  for (const char* p = ascii; *p; ++p) out.push_back(static_cast<wchar_t>(*p));
  return out;
}

bool PlainName(const char* name) {
  if (!name || !*name) return false;
  for (const char* p = name; *p; ++p)
    if (!((*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9') || *p == '-')) return false;
  return true;
}

// The helper's side of the pipe is a plain blocking handle.
bool MoveAll(HANDLE h, bool send, void* data, size_t size) {
  char* p = static_cast<char*>(data);
  while (size > 0) {
    DWORD moved = 0;
    const DWORD want = static_cast<DWORD>(std::min<size_t>(size, 1u << 20));
    const BOOL done =
        send ? ::WriteFile(h, p, want, &moved, nullptr) : ::ReadFile(h, p, want, &moved, nullptr);
    if (!done || moved == 0) return false;
    p += moved;
    size -= moved;
  }
  return true;
}

// A fault in a check ends the helper at once: no debugger, no report, no dialog.
LONG WINAPI EndOnFault(EXCEPTION_POINTERS* e) {
  const UINT code = e && e->ExceptionRecord ? e->ExceptionRecord->ExceptionCode : 1;
  ::TerminateProcess(::GetCurrentProcess(), code);
  return EXCEPTION_EXECUTE_HANDLER;
}

// Whether this process was started to serve the named check: that flag alone after the
// program, and a pipe as its standard input.
bool StartedFor(const char* name) {
  const HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
  if (in == nullptr || in == INVALID_HANDLE_VALUE || ::GetFileType(in) != FILE_TYPE_PIPE)
    return false;
  int argc = 0;
  LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
  if (!argv) return false;
  const bool match = argc == 2 && std::wstring(argv[1]) == kServeFlag + Widen(name);
  ::LocalFree(argv);
  return match;
}

// The helper: for each item its length and its bytes come in, '1' or '0' goes out, until the
// pipe closes.
[[noreturn]] void Serve(TCheckApart::TFunction check) {
  ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  ::SetUnhandledExceptionFilter(EndOnFault);
  const HANDLE pipe = ::GetStdHandle(STD_INPUT_HANDLE);
  std::vector<uint8_t> item;
  char byte = kReady;
  bool open = MoveAll(pipe, true, &byte, 1);
  while (open) {
    uint64_t size = 0;
    if (!MoveAll(pipe, false, &size, sizeof size) || size > kMaxItemBytes) break;
    item.resize(static_cast<size_t>(size));
    if (size > 0 && !MoveAll(pipe, false, item.data(), item.size())) break;
    byte = check(item) ? '1' : '0';
    open = MoveAll(pipe, true, &byte, 1);
  }
  ::ExitProcess(0);
}

std::wstring ProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    if (path.size() >= 32768) return {};
    path.resize(path.size() * 2);
  }
}

}  // namespace

TCheckApart::TCheckApart(const char* name, TFunction check) : Name(name), Check(check) {
  if (check && PlainName(name) && StartedFor(name)) Serve(check);
}

TChecksApart::TChecksApart(const TCheckApart& check, double secondsPerItem)
    : check_(check.Check), secondsPerItem_(secondsPerItem), name_(check.Name) {}

TChecksApart::~TChecksApart() {
  StopHelper();
  if (event_) ::CloseHandle(event_);
  if (job_) ::CloseHandle(job_);
}

bool TChecksApart::StartHelper() {
  if (!PlainName(name_)) return false;
  const std::wstring program = ProgramPath();
  if (program.empty()) return false;
  if (!event_) event_ = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (!event_) return false;
  if (!job_) {
    // Closed with this process however it ends, and the helper with it.
    HANDLE job = ::CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags =
        JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION;
    if (job && !::SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits,
                                          sizeof limits)) {
      ::CloseHandle(job);
      job = nullptr;
    }
    job_ = job;
  }
  // A pipe of one instance that only this process opens: its other end, alone inherited, is
  // the helper's standard input and output.
  static std::atomic<unsigned> serial{0};
  const std::wstring pipeName = L"\\\\.\\pipe\\jadewander-check-" +
                                std::to_wstring(::GetCurrentProcessId()) + L"-" +
                                std::to_wstring(serial.fetch_add(1));
  HANDLE server = ::CreateNamedPipeW(
      pipeName.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
      PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 1 << 16,
      1 << 16, 0, nullptr);
  if (server == INVALID_HANDLE_VALUE) return false;
  HANDLE client = ::CreateFileW(pipeName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, 0, nullptr);
  if (client == INVALID_HANDLE_VALUE) {
    ::CloseHandle(server);
    return false;
  }
  SIZE_T listSize = 0;
  ::InitializeProcThreadAttributeList(nullptr, 1, 0, &listSize);
  std::vector<char> listBytes(listSize);
  auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(listBytes.data());
  bool made = listSize > 0 && ::InitializeProcThreadAttributeList(list, 1, 0, &listSize);
  bool listed = made && ::UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST,
                                                    &client, sizeof client, nullptr, nullptr);
  STARTUPINFOEXW si{};
  si.StartupInfo.cb = sizeof si;
  si.StartupInfo.dwFlags = STARTF_USESTDHANDLES | STARTF_FORCEOFFFEEDBACK;
  si.StartupInfo.hStdInput = client;
  si.StartupInfo.hStdOutput = client;
  si.StartupInfo.hStdError = nullptr;
  si.lpAttributeList = listed ? list : nullptr;
  // The program's own path, quoted (a path holds no '"'), then the check's plain name: no
  // shell, nothing of a file's name on the command line.
  std::wstring commandLine = L"\"" + program + L"\" " + kServeFlag + Widen(name_);
  PROCESS_INFORMATION pi{};
  bool started = false;
  if (listed && ::SetHandleInformation(client, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT)) {
    started = ::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                               CREATE_SUSPENDED | CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT,
                               nullptr, nullptr, &si.StartupInfo, &pi);
  }
  if (made) ::DeleteProcThreadAttributeList(list);
  ::CloseHandle(client);
  if (!started) {
    ::CloseHandle(server);
    return false;
  }
  // Without the job (a system that refuses nested jobs) the helper still ends when this
  // process's end of the pipe closes, at the latest after the item it is on.
  if (job_) ::AssignProcessToJobObject(job_, pi.hProcess);
  ::ResumeThread(pi.hThread);
  ::CloseHandle(pi.hThread);
  process_ = pi.hProcess;
  pipe_ = server;
  char ready = 0;
  bool stopped = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMillis);
  if (!Transfer(false, &ready, 1, deadline, nullptr, stopped) || ready != kReady) {
    StopHelper();
    return false;
  }
  return true;
}

void TChecksApart::StopHelper() {
  if (pipe_) ::CloseHandle(pipe_);  // the helper ends on the closed pipe
  pipe_ = nullptr;
  if (process_) {
    ::TerminateProcess(process_, 1);
    ::WaitForSingleObject(process_, 5000);
    ::CloseHandle(process_);
  }
  process_ = nullptr;
}

bool TChecksApart::Transfer(bool send, void* data, size_t size,
                            std::chrono::steady_clock::time_point deadline,
                            const std::atomic<bool>* stop, bool& stopped) {
  char* p = static_cast<char*>(data);
  while (size > 0) {
    OVERLAPPED o{};
    o.hEvent = event_;
    const DWORD want = static_cast<DWORD>(std::min<size_t>(size, 1u << 20));
    const BOOL done =
        send ? ::WriteFile(pipe_, p, want, nullptr, &o) : ::ReadFile(pipe_, p, want, nullptr, &o);
    if (!done && ::GetLastError() != ERROR_IO_PENDING) return false;
    while (::WaitForSingleObject(event_, 50) == WAIT_TIMEOUT) {
      stopped = stop && stop->load();
      if (stopped || std::chrono::steady_clock::now() > deadline) {
        DWORD ignored = 0;
        ::CancelIoEx(pipe_, &o);
        ::GetOverlappedResult(pipe_, &o, &ignored, TRUE);
        return false;
      }
    }
    DWORD moved = 0;
    if (!::GetOverlappedResult(pipe_, &o, &moved, FALSE) || moved == 0) return false;
    p += moved;
    size -= moved;
  }
  return true;
}

TChecksApart::TOutcome TChecksApart::CheckOne(const TBytes& item, const std::atomic<bool>* stop) {
  using Clock = std::chrono::steady_clock;
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                         secondsPerItem_ > 0 ? secondsPerItem_ : 1.0));
  uint64_t size = item ? item->size() : 0;
  char byte = 0;
  bool stopped = false;
  const bool answered = Transfer(true, &size, sizeof size, deadline, stop, stopped) &&
                        (size == 0 || Transfer(true, const_cast<uint8_t*>(item->data()),
                                               item->size(), deadline, stop, stopped)) &&
                        Transfer(false, &byte, 1, deadline, stop, stopped);
  if (stopped) return TOutcome::Stopped;
  if (!answered) return TOutcome::Failed;
  return byte == '1' ? TOutcome::Good : TOutcome::Refused;
}

void TChecksApart::Run(const std::vector<TBytes>& items,
                       const std::function<void(size_t, bool)>& verdict,
                       const std::atomic<bool>* stop) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (size_t next = 0; next < items.size(); ++next) {
    if (stop && stop->load()) return;
    if (!pipe_ && !StartHelper()) {
      for (; next < items.size(); ++next) verdict(next, false);  // cannot check: none trusted
      return;
    }
    const TOutcome outcome = CheckOne(items[next], stop);
    if (outcome == TOutcome::Stopped) {
      StopHelper();  // its item cannot be taken back: a new helper serves the next run
      return;
    }
    // A helper that died or hung costs its item; a new one takes the rest.
    if (outcome == TOutcome::Failed) StopHelper();
    verdict(next, outcome == TOutcome::Good);
  }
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

TCheckApart::TCheckApart(const char* name, TFunction check) : Name(name), Check(check) {}

TChecksApart::TChecksApart(const TCheckApart& check, double secondsPerItem)
    : check_(check.Check), secondsPerItem_(secondsPerItem) {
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
