/*
 * Shows text letter by letter, each letter fading in, and fades the whole out while vanishing_ is
 * set. ShowColoredText stores the lines and resets the cursor and the alphas. Each Draw then moves
 * the cursor, steps the alphas and draws the letters above 0, so the animation's speed follows the
 * number of Draw calls. While the text is appearing, alpha 0 marks a letter that the cursor has
 * not reached, and the fade leaves it alone.
 */
#include "foundation/NarrationTextClass.h"

#include <algorithm>

#include "foundation/GeneralMethods.h"

void TNarrationText::Clear() {
  for (auto& l : lines_) l.clear();
  for (auto& a : alpha_) a.fill(0);
  lineCount_ = 0;
  cursorLine_ = 1;
  // Positions count from 1, and 0 stands before the first letter, because Draw steps the cursor
  // before using it.
  cursorPos_ = 0;
  vanishing_ = false;
}

const std::string& TNarrationText::Line(int line) const {
  static const std::string kEmpty;
  return line >= 1 && line <= kMaxLines ? lines_[line - 1] : kEmpty;
}

int32_t TNarrationText::LetterAlpha(int line, int pos) const {
  if (line < 1 || line > kMaxLines || pos < 1 || pos > kMaxLineLength) return 0;
  return alpha_[line - 1][pos - 1];
}

void TNarrationText::ShowColoredText(int32_t x, int32_t y, const std::string& text, uint8_t red,
                                     uint8_t green, uint8_t blue) {
  Clear();
  x_ = x;
  y_ = y;
  red_ = red;
  green_ = green;
  blue_ = blue;
  if (text.empty()) return;
  size_t start = 0;
  // "A||B" gives three lines, the middle one empty. Text beyond kMaxLines lines is dropped.
  while (lineCount_ < kMaxLines) {
    size_t bar = text.find('|', start);
    std::string line =
        text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    if (line.size() > size_t(kMaxLineLength)) line.resize(kMaxLineLength);
    if (FontKind == fkVovozuroComment)
      for (char& c : line) c = static_cast<char>(UpCaseLatin1(static_cast<uint8_t>(c)));
    lines_[lineCount_++] = std::move(line);
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
}

// True means the text was already revealed; false means this call had to complete it, so a caller
// can tell the two apart.
bool TNarrationText::FinishReveal() {
  if (Revealed()) return true;
  for (int l = 0; l < lineCount_; ++l)
    for (size_t p = 0; p < lines_[l].size(); ++p) alpha_[l][p] = uint8_t(maxAlpha_);
  // Past the last line: no letter is set back to the starting alpha afterwards.
  cursorLine_ = kMaxLines + 1;
  cursorPos_ = 0;
  return false;
}

void TNarrationText::Draw() {
  // Reveal.
  for (int r = 0; r < AlphaUpdateRepeat; ++r) {
    if (cursorLine_ > kMaxLines) break;
    ++cursorPos_;
    const std::string& line = lines_[cursorLine_ - 1];
    // Leaving a line takes a pass of its own: a line of three letters uses four passes, and an
    // empty or unused line one.
    if (cursorPos_ > int(line.size())) {
      ++cursorLine_;
      cursorPos_ = 0;
    } else {
      // Must end up above 0, since the fade below raises only such letters; at 0 the letter would
      // stay hidden until FinishReveal.
      alpha_[cursorLine_ - 1][cursorPos_ - 1] = uint8_t(std::clamp(StartingAlpha, 0, 255));
    }
  }
  // Fade, in Integer so that a step never wraps the byte.
  for (int l = 0; l < lineCount_; ++l) {
    for (size_t p = 0; p < lines_[l].size(); ++p) {
      int32_t a = alpha_[l][p];
      if (vanishing_)
        a = std::max(a - VanishingAlphaStep, 0);
      else if (a > 0)
        a = std::min(a + AlphaStep, maxAlpha_);
      alpha_[l][p] = uint8_t(std::clamp(a, 0, 255));
    }
  }
  const char* sheet = FontKind == fkVovozuroComment ? "CommentFont" : "GlobalFontWhite";
  for (int l = 0; l < lineCount_; ++l) {
    int32_t pen = 0;
    const int32_t y = y_ + l * VertSpace;
    for (size_t p = 0; p < lines_[l].size(); ++p) {
      const uint8_t ch = static_cast<uint8_t>(lines_[l][p]);
      pen += GlyphExtraSpacing();
      const int32_t a = alpha_[l][p];
      if (a > 0) {
        DrawImageWith(OmgImgList, sheet, x_ + pen, y, 0, 0, 0, FontRatio, FontRatio, red_, green_,
                      blue_, a, GlyphIndex(FontKind, ch), 0);
        // The alpha of a letter in the call that revealed it, after its first fade step, provided
        // maxAlpha_ is not lower. With a start of 50 and a step of 10 it matches at 60 and no
        // longer at 70, so the callback follows the newest letters.
        if (a == StartingAlpha + AlphaStep && !vanishing_ && OnTailPosUpdate)
          OnTailPosUpdate(TPoint{x_ + pen, y});
      }
      // Hidden letters move the pen too, so a letter keeps its place while others appear.
      pen += GlyphWidth(FontKind, ch, HorzSpaceAdd, FontRatio);
    }
  }
}
