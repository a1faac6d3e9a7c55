/*
 * Answers the program's questions to the operating system: folders, version, single-instance lock
 * and modal boxes. One half is built for Windows and the other for Linux, with largely the same
 * function names, so callers need few conditions. Failures come back as an empty string, null,
 * false, -1 or a fallback folder. The process lock lives as long as the returned holder, and
 * version queries pass through an override that tests can set.
 */
#include "platform/SystemServices.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
// windows.h first: the shell headers build on it.
// clang-format off
#include <windows.h>
#include <shlobj.h>
#include <knownfolders.h>
// clang-format on
#undef CreateDirectory
#undef DeleteFile
#undef MessageBox
#else
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Files.h"

namespace plat {

namespace {

#ifndef _WIN32
// Leaves a lone "/" as it is, so the root folder does not become an empty string.
std::string StripSlash(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// An unset variable and an empty one look alike to callers.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// One line of user-dirs.dirs: XDG_DOCUMENTS_DIR="$HOME/Documents".
std::string DocumentsFromUserDirs(const std::string& home) {
  std::string config = Env("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME counts as unset, as the XDG rules ask.
  if (config.empty() || config[0] != '/') config = home + "/.config";
  std::string text;
  if (!ReadTextFile(config + "/user-dirs.dirs", text, 64 * 1024)) return {};
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    // A last line without a newline is still read; pos then passes the end and the loop stops.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    if (line.compare(0, key.size(), key) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    // The quotes had to come off first for this test to match. With a home of /home/user,
    // $HOME/Papers becomes /home/user/Papers.
    if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
    // The first matching line decides: an empty or relative value gives no folder, and later lines
    // are not read.
    if (value.empty() || value[0] != '/') return {};
    return StripSlash(value);
  }
  return {};
}

// Owns the bound socket; closing it frees the abstract name for the next process.
class TSocketLock : public TInstanceLock {
 public:
  explicit TSocketLock(int fd) : fd_(fd) {}
  ~TSocketLock() override { ::close(fd_); }

 private:
  int fd_;
};

// The flock belongs to the open file, so it ends when the last descriptor of that opening is
// closed.
class TFileLock : public TInstanceLock {
 public:
  explicit TFileLock(int fd) : fd_(fd) {}
  // The file stays: unlinking it would let a later opener lock a different inode.
  ~TFileLock() override { ::close(fd_); }

 private:
  int fd_;
};

// Bytes outside the ASCII set below become underscores, so a slash in the name cannot move the
// lock file to another folder: "My Game/1" gives "My_Game_1".
std::string SafeName(const std::string& name) {
  std::string out;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || c == '.';
    out += ok ? c : '_';
  }
  return out.empty() ? std::string("lock") : out;
}
#endif

}  // namespace

// The edition matters only for 6.2 and 6.3: 6.1 gives false, a 6.3 server false, and 10.0 true for
// either edition.
bool NeedsReducedEffects(const TOsVersion& os) {
  if (!os.Nt) return false;
  if (os.Major > 6 || (os.Major == 6 && os.Minor > 3)) return true;  // newer than 8.1
  return os.Major == 6 && (os.Minor == 2 || os.Minor == 3) && os.Workstation;
}

// Takes "linux", "9x" or a version with an optional edition, such as "6.2 server"; without an
// edition it counts as a workstation. os is written only after the whole text has passed, so on
// false the caller's value is unchanged.
bool ParseOsVersion(const std::string& text, TOsVersion& os) {
  std::istringstream in(text);
  std::string number, edition, rest;
  in >> number >> edition >> rest;
  if (!rest.empty()) return false;
  if (number == "linux" || number == "9x") {
    if (!edition.empty()) return false;
    os = TOsVersion{};
    return true;
  }
  const size_t dot = number.find('.');
  // Nine characters at most keep both numbers within an int, so stoi cannot overflow. "10.0"
  // passes; ".2", "6." and "6" do not.
  if (dot == std::string::npos || dot == 0 || dot + 1 == number.size() || number.size() > 9)
    return false;
  // Only the first dot is excused, so "6.1.7601" is refused here.
  for (size_t i = 0; i < number.size(); ++i)
    if (i != dot && (number[i] < '0' || number[i] > '9')) return false;
  if (!edition.empty() && edition != "workstation" && edition != "server") return false;
  os.Nt = true;
  os.Major = std::stoi(number.substr(0, dot));
  os.Minor = std::stoi(number.substr(dot + 1));
  os.Workstation = edition != "server";
  return true;
}

void SetEnvironment(const std::string& name, const std::string& value, bool overwrite) {
#ifdef _WIN32
  // _putenv_s has no counterpart to setenv's overwrite argument, so an existing value is looked
  // for by hand.
  if (!overwrite && std::getenv(name.c_str())) return;
  ::_putenv_s(name.c_str(), value.c_str());
#else
  ::setenv(name.c_str(), value.c_str(), overwrite ? 1 : 0);
#endif
}

namespace {
// A separate flag is needed because a default TOsVersion is itself a valid override: it is what
// "linux" parses to.
bool gOsOverridden = false;
TOsVersion gOsOverride;
}  // namespace

// Declared ahead of its use; each platform's half defines it further down.
TOsVersion SystemOsVersion();

TOsVersion RunningOsVersion() {
  return gOsOverridden ? gOsOverride : SystemOsVersion();
}

// Copies the version, so the caller's object may go away; nullptr brings back the system's own
// answer.
void SetOsVersionForTests(const TOsVersion* os) {
  gOsOverridden = os != nullptr;
  if (os) gOsOverride = *os;
}

// A folder counts as the game's when it contains Texts. The program's own folder is tried first,
// so data beside the program wins over installed data.
std::string GameFolder() {
  const std::string exe = ExecutableFolder();
  if (DirectoryExists(exe + "/Texts")) return exe;
#ifndef _WIN32
  // Installed: <prefix>/bin/jadewander and <prefix>/share/jadewander/.
  const size_t slash = exe.rfind('/');
  if (slash != std::string::npos) {
    // For /usr/bin the prefix is /usr, which gives /usr/share/jadewander.
    const std::string share = exe.substr(0, slash) + "/share/jadewander";
    if (DirectoryExists(share + "/Texts")) return share;
  }
#endif
  // Returned even though Texts was not found, so a result does not prove that the data is there.
  return exe;
}

#ifdef _WIN32

// The first conversion call only measures and the second fills the buffer. The length is passed
// explicitly, so no terminator is counted in the result. Empty text returns early because the API
// treats a length of 0 as an error.
std::wstring Widen(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int n =
      ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  if (n <= 0) return {};
  std::wstring out(static_cast<size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

// Measures and then fills as Widen does, since the byte count differs from the UTF-16 length: a
// surrogate pair becomes four bytes.
std::string Narrow(const std::wstring& utf16) {
  if (utf16.empty()) return {};
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()),
                                      nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string out(static_cast<size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), out.data(), n,
                        nullptr, nullptr);
  return out;
}

namespace {

// A system path in the game's form: UTF-8, "/" separators, no trailing slash ("C:/" kept).
std::string GamePath(const std::wstring& path) {
  std::string s = Narrow(path);
  std::replace(s.begin(), s.end(), '\\', '/');
  while (s.size() > 3 && s.back() == '/') s.pop_back();
  return s;
}

std::string KnownFolder(REFKNOWNFOLDERID id) {
  // The shell allocates this string and the caller must free it, also after a failure;
  // CoTaskMemFree accepts null.
  PWSTR path = nullptr;
  std::string out;
  if (SUCCEEDED(::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)) && path)
    out = GamePath(path);
  ::CoTaskMemFree(path);
  return out;
}

// ReleaseMutex works only on the thread that took the mutex. AcquireProcessLock goes by whether
// the name exists, so it is closing the handle that lets another process in.
class TMutexLock : public TInstanceLock {
 public:
  explicit TMutexLock(HANDLE h) : h_(h) {}
  ~TMutexLock() override {
    ::ReleaseMutex(h_);
    ::CloseHandle(h_);
  }

