/*
 * Runs a two-button question window from opening to answer. CreateParts has to come before the
 * window can appear; Show then picks texts and button images, resets the answer and starts the
 * slide. A click records the answer, calls its callback and starts hiding, and OnHidingComplete
 * finally passes the answer on. Text positions are worked out again from the window's position at
 * each Draw.
 */
#include "shell/GameConfirmWindowClass.h"

#include "foundation/GeneralMethods.h"
#include "foundation/GlobalGameTextClass.h"
#include "foundation/TextStringsClass.h"

namespace {

const char* PositiveImage(TPositiveButtonKind kind) {
  return kind == pbYes ? "WindowYesButton" : "WindowOKButton";
}
const char* NegativeImage(TNegativeButtonKind kind) {
  return kind == nbNo ? "WindowNoButton" : "WindowCancelButton";
}

}  // namespace

TGameConfirmWindow::TGameConfirmWindow(TOmegaImageList* images, int16_t* cursor,
                                       TGlobalGameText* text, const TTextStrings* texts)
    : OmgImgList(images), cursor_(cursor), GlobGameText(text), TextStringsComp(texts) {}

// The callbacks capture this, so the object must stay at its address once they are set.
void TGameConfirmWindow::CreateParts() {
  window_ = std::make_unique<TGameMenuWindow>(OmgImgList);
  window_->WindowImg = "ConfirmWindow";
  window_->Left = Left;
  window_->Top = Top;
  // Hiding shares the shown x and differs in y, so the window moves straight up and down.
  window_->HidingXPos = Left;
  window_->HidingYPos = -190;
  window_->ShowDir = sdToDown;
  window_->MoveStep = 85;
  positive_ = std::make_unique<TGameButton>(OmgImgList, cursor_);
  negative_ = std::make_unique<TGameButton>(OmgImgList, cursor_);
  // Parked far outside until the first position update places them.
  for (TGameButton* b : {positive_.get(), negative_.get()}) b->SetPos(-999, -999);
  positive_->ImageName = PositiveImage(positiveKind_);
  negative_->ImageName = NegativeImage(negativeKind_);
  window_->OnPosUpdate = [this](TPoint pos) { PlaceButtons(pos); };
  // The wrapper looks up the outer callback when it fires, so that one may be assigned after
  // CreateParts.
  window_->OnStartShowing = [this] {
    if (OnStartShowing) OnStartShowing();
  };
  window_->OnStartHiding = [this] {
    if (OnStartHiding) OnStartHiding();
  };
  window_->OnHidingComplete = [this] {
    if (OnHidingComplete) OnHidingComplete(answer_);
  };
  positive_->OnClick = [this] {
    // The answer is set before the callback and before hiding starts, so it is ready whenever
    // OnHidingComplete fires.
    answer_ = true;
    if (OnPositiveButtonClick) OnPositiveButtonClick();
    window_->StartHiding();
  };
  negative_->OnClick = [this] {
    answer_ = false;
    if (OnNegativeButtonClick) OnNegativeButtonClick();
    window_->StartHiding();
  };
}

void TGameConfirmWindow::PlaceButtons(TPoint pos) {
  positive_->SetPos(pos.X + 67, pos.Y + 136);
  negative_->SetPos(pos.X + 228, pos.Y + 136);
}

void TGameConfirmWindow::SetPositiveButtonKind(TPositiveButtonKind kind) {
  positiveKind_ = kind;
  // Before CreateParts the kind is just remembered, and CreateParts applies it.
  if (positive_) positive_->ImageName = PositiveImage(kind);
}

void TGameConfirmWindow::SetNegativeButtonKind(TNegativeButtonKind kind) {
  negativeKind_ = kind;
  if (negative_) negative_->ImageName = NegativeImage(kind);
}

void TGameConfirmWindow::UpdateButtonSizes() {
  if (positive_) positive_->UpdateSizeFromImage();
  if (negative_) negative_->UpdateSizeFromImage();
}

