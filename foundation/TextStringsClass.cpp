/*
 * Loads ten text files into lists of fixed length and serves them by file kind and 1-based entry
 * number. LoadAll reads each file's bytes, ParseFile splits and cuts them, and Get and Set work on
 * the stored lists. The lists have their full length from construction on, so entries can be read
 * or set before anything is loaded.
 */
#include "foundation/TextStringsClass.h"

#include "platform/Files.h"

// The rows must follow the order of TTextFileKind, because the enum value is the index here and in
// entries_.
const TTextFileInfo kTextFiles[kTextFileCount] = {
    {"GameTexts.txt", 20, 80},       {"GameConfirms.txt", 20, 255},   {"GameComments.txt", 20, 80},
    {"StoryNarrations.txt", 6, 255}, {"Credits.txt", 34, 80},         {"GameTutorial.txt", 30, 255},
    {"TutorialInfo.txt", 5, 255},    {"CharacterChats.txt", 66, 255}, {"UpgradeNames.txt", 24, 80},
    {"UpgradeDescs.txt", 24, 255},
};

namespace {
// Get returns a reference, so its answer for a bad number must be an object that outlives the
// call.
const std::string kEmpty;
constexpr size_t kMaxTextFileBytes = 4u * 1024u * 1024u;
}  // namespace

// Blank lines inside the text are kept, since an entry's number is its line's position: "a", LF,
// LF, "b" gives three lines.
std::vector<std::string> SplitTextLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  // The casts matter where char is signed: the byte 0xEF would otherwise compare as -17.
  if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
      static_cast<unsigned char>(bytes[1]) == 0xBB && static_cast<unsigned char>(bytes[2]) == 0xBF)
    start = 3;
  std::string line;
  for (size_t i = start; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      // Skips the LF of a CR LF pair, which would otherwise add an empty line and shift all later
      // entries.
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

TTextStrings::TTextStrings() {
  for (int f = 0; f < kTextFileCount; ++f)
    entries_[f].assign(static_cast<size_t>(kTextFiles[f].Entries), std::string());
}

TTextStrings::TTextStrings(const std::string& folder) : TTextStrings() {
  LoadAll(folder);
}

bool TTextStrings::ParseFile(TTextFileKind file, const std::string& bytes,
                             std::vector<std::string>& entries) {
  const TTextFileInfo& info = kTextFiles[file];
  std::vector<std::string> lines = SplitTextLines(bytes);
  // Surplus lines are ignored: GameTexts.txt with 25 lines uses the first 20, while 19 lines fail
  // and leave entries untouched.
  if (lines.size() < static_cast<size_t>(info.Entries)) return false;
  entries.assign(static_cast<size_t>(info.Entries), std::string());
  for (int k = 0; k < info.Entries; ++k)
    entries[static_cast<size_t>(k)] = lines[static_cast<size_t>(k)].substr(0, info.EntryLength);
  return true;
}

bool TTextStrings::LoadAll(const std::string& folder) {
  loaded_ = false;
  error_.clear();
  for (int f = 0; f < kTextFileCount; ++f) {
    const TTextFileInfo& info = kTextFiles[f];
    std::string path = folder + info.FileName;
    std::string bytes;
    if (!plat::ReadTextFile(path, bytes, kMaxTextFileBytes)) {
      error_ = "The text file \"" + std::string(info.FileName) +
               "\" is missing or cannot be read: " + path;
      return false;
    }
    // Parsing into a local list keeps the stored one whole on failure. Files read earlier in the
    // same call keep their new texts.
    std::vector<std::string> entries;
    if (!ParseFile(static_cast<TTextFileKind>(f), bytes, entries)) {
      error_ = "The text file \"" + std::string(info.FileName) + "\" needs at least " +
               std::to_string(info.Entries) + " lines: " + path;
      return false;
    }
    entries_[f] = std::move(entries);
  }
  loaded_ = true;
  return true;
}

const std::string& TTextStrings::Get(TTextFileKind file, int entry) const {
  if (file >= kTextFileCount) return kEmpty;
  const std::vector<std::string>& list = entries_[file];
  if (entry < 1 || static_cast<size_t>(entry) > list.size()) return kEmpty;
  // Entry 1 is index 0.
  return list[static_cast<size_t>(entry) - 1];
}

void TTextStrings::Set(TTextFileKind file, int entry, const std::string& text) {
  if (file >= kTextFileCount) return;
  std::vector<std::string>& list = entries_[file];
  if (entry < 1 || static_cast<size_t>(entry) > list.size()) return;
  list[static_cast<size_t>(entry) - 1] = text.substr(0, kTextFiles[file].EntryLength);
}
