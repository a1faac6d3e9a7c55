/*
 * Checks how the game's texts and settings are read from plain line-based files. The text tests
 * fill a temporary folder and let TTextStrings load it, so each one damages or replaces a file
 * before the load it examines. SplitTextLines is tried directly on strings. The settings tests
 * mostly hand Parse a text in memory, and only the last one goes through a real file.
 */
#include <gtest/gtest.h>

#include "foundation/SettingLoaderClass.h"
#include "foundation/TextStringsClass.h"
#include "platform/Files.h"
#include "tests/common/TempDir.h"

namespace {
// Counts from 1 and ends every line with eol, the last included: Lines(2, "G") gives "G1\nG2\n".
std::string Lines(int n, const std::string& prefix, const char* eol = "\n") {
  std::string out;
  for (int i = 1; i <= n; ++i) out += prefix + std::to_string(i) + eol;
  return out;
}
// A failed ASSERT_TRUE leaves only this helper; the calling test is marked failed but runs on.
void Write(const std::string& path, const std::string& text) {
  ASSERT_TRUE(plat::WriteFileAtomic(path, text.data(), text.size())) << path;
}
}  // namespace

class TextStringsTest : public ::testing::Test {
 protected:
  // All ten files with exactly their number of lines ("<file> <k>").
  void WriteAll() {
    // Each line carries its file's name and number, so a swapped file or a shift by one shows up
    // in the comparison.
    for (const TTextFileInfo& info : kTextFiles)
      Write(dir.File(info.FileName), Lines(info.Entries, std::string(info.FileName) + " "));
  }
  std::string Folder() const { return dir.Path() + "/"; }
  TTempDir dir;
};

TEST_F(TextStringsTest, ReadsEveryFileByLine) {
  WriteAll();
  // Replaces one file after WriteAll. A carriage return left on the line would make entry 34 read
  // "C34\r".
  Write(dir.File("Credits.txt"), Lines(34, "C", "\r\n"));
  TTextStrings texts(Folder());
  ASSERT_TRUE(texts.Loaded()) << texts.ErrorMessage();
  EXPECT_EQ(texts.GameTexts(1), "GameTexts.txt 1");
  EXPECT_EQ(texts.GameTexts(20), "GameTexts.txt 20");
  EXPECT_EQ(texts.CharacterChats(66), "CharacterChats.txt 66");
  EXPECT_EQ(texts.Credits(34), "C34");  // CR LF line ends
  EXPECT_EQ(texts.UpgradeDescs(24), "UpgradeDescs.txt 24");
  // Numbers outside a file's entries read as empty.
  EXPECT_EQ(texts.GameTexts(0), "");
  EXPECT_EQ(texts.GameTexts(21), "");
  EXPECT_EQ(texts.Get(static_cast<TTextFileKind>(12), 1), "");
}

TEST_F(TextStringsTest, EntriesAreCutToTheirLengthAndExtraLinesIgnored) {
  WriteAll();
  // One long line plus 24 makes 25 lines for 20 entries. The long line is entry 1, so entry 20
  // holds "G19" and the last five lines are dropped.
  std::string game = std::string(100, 'x') + "\n" + Lines(24, "G");
  Write(dir.File("GameTexts.txt"), game);
  std::string confirms = std::string(300, 'y') + "\n" + Lines(19, "Q");
  Write(dir.File("GameConfirms.txt"), confirms);
  TTextStrings texts(Folder());
  ASSERT_TRUE(texts.Loaded()) << texts.ErrorMessage();
  EXPECT_EQ(texts.GameTexts(1), std::string(80, 'x'));
  EXPECT_EQ(texts.GameTexts(20), "G19");
  EXPECT_EQ(texts.GameConfirms(1), std::string(255, 'y'));
  // Windows-1252 bytes stay as they are.
  Write(dir.File("UpgradeNames.txt"),
        "Gr\xFCn\xE9"
        "\n" +
            Lines(23, "U"));
  // The constructor does the reading, so the rewritten file needs a new object.
  TTextStrings again(Folder());
  EXPECT_EQ(again.UpgradeNames(1), "Gr\xFCn\xE9");
}

TEST_F(TextStringsTest, MissingOrShortFileStopsWithItsName) {
  WriteAll();
  ASSERT_TRUE(plat::DeleteFile(dir.File("TutorialInfo.txt")));
  TTextStrings texts(Folder());
  EXPECT_FALSE(texts.Loaded());
  EXPECT_NE(texts.ErrorMessage().find("TutorialInfo.txt"), std::string::npos);

  // Restores the deleted file, leaving the short GameComments.txt as the only fault the next
  // message can name.
  WriteAll();
  Write(dir.File("GameComments.txt"), Lines(19, "c"));
  EXPECT_FALSE(texts.LoadAll(Folder()));
  EXPECT_NE(texts.ErrorMessage().find("GameComments.txt"), std::string::npos);
  // A trailing line break adds no line; an empty last line does count.
  Write(dir.File("GameComments.txt"), Lines(19, "c") + "\n");
  EXPECT_TRUE(texts.LoadAll(Folder())) << texts.ErrorMessage();
  // 19 lines and one more break make 20 lines, the last of them empty, so the count is met.
  EXPECT_EQ(texts.GameComments(20), "");
}

TEST_F(TextStringsTest, SetCutsAndIgnoresOutOfRange) {
  TTextStrings texts;
  texts.Set(tfGameTexts, 9, std::string(90, 'E'));
  // The file has 20 entries, so 21 and 0 lie just past either end.
  texts.Set(tfGameTexts, 21, "nope");
  texts.Set(tfGameTexts, 0, "nope");
  EXPECT_EQ(texts.GameTexts(9), std::string(80, 'E'));
  // Filling entries by Set does not count as a load.
  EXPECT_FALSE(texts.Loaded());
}

