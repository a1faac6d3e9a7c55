// Operating-system services shared by both back ends: the user's folders, the program folder,
// the single-instance lock, the system's classification and its message box. On Linux the
// folders are XDG's; on Windows they are the system's known folders. None of it needs SDL.
#pragma once

#include <memory>
#include <string>

#include "platform/PlatformTypes.h"

namespace plat {

// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share (no trailing slash).
std::string XdgDataHome();
// The XDG documents folder (XDG_DOCUMENTS_DIR from the environment or from
// $XDG_CONFIG_HOME/user-dirs.dirs), else the home folder.
std::string XdgDocumentsFolder();
// $HOME, else the password database entry, else "/tmp".
std::string HomeFolder();
// The folder of the running executable.
std::string ExecutableFolder();
// The folder that holds the data pack: the executable's own when the pack lies beside it,
// else (an installed program on Linux) <prefix>/share/jadewander beside <prefix>/bin.
std::string GameFolder();
// Makes the folder the process's working folder; false when the system refuses it.
bool SetWorkingFolder(const std::string& folder);
// Sets an environment variable (kept when present and overwrite is false).
void SetEnvironment(const std::string& name, const std::string& value, bool overwrite);

// The user's folders as the system names them (UTF-8, "/" separators, no trailing slash;
// empty when the system gives none). Windows: the roaming application-data folder and the
// documents folder. Linux: XdgDataHome() and XdgDocumentsFolder().
std::string UserAppDataFolder();
std::string UserDocumentsFolder();

// The running system as far as the reduced-effects decision reads it.
struct TOsVersion {
  bool Nt = false;  // a Windows NT system (false: Linux, or the Windows 9x family)
  int Major = 0, Minor = 0;
  bool Workstation = false;  // not a server edition
};
// Windows NT 6.2 and 6.3 workstation editions and every later NT version need reduced effects.
bool NeedsReducedEffects(const TOsVersion& os);
// What the system says of itself (Linux: not NT), unless a test driver set another.
TOsVersion RunningOsVersion();
void SetOsVersionForTests(const TOsVersion* os);  // nullptr: the real one again
// "6.2", "10.0", "6.3 server", "linux": for tests and the headless driver's --os.
bool ParseOsVersion(const std::string& text, TOsVersion& os);

// A modal message box of the system itself with one OK button (Windows: MessageBoxW), owned by
// the given native window (Windows: its HWND; nullptr before the window exists) and above it
// even when that window stays on top of the others. false where the system has none (Linux:
// the SDL back end shows its own).
enum class TSystemBoxIcon { None, Information, Warning, Error };
bool ShowSystemMessageBox(const std::string& utf8Text, const std::string& utf8Caption,
                          TSystemBoxIcon icon, void* ownerWindow);

// The start-up question as the system's own dialog: a 408 x 269 client area centred on the
// screen, the text in a group box, the two buttons one above the other; the close box and
// Escape answer nothing. 0 or 1 for the button pressed; -1 where the system has no such dialog
// (Linux: the SDL back end asks with its own box).
int AskSystemTwoButtons(const std::string& utf8Caption, const std::string& utf8Text,
                        const std::string& utf8First, const std::string& utf8Second);

#ifdef _WIN32
// UTF-8 to UTF-16 for the system's wide calls, and back ("\\" left as it is).
std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);
#endif

// Holds a lock named after the user and the given name: an abstract unix socket, falling
// back to a locked file in $XDG_RUNTIME_DIR; on Windows the named mutex of that very name,
// created owned. nullptr when another process holds it.
std::unique_ptr<TInstanceLock> AcquireProcessLock(const std::string& name);
// The fallback alone: a file in $XDG_RUNTIME_DIR (else the data home) held with flock.
std::unique_ptr<TInstanceLock> AcquireRuntimeFileLock(const std::string& name);

#ifndef _WIN32
// For a child just forked from parentPid (async-signal-safe): every signal back at its default
// and unblocked, so that SIGTERM ends it whatever handlers the parent had, and deathSignal sent
// to it when the forking thread ends. A parent already gone ends it at once.
void EndWithParent(long parentPid, int deathSignal);
#endif

}  // namespace plat