 private:
  HANDLE h_;
};

}  // namespace

std::string UserAppDataFolder() {
  return KnownFolder(FOLDERID_RoamingAppData);
}
std::string UserDocumentsFolder() {
  return KnownFolder(FOLDERID_Documents);
}

std::string HomeFolder() {
  const std::string profile = KnownFolder(FOLDERID_Profile);
  return profile.empty() ? std::string("C:/") : profile;
}
// The XDG names answer with the Windows folders, so a caller can use one name on either system.
std::string XdgDataHome() {
  return UserAppDataFolder();
}
std::string XdgDocumentsFolder() {
  return UserDocumentsFolder();
}

std::string ExecutableFolder() {
  std::wstring buf(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) return ".";
    // A result as long as the buffer means the path was cut, so the buffer doubles from 260 to 520
    // and so on until the path fits or the limit below is passed.
    if (n < buf.size()) {
      buf.resize(n);
      break;
    }
    if (buf.size() > 32768) return ".";
    buf.resize(buf.size() * 2);
  }
  std::string path = GamePath(buf);
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // For C:/game.exe the slash is at index 2 and must stay: C: alone means the current folder of
  // that drive.
  return slash == 2 && path[1] == ':' ? path.substr(0, 3) : path.substr(0, slash);
}

bool SetWorkingFolder(const std::string& folder) {
  const std::wstring w = Widen(folder);
  // Text that is empty or that Widen cannot convert is refused before the system is asked.
  return !w.empty() && ::SetCurrentDirectoryW(w.c_str()) != 0;
}

