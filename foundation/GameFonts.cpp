// The two bitmap fonts: glyph cells, advance widths, measuring and word wrap.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "foundation/GeneralMethods.h"

namespace {

using Table = std::array<int16_t, 256>;

// The accented letters the fonts hold: each capital with its small letter. The sharp s has no
// capital; the comment font draws capitals only.
constexpr uint8_t kAccented[][2] = {{192, 224}, {194, 226}, {196, 228}, {198, 230}, {199, 231},
                                    {200, 232}, {201, 233}, {202, 234}, {203, 235}, {206, 238},
                                    {207, 239}, {212, 244}, {214, 246}, {140, 156}, {217, 249},
                                    {219, 251}, {220, 252}, {159, 255}};
constexpr uint8_t kSharpS = 223;

// The order of kAccented decides the glyph cells. A pair inserted in the middle moves the cells of
// the capitals after it, and any added pair also shifts the start of the small letters in the
// normal font.
std::string AccentedCapitals() {
  std::string s;
  for (const auto& pair : kAccented) s.push_back(static_cast<char>(pair[0]));
  return s;
}
std::string AccentedSmalls() {
  std::string s;
  for (const auto& pair : kAccented) s.push_back(static_cast<char>(pair[1]));
  return s;
}

const std::string kCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string kSmalls = "abcdefghijklmnopqrstuvwxyz";
const std::string kDigits = "0123456789";

// The characters take the cells from `first` on, in order.
void Number(Table& t, const std::string& chars, int first) {
  // Read as unsigned char so that codes above 127 index the upper half of the table instead of
  // becoming negative.
  for (unsigned char c : chars) t[c] = static_cast<int16_t>(first++);
}

// Glyph cells: every character without a glyph takes cell 0.
Table MakeCells(std::initializer_list<std::pair<std::string, int>> runs) {
  Table t{};
  t.fill(0);
  for (const auto& [chars, first] : runs) Number(t, chars, first);
  return t;
}

// Advance widths: 20 unless a row names the character (as text or as codes above 127).
struct TWidthRow {
  int Width;
  const char* Chars;
  // Letters above 127 are given by number, which keeps them independent of the source file's
  // encoding. Each must lie in 0..255, as it is used as an index without a check.
  std::initializer_list<int> Codes;
};
Table MakeWidths(std::initializer_list<TWidthRow> rows) {
  Table t{};
  t.fill(20);
  for (const TWidthRow& row : rows) {
    // Stops at the terminating zero, so a row with "" sets only its codes. A character named in
    // two rows would take the later width.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(row.Chars); *p; ++p)
      t[*p] = static_cast<int16_t>(row.Width);
    for (int c : row.Codes) t[static_cast<size_t>(c)] = static_cast<int16_t>(row.Width);
  }
  return t;
}

Table MakeNormalCells() {
  // The runs must join without gaps: 21 signs from 62 end at 82, 18 capitals from 83 end at 100,
  // and the small letters from 101 end at 118, leaving 119 for the sharp s.
  return MakeCells({{kCapitals, 0},
                    {kSmalls, 26},
                    {kDigits, 52},
                    {"!#$%&*()-+=;:'\",./?| ", 62},
                    {AccentedCapitals(), 83},
                    {AccentedSmalls() + static_cast<char>(kSharpS), 101}});
}

Table MakeCommentCells() {
  // No small letters appear here because lookups in this font convert to capitals first. The sharp
  // s has no capital, so it gets a cell of its own, 42 + 18 = 60.
  return MakeCells({{kCapitals, 0},
                    {kDigits, 26},
                    {"':!&- ", 36},
                    {AccentedCapitals() + static_cast<char>(kSharpS), 42}});
}

Table MakeNormalWidths() {
  return MakeWidths(
      {{7, "!Il|", {}},
       {8, "'.i", {}},
       {9, ":", {}},
       {10, ",1;j", {206, 238}},
       {11, "/J", {}},
       {12, "s", {207, 239}},
       {13, " fr", {}},
       {14, "\"()*-t", {}},
       {15, "+c", {231}},
       {16, "$5=?Sxz", {}},
       {17, "37hv", {}},
       {18, "24689EFLZenoy", {200, 201, 202, 203, 223, 232, 233, 234, 235, 244, 246, 255}},
       {19, "Tbdgkpu", {249, 251, 252}},
       {21, "0CPUVX", {217, 219, 220}},
       {22, "D", {}},
       {23, "#GHN", {}},
       {24, "&A", {192, 194, 196}},
       {25, "MOQw", {212, 214}},
       {26, "%", {}},
       {27, "", {198}},
       {28, "m", {156, 230}},
       {29, "", {140}},
       {30, "W", {}}});
}

Table MakeCommentWidths() {
  return MakeWidths({{12, " ", {}},
                     {19, ":", {}},
                     {21, "!", {}},
                     {22, "-1I", {206, 207}},
                     {24, "23J", {}},
                     {26, "57FS", {}},
                     {27, "68EL", {200, 201, 202, 203}},
                     {28, "049", {}},
                     {30, "CNTZ", {199}},
                     {31, "&ABPV", {192, 194, 196}},
                     {32, "GQRY", {159}},
                     {33, "DKOU", {212, 214, 217, 219, 220, 223}},
                     {34, "X", {}},
                     {35, "H", {}},
                     {37, "M", {}},
                     {42, "", {198}},
                     {43, "", {140}},
                     {44, "W", {}}});
}

// These tables are built at start-up from the strings above. Within one source file such objects
// are initialised in order of definition, so kCapitals, kSmalls and kDigits must stay above them.
const Table kNormalCells = MakeNormalCells();
const Table kCommentCells = MakeCommentCells();
const Table kNormalWidths = MakeNormalWidths();
const Table kCommentWidths = MakeCommentWidths();

// Text beyond these limits is dropped silently: words after the 200th, characters after a word's
// 50th, and lines after the 20th.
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
      // Runs of blanks produce no empty words, so they shrink to a single blank.
      if (!word.empty()) {
        if (words.size() < kMaxWords) words.push_back(word);
        word.clear();
      }
    } else if (word.size() < kMaxWordLength) {
      word.push_back(c);
    }
  }
  // The last word has no blank after it and is added here. It is empty when the text is empty or
  // ends in a blank, which leaves a trailing blank on the line.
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
      // Cutting removes part of the last word, so the running sum no longer fits the text and the
      // width is measured afresh.
      candidateWidth = TextWidth(fontKind, candidate, spacing, scale);
    }
    // The leading blank counts towards the limit. In the normal font at spacing 0, scale 1 and
    // limit 70, "It is so" runs 13 + 21 = 34, then 34 + 13 + 20 = 67, which fits; "so" would make
    // 110 and starts a new line at 43.
    if (candidateWidth <= maxWidth) {
      lines.back() = std::move(candidate);
      lineWidth = candidateWidth;
    } else {
      if (lines.size() >= kMaxLines) break;  // the rest would need a 21st line
      // Words are never split, so one wider than the limit stands alone on its line and overhangs.
      lines.push_back(" " + w);
      lineWidth = blankWidth + wordWidth;
    }
  }
  return lines;
}

}  // namespace

