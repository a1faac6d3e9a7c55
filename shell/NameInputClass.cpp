/*
 * Edits a name key by key and prepares the text to show. KeyPress changes only the entry;
 * UpdateDisplay rebuilds the shown text from it and adds one frame interval to the blink timer, so
 * it belongs in each frame.
 */
#include "shell/NameInputClass.h"

#include "foundation/GeneralMethods.h"
#include "shell/GameGlobals.h"

void TNameInput::KeyPress(uint8_t key) {
  // Raised first, so that the character check and the entry both get the capital.
  key = UpCaseLatin1(key);
  if (key == 8) {
    if (!entry_.empty()) entry_.pop_back();
    return;
  }
  if (key == 13) {
    if (OnEntryConfirmed) OnEntryConfirmed();
    return;
  }
  if (IsNameEntryChar(key) && entry_.size() < kMaxLength) entry_.push_back(static_cast<char>(key));
}

bool TNameInput::IsBlank() const {
  for (char c : entry_)
    if (c != ' ') return false;
  return true;
}

void TNameInput::UpdateDisplay() {
  blinkTimer_ += FrameInterval;
  if (blinkTimer_ >= BlinkInterval) {
    blinkTimer_ = 0;
    caretVisible_ = !caretVisible_;
  }
  display_ = entry_;
  size_t drops = display_.size();
  // Letters go from the front, so the end being typed stays visible. The caret is added after
  // measuring and does not count towards the width.
  while (drops-- > 0 &&
         TextWidth(FontKind, display_, 0, LetterSizeRatio) > MaxPrintEntryPixelLength)
    display_.erase(0, 1);
  if (caretVisible_) display_ += "|";
}