TOsVersion SystemOsVersion() {
  // RtlGetVersion tells the truth; GetVersionEx answers what the manifest promises.
  using TRtlGetVersion = LONG(WINAPI*)(OSVERSIONINFOEXW*);
  TOsVersion os;
  OSVERSIONINFOEXW info{};
  info.dwOSVersionInfoSize = sizeof info;
  HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  auto get = ntdll ? reinterpret_cast<TRtlGetVersion>(
                         reinterpret_cast<void*>(::GetProcAddress(ntdll, "RtlGetVersion")))
                   : nullptr;
  // A status of 0 is success. If both calls fail, the default TOsVersion is returned.
  if (!get || get(&info) != 0) {
    if (!::GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info))) return os;
  }
  os.Nt = info.dwPlatformId == VER_PLATFORM_WIN32_NT;
  os.Major = static_cast<int>(info.dwMajorVersion);
  os.Minor = static_cast<int>(info.dwMinorVersion);
  os.Workstation = info.wProductType == VER_NT_WORKSTATION;
  return os;
}

bool ShowSystemMessageBox(const std::string& utf8Text, const std::string& utf8Caption,
                          TSystemBoxIcon icon, void* ownerWindow) {
  HWND owner = static_cast<HWND>(ownerWindow);
  // MessageBoxW fails on a handle whose window is gone, so the box is then shown without an owner.
  if (owner && !::IsWindow(owner)) owner = nullptr;
  // Owned, the box stays above the game's window and keeps it from input while it shows; the
  // full-screen window stays on top of every other, so the box must be topmost as well.
  UINT flags = MB_OK | MB_SETFOREGROUND | (owner ? MB_APPLMODAL : MB_TASKMODAL);
  if (owner && (::GetWindowLongPtrW(owner, GWL_EXSTYLE) & WS_EX_TOPMOST)) flags |= MB_TOPMOST;
  if (icon == TSystemBoxIcon::Information) flags |= MB_ICONINFORMATION;
  if (icon == TSystemBoxIcon::Warning) flags |= MB_ICONWARNING;
  if (icon == TSystemBoxIcon::Error) flags |= MB_ICONERROR;
  return ::MessageBoxW(owner, Widen(utf8Text).c_str(), Widen(utf8Caption).c_str(), flags) != 0;
}

namespace {

// A dialog template in memory: DLGTEMPLATE, then one DLGITEMTEMPLATE per control, each on a
// DWORD boundary. Positions are placed again in pixels when the dialog starts.
class TDialogTemplate {
 public:
  // Low word first, the order in which a DWORD lies in memory on Windows.
  void Dword(DWORD v) {
    w_.push_back(LOWORD(v));
    w_.push_back(HIWORD(v));
  }
  void Word(WORD v) { w_.push_back(v); }
  void Text(const std::wstring& s) {
    for (wchar_t c : s) w_.push_back(static_cast<WORD>(c));
    w_.push_back(0);
  }
  void Align() {
    // Entries are 16 bits wide, so an odd count is off a DWORD boundary and needs one word of
    // padding.
    if (w_.size() % 2) w_.push_back(0);
  }
  // The order of these writes is the layout Windows reads. The 0xFFFF word says that the control's
  // class follows as a number instead of a name, and the last word says that no creation data
  // follows.
  void Item(DWORD style, WORD id, WORD atom, const std::wstring& text) {
    Align();
    Dword(style | WS_CHILD | WS_VISIBLE);
    Dword(0);
    for (int i = 0; i < 4; ++i) Word(0);  // placed in pixels later
    Word(id);
    Word(0xFFFF);
    Word(atom);
    Text(text);
    Word(0);
  }
  // Points into w_, so it holds only until more is written or the template is destroyed.
  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(w_.data()); }

 private:
  std::vector<WORD> w_;
};