TEST(SplitTextLines, LineBreakForms) {
  // CR LF is one break; taken as two, it would put an empty line between "a" and "b".
  EXPECT_EQ(SplitTextLines("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  // The three leading bytes are the UTF-8 byte order mark, which must not become part of the first
  // line.
  EXPECT_EQ(SplitTextLines("\xEF\xBB\xBFx\n"), (std::vector<std::string>{"x"}));
  EXPECT_EQ(SplitTextLines("\n\n"), (std::vector<std::string>{"", ""}));
  EXPECT_TRUE(SplitTextLines("").empty());
}

namespace {
std::string Settings(const std::string& language, const std::string& charSet) {
  return "[Jadewander]\nLanguage=" + language + "\nCharSet=" + charSet +
         "\n; fonts\n\nSmall=11\nMedium = 13\nLarge=22\nextra=zz\n";
}
}  // namespace

TEST(SettingLoader, CodesMapToLanguageAndCharacterSet) {
  TSettingLoader s;
  EXPECT_EQ(s.Language(), laUS);
  EXPECT_EQ(s.CharSet(), 1);
  EXPECT_EQ(s.SmallFontSize(), 10);
  EXPECT_EQ(s.MediumFontSize(), 12);
  EXPECT_EQ(s.LargeFontSize(), 20);

  ASSERT_TRUE(s.Parse(Settings("2", "16"), "_settings.txt")) << s.ErrorMessage();
  EXPECT_EQ(s.Language(), laDE);
  EXPECT_EQ(s.CharSet(), 204);
  EXPECT_EQ(s.SmallFontSize(), 11);
  EXPECT_EQ(s.MediumFontSize(), 13);
  EXPECT_EQ(s.LargeFontSize(), 22);

  struct Case {
    const char* language;
    TSettingLoaderLanguage expected;
  } languages[] = {{"1", laUS}, {"9", laUS}, {"0", laUS}, {"-3", laUS}, {"3", laES},
                   {"4", laFR}, {"5", laIT}, {"6", laNL}, {"7", laBR},  {"8", laSE}};
  // Codes outside 1 to 8 still parse and fall back to laUS.
  for (const Case& c : languages) {
    ASSERT_TRUE(s.Parse(Settings(c.language, "1"), "_settings.txt"));
    EXPECT_EQ(s.Language(), c.expected) << c.language;
  }
  // Pairs of file code and resulting character set; 20 and 0 lie outside the table's 1 to 19 and
  // give 1.
  const int charSets[][2] = {{1, 0},    {2, 1},    {3, 2},    {4, 77},   {5, 128},  {6, 129},
                             {7, 130},  {8, 134},  {9, 136},  {10, 161}, {11, 162}, {12, 163},
                             {13, 177}, {14, 178}, {15, 186}, {16, 204}, {17, 222}, {18, 238},
                             {19, 255}, {20, 1},   {0, 1}};
  for (const auto& c : charSets) EXPECT_EQ(TSettingLoader::CharSetForCode(c[0]), c[1]) << c[0];
}

TEST(SettingLoader, LineWithoutEqualsSignIsReadWhole) {
  TSettingLoader s;
  ASSERT_TRUE(s.Parse("x\n5\n18\n\n\n9\n9\n9\n", "_settings.txt"));
  EXPECT_EQ(s.Language(), laIT);
  EXPECT_EQ(s.CharSet(), 238);
  // Only the text after the first "=" counts.
  EXPECT_FALSE(s.Parse("x\na=b=2\n1\n\n\n9\n9\n9\n", "_settings.txt"));
  // The eighth line counts even without a closing line break.
  ASSERT_TRUE(s.Parse("x\nLanguage=2\r\nCharSet=1\r\n\r\n\r\n1\r\n2\r\n3", "_settings.txt"));
  EXPECT_EQ(s.Language(), laDE);
  EXPECT_EQ(s.LargeFontSize(), 3);
}

TEST(SettingLoader, BadFilesFailNamingTheFileAndKeepTheDefaults) {
  TSettingLoader s;
  // Only seven lines, so the third font size is missing.
  EXPECT_FALSE(s.Parse("a\nLanguage=2\nCharSet=1\n\n\n1\n2\n", "Texts/_settings.txt"));
  EXPECT_NE(s.ErrorMessage().find("_settings.txt"), std::string::npos);
  EXPECT_EQ(s.Language(), laUS);
  EXPECT_FALSE(s.Parse(Settings("two", "1"), "_settings.txt"));
  EXPECT_FALSE(s.Parse(Settings("", "1"), "_settings.txt"));
  // The number does not fit in 32 bits. The language before it is valid, yet laUS must remain: a
  // failed parse applies nothing.
  EXPECT_FALSE(s.Parse(Settings("2", "99999999999"), "_settings.txt"));
  EXPECT_FALSE(s.Loaded());
  EXPECT_EQ(s.Language(), laUS);
  EXPECT_EQ(s.CharSet(), 1);

  TTempDir dir;
  TSettingLoader missing(dir.Path() + "/");
  EXPECT_FALSE(missing.Loaded());
  EXPECT_NE(missing.ErrorMessage().find("_settings.txt"), std::string::npos);
  std::string text = Settings("6", "12");
  ASSERT_TRUE(plat::WriteFileAtomic(dir.File("_settings.txt"), text.data(), text.size()));
  // Created after the file is written, because the constructor reads it at once.
  TSettingLoader found(dir.Path() + "/");
  EXPECT_TRUE(found.Loaded());
  EXPECT_EQ(found.Language(), laNL);
  EXPECT_EQ(found.CharSet(), 163);
}
