// A player's file that is there but cannot be read is moved out of the way, so that nothing
// the game writes next can replace it.
#pragma once

#include <string>

// Moves the file (or whatever is at the path) to path + ".unreadable", or ".unreadable2" and on
// when that is taken. The new path; empty when it could not be moved.
std::string SetFileAside(const std::string& path);
