// "_settings.txt": the text language, the window font's character set and three font sizes,
// each the decimal integer after the first "=" of a fixed line.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/GeneralDataClass.h"

class TSettingLoader {
 public:
  static constexpr const char* kFileName = "_settings.txt";

  // The defaults; nothing read yet.
  TSettingLoader() = default;
  // Reads the settings file of the folder (see Loaded / ErrorMessage).
  explicit TSettingLoader(const std::string& folder) { Load(folder); }

  // Reads folder + "_settings.txt". A missing file, fewer than 8 lines or a read line that is
  // not an integer: false, the defaults stay and ErrorMessage names the file.
  bool Load(const std::string& folder);
  // Parses the file's bytes (the same checks); the message names `fileName`.
  bool Parse(const std::string& bytes, const std::string& fileName);

  bool Loaded() const { return loaded_; }
  const std::string& ErrorMessage() const { return error_; }

  TSettingLoaderLanguage Language() const { return language_; }
  int32_t CharSet() const { return charSet_; }
  int32_t SmallFontSize() const { return smallFontSize_; }
  int32_t MediumFontSize() const { return mediumFontSize_; }
  int32_t LargeFontSize() const { return largeFontSize_; }

  static TSettingLoaderLanguage LanguageForCode(int32_t code);
  static int32_t CharSetForCode(int32_t code);
  // The integer after the first "=" (the whole line without one), blanks around it allowed.
  static bool ParseValue(const std::string& line, int32_t& value);

 private:
  TSettingLoaderLanguage language_ = laUS;
  int32_t charSet_ = 1;
  int32_t smallFontSize_ = 10;
  int32_t mediumFontSize_ = 12;
  int32_t largeFontSize_ = 20;
  bool loaded_ = false;
  std::string error_;
};
