// The two bitmap fonts: glyph cells, advance widths, measuring and word wrap.
#include <array>
#include <vector>

#include "foundation/GeneralMethods.h"

namespace {

using Table = std::array<int16_t, 256>;

void Put(Table& t, const char* chars, int value) {
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(chars); *p; ++p)
    t[*p] = static_cast<int16_t>(value);
}
void PutCodes(Table& t, std::initializer_list<int> codes, int value) {
  for (int c : codes) t[static_cast<size_t>(c)] = static_cast<int16_t>(value);
}

Table MakeNormalCells() {
  Table t{};
  t.fill(0);
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = static_cast<int16_t>(c - 'A');
  for (int c = 'a'; c <= 'z'; ++c) t[c] = static_cast<int16_t>(26 + c - 'a');
  for (int c = '0'; c <= '9'; ++c) t[c] = static_cast<int16_t>(52 + c - '0');
  const int punct[] = {'!', '#', '$', '%', '&', '*', '(', ')', '-', '+', '=',
                       ';', ':', 39,  34,  ',', '.', '/', '?', '|', ' '};
  for (int i = 0; i < 21; ++i) t[static_cast<size_t>(punct[i])] = static_cast<int16_t>(62 + i);
  const int capitals[] = {192, 194, 196, 198, 199, 200, 201, 202, 203,
                          206, 207, 212, 214, 140, 217, 219, 220, 159};
  for (int i = 0; i < 18; ++i) t[static_cast<size_t>(capitals[i])] = static_cast<int16_t>(83 + i);
  const int smalls[] = {224, 226, 228, 230, 231, 232, 233, 234, 235, 238,
                        239, 244, 246, 156, 249, 251, 252, 255, 223};
  for (int i = 0; i < 19; ++i) t[static_cast<size_t>(smalls[i])] = static_cast<int16_t>(101 + i);
  return t;
}

Table MakeCommentCells() {
  Table t{};
  t.fill(0);
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = static_cast<int16_t>(c - 'A');
  for (int c = '0'; c <= '9'; ++c) t[c] = static_cast<int16_t>(26 + c - '0');
  const int punct[] = {39, ':', '!', '&', '-', ' '};
  for (int i = 0; i < 6; ++i) t[static_cast<size_t>(punct[i])] = static_cast<int16_t>(36 + i);
  const int accented[] = {192, 194, 196, 198, 199, 200, 201, 202, 203, 206,
                          207, 212, 214, 140, 217, 219, 220, 159, 223};
  for (int i = 0; i < 19; ++i) t[static_cast<size_t>(accented[i])] = static_cast<int16_t>(42 + i);
  return t;
}

Table MakeNormalWidths() {
  Table t{};
  t.fill(20);
  Put(t, "!Il|", 7);
  Put(t, "'.i", 8);
  Put(t, ":", 9);
  Put(t, ",1;j", 10);
  PutCodes(t, {206, 238}, 10);
  Put(t, "/J", 11);
  Put(t, "s", 12);
  PutCodes(t, {207, 239}, 12);
  Put(t, " fr", 13);
  Put(t, "\"()*-t", 14);
  Put(t, "+c", 15);
  PutCodes(t, {231}, 15);
  Put(t, "$5=?Sxz", 16);
  Put(t, "37hv", 17);
  Put(t, "24689EFLZenoy", 18);
  PutCodes(t, {200, 201, 202, 203, 223, 232, 233, 234, 235, 244, 246, 255}, 18);
  Put(t, "Tbdgkpu", 19);
  PutCodes(t, {249, 251, 252}, 19);
  Put(t, "0CPUVX", 21);
  PutCodes(t, {217, 219, 220}, 21);
  Put(t, "D", 22);
  Put(t, "#GHN", 23);
  Put(t, "&A", 24);
  PutCodes(t, {192, 194, 196}, 24);
  Put(t, "MOQw", 25);
  PutCodes(t, {212, 214}, 25);
  Put(t, "%", 26);
  PutCodes(t, {198}, 27);
  Put(t, "m", 28);
  PutCodes(t, {156, 230}, 28);
  PutCodes(t, {140}, 29);
  Put(t, "W", 30);
  return t;
}

Table MakeCommentWidths() {
  Table t{};
  t.fill(20);
  Put(t, " ", 12);
  Put(t, ":", 19);
  Put(t, "!", 21);
  Put(t, "-1I", 22);
  PutCodes(t, {206, 207}, 22);
  Put(t, "23J", 24);
  Put(t, "57FS", 26);
  Put(t, "68EL", 27);
  PutCodes(t, {200, 201, 202, 203}, 27);
  Put(t, "049", 28);
  Put(t, "CNTZ", 30);
  PutCodes(t, {199}, 30);
  Put(t, "&ABPV", 31);
  PutCodes(t, {192, 194, 196}, 31);
  Put(t, "GQRY", 32);
  PutCodes(t, {159}, 32);
  Put(t, "DKOU", 33);
  PutCodes(t, {212, 214, 217, 219, 220, 223}, 33);
  Put(t, "X", 34);
  Put(t, "H", 35);
  Put(t, "M", 37);
  PutCodes(t, {198}, 42);
  PutCodes(t, {140}, 43);
  Put(t, "W", 44);
  return t;
}

