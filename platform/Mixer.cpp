#include "platform/Mixer.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace plat {

namespace {

constexpr size_t kChunkFrames = 2048;

// An Ogg Vorbis file decoded to 44.1 kHz stereo, resampled linearly when its rate differs.
class TVorbisDecoder {
 public:
  ~TVorbisDecoder() {
    if (open_) ov_clear(&vf_);
  }
  bool Open(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    if (ov_open_callbacks(f, &vf_, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0) {
      std::fclose(f);
      return false;
    }
    open_ = true;
    const vorbis_info* vi = ov_info(&vf_, -1);
    if (!vi || vi->channels < 1 || vi->rate < 1000 || vi->rate > 384000) return false;
    channels_ = vi->channels;
    step_ = static_cast<double>(vi->rate) / TMixer::kRate;
    return true;
  }
  double Seconds() {
    const double t = ov_time_total(&vf_, -1);
    return t < 0 ? 1e9 : t;
  }
  bool Rewind() {
    src_.clear();
    pos_ = 0;
    if (ov_pcm_seek(&vf_, 0) != 0 && ov_raw_seek(&vf_, 0) != 0) return false;
    return true;
  }
  // Up to maxFrames stereo frames into out; 0 at the end of the file.
  size_t Decode(float* out, size_t maxFrames) {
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

 private:
  bool Refill() {
    const size_t keep = static_cast<size_t>(pos_);
    const size_t have = src_.size() / 2;
    if (keep > 0) {
      const size_t drop = std::min(keep, have);
      src_.erase(src_.begin(), src_.begin() + static_cast<std::ptrdiff_t>(drop * 2));
      pos_ -= static_cast<double>(drop);
    }
    for (int attempts = 0; attempts < 64; ++attempts) {
      float** pcm = nullptr;
      int section = 0;
      const long n = ov_read_float(&vf_, &pcm, 1024, &section);
      if (n == OV_HOLE) continue;
      if (n <= 0) return false;
      // A chained file may change its layout midway.
      if (const vorbis_info* vi = ov_info(&vf_, -1);
          vi && vi->channels >= 1 && vi->rate >= 1000 && vi->rate <= 384000) {
        channels_ = vi->channels;
        step_ = static_cast<double>(vi->rate) / TMixer::kRate;
      }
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

  OggVorbis_File vf_{};
  bool open_ = false;
  int channels_ = 1;
  double step_ = 1;
  std::vector<float> src_;  // stereo source frames not yet passed
  double pos_ = 0;          // position in src_ in source frames
};

float Clip(float v) {
  return v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v);
}

}  // namespace

struct TMixStream {
  HSTREAM Handle = 0;
  bool Loop = false;
  bool Streamed = false;
  std::vector<float> Pcm;  // in-memory sound: stereo frames

  // Playback, under the mixer's mixMutex_.
  size_t Pos = 0;
  bool Playing = false;
  bool Ended = false;
  float Gain = 1.0f;

  // Streamed file: the decoder works under DecodeMutex; the ring is single producer (the
  // holder of DecodeMutex), single consumer (Mix).
  std::mutex DecodeMutex;
  std::unique_ptr<TVorbisDecoder> Decoder;
  std::vector<float> Ring;
  size_t RingFrames = 0;                 // a power of two
  std::atomic<size_t> Head{0}, Tail{0};  // frames written and read, ever
  std::atomic<bool> Eof{false};
  std::vector<float> Chunk;  // decoder scratch
  int EmptyPasses = 0;       // looped files that yield nothing

  size_t FreeFrames() const { return RingFrames - (Head.load() - Tail.load()); }
  void Write(const float* frames, size_t n) {
    size_t head = Head.load(std::memory_order_relaxed);
    for (size_t i = 0; i < n; ++i, ++head) {
      const size_t at = (head & (RingFrames - 1)) * 2;
      Ring[at] = frames[i * 2];
      Ring[at + 1] = frames[i * 2 + 1];
    }
    Head.store(head, std::memory_order_release);
  }
  // Decodes while the ring has room; the caller holds DecodeMutex.
  void Fill(size_t limit) {
    size_t budget = limit;
    while (!Eof.load() && budget > 0) {
      const size_t room = std::min(FreeFrames(), budget);
      if (room < 256) break;
      const size_t want = std::min(room, kChunkFrames);
      const size_t got = Decoder->Decode(Chunk.data(), want);
      if (got > 0) {
        Write(Chunk.data(), got);
        budget -= got;
        EmptyPasses = 0;
        continue;
      }
      if (Loop && EmptyPasses < 2 && Decoder->Rewind()) {
        ++EmptyPasses;
        continue;
      }
      Eof.store(true);
    }
  }
};

TMixer::TMixer() : TMixer(Options{}) {}

TMixer::TMixer(const Options& options) : options_(options) {
  mixList_.reserve(4096);
  if (options_.DecoderThread) decoder_ = std::thread([this] { DecoderLoop(); });
}

TMixer::~TMixer() {
  StopSilentPump();
  {
    std::lock_guard<std::mutex> lock(decoderWake_);
    stopping_ = true;
  }
  decoderCv_.notify_all();
  if (decoder_.joinable()) decoder_.join();
}

std::shared_ptr<TMixStream> TMixer::Find(HSTREAM stream) {
  std::lock_guard<std::mutex> lock(tableMutex_);
  auto it = table_.find(stream);
  return it == table_.end() ? nullptr : it->second;
}

HSTREAM TMixer::Open(const std::string& path, bool loop) {
  auto s = std::make_shared<TMixStream>();
  auto decoder = std::make_unique<TVorbisDecoder>();
  if (!decoder->Open(path)) return 0;
  s->Loop = loop;
  if (decoder->Seconds() <= options_.MaxMemorySeconds) {
    // Decode it whole, with a cap in case the stated length lies.
    const size_t cap = static_cast<size_t>((options_.MaxMemorySeconds + 1) * kRate);
    std::vector<float> chunk(kChunkFrames * 2);
    size_t got;
    while (s->Pcm.size() / 2 < cap && (got = decoder->Decode(chunk.data(), kChunkFrames)) > 0)
      s->Pcm.insert(s->Pcm.end(), chunk.begin(),
                    chunk.begin() + static_cast<std::ptrdiff_t>(got * 2));
    s->Pcm.shrink_to_fit();
  } else {
    s->Streamed = true;
    size_t frames = 1024;
    while (frames < options_.RingSeconds * kRate) frames *= 2;
    s->RingFrames = frames;
    s->Ring.assign(frames * 2, 0.0f);
    s->Chunk.assign(kChunkFrames * 2, 0.0f);
    s->Decoder = std::move(decoder);
    std::lock_guard<std::mutex> dl(s->DecodeMutex);
    s->Fill(kChunkFrames);
  }
  {
    std::lock_guard<std::mutex> lock(tableMutex_);
    s->Handle = next_++;
    if (next_ == 0) next_ = 1;
    table_[s->Handle] = s;
  }
  {
    std::lock_guard<std::mutex> lock(mixMutex_);
    mixList_.push_back(s.get());
  }
  if (s->Streamed) decoderCv_.notify_all();
  return s->Handle;
}

void TMixer::Restart(TMixStream& s) {
  if (!s.Streamed) {
    std::lock_guard<std::mutex> lock(mixMutex_);
    s.Pos = 0;
    s.Ended = false;
    s.Playing = true;
    return;
  }
  std::lock_guard<std::mutex> dl(s.DecodeMutex);
  const bool rewound = s.Decoder->Rewind();
  {
    std::lock_guard<std::mutex> lock(mixMutex_);
    s.Head.store(0);
    s.Tail.store(0);
    s.Eof.store(!rewound);
    s.EmptyPasses = 0;
    s.Ended = false;
    s.Playing = true;
  }
  s.Fill(kChunkFrames * 2);  // enough to start at once; the decoder thread does the rest
  decoderCv_.notify_all();
}

bool TMixer::Play(HSTREAM stream, bool restart) {
  auto s = Find(stream);
  if (!s) return false;
  bool resume = false;
  {
    std::lock_guard<std::mutex> lock(mixMutex_);
    if (!restart && s->Playing) return true;
    resume = !restart && !s->Ended && (s->Pos > 0 || s->Tail.load() > 0);
    if (resume) s->Playing = true;
  }
  if (!resume) Restart(*s);
  return true;
}

bool TMixer::Stop(HSTREAM stream) {
  auto s = Find(stream);
  if (!s) return false;
  std::lock_guard<std::mutex> lock(mixMutex_);
  s->Playing = false;
  return true;
}

bool TMixer::IsActive(HSTREAM stream) {
  auto s = Find(stream);
  if (!s) return false;
  std::lock_guard<std::mutex> lock(mixMutex_);
  return s->Playing;
}

bool TMixer::SetVolume(HSTREAM stream, int volume) {
  auto s = Find(stream);
  if (!s) return false;
  std::lock_guard<std::mutex> lock(mixMutex_);
  s->Gain = static_cast<float>(std::clamp(volume, 0, 100)) / 100.0f;
  return true;
}

bool TMixer::Free(HSTREAM stream) {
  std::shared_ptr<TMixStream> s;
  {
    std::lock_guard<std::mutex> lock(tableMutex_);
    auto it = table_.find(stream);
    if (it == table_.end()) return false;
    s = it->second;
    table_.erase(it);
  }
  std::lock_guard<std::mutex> lock(mixMutex_);
  mixList_.erase(std::remove(mixList_.begin(), mixList_.end(), s.get()), mixList_.end());
  return true;  // the decoder thread may still hold it; the last owner closes the file
}

bool TMixer::IsStreamed(HSTREAM stream) {
  auto s = Find(stream);
  return s && s->Streamed;
}

int TMixer::StreamCount() {
  std::lock_guard<std::mutex> lock(tableMutex_);
  return static_cast<int>(table_.size());
}

void TMixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  const size_t n = static_cast<size_t>(frames);
  std::fill(out, out + n * 2, 0.0f);
  std::lock_guard<std::mutex> lock(mixMutex_);
  for (TMixStream* s : mixList_) {
    if (!s->Playing) continue;
    const float g = s->Gain;
    size_t done = 0;
    if (!s->Streamed) {
      const size_t total = s->Pcm.size() / 2;
      while (done < n) {
        if (s->Pos >= total) {
          if (s->Loop && total > 0) {
            s->Pos = 0;
            continue;
          }
          s->Playing = false;
          s->Ended = true;
          break;
        }
        const size_t take = std::min(n - done, total - s->Pos);
        const float* src = &s->Pcm[s->Pos * 2];
        float* dst = out + done * 2;
        for (size_t i = 0; i < take * 2; ++i) dst[i] += src[i] * g;
        s->Pos += take;
        done += take;
      }
      continue;
    }
    const size_t head = s->Head.load(std::memory_order_acquire);
    size_t tail = s->Tail.load(std::memory_order_relaxed);
    const size_t take = std::min(n, head - tail);
    const size_t mask = s->RingFrames - 1;
    for (size_t i = 0; i < take; ++i, ++tail) {
      const size_t at = (tail & mask) * 2;
      out[i * 2] += s->Ring[at] * g;
      out[i * 2 + 1] += s->Ring[at + 1] * g;
    }
    s->Tail.store(tail, std::memory_order_release);
    if (take < n && s->Eof.load() && s->Head.load(std::memory_order_acquire) == tail) {
      s->Playing = false;
      s->Ended = true;
    }
  }
  for (size_t i = 0; i < n * 2; ++i) out[i] = Clip(out[i]);
}

void TMixer::ServiceDecoder() {
  std::vector<std::shared_ptr<TMixStream>> streams;
  {
    std::lock_guard<std::mutex> lock(tableMutex_);
    for (auto& [h, s] : table_)
      if (s->Streamed) streams.push_back(s);
  }
  for (auto& s : streams) {
    std::lock_guard<std::mutex> dl(s->DecodeMutex);
    s->Fill(s->RingFrames);
  }
}

void TMixer::DecoderLoop() {
  std::unique_lock<std::mutex> lock(decoderWake_);
  while (!stopping_) {
    lock.unlock();
    ServiceDecoder();
    lock.lock();
    decoderCv_.wait_for(lock, std::chrono::milliseconds(10), [this] { return stopping_; });
  }
}

void TMixer::StartSilentPump() {
  if (pumpRunning_.exchange(true)) return;
  pumpBuffer_.assign(1024 * 2, 0.0f);
  pump_ = std::thread([this] {
    auto next = std::chrono::steady_clock::now();
    const auto block = std::chrono::microseconds(1024LL * 1000000LL / kRate);
    while (pumpRunning_.load()) {
      Mix(pumpBuffer_.data(), 1024);
      next += block;
      std::this_thread::sleep_until(next);
    }
  });
}

void TMixer::StopSilentPump() {
  if (!pumpRunning_.exchange(false)) return;
  if (pump_.joinable()) pump_.join();
}

}  // namespace plat
