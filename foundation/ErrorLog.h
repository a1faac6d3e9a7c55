// The save folder's "Errors.log": what went wrong with the game's own files or inside a frame
// that the player is not otherwise told, one line each, appended (safe from any thread).
#pragma once

#include <string>

inline constexpr char kErrorLogName[] = "Errors.log";

// Appends the text as one line to the log in the save folder (SavePath, with its trailing
// "/"); nothing while the folder is not known.
void AppendErrorLog(const std::string& saveFolder, const std::string& text);
