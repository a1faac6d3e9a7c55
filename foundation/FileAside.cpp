/*
 * Tries up to 99 names and renames to the first free one; a failed rename ends the search.
 */
#include "foundation/FileAside.h"

#include "platform/Files.h"

std::string SetFileAside(const std::string& path) {
  for (int n = 1; n <= 99; ++n) {
    const std::string aside = path + ".unreadable" + (n > 1 ? std::to_string(n) : "");
    if (plat::PathExists(aside)) continue;
    return plat::RenamePath(path, aside) ? aside : std::string();
  }
  return std::string();
}
