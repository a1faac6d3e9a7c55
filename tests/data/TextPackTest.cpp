// The text files have their line counts and roles, use only characters the bitmap fonts
// hold, and every sound, track and voice of the pack is a playable Ogg Vorbis stream.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>

#include "PackHelpers.h"
#include "foundation/GeneralMethods.h"

using namespace packtest;

namespace {

std::vector<std::string> TextLines(const std::string& file) {
  return LinesOf(ReadAll(InPack("Texts/" + file)));
}

bool NormalFontHas(uint8_t c) {
  return c == 'A' || GlyphIndex(fkVovozuroNormal, c) != 0;
}
bool CommentFontHas(uint8_t c) {
  uint8_t u = UpCaseLatin1(c);
  return u == 'A' || GlyphIndex(fkVovozuroComment, u) != 0;
}

}  // namespace

TEST(TextPack, TheTenFilesHaveTheirLineCountsAndEntryLengths) {
  struct File {
    const char* Name;
    size_t Lines, Length;
  };
  const File files[] = {{"GameTexts.txt", 20, 80},    {"GameConfirms.txt", 20, 255},
                        {"GameComments.txt", 20, 80}, {"StoryNarrations.txt", 6, 255},
                        {"Credits.txt", 34, 40},      {"GameTutorial.txt", 30, 255},
                        {"TutorialInfo.txt", 5, 255}, {"CharacterChats.txt", 66, 255},
                        {"UpgradeNames.txt", 24, 80}, {"UpgradeDescs.txt", 24, 255}};
  for (const File& f : files) {
    std::vector<std::string> lines = TextLines(f.Name);
    EXPECT_EQ(lines.size(), f.Lines) << f.Name;
    for (const std::string& l : lines) {
      EXPECT_LE(l.size(), f.Length) << f.Name << ": " << l;
      for (unsigned char c : l) {
        EXPECT_TRUE(NormalFontHas(c)) << f.Name << ": '" << c << "' in " << l;
      }
    }
  }
  std::vector<std::string> settings = TextLines("_settings.txt");
  ASSERT_GE(settings.size(), 8u);
  for (int line : {2, 3, 6, 7, 8}) {
    const std::string& s = settings[static_cast<size_t>(line - 1)];
    std::string value = s.substr(s.find('=') + 1);
    EXPECT_FALSE(value.empty()) << line;
    for (char c : value) {
      EXPECT_TRUE(c >= '0' && c <= '9') << "line " << line << ": " << s;
    }
  }
}

TEST(TextPack, LinesHoldWhatTheirRolesNeed) {
  std::vector<std::string> texts = TextLines("GameTexts.txt");
  for (int line : {1, 3, 5, 7, 9, 11, 13, 14, 15, 16, 18, 20}) {
    EXPECT_FALSE(texts[line - 1].empty()) << line;
  }
  // Comments are shown in capitals, at most 40 letters, from the comment font.
  std::vector<std::string> comments = TextLines("GameComments.txt");
  for (int line : {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 14, 15, 17, 18, 20}) {
    const std::string& c = comments[line - 1];
    EXPECT_FALSE(c.empty()) << line;
    EXPECT_LE(c.size(), 40u) << c;
    for (unsigned char ch : c) {
      EXPECT_TRUE(CommentFontHas(ch)) << "'" << ch << "' in " << c;
    }
  }
  // Title and description pairs of the confirm kinds.
  std::vector<std::string> confirms = TextLines("GameConfirms.txt");
  for (int t : {1, 4, 7, 10, 13, 16, 19}) {
    EXPECT_FALSE(confirms[t - 1].empty()) << t;
    EXPECT_FALSE(confirms[t].empty()) << t + 1;
    EXPECT_LE(WrapText(fkVovozuroNormal, confirms[t], 0, 0.55f, 360).size(), 255u);
    // The window shows three lines of the description.
    EXPECT_TRUE(WrapTextLine(fkVovozuroNormal, confirms[t], -1, 0.55f, 360, 4).empty())
        << confirms[t];
  }
  // Leaving a level from its menu and closing the window during it share their question: it
  // names both ends, so that OK on a close is not taken for a way back to the menu.
  for (const char* word : {"menu", "close"})
    EXPECT_NE(confirms[4].find(word), std::string::npos) << word << " in: " << confirms[4];
  // Tutorial pages: titles of at most 60 characters, texts that fit eight narration lines.
  std::vector<std::string> tutorial = TextLines("GameTutorial.txt");
  for (int p = 1; p <= 14; ++p) {
    int title = p <= 5 ? 2 * p - 1 : p <= 8 ? 2 * p : 2 * p + 1;
    EXPECT_FALSE(tutorial[title - 1].empty()) << p;
    EXPECT_LE(tutorial[title - 1].size(), 60u) << p;
    std::string wrapped = WrapText(fkVovozuroNormal, tutorial[title], -1, 0.567f, 370);
    EXPECT_LE(std::count(wrapped.begin(), wrapped.end(), '|'), 7)
        << "page " << p << " needs more than 8 lines";
  }
  EXPECT_TRUE(tutorial[10].empty());
  EXPECT_TRUE(tutorial[17].empty());
  // The energy tools' pages (9 to 14) tell what the game does: a tool is picked up and used by
  // a click on the board; letting go of the button does nothing.
  for (int p = 9; p <= 14; ++p) {
    std::string text = tutorial[static_cast<size_t>(2 * p + 1)];
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const char* word : {"drop", "release", "drag", "let go"})
      EXPECT_EQ(text.find(word), std::string::npos) << "page " << p << ": " << text;
    if (p <= 13) {
      EXPECT_NE(text.find("click"), std::string::npos) << "page " << p << ": " << text;
    }
  }
  for (const std::string& tip : TextLines("TutorialInfo.txt")) {
    std::string wrapped = WrapText(fkVovozuroNormal, tip, -1, 0.59f, 265);
    EXPECT_LE(std::count(wrapped.begin(), wrapped.end(), '|'), 7) << tip;
  }
  // Slot names: two lines of the strip at most; descriptions four lines of the shop panel.
  std::vector<std::string> names = TextLines("UpgradeNames.txt"),
                           descs = TextLines("UpgradeDescs.txt");
  for (int i = 1; i <= 5; ++i)
    for (int s = 1; s <= 4; ++s) {
      size_t k = static_cast<size_t>((i - 1) * 5 + s - 1);
      EXPECT_FALSE(names[k].empty()) << k + 1;
      EXPECT_TRUE(WrapTextLine(fkVovozuroNormal, names[k], -2, 0.48f, 116, 3).empty()) << names[k];
      EXPECT_TRUE(WrapTextLine(fkVovozuroNormal, descs[k], -1, 0.53f, 500, 5).empty()) << descs[k];
    }
}

