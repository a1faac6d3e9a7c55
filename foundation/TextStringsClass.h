// The game texts: ten text files of the texts folder, one entry per line, read once.
// Entries are Windows-1252 bytes, numbered from 1, cut to their file's entry length.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum TTextFileKind : uint8_t {
  tfGameTexts,
  tfGameConfirms,
  tfGameComments,
  tfStoryNarrations,
  tfCredits,
  tfGameTutorial,
  tfTutorialInfo,
  tfCharacterChats,
  tfUpgradeNames,
  tfUpgradeDescs,
};
constexpr int kTextFileCount = 10;

struct TTextFileInfo {
  const char* FileName;
  int Entries;
  size_t EntryLength;
};
extern const TTextFileInfo kTextFiles[kTextFileCount];

// Splits file bytes into lines at CR LF, CR or LF (a final line break adds no empty line;
// a leading UTF-8 byte-order mark is dropped).
std::vector<std::string> SplitTextLines(const std::string& bytes);

class TTextStrings {
 public:
  // Every entry empty; nothing read yet.
  TTextStrings();
  // Reads the ten files of the folder (see Loaded / ErrorMessage).
  explicit TTextStrings(const std::string& folder);

  // Reads the ten files in order from the folder (ending in "/"). A missing file or one with
  // fewer lines than entries stops the reading: false, and ErrorMessage names the file.
  bool LoadAll(const std::string& folder);
  bool Loaded() const { return loaded_; }
  const std::string& ErrorMessage() const { return error_; }

  // Entry 1..N of a file; empty for any other number.
  const std::string& Get(TTextFileKind file, int entry) const;
  // Sets an entry (cut to the entry length); out-of-range entries are ignored.
  void Set(TTextFileKind file, int entry, const std::string& text);

  const std::string& GameTexts(int k) const { return Get(tfGameTexts, k); }
  const std::string& GameConfirms(int k) const { return Get(tfGameConfirms, k); }
  const std::string& GameComments(int k) const { return Get(tfGameComments, k); }
  const std::string& StoryNarrations(int k) const { return Get(tfStoryNarrations, k); }
  const std::string& Credits(int k) const { return Get(tfCredits, k); }
  const std::string& GameTutorial(int k) const { return Get(tfGameTutorial, k); }
  const std::string& TutorialInfo(int k) const { return Get(tfTutorialInfo, k); }
  const std::string& CharacterChats(int k) const { return Get(tfCharacterChats, k); }
  const std::string& UpgradeNames(int k) const { return Get(tfUpgradeNames, k); }
  const std::string& UpgradeDescs(int k) const { return Get(tfUpgradeDescs, k); }

  // Parses one file's bytes into entries; false when it has fewer lines than entries.
  static bool ParseFile(TTextFileKind file, const std::string& bytes,
                        std::vector<std::string>& entries);

 private:
  std::vector<std::string> entries_[kTextFileCount];
  bool loaded_ = false;
  std::string error_;
};
