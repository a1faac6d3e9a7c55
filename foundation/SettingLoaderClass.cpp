/*
 * Reads five numbers from fixed lines of a settings text and maps two of them to a language and a
 * character set. Load fetches the file and hands it to Parse, which can also be used directly on
 * text in memory. Either one reports failure by its result and an error message.
 */
#include "foundation/SettingLoaderClass.h"

#include <vector>

#include "foundation/GeneralMethods.h"
#include "foundation/TextStringsClass.h"
#include "platform/Files.h"

// Code 1 and unknown codes both fall to laUS.
TSettingLoaderLanguage TSettingLoader::LanguageForCode(int32_t code) {
  switch (code) {
    case 2:
      return laDE;
    case 3:
      return laES;
    case 4:
      return laFR;
    case 5:
      return laIT;
    case 6:
      return laNL;
    case 7:
      return laBR;
    case 8:
      return laSE;
    default:
      return laUS;
  }
}

// Code 2 has no case of its own and shares the default result 1 with unknown codes.
int32_t TSettingLoader::CharSetForCode(int32_t code) {
  switch (code) {
    case 1:
      return 0;
    case 3:
      return 2;
    case 4:
      return 77;
    case 5:
      return 128;
    case 6:
      return 129;
    case 7:
      return 130;
    case 8:
      return 134;
    case 9:
      return 136;
    case 10:
      return 161;
    case 11:
      return 162;
    case 12:
      return 163;
    case 13:
      return 177;
    case 14:
      return 178;
    case 15:
      return 186;
    case 16:
      return 204;
    case 17:
      return 222;
    case 18:
      return 238;
    case 19:
      return 255;
    default:
      return 1;
  }
}

// Takes the text after the first "=", or the whole line without one. Value is left untouched on
// failure.
bool TSettingLoader::ParseValue(const std::string& line, int32_t& value) {
  size_t eq = line.find('=');
  std::string text = TrimBlanks(eq == std::string::npos ? line : line.substr(eq + 1));
  if (text.empty()) return false;
  size_t i = 0;
  bool negative = false;
  if (text[0] == '+' || text[0] == '-') {
    negative = text[0] == '-';
    i = 1;
  }
  if (i >= text.size()) return false;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    // Stops long digit runs before the 64-bit value can overflow, yet lets 2147483648 through
    // because it is valid with a minus sign. Without the sign, the range check below rejects it.
    if (v > 2147483648LL) return false;
  }
  if (negative) v = -v;
  if (v > INT32_MAX || v < INT32_MIN) return false;
  value = static_cast<int32_t>(v);
  return true;
}

bool TSettingLoader::Parse(const std::string& bytes, const std::string& fileName) {
  loaded_ = false;
  error_.clear();
  std::vector<std::string> lines = SplitTextLines(bytes);
  if (lines.size() < 8) {
    error_ = "The settings file \"" + fileName + "\" needs at least 8 lines.";
    return false;
  }
  // Line numbers count from 1, as in the error message, hence the - 1 when indexing.
  static const int kLines[5] = {2, 3, 6, 7, 8};
  int32_t values[5] = {0, 0, 0, 0, 0};
  // Values are gathered locally first, so a bad line leaves the previous language, character set
  // and font sizes in place, with only the loaded flag and error changed.
  for (int i = 0; i < 5; ++i) {
    if (!ParseValue(lines[static_cast<size_t>(kLines[i] - 1)], values[i])) {
      error_ = "The settings file \"" + fileName + "\" has no number on line " +
               std::to_string(kLines[i]) + ".";
      return false;
    }
  }
  language_ = LanguageForCode(values[0]);
  charSet_ = CharSetForCode(values[1]);
  smallFontSize_ = values[2];
  mediumFontSize_ = values[3];
  largeFontSize_ = values[4];
  loaded_ = true;
  return true;
}

bool TSettingLoader::Load(const std::string& folder) {
  // Plain joining: the folder must already end in a separator.
  std::string path = folder + kFileName;
  std::string bytes;
  if (!plat::ReadTextFile(path, bytes, 1024u * 1024u)) {
    loaded_ = false;
    error_ = "The settings file \"" + path + "\" is missing or cannot be read.";
    return false;
  }
  return Parse(bytes, path);
}
