/*
 * Fades the help picture in while Draw is called frame after frame, from the zero alpha that Reset
 * leaves. LoadImages goes through the owner's callback, while drawing and freeing use the image
 * list.
 */
#include "shell/HelpPagesClass.h"

#include "foundation/GeneralMethods.h"
#include "platform/OmegaImageList.h"

void THelpPages::Reset() {
  for (int32_t& a : alpha_) a = 0;
  pageIdx_ = 1;
  prevPage_ = 1;
}

void THelpPages::LoadImages() {
  for (int i = 1; i <= kPageCount; ++i) {
    if (OnLoadAnImage) OnLoadAnImage("Help" + std::to_string(i) + ".jpg");
  }
}

void THelpPages::FreeImages() {
  // Falls back to the shared list when the constructor was given none.
  TOmegaImageList* list = OmgImgList ? OmgImgList : SharedImageList();
  if (list) list->Remove("Help1");
}

void THelpPages::Draw() {
  for (int i = 1; i <= kPageCount; ++i)
    ApproachInt(alpha_[i - 1], AlphaStep, i == pageIdx_ ? 255 : 0);
  for (int page : {static_cast<int>(pageIdx_), static_cast<int>(prevPage_)}) {
    int32_t a = PageAlpha(page);
    // An alpha of 10 or less skips the draw call.
    if (a > 10)
      DrawImageWith(OmgImgList, "Help" + std::to_string(page), 0, 0, 0, 0, 0, 1, 1, 255, 255, 255,
                    a, 0, 0);
  }
}
