// The screen: binds the video back end to the window in the chosen display mode and frames
// each drawn frame (clear, begin scene, end scene and present).
#pragma once

#include <cstdint>

namespace plat {
class IVideo;
}

class TOmegaScreen {
 public:
  explicit TOmegaScreen(plat::IVideo* video);

  int Width = 800;  // the chosen mode
  int Height = 600;
  float ScaleX = 1;  // Width / 1366 and Height / 768
  float ScaleY = 1;
  int PictureLeft = 0;  // where the scaled 1366 x 768 screen starts inside the mode
  int PictureTop = 0;
  bool FullScreen = false;

  bool Initialize();  // binds to the window with Width x Height and FullScreen
  bool Reset();       // re-binds after FullScreen changed
  bool Ready() const;
  void Clear(uint32_t argb);
  void BeginScene();
  void EndScene();  // presents

 private:
  plat::IVideo* video_;
};