// A description directly follows its title in the texts: kind 5 gives entries 19 and 20. Kinds
// above 8 return false and leave both outputs untouched.
bool TGameConfirmWindow::EntriesOf(uint8_t kind, int& titleEntry, int& descEntry) {
  // Leaving the level and closing the window during play ask the same question.
  static const int kTitles[9] = {1, 7, 10, 16, 16, 19, 13, 4, 4};
  if (kind > 8) return false;
  titleEntry = kTitles[kind];
  descEntry = titleEntry + 1;
  return true;
}

void TGameConfirmWindow::Show(uint8_t kind, TPositiveButtonKind positive,
                              TNegativeButtonKind negative) {
  kind_ = kind;
  SetPositiveButtonKind(positive);
  SetNegativeButtonKind(negative);
  // Cleared first, so an unknown kind or absent texts show an empty window and not the previous
  // question.
  title_.clear();
  for (std::string& d : desc_) d.clear();
  int titleEntry = 0, descEntry = 0;
  if (TextStringsComp && EntriesOf(kind, titleEntry, descEntry)) {
    title_ = TextStringsComp->GameConfirms(titleEntry).substr(0, 255);
    const std::string& desc = TextStringsComp->GameConfirms(descEntry);
    for (int i = 0; i < 3; ++i)
      desc_[i] =
          WrapTextLine(fkVovozuroNormal, desc, -1, 0.55f, MaxDescTextWidth, i + 1).substr(0, 255);
  }
  // Counts as a negative answer until the positive button is clicked.
  answer_ = false;
  if (window_) window_->StartShowing();
}

// Centres the description around wy + 92. With a gap of 30, one line stands at 92, two at 77 and
// 107, three at 62, 92 and 122. DescX comes from the first line alone, and the others share its
// left edge.
TConfirmLayout TGameConfirmWindow::Layout(int32_t wx, int32_t wy) const {
  TConfirmLayout l;
  int32_t w = GlobGameText ? GlobGameText->TextWidth(title_, -1, 0.6f) : 0;
  l.TitleX = (350 - w) / 2 + wx + 40;
  l.TitleY = wy + 27;
  int32_t v = GlobGameText ? GlobGameText->TextWidth(desc_[0], -1, 0.55f) : 0;
  l.DescX = (370 - v) / 2 + wx + 26;
  int32_t y0 = wy + 92;
  int lines = 1;
  if (!desc_[1].empty()) lines = 2;
  // An empty middle line takes no place: first and third text count as two lines.
  if (!desc_[2].empty()) lines = desc_[1].empty() ? 2 : 3;
  int32_t g = DescsGap, h = DescsGap / 2;
  int32_t first = y0 - (lines - 1) * h;
  for (int i = 0; i < 3; ++i) l.DescY[i] = first + i * g;
  l.DescLines = lines;
  return l;
}

void TGameConfirmWindow::Draw() {
  if (!window_) return;
  window_->Update();
  window_->Draw();
  TPoint p = window_->Pos();
  TConfirmLayout l = Layout(p.X, p.Y);
  if (GlobGameText) {
    GlobGameText->DrawText(l.TitleX, l.TitleY, title_, 0.6f, -1, 215, 0, 3);
    GlobGameText->DrawText(l.DescX, l.DescY[0], desc_[0], 0.55f, -1, 215, 0, 3);
    // Counts the places used, so a third text after an empty second moves up into the second
    // place.
    int k = 1;
    for (int i = 1; i < 3; ++i) {
      if (desc_[i].empty()) continue;
      GlobGameText->DrawText(l.DescX, l.DescY[k], desc_[i], 0.55f, -1, 215, 0, 3);
      ++k;
    }
  }
  positive_->Draw();
  negative_->Draw();
}

void TGameConfirmWindow::MouseDown(int32_t x, int32_t y, int button) {
  // One test covers both buttons, since CreateParts makes them together.
  if (!positive_) return;
  positive_->MouseDown(x, y, button);
  negative_->MouseDown(x, y, button);
}

void TGameConfirmWindow::MouseMove(int32_t x, int32_t y) {
  if (!positive_) return;
  positive_->MouseMove(x, y);
  negative_->MouseMove(x, y);
}

void TGameConfirmWindow::MouseUp(int32_t x, int32_t y) {
  if (!positive_) return;
  positive_->MouseUp(x, y);
  negative_->MouseUp(x, y);
}
