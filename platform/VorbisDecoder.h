// Ogg Vorbis files held in memory: a look at their pages before decoding, and their decoding to
// the mixer's rate.
#pragma once

#include <vorbis/vorbisfile.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace plat {

// A look at the file's pages without decoding: true when it starts with a Vorbis
// identification header and every link's header (channels, rate) fits; seconds is the sum over its
// links of the last granule position by that link's rate (a guess for damaged files, used only to
// choose between memory and streaming).
bool ProbeVorbis(const std::vector<uint8_t>& b, double& seconds);

// An Ogg Vorbis file held in memory, decoded to 44.1 kHz stereo (resampled linearly when its
// rate differs). Opened without seeking: a chained file's links are met as they come, each
// checked before its samples are used, and rewinding opens it again.
class TVorbisDecoder {
 public:
  explicit TVorbisDecoder(std::shared_ptr<const std::vector<uint8_t>> bytes)
      : bytes_(std::move(bytes)) {}
  ~TVorbisDecoder() { Close(); }
  TVorbisDecoder(const TVorbisDecoder&) = delete;
  TVorbisDecoder& operator=(const TVorbisDecoder&) = delete;

  bool Open();
  bool Rewind() { return Open(); }
  // Up to maxFrames stereo frames into out; 0 at the end of the file.
  size_t Decode(float* out, size_t maxFrames);

 private:
  static size_t Read(void* ptr, size_t size, size_t count, void* self);
  void Close() {
    if (open_) ov_clear(&vf_);
    open_ = false;
  }
  bool Refill();

  std::shared_ptr<const std::vector<uint8_t>> bytes_;
  size_t offset_ = 0;
  OggVorbis_File vf_{};
  bool open_ = false;
  int channels_ = 1;
  double step_ = 1;
  std::vector<float> src_;  // stereo source frames not yet passed
  double pos_ = 0;          // position in src_ in source frames
};

}  // namespace plat