TEST(TextPack, ConversationsHaveOneBalloonEach) {
  std::vector<std::string> chats = TextLines("CharacterChats.txt");
  ASSERT_EQ(chats.size(), 66u);
  for (int c = 0; c < 22; ++c) {
    const std::string& heading = chats[static_cast<size_t>(c * 3)];
    const std::string& balloon = chats[static_cast<size_t>(c * 3 + 1)];
    EXPECT_FALSE(heading.empty()) << c + 1;
    ASSERT_GE(balloon.size(), 3u) << c + 1;
    EXPECT_TRUE(balloon.rfind("C ", 0) == 0 || balloon.rfind("N ", 0) == 0) << balloon;
    EXPECT_TRUE(chats[static_cast<size_t>(c * 3 + 2)].empty()) << c + 1;
    EXPECT_LE(WrapText(fkVovozuroNormal, balloon.substr(2), -2, 0.59f, 345).size(), 255u) << c + 1;
  }
  // The first and the last are the sage's.
  EXPECT_EQ(chats[1][0], 'C');
  EXPECT_EQ(chats[64][0], 'C');
}

TEST(TextPack, CreditsHaveHeadings) {
  std::vector<std::string> credits = TextLines("Credits.txt");
  int headings = 0;
  for (const std::string& l : credits) headings += !l.empty() && l[0] == '#';
  EXPECT_GE(headings, 3);
}

TEST(AudioPack, EverySoundTrackAndVoiceDecodes) {
  int files = 0;
  for (const std::string& rel : PackFiles()) {
    if (rel.size() < 4 || rel.substr(rel.size() - 4) != ".ogg") continue;
    ++files;
    OggVorbis_File vf;
    ASSERT_EQ(ov_fopen(InPack(rel).c_str(), &vf), 0) << rel;
    vorbis_info* vi = ov_info(&vf, -1);
    EXPECT_EQ(vi->rate, 44100) << rel;
    double seconds = ov_time_total(&vf, -1);
    EXPECT_GT(seconds, 0.01) << rel;
    if (rel.rfind("Music/", 0) == 0 && rel != "Music/LevelClear.ogg") {
      EXPECT_GE(seconds, 10.0) << rel;
    }
    if (rel.rfind("Sounds/", 0) == 0) {
      EXPECT_LE(seconds, 4.0) << rel;
    }
    // Not silent.
    char buf[8192];
    int section = 0;
    long n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section);
    bool sound = false;
    while (n > 0 && !sound) {
      for (long i = 0; i + 1 < n; i += 2)
        sound = sound || std::abs(static_cast<int16_t>((buf[i] & 255) | (buf[i + 1] << 8))) > 300;
      n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section);
    }
    EXPECT_TRUE(sound) << rel << " is silent";
    ov_clear(&vf);
  }
  EXPECT_GE(files, 68);
}
