/*
 * Measures Ogg Vorbis data by walking its page headers, and decodes it to interleaved stereo
 * floats at the mixer's rate. Decode takes frames from src_ at pos_; when they run short, Refill
 * drops the frames already passed and appends the next block from the library, which pulls its
 * bytes through Read. Open must succeed before Decode gives anything. It resets offset_, src_ and
 * pos_ together, so opening again starts from the first byte.
 */
#include "platform/VorbisDecoder.h"

#include <algorithm>
#include <cstring>

#include "platform/Mixer.h"

namespace plat {

namespace {

// With the mixer at 44100 Hz these limits keep step_ between about 0.023 and 8.7 source frames per
// output frame.
constexpr long kMinRate = 1000, kMaxRate = 384000;

bool LinkFits(const vorbis_info* vi) {
  return vi && vi->channels >= 1 && vi->rate >= kMinRate && vi->rate <= kMaxRate;
}

// Built byte by byte, so host byte order and alignment do not matter: 44 AC 00 00 gives 0xAC44,
// which is 44100.
uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

bool ProbeVorbis(const std::vector<uint8_t>& b, double& seconds) {
  seconds = 0;
  size_t at = 0;
  uint32_t serial = 0;
  long rate = 0;
  int64_t lastGranule = 0;
  bool first = true;
  while (at + 27 <= b.size()) {
    if (std::memcmp(&b[at], "OggS", 4) != 0) {
      static constexpr uint8_t kCapture[4] = {'O', 'g', 'g', 'S'};
      // Out of step with the pages: the search starts one byte further on, so the loop moves
      // forward even through damaged data.
      const auto next = std::search(b.begin() + static_cast<std::ptrdiff_t>(at + 1), b.end(),
                                    std::begin(kCapture), std::end(kCapture));
      if (next == b.end()) break;
      at = static_cast<size_t>(next - b.begin());
      continue;
    }
    const uint8_t segments = b[at + 26];
    if (at + 27 + segments > b.size()) break;
    // The body length is the sum of the segment table: entries 255, 255 and 10 make 520 bytes.
    size_t body = 0;
    for (int i = 0; i < segments; ++i) body += b[at + 27 + static_cast<size_t>(i)];
    const size_t data = at + 27 + segments;
    const uint32_t pageSerial = Le32(&b[at + 14]);
    int64_t granule = 0;
    std::memcpy(&granule, &b[at + 6], 8);
    const bool begins = (b[at + 5] & 2) != 0;
    if (begins && data + 16 <= b.size() && b[data] == 1 &&
        std::memcmp(&b[data + 1], "vorbis", 6) == 0) {
      // A new link closes the one before it: a last granule of 441000 at 44100 Hz adds 10 seconds
      // before rate and lastGranule are replaced.
      if (!first && rate > 0 && lastGranule > 0)
        seconds += static_cast<double>(lastGranule) / static_cast<double>(rate);
      const int channels = b[data + 11];
      rate = static_cast<long>(Le32(&b[data + 12]));
      if (channels < 1 || rate < kMinRate || rate > kMaxRate) return false;  // any link
      first = false;
      serial = pageSerial;
      lastGranule = 0;
    } else if (first) {
      return false;  // the first page must be the identification header
    } else if (pageSerial == serial && granule > 0) {
      lastGranule = granule;
    }
    at = data + body;
  }
  if (first) return false;
  if (rate > 0 && lastGranule > 0)
    seconds += static_cast<double>(lastGranule) / static_cast<double>(rate);
  else if (seconds == 0)
    seconds = 1e9;  // no length known: stream it
  return true;
}

bool TVorbisDecoder::Open() {
  // A rewind arrives here with the old decoder still open, and opening over it would leak the
  // library's state.
  Close();
  offset_ = 0;
  src_.clear();
  pos_ = 0;
  if (!bytes_) return false;
  ov_callbacks io{};
  io.read_func = Read;
  if (ov_open_callbacks(this, &vf_, nullptr, 0, io) != 0) return false;
  open_ = true;
  const vorbis_info* vi = ov_info(&vf_, -1);
  if (!LinkFits(vi)) {
    Close();
    return false;
  }
  channels_ = vi->channels;
  step_ = static_cast<double>(vi->rate) / TMixer::kRate;
  return true;
}

size_t TVorbisDecoder::Decode(float* out, size_t maxFrames) {
  if (!open_) return 0;
  size_t produced = 0;
  if (step_ == 1.0) {  // the device rate already: straight copies
    while (produced < maxFrames) {
      const size_t i0 = static_cast<size_t>(pos_);
      const size_t have = src_.size() / 2;
      if (i0 >= have) {
        if (!Refill()) break;
        continue;
      }
      const size_t n = std::min(have - i0, maxFrames - produced);
      std::copy(src_.begin() + static_cast<std::ptrdiff_t>(i0 * 2),
                src_.begin() + static_cast<std::ptrdiff_t>((i0 + n) * 2), out + produced * 2);
      produced += n;
      pos_ += static_cast<double>(n);
    }
    return produced;
  }
  while (produced < maxFrames) {
    size_t i0 = static_cast<size_t>(pos_);
    // Interpolation also needs the frame after i0: at pos_ 2.5 the output lies halfway between
    // frames 2 and 3.
    if (i0 + 1 >= src_.size() / 2) {
      if (!Refill()) break;
      continue;
    }
    const float frac = static_cast<float>(pos_ - static_cast<double>(i0));
    const float* a = &src_[i0 * 2];
    out[produced * 2] = a[0] + (a[2] - a[0]) * frac;
    out[produced * 2 + 1] = a[1] + (a[3] - a[1]) * frac;
    ++produced;
    pos_ += step_;
  }
  return produced;
}

size_t TVorbisDecoder::Read(void* ptr, size_t size, size_t count, void* self) {
  auto* d = static_cast<TVorbisDecoder*>(self);
  if (size == 0) return 0;
  const size_t left = d->bytes_->size() - d->offset_;
  const size_t n = std::min(count, left / size);
  std::memcpy(ptr, d->bytes_->data() + d->offset_, n * size);
  d->offset_ += n * size;
  return n;
}

bool TVorbisDecoder::Refill() {
  const size_t keep = static_cast<size_t>(pos_);
  const size_t have = src_.size() / 2;
  // Whole frames go, the fraction stays: at pos_ 1023.5 with 1024 frames held, 1023 are dropped,
  // the last remains as left neighbour and pos_ becomes 0.5.
  if (keep > 0) {
    const size_t drop = std::min(keep, have);
    src_.erase(src_.begin(), src_.begin() + static_cast<std::ptrdiff_t>(drop * 2));
    pos_ -= static_cast<double>(drop);
  }
  for (int attempts = 0; attempts < 64; ++attempts) {
    float** pcm = nullptr;
    int section = 0;
    const long n = ov_read_float(&vf_, &pcm, 1024, &section);
    // A hole is a gap in the data that decoding can get past; the limit of 64 tries bounds the
    // time spent here.
    if (n == OV_HOLE) continue;
    if (n <= 0) return false;
    // Every link of a chained file has its own layout: the samples just read are laid out
    // as the current link says, and a link that does not fit ends the sound.
    const vorbis_info* vi = ov_info(&vf_, -1);
    if (!LinkFits(vi) || !pcm) return false;
    channels_ = vi->channels;
    step_ = static_cast<double>(vi->rate) / TMixer::kRate;
    // The library owns these arrays and reuses them, so the samples are copied out before the next
    // read. A mono link feeds both sides.
    const float* left = pcm[0];
    const float* right = channels_ > 1 ? pcm[1] : pcm[0];
    const size_t base = src_.size();
    src_.resize(base + static_cast<size_t>(n) * 2);
    float* dst = src_.data() + base;
    for (long i = 0; i < n; ++i) {
      dst[i * 2] = left[i];
      dst[i * 2 + 1] = right[i];
    }
    return true;
  }
  return false;
}

}  // namespace plat
