// The text entry of the add-player dialog: at most 16 characters of the name alphabet, in
// upper case, with a blinking caret. Draws nothing itself.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/GeneralDataClass.h"

class TOmegaImageList;

class TNameInput {
 public:
  static constexpr size_t kMaxLength = 16;
  explicit TNameInput(TOmegaImageList* images) : OmgImgList(images) {}

  int32_t Left = 0;
  int32_t Top = 0;
  TGameFontKind FontKind = fkVovozuroNormal;
  float LetterSizeRatio = 0.7f;
  int32_t MaxPrintEntryPixelLength = 327;
  int32_t BlinkInterval = 350;
  TNotifyEvent OnEntryConfirmed;

  void KeyPress(uint8_t key);
  void SetText(const std::string& name) { entry_ = name; }
  bool IsBlank() const;
  void UpdateDisplay();

  const std::string& Text() const { return entry_; }
  const std::string& DisplayText() const { return display_; }
  bool CaretVisible() const { return caretVisible_; }

 private:
  TOmegaImageList* OmgImgList;
  std::string entry_;
  std::string display_;
  bool caretVisible_ = true;
  int32_t blinkTimer_ = 0;
};
