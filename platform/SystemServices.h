// Operating-system services shared by both back ends: XDG folders, the program folder and
// the single-instance lock. None of it needs SDL.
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

// Holds a lock named after the user and the given name: an abstract unix socket, falling
// back to a locked file in $XDG_RUNTIME_DIR. nullptr when another process holds it.
std::unique_ptr<TInstanceLock> AcquireProcessLock(const std::string& name);
// The fallback alone: a file in $XDG_RUNTIME_DIR (else the data home) held with flock.
std::unique_ptr<TInstanceLock> AcquireRuntimeFileLock(const std::string& name);

}  // namespace plat
