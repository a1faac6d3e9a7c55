// Where a slow frame's time went: with JW_FRAME_LOG naming a file, the frame loop's parts are
// timed and every frame that took longer than 40 ms (from the end of the one before) appends a
// line with the time of each part. Without it a part costs one flag test.
#pragma once

#include <cstdint>

namespace plat {

enum class TFramePart : int {
  Events,       // input and window events, with what their handlers do
  Music,        // the music box's update
  Draw,         // the scene's drawing, with what it starts
  SceneSwitch,  // the leave and enter actions of a scene change
  Pictures,     // pictures loaded into the image list (decode waits and adds)
  Decode,       // pictures decoded ahead started
  Transition,   // the fade's update
  Finish,       // the batch's end
  Present,      // the frame shown, with the rasteriser's work left
  Raster,       // the rasteriser's work left at the frame's end
  Sleep,        // the loop asleep until the next frame
  Sound,        // sounds and music opened
  Count
};

bool FrameProfileOn();

// Ends a frame: a slow one is written out, and the parts start again from zero.
void EndProfiledFrame();

// Adds the time it lives to its part. Nested parts count in both.
class TFramePartTimer {
 public:
  explicit TFramePartTimer(TFramePart part);
  ~TFramePartTimer();
  TFramePartTimer(const TFramePartTimer&) = delete;
  TFramePartTimer& operator=(const TFramePartTimer&) = delete;

 private:
  int part_;
  uint64_t start_;
};

}  // namespace plat