uint8_t UpCaseLatin1(uint8_t Ch) {
  if (Ch >= 'a' && Ch <= 'z') return static_cast<uint8_t>(Ch - 32);
  // A table is needed because the distance is not always 32: 233 becomes 201, but 156 becomes 140
  // and 255 becomes 159. Codes without a pair, such as the sharp s, come back unchanged.
  for (const auto& pair : kAccented)
    if (Ch == pair[1]) return pair[0];
  return Ch;
}

// Cell 0 is the capital A in both fonts and also the value for unlisted characters, so the result
// alone cannot tell them apart.
int32_t GlyphIndex(TGameFontKind FontKind, uint8_t Ch) {
  if (FontKind == fkVovozuroComment) return kCommentCells[UpCaseLatin1(Ch)];
  return kNormalCells[Ch];
}

int32_t GlyphTableWidth(TGameFontKind FontKind, uint8_t Ch) {
  // Must convert the character exactly as GlyphIndex does, or the advance would belong to another
  // glyph than the one chosen.
  if (FontKind == fkVovozuroComment) return kCommentWidths[UpCaseLatin1(Ch)];
  return kNormalWidths[Ch];
}

int32_t GlyphWidth(TGameFontKind FontKind, uint8_t Ch, int32_t Spacing, float Scale) {
  // Spacing is added before scaling, so it shrinks and grows with the text: a normal A of 24 with
  // spacing -2 at scale 0.5 advances 11.
  double width = static_cast<double>(Spacing + GlyphTableWidth(FontKind, Ch));
  return RoundHalfEven(width * static_cast<double>(Scale));
}

int32_t TextWidth(TGameFontKind FontKind, const std::string& Text, int32_t Spacing, float Scale) {
  int64_t sum = 0;
  // Each glyph is rounded on its own before adding. That makes widths additive, which WrapAllLines
  // relies on when it extends a line without measuring it again.
  for (unsigned char c : Text) sum += GlyphWidth(FontKind, c, Spacing, Scale);
  // The sum is kept in 64 bits and clamped, so extreme lengths or scales cannot overflow the
  // result.
  if (sum > INT32_MAX) return INT32_MAX;
  if (sum < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(sum);
}

std::string WrapTextLine(TGameFontKind FontKind, const std::string& Text, int32_t Spacing,
                         float Scale, int32_t MaxWidth, int32_t LineIndex) {
  // Lines count from 1. A number outside 1..20, or past the last line, gives an empty string.
  if (LineIndex < 1 || LineIndex > static_cast<int32_t>(kMaxLines)) return std::string();
  // The whole text is wrapped again on each call, so fetching several lines repeats the work.
  std::vector<std::string> lines = WrapAllLines(FontKind, Text, Spacing, Scale, MaxWidth);
  if (static_cast<size_t>(LineIndex) > lines.size()) return std::string();
  const std::string& line = lines[static_cast<size_t>(LineIndex) - 1];
  if (!line.empty() && line[0] == ' ') return line.substr(1);
  return line;
}

// Joins the lines with "|": the example in WrapAllLines gives "It is|so". The separator follows
// the line's position, so an empty first line still leaves its bar in front and later lines keep
// their numbers.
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
  // The limit covers the joined text with its bars, so a long text may lose its last lines here.
  if (result.size() > kShortStringMax) result.resize(kShortStringMax);
  return result;
}