const Table kNormalCells = MakeNormalCells();
const Table kCommentCells = MakeCommentCells();
const Table kNormalWidths = MakeNormalWidths();
const Table kCommentWidths = MakeCommentWidths();

constexpr size_t kMaxWords = 200;
constexpr size_t kMaxWordLength = 50;
constexpr size_t kMaxLines = 20;
constexpr size_t kShortStringMax = 255;

// All wrapped lines (each still with its leading blank); at most 20.
std::vector<std::string> WrapAllLines(TGameFontKind fontKind, const std::string& text,
                                      int32_t spacing, float scale, int32_t maxWidth) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ') {
      if (!word.empty()) {
        if (words.size() < kMaxWords) words.push_back(word);
        word.clear();
      }
    } else if (word.size() < kMaxWordLength) {
      word.push_back(c);
    }
  }
  if (words.size() < kMaxWords) words.push_back(word);

  // Widths add up per character, so a candidate's width is the line's plus the blank's plus
  // the word's (measured whole only when the candidate is cut to a short string).
  const int64_t blankWidth = GlyphWidth(fontKind, ' ', spacing, scale);
  std::vector<std::string> lines(1);
  int64_t lineWidth = 0;
  for (const std::string& w : words) {
    std::string candidate = lines.back() + " " + w;
    int64_t wordWidth = TextWidth(fontKind, w, spacing, scale);
    int64_t candidateWidth = lineWidth + blankWidth + wordWidth;
    if (candidate.size() > kShortStringMax) {
      candidate.resize(kShortStringMax);
      candidateWidth = TextWidth(fontKind, candidate, spacing, scale);
    }
    if (candidateWidth <= maxWidth) {
      lines.back() = std::move(candidate);
      lineWidth = candidateWidth;
    } else {
      if (lines.size() >= kMaxLines) break;  // the rest would need a 21st line
      lines.push_back(" " + w);
      lineWidth = blankWidth + wordWidth;
    }
  }
  return lines;
}

}  // namespace

uint8_t UpCaseLatin1(uint8_t Ch) {
  if (Ch >= 'a' && Ch <= 'z') return static_cast<uint8_t>(Ch - 32);
  switch (Ch) {
    case 224:
    case 226:
    case 228:
    case 230:
    case 231:
    case 232:
    case 233:
    case 234:
    case 235:
    case 238:
    case 239:
    case 244:
    case 246:
    case 249:
    case 251:
    case 252:
      return static_cast<uint8_t>(Ch - 32);
    case 156:
      return 140;
    case 255:
      return 159;
    default:
      return Ch;
  }
}

int32_t GlyphIndex(TGameFontKind FontKind, uint8_t Ch) {
  if (FontKind == fkVovozuroComment) return kCommentCells[UpCaseLatin1(Ch)];
  return kNormalCells[Ch];
}

int32_t GlyphTableWidth(TGameFontKind FontKind, uint8_t Ch) {
  if (FontKind == fkVovozuroComment) return kCommentWidths[UpCaseLatin1(Ch)];
  return kNormalWidths[Ch];
}

int32_t GlyphWidth(TGameFontKind FontKind, uint8_t Ch, int32_t Spacing, float Scale) {
  double width = static_cast<double>(Spacing + GlyphTableWidth(FontKind, Ch));
  return RoundHalfEven(width * static_cast<double>(Scale));
}

int32_t TextWidth(TGameFontKind FontKind, const std::string& Text, int32_t Spacing, float Scale) {
  int64_t sum = 0;
  for (unsigned char c : Text) sum += GlyphWidth(FontKind, c, Spacing, Scale);
  if (sum > INT32_MAX) return INT32_MAX;
  if (sum < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(sum);
}

std::string WrapTextLine(TGameFontKind FontKind, const std::string& Text, int32_t Spacing,
                         float Scale, int32_t MaxWidth, int32_t LineIndex) {
  if (LineIndex < 1 || LineIndex > static_cast<int32_t>(kMaxLines)) return std::string();
  std::vector<std::string> lines = WrapAllLines(FontKind, Text, Spacing, Scale, MaxWidth);
  if (static_cast<size_t>(LineIndex) > lines.size()) return std::string();
  const std::string& line = lines[static_cast<size_t>(LineIndex) - 1];
  if (!line.empty() && line[0] == ' ') return line.substr(1);
  return line;
}

std::string WrapText(TGameFontKind FontKind, const std::string& Text, int32_t Spacing, float Scale,
                     int32_t MaxWidth) {
  std::string result;
  if (Text.empty()) return result;
  std::vector<std::string> lines = WrapAllLines(FontKind, Text, Spacing, Scale, MaxWidth);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string line = lines[i];
    if (!line.empty() && line[0] == ' ') line.erase(0, 1);
    if (line.size() > kShortStringMax) line.resize(kShortStringMax);
    if (line.empty()) continue;
    if (i > 0) result += "|";
    result += line;
  }
  if (result.size() > kShortStringMax) result.resize(kShortStringMax);
  return result;
}
