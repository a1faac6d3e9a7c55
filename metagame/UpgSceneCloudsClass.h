// Two cloud layers that turn slowly to and fro over every page of the book.
#pragma once

class TOmegaImageList;

class TUpgSceneClouds {
 public:
  explicit TUpgSceneClouds(TOmegaImageList* images) : OmgImgList(images) {}

  void Draw();
  double Angle(int layer) const { return angles_[layer & 1]; }

 private:
  TOmegaImageList* OmgImgList;
  double angles_[2] = {0, 6.6};
};
