/*
 * Ends the text with a newline and hands both to the platform's append in one call.
 */
#include "foundation/ErrorLog.h"

#include "platform/Files.h"

void AppendErrorLog(const std::string& saveFolder, const std::string& text) {
  if (saveFolder.empty()) return;
  const std::string line = text + "\n";
  plat::AppendFile(saveFolder + kErrorLogName, line.data(), line.size());
}
