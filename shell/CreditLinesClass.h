// The credits text scrolling upward line by line, each line fading in and out; starts over
// when every line has left.
#pragma once

#include <cstdint>
#include <string>

class TOmegaImageList;
class TGlobalGameText;
class TTextStrings;

class TCreditLines {
 public:
  static constexpr int kLines = 34;
  static constexpr size_t kMaxText = 40;
  // One line of the scroll. Y is measured down from Top and shrinks by 1 a draw; Alpha is 0 until
  // the line is set off.
  struct TLine {
    bool Active = false;
    std::string Text;
    bool IsHeading = false;
    float Y = 0;
    int32_t Alpha = 0;
  };

  explicit TCreditLines(TOmegaImageList* images, TGlobalGameText* text = nullptr,
                        const TTextStrings* texts = nullptr)
      : OmgImgList(images), GlobGameText(text), TextStringsComp(texts) {}
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t HorzAreaWidth = 288;
  int32_t MaxVertPos = 214;
  // Used twice by Draw: as the rise that releases the next line, and as the height near the top
  // where a line fades out.
  int32_t LineGap = 20;
  int32_t StartingAlpha = 45;
  int32_t MaxAlpha = 215;

  void LoadLines();
  void Start();
  void Draw();
  const TLine& Line(int i) const { return lines_[i - 1]; }  // 1..34
  int Count() const { return count_; }
  int Restarts() const { return restarts_; }

 private:
  TOmegaImageList* OmgImgList;
  TLine lines_[kLines];
  int count_ = 0;
  int restarts_ = 0;
  // May be null: the lines then still move and restart, but nothing is drawn.
  TGlobalGameText* GlobGameText = nullptr;
  // When null, the lines are loaded as empty texts.
  const TTextStrings* TextStringsComp = nullptr;
};
