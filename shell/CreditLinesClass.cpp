/*
 * Scrolls the credits as a relay: Start reloads the lines and sends off the first, and in Draw
 * each line that has risen far enough sets off the next. When none is active any more, Draw calls
 * Start again.
 */
#include "shell/CreditLinesClass.h"

#include "foundation/GeneralMethods.h"
#include "foundation/GlobalGameTextClass.h"
#include "foundation/TextStringsClass.h"

void TCreditLines::LoadLines() {
  // Puts each line back at the bottom with alpha 0, the state Draw requires before it sets a line
  // off.
  for (TLine& l : lines_) l = TLine{false, std::string(), false, static_cast<float>(MaxVertPos), 0};
  count_ = 0;
  for (int i = 1; i <= kLines; ++i) {
    std::string text = TextStringsComp ? TextStringsComp->Credits(i) : std::string();
    TLine& l = lines_[count_];
    if (!text.empty() && text[0] == '#') {
      l.IsHeading = true;
      text.erase(0, 1);
    }
    l.Text = text.substr(0, kMaxText);
    ++count_;
  }
}

void TCreditLines::Start() {
  LoadLines();
  lines_[0].Active = true;
  lines_[0].Alpha = StartingAlpha;
}

void TCreditLines::Draw() {
  bool any = false;
  for (int i = 1; i <= kLines; ++i) {
    TLine& l = lines_[i - 1];
    if (!l.Active) continue;
    l.Y -= 1;
    ApproachInt(l.Alpha, l.Y < LineGap ? 20 : 15, l.Y < LineGap ? 0 : MaxAlpha);
    // With the defaults the next line starts once this one reaches 214 - 20 = 194. It comes later
    // in the loop, so it already moves to 213 in the same call. A line that has left is no longer
    // at the bottom and cannot start twice.
    if (l.Y <= MaxVertPos - LineGap && i < kLines && !lines_[i].Active && lines_[i].Alpha == 0 &&
        lines_[i].Y >= MaxVertPos) {
      lines_[i].Active = true;
      lines_[i].Alpha = StartingAlpha;
    }
    if (!(l.Y > 0)) l.Active = false;
    if (l.Active) any = true;
    if (GlobGameText) {
      float scale = l.IsHeading ? 0.6f : 0.55f;
      int32_t w = GlobGameText->TextWidth(l.Text, 0, scale);
      int32_t x = Left + (HorzAreaWidth - w) / 2;
      int32_t y = RoundHalfEven(Top + l.Y) - (l.IsHeading ? 1 : 0);
      GlobGameText->DrawText(x, y, l.Text, scale, 0, l.Alpha, 0, 3);
    }
  }
  if (!any) {
    ++restarts_;
    Start();
  }
}
