/*
 * Reads, writes, lists, renames and deletes files named by UTF-8 paths, on POSIX systems and
 * Windows alike. The public functions reach the system through the small wrappers in sys, except
 * for folder creation and listing, which use std::filesystem. Reads meet in ReadRegularFile, which
 * reports why it failed. Whole-file writes go to a temporary file beside the target that is synced
 * and then renamed over it, and AtomicWriteTarget recognises the names of such temporaries. The
 * one mutable state shared between calls is the counter in those names.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <io.h>
#include <windows.h>
#undef CreateDirectory
#undef DeleteFile
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/SystemServices.h"

namespace plat {

namespace fs = std::filesystem;

namespace {
// Atomic, so that two threads writing the same path at once get different temporary names; the
// process id in the name does the same between processes.
std::atomic<unsigned> gTempCounter{0};

// The few system calls below, in one form for both systems. Windows: UTF-16 paths at the
// system, binary mode always, handles not inherited, a replacing rename with write-through.
namespace sys {
#ifdef _WIN32
using Stat = struct _stat64;
// Strips trailing separators: "C:/Games/" becomes "C:/Games", while "C:/" stays, since "C:" would
// mean the drive's current folder.
std::wstring W(const std::string& path) {
  std::wstring w = Widen(path);
  // The C runtime refuses "folder/" (only "C:/" keeps its slash).
  while (w.size() > 1 && (w.back() == L'/' || w.back() == L'\\') &&
         !(w.size() == 3 && w[1] == L':'))
    w.pop_back();
  return w;
}
// Text mode would turn CR LF into LF and take byte 0x1A for the end of the file, so binary files
// would come back changed.
int OpenRead(const std::string& p) {
  return ::_wopen(W(p).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
int OpenNew(const std::string& p) {
  return ::_wopen(W(p).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                  _S_IREAD | _S_IWRITE);
}
int OpenAppend(const std::string& p) {
  return ::_wopen(W(p).c_str(), _O_WRONLY | _O_CREAT | _O_APPEND | _O_BINARY | _O_NOINHERIT,
                  _S_IREAD | _S_IWRITE);
}
int FileStat(int fd, Stat& st) {
  return ::_fstat64(fd, &st);
}
int PathStat(const std::string& p, Stat& st) {
  const std::wstring w = W(p);
  return w.empty() ? -1 : ::_wstat64(w.c_str(), &st);
}
// Does what PathStat does, so DeleteFile and PathExists have no separate view of a link here as
// they do on POSIX.
int LinkStat(const std::string& p, Stat& st) {
  return PathStat(p, st);
}
bool IsFile(const Stat& st) {
  return (st.st_mode & _S_IFMT) == _S_IFREG;
}
bool IsFolder(const Stat& st) {
  return (st.st_mode & _S_IFMT) == _S_IFDIR;
}
// The runtime takes an unsigned count and returns an int, so one call is capped at 1 GiB; callers
// loop until they have everything.
long long Read(int fd, void* p, size_t n) {
  return ::_read(fd, p, static_cast<unsigned>(std::min<size_t>(n, 1u << 30)));
}
long long Write(int fd, const void* p, size_t n) {
  return ::_write(fd, p, static_cast<unsigned>(std::min<size_t>(n, 1u << 30)));
}
int Close(int fd) {
  return ::_close(fd);
}
bool Sync(int fd) {
  return ::_commit(fd) == 0;
}
bool Unlink(const std::string& p) {
  return ::_wunlink(W(p).c_str()) == 0;
}
bool Replace(const std::string& from, const std::string& to) {
  return ::MoveFileExW(W(from).c_str(), W(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
// Without MOVEFILE_REPLACE_EXISTING the system refuses a target that exists.
bool Move(const std::string& from, const std::string& to) {
  return ::MoveFileExW(W(from).c_str(), W(to).c_str(), MOVEFILE_WRITE_THROUGH) != 0;
}
unsigned long Pid() {
  return ::GetCurrentProcessId();
}
// MOVEFILE_WRITE_THROUGH has put the rename on the disk already.
void SyncFolder(const std::string&) {}
#else
using Stat = struct stat;
// Non-blocking so that a pipe in the file's place cannot stall the open.
int OpenRead(const std::string& p) {
  // The flag does nothing for a regular file; ReadRegularFile turns other kinds away once the open
  // has returned.
  return ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}
// O_EXCL fails if the name is taken, even by a link, so a temporary file never overwrites
// something already there.
int OpenNew(const std::string& p) {
  return ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
}
int OpenAppend(const std::string& p) {
  return ::open(p.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}
int FileStat(int fd, Stat& st) {
  return ::fstat(fd, &st);
}
int PathStat(const std::string& p, Stat& st) {
  return ::stat(p.c_str(), &st);
}
// Looks at a link itself, so one whose target is gone still counts as present.
int LinkStat(const std::string& p, Stat& st) {
  return ::lstat(p.c_str(), &st);
}
bool IsFile(const Stat& st) {
  return S_ISREG(st.st_mode);
}
bool IsFolder(const Stat& st) {
  return S_ISDIR(st.st_mode);
}
long long Read(int fd, void* p, size_t n) {
  return ::read(fd, p, n);
}
long long Write(int fd, const void* p, size_t n) {
  return ::write(fd, p, n);
}
int Close(int fd) {
  return ::close(fd);
}
bool Sync(int fd) {
  return ::fsync(fd) == 0;
}
bool Unlink(const std::string& p) {
  return ::unlink(p.c_str()) == 0;
}
bool Replace(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}
// rename replaces an existing file, so the caller has to look first, as RenamePath does.
bool Move(const std::string& from, const std::string& to) {
  return Replace(from, to);
}
unsigned long Pid() {
  return static_cast<unsigned long>(::getpid());
}
// The new name lives in the folder's own data, so syncing the file alone may not preserve a rename
// across a power loss. This is best effort: failures are not reported.
void SyncFolder(const std::string& folder) {
  const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}
#endif
}  // namespace sys

// std::filesystem paths from and to UTF-8 on both systems (never the locale's code page).
fs::path FsPath(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}
std::string Utf8Name(const fs::path& p) {
  const std::u8string u = p.u8string();
  return std::string(u.begin(), u.end());
}

// A write may take only part of the data, so this goes on from where it stopped and repeats calls
// a signal interrupted. Size 0 succeeds without touching p, which may then be null.
bool WriteAll(int fd, const uint8_t* p, size_t size) {
  while (size > 0) {
    const long long n = sys::Write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// "a/b.txt" gives "a", "b.txt" gives "." and "/b.txt" gives "/". Only '/' counts as a separator.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Changes ASCII letters only and ignores the locale, so the bytes of multi-byte UTF-8 characters
// pass through unchanged.
char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

namespace {

// Reads a regular file: all of it within maxBytes, or (head) only its first maxBytes.
TReadStatus ReadRegularFile(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes,
                            bool head) {
  // Cleared first and again on later errors, so out is empty whenever the status is not Ok.
  out.clear();
  const int fd = sys::OpenRead(path);
  if (fd < 0) {
    // ENOTDIR means that a parent in the path is not a folder, so nothing can exist at this path
    // either.
    if (errno == ENOENT || errno == ENOTDIR) return TReadStatus::Missing;
    // Windows opens no folder at all.
    sys::Stat st{};
    if (sys::PathStat(path, st) == 0 && !sys::IsFile(st)) return TReadStatus::NotAFile;
    return TReadStatus::Unreadable;
  }
  // Asks about the open descriptor rather than the path, so type and size belong to the file being
  // read even if the name is replaced meanwhile.
  sys::Stat st{};
  if (sys::FileStat(fd, st) != 0) {
    sys::Close(fd);
    return TReadStatus::Unreadable;
  }
  if (!sys::IsFile(st)) {
    sys::Close(fd);
    return TReadStatus::NotAFile;
  }
  const uint64_t size = static_cast<uint64_t>(st.st_size);
  if (size > maxBytes && !head) {
    sys::Close(fd);
    return TReadStatus::TooLarge;
  }
  out.resize(static_cast<size_t>(std::min<uint64_t>(size, maxBytes)));
  size_t got = 0;
  while (got < out.size()) {
    const long long n = sys::Read(fd, out.data() + got, out.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      sys::Close(fd);
      out.clear();
      return TReadStatus::Unreadable;
    }
    if (n == 0) break;  // the file shrank while reading
    got += static_cast<size_t>(n);
  }
  // A file that grew meanwhile: read on, within the cap.
  uint8_t extra[4096];
  // With head this ends once maxBytes are in. Otherwise it reads to the end of the file even when
  // the cap is reached, to notice an excess: with a cap of 10 and a file that grew from 10 to 12
  // bytes, the 2 extra bytes give TooLarge.
  while (got < maxBytes || !head) {
    const size_t want = head ? std::min(sizeof extra, maxBytes - got) : sizeof extra;
    const long long n = sys::Read(fd, extra, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      sys::Close(fd);
      out.clear();
      return TReadStatus::Unreadable;
    }
    if (n == 0) break;
    if (got + static_cast<size_t>(n) > maxBytes) {
      sys::Close(fd);
      out.clear();
      return TReadStatus::TooLarge;
    }
    // If the first loop ended early, out is longer than got and ends in zeros; they must go before
    // more is appended.
    out.resize(got);
    out.insert(out.end(), extra, extra + n);
    got += static_cast<size_t>(n);
  }
  // Drops the unread tail when the file turned out shorter than its reported size.
  out.resize(got);
  sys::Close(fd);
  return TReadStatus::Ok;
}

}  // namespace

bool ReadFile(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes) {
  return ReadRegularFile(path, out, maxBytes, false) == TReadStatus::Ok;
}

TReadStatus ReadFileStatus(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes) {
  return ReadRegularFile(path, out, maxBytes, false);
}

// A file shorter than count is no error: the status is Ok and out holds what there was.
TReadStatus ReadFileHead(const std::string& path, std::vector<uint8_t>& out, size_t count) {
  return ReadRegularFile(path, out, count, true);
}

// Bytes are copied as they are, without converting line ends or encoding. On failure out is left
// empty.
bool ReadTextFile(const std::string& path, std::string& out, size_t maxBytes) {
  std::vector<uint8_t> bytes;
  out.clear();
  if (!ReadFile(path, bytes, maxBytes)) return false;
  out.assign(bytes.begin(), bytes.end());
  return true;
}

// Readers of path find either the old content or the new, not a half-written file. That rests on
// the order: write, sync, close, rename, then sync the folder.
bool WriteFileAtomic(const std::string& path, const void* data, size_t size) {
  if (path.empty() || path.back() == '/') return false;
  if (size > 0 && data == nullptr) return false;
  const std::string folder = FolderOf(path);
  // The temporary file sits in the target's own folder because a rename cannot cross file systems.
  // For "save.dat", process 812 and counter 3 it is "save.dat.tmp812-3"; AtomicWriteTarget parses
  // this form, so change both together.
  const std::string temp =
      path + ".tmp" + std::to_string(sys::Pid()) + "-" + std::to_string(gTempCounter.fetch_add(1));
  const int fd = sys::OpenNew(temp);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, static_cast<const uint8_t*>(data), size);
  // The data must be on the disk before the rename, or a crash could leave the final name on an
  // empty or partial file.
  ok = ok && sys::Sync(fd);
  // Close stands first in the expression so that it runs even after a failed write, and its own
  // error counts too.
  ok = (sys::Close(fd) == 0) && ok;
  if (ok) {
    sys::Stat st{};
    // Never replace a folder (rename would refuse it anyway, with an odd message).
    if (sys::PathStat(path, st) == 0 && sys::IsFolder(st)) ok = false;
  }
  ok = ok && sys::Replace(temp, path);
  if (!ok) {
    // Up to here the target has not been touched, so removing the temporary file restores the
    // earlier state.
    sys::Unlink(temp);
    return false;
  }
  sys::SyncFolder(folder);
  return true;
}

bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& data) {
  return WriteFileAtomic(path, data.data(), data.size());
}

// The reverse of the naming in WriteFileAtomic: "save.dat.tmp812-3" gives "save.dat". It judges
// the text alone and does not look at the disk; target is unchanged when the answer is false.
bool AtomicWriteTarget(const std::string& tempName, std::string& target) {
  auto digits = [&](size_t from, size_t to) {
    // An empty range is refused, so "save.dat.tmp-3" is not taken for a temporary name.
    if (from >= to) return false;
    for (size_t i = from; i < to; ++i)
      if (tempName[i] < '0' || tempName[i] > '9') return false;
    return true;
  };
  const size_t dash = tempName.rfind('-');
  // Searches backwards from the dash, so a target that itself contains ".tmp" survives:
  // "a.tmp1.tmp812-3" gives "a.tmp1".
  const size_t tmp = tempName.rfind(".tmp", dash);
  if (dash == std::string::npos || tmp == std::string::npos || tmp == 0) return false;
  if (!digits(tmp + 4, dash) || !digits(dash + 1, tempName.size())) return false;
  target = tempName.substr(0, tmp);
  return true;
}

// Creates the file if it is missing. It writes in place and without a sync, so after a failure
// part of the data may already be at the end.
bool AppendFile(const std::string& path, const void* data, size_t size) {
  if (size > 0 && data == nullptr) return false;
  const int fd = sys::OpenAppend(path);
  if (fd < 0) return false;
  const bool ok = WriteAll(fd, static_cast<const uint8_t*>(data), size);
  return (sys::Close(fd) == 0) && ok;
}

bool FileExists(const std::string& path) {
  sys::Stat st{};
  return sys::PathStat(path, st) == 0 && sys::IsFile(st);
}

bool DirectoryExists(const std::string& path) {
  sys::Stat st{};
  return sys::PathStat(path, st) == 0 && sys::IsFolder(st);
}

// A stamp is meant to be compared for equality with an earlier one, not parsed: the nanoseconds
// are not padded, so ".5" means 5 ns. Anything but a regular file gives false and leaves stamp
// alone.
bool FileStamp(const std::string& path, std::string& stamp) {
  sys::Stat st{};
  if (sys::PathStat(path, st) != 0 || !sys::IsFile(st)) return false;
#ifdef _WIN32
  stamp = std::to_string(st.st_size) + '\n' + std::to_string(st.st_mtime);
#else
  stamp = std::to_string(st.st_size) + '\n' + std::to_string(st.st_mtim.tv_sec) + '.' +
          std::to_string(st.st_mtim.tv_nsec);
#endif
  return true;
}

bool CreateDirectory(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  fs::create_directories(FsPath(path), ec);
  // The error code is ignored and the outcome checked instead, so a folder that existed before
  // counts as success.
  return DirectoryExists(path);
}

bool DeleteFile(const std::string& path) {
  sys::Stat st{};
  // On POSIX a link is judged as itself: a link to a folder can be deleted, and its target stays.
  if (sys::LinkStat(path, st) != 0 || sys::IsFolder(st)) return false;
  return sys::Unlink(path);
}

bool PathExists(const std::string& path) {
  sys::Stat st{};
  return sys::LinkStat(path, st) == 0;
}

bool RenamePath(const std::string& from, const std::string& to) {
  // PathExists also sees links without a target, so those block the rename as well.
  if (from.empty() || to.empty() || PathExists(to)) return false;
  return sys::Move(from, to);
}

// Returns bare names, not paths, and does not enter subfolders. An unreadable folder gives an
// empty list, the same as one without matches.
std::vector<std::string> ListFiles(const std::string& folder, const std::string& extension) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(FsPath(folder.empty() ? "." : folder), ec);
  if (ec) return names;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::error_code typeEc;
    // Follows links, so a link to a regular file is listed; an entry whose type cannot be read is
    // skipped.
    if (!it->is_regular_file(typeEc)) continue;
    const std::string name = Utf8Name(it->path().filename());
    if (name.size() < extension.size()) continue;
    bool match = true;
    // Compares the end of the name without ASCII case: for "A.PNG" and ".png" it starts at index 5
    // - 4 = 1. An empty extension matches every name.
    for (size_t i = 0; i < extension.size(); ++i)
      if (Lower(name[name.size() - extension.size() + i]) != Lower(extension[i])) {
        match = false;
        break;
      }
    if (match) names.push_back(name);
  }
  // The system returns entries in no fixed order; sorting by bytes makes the result repeatable,
  // with "B" before "a".
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace plat