// The template and the placing table in TwoButtonsProc must use the same ids, or a control keeps
// its zero size.
constexpr WORD kGroupId = 100, kTextId = 101, kFirstId = 1001, kSecondId = 1002;
constexpr DWORD kDialogStyle = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;

INT_PTR CALLBACK TwoButtonsProc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG: {
      // This is the client area; the call below grows it by the frame and caption. The control
      // positions further down count from the client corner.
      RECT r{0, 0, 408, 269};
      ::AdjustWindowRectEx(&r, kDialogStyle, FALSE, WS_EX_DLGMODALFRAME);
      // Left and top are negative after the adjustment, so the outer size is the difference.
      const int w = r.right - r.left, h = r.bottom - r.top;
      const int sw = ::GetSystemMetrics(SM_CXSCREEN), sh = ::GetSystemMetrics(SM_CYSCREEN);
      ::SetWindowPos(dlg, HWND_TOP, (sw - w) / 2, (sh - h) / 2, w, h, 0);
      const struct {
        WORD id;
        int x, y, cx, cy;
      } place[] = {{kGroupId, 16, 8, 377, 97},
                   {kTextId, 28, 26, 353, 72},
                   {kFirstId, 120, 168, 177, 33},
                   {kSecondId, 120, 216, 177, 33}};
      for (const auto& p : place) ::MoveWindow(::GetDlgItem(dlg, p.id), p.x, p.y, p.cx, p.cy, TRUE);
      ::SetForegroundWindow(dlg);
      // TRUE lets Windows give the focus to the first control with WS_TABSTOP, which is the first
      // button.
      return TRUE;
    }
    case WM_COMMAND:
      // The second argument becomes the return value of DialogBoxIndirectParamW, and so the
      // answer.
      if (LOWORD(wp) == kFirstId) ::EndDialog(dlg, 0);
      if (LOWORD(wp) == kSecondId) ::EndDialog(dlg, 1);
      return TRUE;  // IDCANCEL (Escape) does nothing
    case WM_CLOSE:
      return TRUE;  // nor does the close box
    default:
      return FALSE;
  }
}

}  // namespace

// Builds the dialog in memory and runs it modally: the call returns only after a button is pressed
// or when the dialog cannot be made.
int AskSystemTwoButtons(const std::string& utf8Caption, const std::string& utf8Text,
                        const std::string& utf8First, const std::string& utf8Second) {
  TDialogTemplate t;
  t.Dword(kDialogStyle);
  t.Dword(WS_EX_DLGMODALFRAME);
  // Must equal the number of Item calls below.
  t.Word(4);  // controls
  for (int i = 0; i < 4; ++i) t.Word(0);
  t.Word(0);  // no menu
  t.Word(0);  // the standard dialog class
  t.Text(Widen(utf8Caption));
  // DS_SETFONT in the style makes Windows expect a point size and a font name here; the flag and
  // these two writes belong together.
  t.Word(8);
  t.Text(L"MS Shell Dlg");
  t.Item(BS_GROUPBOX, kGroupId, 0x0080, L"");
  t.Item(SS_LEFT, kTextId, 0x0082, Widen(utf8Text));
  t.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, kFirstId, 0x0080, Widen(utf8First));
  t.Item(BS_PUSHBUTTON | WS_TABSTOP, kSecondId, 0x0080, Widen(utf8Second));
  const INT_PTR answer =
      ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), t.Get(), nullptr, TwoButtonsProc, 0);
  // Windows reports a failed dialog as -1; other unexpected values are folded into it.
  return answer == 0 || answer == 1 ? static_cast<int>(answer) : -1;
}

std::unique_ptr<TInstanceLock> AcquireProcessLock(const std::string& name) {
  // Owned from its creation; a second process finds it existing. The system releases it with
  // the process, so a crash leaves nothing behind.
  HANDLE h = ::CreateMutexW(nullptr, TRUE, Widen(name).c_str());
  if (!h) return nullptr;
  // CreateMutexW also succeeds for an existing name, so only the last error tells the cases apart,
  // and it must be read before another call changes it. Keeping the second handle open would keep
  // the name alive after the first process ends.
  if (::GetLastError() == ERROR_ALREADY_EXISTS) {
    ::CloseHandle(h);
    return nullptr;
  }
  return std::make_unique<TMutexLock>(h);
}

// Shares the mutex name with AcquireProcessLock, so while one is held the other returns null.
std::unique_ptr<TInstanceLock> AcquireRuntimeFileLock(const std::string& name) {
  return AcquireProcessLock(name);
}

#else

