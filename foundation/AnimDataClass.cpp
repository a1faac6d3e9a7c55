/*
 * Holds the sequence text and a 1-based position that GetFrame reads and NextFrame moves. Position
 * 0, set at construction and by Reset, means not yet started.
 */
#include "foundation/AnimDataClass.h"

void TAnimData::SetSeq(const std::string& seq) {
  seq_ = seq.substr(0, 255);
  for (char& c : seq_)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
}

int32_t TAnimData::FrameOf(char ch) {
  if (ch == '-') return kBlankFrame;
  if (ch >= '1' && ch <= '9') return ch - '1';
  // Letters and digits share the low frames: '3' and 'C' both give 2. A lower-case letter passed
  // in directly gives 0, as only SetSeq changes case.
  if (ch >= 'A' && ch <= 'Z') return ch - 'A';
  return 0;
}

int32_t TAnimData::GetFrame() {
  if (position_ < 1) position_ = 1;
  // position_ is at least 1 by now, so the cast cannot wrap a negative value, and an empty
  // sequence ends here too.
  if (static_cast<size_t>(position_) > seq_.size()) return kBlankFrame;
  return FrameOf(seq_[static_cast<size_t>(position_) - 1]);
}

void TAnimData::NextFrame() {
  int32_t length = static_cast<int32_t>(seq_.size());
  ++position_;
  if (position_ >= length) position_ = Looped ? 1 : length;
}

// An empty sequence has no frame to wait for: it is at its end at once.
bool TAnimData::IsLastFrame() const {
  return seq_.empty() || position_ == static_cast<int32_t>(seq_.size());
}

bool TAnimData::IsBlankFrame() {
  return GetFrame() == kBlankFrame;
}
