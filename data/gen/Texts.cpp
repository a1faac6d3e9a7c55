// The ten text files and "_settings.txt" (Windows-1252, CR LF), and "SlotPrices.dat".
#include <sstream>
#include <string>
#include <vector>

#include "Gen.h"
#include "foundation/BuySlotsClass.h"

namespace gen {
namespace {

// Lines is the exact number of lines a source must split into; the job fails on one more or one
// fewer.
struct TextFile {
  const char* Name;
  int Lines;
};
// Other jobs index these files by line: AddVoiceJobs takes three lines of CharacterChats.txt for
// each of 22 conversations, 22 * 3 = 66, and reads StoryNarrations.txt up to index 5.
const TextFile kTexts[] = {
    {"GameTexts.txt", 20},      {"GameConfirms.txt", 20},   {"GameComments.txt", 20},
    {"StoryNarrations.txt", 6}, {"Credits.txt", 34},        {"GameTutorial.txt", 30},
    {"TutorialInfo.txt", 5},    {"CharacterChats.txt", 66}, {"UpgradeNames.txt", 24},
    {"UpgradeDescs.txt", 24},   {"_settings.txt", 8},
};

// UTF-8 source text to Windows-1252 bytes (the Latin-1 range and the few 1252 extras).
std::string ToCp1252(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    uint32_t cp = 0;
    int len = 0;
    if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      len = 2;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      len = 3;
    } else {
      // Stray continuation bytes and four-byte sequences end here. Fail must not return: len is
      // still 0, so i would never advance.
      Fail("unsupported character in a text source");
    }
    // Each further byte adds its low six bits: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += static_cast<size_t>(len);
    // From 0xA0 to 0xFF the code point is its own Windows-1252 byte; 0x80 to 0x9F differ there and
    // are refused.
    if (cp >= 0xA0 && cp <= 0xFF)
      out.push_back(static_cast<char>(cp));
    else if (cp == 0x152)
      out.push_back(static_cast<char>(140));
    else if (cp == 0x153)
      out.push_back(static_cast<char>(156));
    else if (cp == 0x178)
      out.push_back(static_cast<char>(159));
    else
      Fail("character outside Windows-1252 in a text source");
  }
  return out;
}

// Blank lines inside the text count, but a final line break adds none: "a\n\nb" gives three lines,
// "a\n" gives one.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string cur;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(cur);
      cur.clear();
    } else if (c != '\r') {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

}  // namespace

void AddTextJobs() {
  for (const TextFile& t : kTexts) {
    std::string name = t.Name;
    int want = t.Lines;
    AddJob("Texts/" + name, [name, want] {
      std::vector<std::string> lines = Lines(ReadText(Opt().Source + "/texts/" + name));
      if (static_cast<int>(lines.size()) != want)
        Fail("Texts/" + name + " has " + std::to_string(lines.size()) + " lines, expected " +
             std::to_string(want));
      std::string out;
      // The last line gets its CR LF too, whether or not the source ended with one.
      for (const std::string& l : lines) out += ToCp1252(l) + "\r\n";
      WriteBytes(OutPath("Texts/" + name), std::vector<uint8_t>(out.begin(), out.end()));
    });
  }
}

void AddPriceJobs() {
  AddJob("SlotPrices.dat", [] {
    // "island slot fruit flower potion goldtile spider" per line; '#' starts a comment.
    TBuySlotPriceTable prices;
    bool seen[20] = {};
    std::istringstream in(ReadText(Opt().Source + "/prices.txt"));
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream ls(line);
      int island = 0, slot = 0;
      float v[5] = {};
      // The range check comes before idx is used, keeping it within the 20 entries of seen.
      if (!(ls >> island >> slot >> v[0] >> v[1] >> v[2] >> v[3] >> v[4]) || island < 1 ||
          island > 5 || slot < 1 || slot > 4)
        Fail("bad line in prices.txt: " + line);
      // Four slots per island, counted from zero: island 3, slot 2 gives 2 * 4 + 1 = 9.
      int idx = (island - 1) * 4 + (slot - 1);
      if (v[0] + v[1] + v[2] + v[3] + v[4] <= 0) Fail("a free slot in prices.txt: " + line);
      seen[idx] = true;
      // A second line for the same slot replaces the first one's prices.
      for (int k = 0; k < 5; ++k) prices[island - 1][slot - 1][k] = v[k];
    }
    // Checked before writing, so an incomplete table never reaches the output.
    for (bool s : seen)
      if (!s) Fail("prices.txt does not price all 20 slots");
    WriteBytes(OutPath("SlotPrices.dat"), EncodeSlotPrices(prices));
  });
}

}  // namespace gen
