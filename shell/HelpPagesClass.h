// The help screen: one page picture that fades in.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/GeneralDataClass.h"

// Holds the state of a fading help screen: an alpha for each page, the page shown and the page
// before it. Draw moves the alphas by AlphaStep per call, so the fade's speed follows the frame
// rate. The owner must set the callback before LoadImages, which otherwise asks for nothing.
class TOmegaImageList;
class TGlobalGameText;

using THelpPagesLoadAnImageEvent = std::function<void(const std::string& AFileName)>;

class THelpPages {
 public:
  static constexpr int kPageCount = 1;
  explicit THelpPages(TOmegaImageList* images, TGlobalGameText* text = nullptr)
      : OmgImgList(images), GlobGameText(text) {}

  int32_t AlphaStep = 20;
  THelpPagesLoadAnImageEvent OnLoadAnImage;

  uint8_t PageIdx() const { return pageIdx_; }
  int32_t PageAlpha(int page) const {
    // Pages count from 1 and alpha_ from 0; a page out of range reads as fully transparent.
    return page >= 1 && page <= kPageCount ? alpha_[page - 1] : 0;
  }
  void Reset();
  void LoadImages();
  void FreeImages();
  void Draw();

 private:
  TOmegaImageList* OmgImgList;
  int32_t alpha_[kPageCount] = {};
  uint8_t pageIdx_ = 1;
  uint8_t prevPage_ = 1;
  TGlobalGameText* GlobGameText = nullptr;
};
