// File access for the game. Paths are UTF-8 with "/" separators. No call throws.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// Reads a whole file; false when it is missing, unreadable or larger than maxBytes.
bool ReadFile(const std::string& path, std::vector<uint8_t>& out,
              size_t maxBytes = 64u * 1024u * 1024u);
// What a read found: Missing when nothing is at the path, NotAFile for a folder or any other
// thing that is not a regular file, Unreadable when opening or reading failed (no rights, an
// input/output error). out is empty unless Ok.
enum class TReadStatus { Ok, Missing, NotAFile, TooLarge, Unreadable };
TReadStatus ReadFileStatus(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes);
// Reads the first count bytes of a regular file (all of it when shorter); never TooLarge.
TReadStatus ReadFileHead(const std::string& path, std::vector<uint8_t>& out, size_t count);
bool ReadTextFile(const std::string& path, std::string& out, size_t maxBytes = 16u * 1024u * 1024u);
// Writes a whole file safely: a temporary file in the same folder, flushed to disk, then
// renamed over the old one. On any failure the old file is untouched and false returned.
bool WriteFileAtomic(const std::string& path, const void* data, size_t size);
bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& data);
// For the name of a temporary file that WriteFileAtomic makes (the target's name, ".tmp", the
// process number, "-", a count): true and the target's name; false for any other name.
bool AtomicWriteTarget(const std::string& tempName, std::string& target);
// Appends to a file (created when missing).
bool AppendFile(const std::string& path, const void* data, size_t size);

bool FileExists(const std::string& path);
// A regular file's size and time of change as one text (equal texts: most likely the same
// contents); false when there is no such file.
bool FileStamp(const std::string& path, std::string& stamp);
bool DirectoryExists(const std::string& path);
bool CreateDirectory(const std::string& path);  // with parents; true if it exists after
bool DeleteFile(const std::string& path);
// Anything at the path: a file, a folder, a link (even a dangling one), a device.
bool PathExists(const std::string& path);
// Renames a file or a folder within one file system; false when the target already exists.
bool RenamePath(const std::string& from, const std::string& to);

// Names (not paths) of the regular files in a folder whose name ends with the extension
// (".png", compared case-insensitively), in a stable order: sorted by name.
std::vector<std::string> ListFiles(const std::string& folder, const std::string& extension);

}  // namespace plat