// Tries HOME, then the password database, then /tmp. Only absolute paths are taken, so callers can
// build on the result.
std::string HomeFolder() {
  std::string home = Env("HOME");
  if (!home.empty() && home[0] == '/') return StripSlash(home);
  // The record lies in storage that a later getpwuid call may overwrite, so the path is copied at
  // once.
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
    return StripSlash(pw->pw_dir);
  return "/tmp";
}

std::string XdgDataHome() {
  const std::string xdg = Env("XDG_DATA_HOME");
  if (!xdg.empty() && xdg[0] == '/') return StripSlash(xdg);
  return HomeFolder() + "/.local/share";
}

// The environment variable wins over the user-dirs file, and the home folder itself is the last
// resort.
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
  // readlink adds no terminating zero, so the length must come from n.
  std::string path(buf, static_cast<size_t>(n));
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // A program directly under the root has its slash at 0, which would otherwise give an empty
  // folder.
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::unique_ptr<TInstanceLock> AcquireProcessLock(const std::string& name) {
  // The user id in the name lets different users each hold a lock on the same machine.
  const std::string id = "jadewander-" + std::to_string(::getuid()) + "-" + SafeName(name);
  // An abstract socket: named outside the file system, released by the kernel with the
  // process, so a crash never leaves a stale lock behind.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd >= 0) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // sun_path has 108 bytes on Linux, so at most 107 bytes of the name are used.
    const size_t len = std::min(id.size(), sizeof(addr.sun_path) - 1);
    // The zero left in the first byte makes the name abstract, so the copy starts one byte later.
    std::memcpy(addr.sun_path + 1, id.data(), len);
    // Each byte within the given length is part of an abstract name, so the unused zeros must not
    // be counted.
    const socklen_t size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + len);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), size) == 0)
      return std::make_unique<TSocketLock>(fd);
    // Saved first because close may change errno.
    const int err = errno;
    ::close(fd);
    if (err == EADDRINUSE) return nullptr;
  }
  // Reached when no socket could be made or bind failed for a reason other than a taken name; the
  // file lock then decides.
  return AcquireRuntimeFileLock(name);
}

std::unique_ptr<TInstanceLock> AcquireRuntimeFileLock(const std::string& name) {
  const std::string id = "jadewander-" + std::to_string(::getuid()) + "-" + SafeName(name);
  std::string runtime = Env("XDG_RUNTIME_DIR");
  if (runtime.empty() || runtime[0] != '/') runtime = XdgDataHome();
  // The fallback data folder may not exist yet on a new account, and open does not create folders.
  CreateDirectory(runtime);
  const std::string path = StripSlash(runtime) + "/" + id + ".lock";
  // O_CLOEXEC keeps a program started from here from inheriting the descriptor, which would hold
  // the lock after this process ends.
  const int lf = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lf < 0) return nullptr;
  // LOCK_NB makes a held lock fail at once instead of waiting for its holder.
  if (::flock(lf, LOCK_EX | LOCK_NB) != 0) {
    ::close(lf);
    return nullptr;
  }
  return std::make_unique<TFileLock>(lf);
}

std::string UserAppDataFolder() {
  return XdgDataHome();
}
std::string UserDocumentsFolder() {
  return XdgDocumentsFolder();
}

bool SetWorkingFolder(const std::string& folder) {
  return !folder.empty() && ::chdir(folder.c_str()) == 0;
}

TOsVersion SystemOsVersion() {
  return TOsVersion{};
}

// False tells the caller that the text was not shown.
bool ShowSystemMessageBox(const std::string&, const std::string&, TSystemBoxIcon, void*) {
  return false;
}

// Runs in the child, with the parent's pid taken before the fork. Ignored signals and the blocked
// mask are inherited, so both are reset first; otherwise deathSignal might never take effect.
void EndWithParent(long parentPid, int deathSignal) {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  // The system does not let these two be changed, so they are left out.
  for (int sig = 1; sig < NSIG; ++sig)
    if (sig != SIGKILL && sig != SIGSTOP) ::sigaction(sig, &dfl, nullptr);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::prctl(PR_SET_PDEATHSIG, deathSignal);
  // The parent may have died before the line above: the child then belongs to another.
  if (::getppid() != static_cast<pid_t>(parentPid)) ::_exit(1);
}

// No dialog is shown here; -1 stays distinct from the button answers 0 and 1.
int AskSystemTwoButtons(const std::string&, const std::string&, const std::string&,
                        const std::string&) {
  return -1;
}

#endif  // !_WIN32

}  // namespace plat
