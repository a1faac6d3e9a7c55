// A sprite's frame sequence written as text, one character per frame: "1".."9" frames 0..8,
// "A".."Z" frames 0..25, "-" the blank frame -999 (drawn as nothing).
#pragma once

#include <cstdint>
#include <string>

class TAnimData {
 public:
  static constexpr int32_t kBlankFrame = -999;

  TAnimData() = default;

  const std::string& Seq() const { return seq_; }
  // Stored upper-cased (a..z), cut to 255 characters; the position is kept.
  void SetSeq(const std::string& seq);
  bool Looped = true;

  // Raises a position below 1 to 1, then the frame at the position. An empty sequence, or a
  // position past its end, gives the blank frame.
  int32_t GetFrame();
  // Next position: past the end, looped back to 1, else held on the last character.
  void NextFrame();
  // True on the last character, and always for an empty sequence.
  bool IsLastFrame() const;
  bool IsBlankFrame();
  void Reset() { position_ = 0; }
  int32_t Position() const { return position_; }

  // Frame of one sequence character (0 for characters outside the alphabet).
  static int32_t FrameOf(char ch);

 private:
  std::string seq_ = "1";
  int32_t position_ = 0;
};
