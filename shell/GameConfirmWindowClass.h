// The game's question dialog: slides down with a title, up to three description lines and
// two buttons, and reports the answer once it has slid away again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/GameButtonClass.h"
#include "foundation/GameMenuWindowClass.h"
#include "foundation/GeneralDataClass.h"

class TOmegaImageList;
class TGlobalGameText;
class TTextStrings;

using TConfirmWindowHidingCompleteEvent = std::function<void(bool APositiveAnswer)>;

// Where the texts stand for a window part at (WX, WY).
struct TConfirmLayout {
  int32_t TitleX = 0, TitleY = 0;
  int32_t DescX = 0;
  int32_t DescY[3] = {0, 0, 0};
  int DescLines = 0;  // lines drawn (1 to 3)
};

class TGameConfirmWindow {
 public:
  explicit TGameConfirmWindow(TOmegaImageList* images, int16_t* cursor = nullptr,
                              TGlobalGameText* text = nullptr, const TTextStrings* texts = nullptr);

  int32_t Left = 0;
  int32_t Top = 0;
  int32_t DescsGap = 23;
  int32_t MaxDescTextWidth = 360;
  TNotifyEvent OnStartShowing, OnStartHiding, OnPositiveButtonClick, OnNegativeButtonClick;
  TConfirmWindowHidingCompleteEvent OnHidingComplete;

  void CreateParts();
  TPositiveButtonKind PositiveButtonKind() const { return positiveKind_; }
  TNegativeButtonKind NegativeButtonKind() const { return negativeKind_; }
  void SetPositiveButtonKind(TPositiveButtonKind kind);
  void SetNegativeButtonKind(TNegativeButtonKind kind);
  void UpdateButtonSizes();
  void Show(uint8_t kind, TPositiveButtonKind positive, TNegativeButtonKind negative);
  void Draw();
  void MouseDown(int32_t x, int32_t y, int button);
  void MouseMove(int32_t x, int32_t y);
  void MouseUp(int32_t x, int32_t y);

  // Title and description entries of "GameConfirms.txt" for a kind; false past kind 8.
  static bool EntriesOf(uint8_t kind, int& titleEntry, int& descEntry);
  TConfirmLayout Layout(int32_t wx, int32_t wy) const;

  uint8_t Kind() const { return kind_; }
  const std::string& Title() const { return title_; }
  const std::string& Desc(int line) const { return desc_[line - 1]; }  // 1..3
  bool Answer() const { return answer_; }
  TGameMenuWindow* WindowPart() { return window_.get(); }
  TGameButton* PositiveButton() { return positive_.get(); }
  TGameButton* NegativeButton() { return negative_.get(); }
  const TGameMenuWindow* WindowPart() const { return window_.get(); }
  const TGameButton* PositiveButton() const { return positive_.get(); }
  const TGameButton* NegativeButton() const { return negative_.get(); }

 private:
  TOmegaImageList* OmgImgList;
  int16_t* cursor_;  // where its buttons ask for the hand
  void PlaceButtons(TPoint pos);
  std::unique_ptr<TGameMenuWindow> window_;
  std::unique_ptr<TGameButton> positive_;
  std::unique_ptr<TGameButton> negative_;
  TPositiveButtonKind positiveKind_ = pbOK;
  TNegativeButtonKind negativeKind_ = nbCancel;
  uint8_t kind_ = 0;
  std::string title_;
  std::string desc_[3];
  bool answer_ = false;
  TGlobalGameText* GlobGameText = nullptr;
  const TTextStrings* TextStringsComp = nullptr;
};
