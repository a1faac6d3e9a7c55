#include "platform/Mixer.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/ChecksApart.h"
#include "platform/Files.h"
#include "platform/FrameProfile.h"
#include "platform/SystemServices.h"
#include "platform/VorbisDecoder.h"

namespace plat {

namespace {

constexpr size_t kChunkFrames = 2048;

// The whole decode of a file, as the mixer would run it: true when the decoder got through.
bool DecodesWhole(const std::shared_ptr<const std::vector<uint8_t>>& bytes) {
  TVorbisDecoder decoder(bytes);
  if (!decoder.Open()) return false;
  std::vector<float> chunk(kChunkFrames * 2);
  while (decoder.Decode(chunk.data(), kChunkFrames) > 0) {
  }
  return true;
}

// The whole decode, away from the mixer's process.
const TCheckApart kWholeDecode("sound-decode", [](const std::vector<uint8_t>& bytes) {
  return DecodesWhole(
      std::shared_ptr<const std::vector<uint8_t>>(&bytes, [](const std::vector<uint8_t>*) {}));
});

int16_t ToSample(float v) {
  const float scaled = std::nearbyint(v * 32767.0f);
  return static_cast<int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

constexpr float kFromSample = 1.0f / 32768.0f;

}  // namespace

// What the check of one file's bytes found: 0 not known yet, 1 decodes, -1 refused.
struct TSoundCheck {
  std::atomic<int> Verdict{0};
  std::string Stamp;                                  // the file's size and time of change
  std::shared_ptr<const std::vector<uint8_t>> Bytes;  // until the verdict; under tableMutex_
  std::vector<std::string> Paths;                     // opened as; under tableMutex_
};

// A short sound decoded whole into 16-bit stereo frames, once, for every stream of its file.
struct TSoundPcm {
  std::shared_ptr<TSoundCheck> Check;
  std::shared_ptr<const std::vector<uint8_t>> Bytes;  // dropped once decoded
  size_t CapFrames = 0;
  std::mutex Mutex;
  std::atomic<bool> Ready{false};
  std::vector<int16_t> Samples;

  // Only once the file's verdict is in; a refused file is ready with no samples.
  void Decode() {
    std::lock_guard<std::mutex> lock(Mutex);
    if (Ready.load()) return;
    const int verdict = Check->Verdict.load();
    if (verdict == 0) return;
    TVorbisDecoder decoder(Bytes);
    if (verdict > 0 && decoder.Open()) {
      std::vector<float> chunk(kChunkFrames * 2);
      size_t got;
      while (Samples.size() / 2 < CapFrames &&
             (got = decoder.Decode(chunk.data(), kChunkFrames)) > 0)
        for (size_t i = 0; i < got * 2; ++i) Samples.push_back(ToSample(chunk[i]));
      Samples.shrink_to_fit();
    }
    Bytes.reset();
    Ready.store(true, std::memory_order_release);
  }
};

struct TMixStream {
  HSTREAM Handle = 0;
  bool Loop = false;
  bool Streamed = false;
  std::shared_ptr<TSoundCheck> Check;
  std::shared_ptr<TSoundPcm> Sound;  // in-memory sound

  // Playback, under the mixer's mixMutex_.
  size_t Pos = 0;
  bool Playing = false;
  bool Ended = false;
  float Gain = 1.0f;     // asked for
  float MixGain = 1.0f;  // reached at the end of the last block

  // Streamed file: the decoder works under DecodeMutex; the ring is single producer (the
  // holder of DecodeMutex), single consumer (Mix).
  std::mutex DecodeMutex;
  std::shared_ptr<const std::vector<uint8_t>> Bytes;
  std::unique_ptr<TVorbisDecoder> Decoder;
  std::vector<float> Ring;
  size_t RingFrames = 0;                 // a power of two
  std::atomic<size_t> Head{0}, Tail{0};  // frames written and read, ever
  std::atomic<bool> Eof{false};
  std::vector<float> Chunk;    // decoder scratch
  int EmptyPasses = 0;         // looped files that yield nothing
  bool AwaitingCheck = false;  // played before the verdict: starts when it comes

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
  // From the start of the file; false when it cannot be opened. Caller holds DecodeMutex.
  bool Rewind() {
    if (!Decoder) Decoder = std::make_unique<TVorbisDecoder>(Bytes);
    return Decoder->Rewind();
  }
  // Decodes while the ring has room; the caller holds DecodeMutex.
  void Fill(size_t limit) {
    if (!Decoder && !Rewind()) Eof.store(true);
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

TMixer::TMixer(const Options& options)
    : options_(options),
      // Before the threads below: its helper process is forked from here.
      checksApart_(std::make_unique<TChecksApart>(kWholeDecode, options.CheckSecondsPerFile)) {
  mixList_.reserve(4096);
  if (options_.DecoderThread) {
    decoder_ = std::thread([this] { DecoderLoop(); });
    checker_ = std::thread([this] { CheckerLoop(); });
  }
}

TMixer::~TMixer() {
  StopSilentPump();
  stopChecks_.store(true);
  {
    std::lock_guard<std::mutex> lock(decoderWake_);
    stopping_ = true;
  }
  decoderCv_.notify_all();
  checkerCv_.notify_all();
  if (decoder_.joinable()) decoder_.join();
  if (checker_.joinable()) checker_.join();
}

uint64_t TMixer::BytesHash(const std::vector<uint8_t>& bytes) {
  uint64_t h = 14695981039346656037ull;
  for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

void TMixer::SetRefusedHandler(std::function<void(const std::string& path)> handler) {
  std::lock_guard<std::mutex> lock(refusedMutex_);
  onRefused_ = std::move(handler);
}

std::shared_ptr<TSoundCheck> TMixer::CheckEntry(const std::string& key, const std::string& path,
                                                const std::string& stamp,
                                                std::shared_ptr<const std::vector<uint8_t>> bytes) {
  std::shared_ptr<TSoundCheck>& entry = checks_[key];
  if (!entry) {
    entry = std::make_shared<TSoundCheck>();
    entry->Stamp = stamp;
    entry->Bytes = std::move(bytes);
    checkQueue_.push_back(entry);
  }
  if (std::find(entry->Paths.begin(), entry->Paths.end(), path) == entry->Paths.end())
    entry->Paths.push_back(path);
  return entry;
}

void TMixer::SetVerdict(const std::shared_ptr<TSoundCheck>& check, bool good) {
  int unknown = 0;
  if (!check->Verdict.compare_exchange_strong(unknown, good ? 1 : -1)) return;
  {
    std::lock_guard<std::mutex> lock(tableMutex_);
    check->Bytes.reset();
  }
  if (!good) TellRefused(check);
  KickDecoder();
}

void TMixer::TellRefused(const std::shared_ptr<TSoundCheck>& check) {
  std::vector<std::string> paths;
  {
    std::lock_guard<std::mutex> lock(tableMutex_);
    for (const std::string& p : check->Paths)
      if (told_.insert(p).second) paths.push_back(p);
  }
  std::lock_guard<std::mutex> lock(refusedMutex_);
  if (!onRefused_) return;
  for (const std::string& p : paths) onRefused_(p);
}

void TMixer::RunQueuedChecks() {
  std::vector<std::shared_ptr<TSoundCheck>> queued;
  std::vector<std::shared_ptr<const std::vector<uint8_t>>> queuedBytes;
  {
    std::lock_guard<std::mutex> lock(tableMutex_);
    for (auto& c : checkQueue_)
      if (c->Verdict.load() == 0 && c->Bytes) {
        queued.push_back(c);
        queuedBytes.push_back(c->Bytes);
      }
    checkQueue_.clear();
  }
  if (queued.empty()) return;
  std::lock_guard<std::mutex> run(verdictMutex_);
  LoadVerdicts();
  // Each file by its size, time of change and the hash of its bytes: one known good is not
  // decoded again; of the others, one copy of each is.
  std::vector<std::string> keys;
  std::vector<std::shared_ptr<const std::vector<uint8_t>>> bytes;
  std::vector<std::vector<std::shared_ptr<TSoundCheck>>> checks;
  for (size_t i = 0; i < queued.size(); ++i) {
    std::string key = queued[i]->Stamp;
    std::replace(key.begin(), key.end(), '\n', ' ');
    char hash[24];
    std::snprintf(hash, sizeof hash, " %016llx",
                  static_cast<unsigned long long>(BytesHash(*queuedBytes[i])));
    key += hash;
    if (kept_.count(key)) {
      SetVerdict(queued[i], true);
      continue;
    }
    const auto same = std::find(keys.begin(), keys.end(), key);
    if (same != keys.end()) {
      checks[static_cast<size_t>(same - keys.begin())].push_back(queued[i]);
      continue;
    }
    keys.push_back(key);
    bytes.push_back(queuedBytes[i]);
    checks.push_back({queued[i]});
  }
  if (keys.empty()) return;
  bool found = false;
  checksApart_->Run(
      bytes,
      [&](size_t i, bool good) {
        checksRunApart_.fetch_add(1);
        // Only a decode that lived is kept: a refusal may be the check's own failure.
        if (good && kept_.insert(keys[i]).second) {
          keptOrder_.push_back(keys[i]);
          found = true;
        }
        for (const auto& c : checks[i]) SetVerdict(c, good);
      },
      &stopChecks_);
  if (found) SaveVerdicts();
}

namespace {
constexpr char kVerdictHeader[] = "jadewander sound checks 1";

// "SIZE SECONDS[.NANOSECONDS] HASH": digits, one optional point, 16 hexadecimal digits.
bool VerdictLine(const std::string& line) {
  size_t at = 0;
  auto digits = [&](bool point) {
    const size_t from = at;
    bool seen = false;
    while (at < line.size() && (std::isdigit(static_cast<unsigned char>(line[at])) ||
                                (point && !seen && line[at] == '.' && at > from))) {
      if (line[at] == '.') seen = true;
      ++at;
    }
    return at > from && at - from <= 32 && line[at - 1] != '.';
  };
  if (!digits(false) || at >= line.size() || line[at++] != ' ') return false;
  if (!digits(true) || at >= line.size() || line[at++] != ' ') return false;
  if (line.size() - at != 16) return false;
  for (; at < line.size(); ++at)
    if (!std::isxdigit(static_cast<unsigned char>(line[at])) ||
        std::isupper(static_cast<unsigned char>(line[at])))
      return false;
  return true;
}
}  // namespace

void TMixer::LoadVerdicts() {
  if (keptLoaded_) return;
  keptLoaded_ = true;
  if (options_.VerdictFile.empty()) return;
  std::string text;
  if (!ReadTextFile(options_.VerdictFile, text, 1u << 20)) return;
  size_t at = 0;
  bool first = true;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) break;  // a last line cut short is left out
    std::string line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (first) {
      first = false;
      if (line != kVerdictHeader) return;  // not ours, or another layout: nothing known
      continue;
    }
    if (VerdictLine(line) && kept_.insert(line).second) keptOrder_.push_back(line);
  }
  if (keptOrder_.size() > kMaxKeptVerdicts) {
    const size_t drop = keptOrder_.size() - kMaxKeptVerdicts;
    for (size_t i = 0; i < drop; ++i) kept_.erase(keptOrder_[i]);
    keptOrder_.erase(keptOrder_.begin(), keptOrder_.begin() + static_cast<std::ptrdiff_t>(drop));
  }
}

void TMixer::SaveVerdicts() {
  if (options_.VerdictFile.empty()) return;
  while (keptOrder_.size() > kMaxKeptVerdicts) {
    kept_.erase(keptOrder_.front());
    keptOrder_.erase(keptOrder_.begin());
  }
  std::string text = std::string(kVerdictHeader) + "\n";
  for (const std::string& key : keptOrder_) text += key + "\n";
  const size_t slash = options_.VerdictFile.rfind('/');
  if (slash != std::string::npos && slash > 0)
    CreateDirectory(options_.VerdictFile.substr(0, slash));
  WriteFileAtomic(options_.VerdictFile, text.data(), text.size());  // not kept: checked again
}

std::string TMixer::UserVerdictFile() {
#if defined(_WIN32)
  const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
  if (!local || !*local) return {};
  std::string folder = Narrow(local);
  std::replace(folder.begin(), folder.end(), '\\', '/');
  return folder + "/Jadewander/SoundChecks.txt";
#else
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const std::string folder = cache && cache[0] == '/' ? cache : HomeFolder() + "/.cache";
  return folder + "/jadewander/sound-checks";
#endif
}

int TMixer::PendingChecks() {
  std::lock_guard<std::mutex> lock(tableMutex_);
  int n = 0;
  for (const auto& [key, c] : checks_)
    if (c->Verdict.load() == 0) ++n;
  return n;
}

void TMixer::CheckerLoop() {
  std::unique_lock<std::mutex> lock(decoderWake_);
  while (!stopping_) {
    lock.unlock();
    RunQueuedChecks();
    lock.lock();
    // Its queue is looked at under the lock, so a check queued is never missed.
    checkerCv_.wait_for(lock, std::chrono::seconds(1), [this] {
      if (stopping_) return true;
      std::lock_guard<std::mutex> tl(tableMutex_);
      return !checkQueue_.empty();
    });
  }
}

std::shared_ptr<TMixStream> TMixer::Find(HSTREAM stream) {
  std::lock_guard<std::mutex> lock(tableMutex_);
  auto it = table_.find(stream);
  return it == table_.end() ? nullptr : it->second;
}

HSTREAM TMixer::Open(const std::string& path, bool loop) {
  const TFramePartTimer part(TFramePart::Sound);
  auto s = std::make_shared<TMixStream>();
  s->Loop = loop;
  // Another stream of a short sound already opened shares its samples, as long as the file is
  // the same (its size and time of change).
  std::string stamp;
  if (!FileStamp(path, stamp)) return 0;
  const std::string key = path + '\n' + stamp;
  {
    std::lock_guard<std::mutex> lock(tableMutex_);
    auto it = pcmByPath_.find(key);
    if (it != pcmByPath_.end()) s->Sound = it->second.lock();
    if (s->Sound) {
      s->Check = s->Sound->Check;
      if (std::find(s->Check->Paths.begin(), s->Check->Paths.end(), path) == s->Check->Paths.end())
        s->Check->Paths.push_back(path);
    }
  }
  if (!s->Sound) {
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    double seconds = 0;
    if (!ReadFile(path, *bytes, kMaxFileBytes) || !ProbeVorbis(*bytes, seconds)) return 0;
    {
      // The file as it is now: changed, it is checked again.
      std::lock_guard<std::mutex> lock(tableMutex_);
      s->Check = CheckEntry(key, path, stamp, bytes);
    }
    if (seconds <= options_.MaxMemorySeconds) {
      s->Sound = std::make_shared<TSoundPcm>();
      s->Sound->Check = s->Check;
      s->Sound->Bytes = std::move(bytes);
      // A cap on the decoded length, in case the stated length lies.
      s->Sound->CapFrames = static_cast<size_t>((options_.MaxMemorySeconds + 1) * kRate);
      std::lock_guard<std::mutex> lock(tableMutex_);
      for (auto it = pcmByPath_.begin(); it != pcmByPath_.end();)
        it = it->second.expired() ? pcmByPath_.erase(it) : std::next(it);
      pcmByPath_[key] = s->Sound;
      pending_.push_back(s->Sound);
    } else {
      s->Streamed = true;
      s->Bytes = std::move(bytes);
      size_t frames = 1024;
      while (frames < options_.RingSeconds * kRate) frames *= 2;
      s->RingFrames = frames;
      s->Ring.assign(frames * 2, 0.0f);
      s->Chunk.assign(kChunkFrames * 2, 0.0f);
    }
  }
  if (s->Check->Verdict.load() < 0) {  // refused before: nothing to play
    TellRefused(s->Check);
    return 0;
  }
  {
    // Taken so that the checker is either still to look at its queue or already waiting.
    std::lock_guard<std::mutex> lock(decoderWake_);
  }
  checkerCv_.notify_all();
  {
    std::lock_guard<std::mutex> lock(tableMutex_);
    s->Handle = next_++;
    if (next_ == 0) next_ = 1;
    table_[s->Handle] = s;
    if (s->Streamed) streamed_.push_back(s);
  }
  {
    std::lock_guard<std::mutex> lock(mixMutex_);
    mixList_.push_back(s.get());
  }
  KickDecoder();
  return s->Handle;
}

void TMixer::Restart(TMixStream& s) {
  if (!s.Streamed) {
    // At once when the decoder thread has not got there yet; before the file's verdict it
    // plays nothing, and starts from its beginning once the verdict is in and it is decoded.
    s.Sound->Decode();
    std::lock_guard<std::mutex> lock(mixMutex_);
    s.Pos = 0;
    s.Ended = false;
    s.Playing = true;
    s.MixGain = s.Gain;
    return;
  }
  std::lock_guard<std::mutex> dl(s.DecodeMutex);
  const int verdict = s.Check->Verdict.load();
  const bool rewound = verdict > 0 && s.Rewind();
  s.AwaitingCheck = verdict == 0;
  {
    std::lock_guard<std::mutex> lock(mixMutex_);
    s.Head.store(0);
    s.Tail.store(0);
    s.Eof.store(!rewound && !s.AwaitingCheck);
    s.EmptyPasses = 0;
    s.Ended = false;
    s.Playing = true;
    s.MixGain = s.Gain;
  }
  if (rewound) s.Fill(kChunkFrames * 2);  // enough to start at once; the thread does the rest
  KickDecoder();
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
    streamed_.erase(std::remove(streamed_.begin(), streamed_.end(), s), streamed_.end());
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
    // A gain change ramps from the last block's gain over this whole block.
    const float g0 = s->MixGain;
    const float step = (s->Gain - g0) / static_cast<float>(n);
    s->MixGain = s->Gain;
    size_t done = 0;
    if (!s->Streamed) {
      if (!s->Sound->Ready.load(std::memory_order_acquire)) continue;
      const std::vector<int16_t>& pcm = s->Sound->Samples;
      const size_t total = pcm.size() / 2;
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
        const int16_t* src = &pcm[s->Pos * 2];
        float* dst = out + done * 2;
        if (step == 0) {
          const float g = g0 * kFromSample;
          for (size_t i = 0; i < take * 2; ++i) dst[i] += static_cast<float>(src[i]) * g;
        } else {
          for (size_t i = 0; i < take; ++i) {
            const float g = (g0 + step * static_cast<float>(done + i + 1)) * kFromSample;
            dst[i * 2] += static_cast<float>(src[i * 2]) * g;
            dst[i * 2 + 1] += static_cast<float>(src[i * 2 + 1]) * g;
          }
        }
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
      const float g = g0 + step * static_cast<float>(i + 1);
      out[i * 2] += s->Ring[at] * g;
      out[i * 2 + 1] += s->Ring[at + 1] * g;
    }
    s->Tail.store(tail, std::memory_order_release);
    if (take < n && s->Eof.load() && s->Head.load(std::memory_order_acquire) == tail) {
      s->Playing = false;
      s->Ended = true;
    }
  }
  // The limiter: the level follows the louder channel at once and falls back slowly; while it
  // stands above the ceiling both channels are scaled down to it together.
  static const float release =
      static_cast<float>(std::exp(-1.0 / (kLimiterReleaseSeconds * kRate)));
  for (size_t i = 0; i < n; ++i) {
    float& l = out[i * 2];
    float& r = out[i * 2 + 1];
    limiterLevel_ = std::max({std::fabs(l), std::fabs(r), limiterLevel_ * release});
    if (limiterLevel_ > kCeiling) {
      const float g = kCeiling / limiterLevel_;
      l = std::clamp(l * g, -kCeiling, kCeiling);
      r = std::clamp(r * g, -kCeiling, kCeiling);
    }
  }
}

bool TMixer::DecodePending(bool all) {
  bool any = false;
  for (;;) {
    std::shared_ptr<TSoundPcm> next;
    {
      std::lock_guard<std::mutex> lock(tableMutex_);
      for (auto it = pending_.begin(); it != pending_.end();) {
        std::shared_ptr<TSoundPcm> p = it->lock();
        if (p && p->Check->Verdict.load() == 0) {  // not checked yet: waits
          ++it;
          continue;
        }
        it = pending_.erase(it);
        if (p) {
          next = std::move(p);
          break;
        }
      }
    }
    if (!next) return any;
    next->Decode();
    any = true;
    if (!all) return true;
  }
}

int TMixer::PendingDecodes() {
  std::lock_guard<std::mutex> lock(tableMutex_);
  int n = 0;
  for (const auto& w : pending_) {
    auto p = w.lock();
    if (p && !p->Ready.load()) ++n;
  }
  return n;
}

void TMixer::TopUp(TMixStream& s) {
  std::lock_guard<std::mutex> dl(s.DecodeMutex);
  if (s.AwaitingCheck) {
    const int verdict = s.Check->Verdict.load();
    if (verdict == 0) return;
    s.AwaitingCheck = false;
    if (verdict < 0 || !s.Rewind()) {
      s.Eof.store(true);
      return;
    }
  }
  if (s.Decoder) s.Fill(s.RingFrames);
}

void TMixer::ServiceDecoder() {
  RunQueuedChecks();
  DecodePending(true);
  std::vector<std::shared_ptr<TMixStream>> streams;
  TopUpStreamed(streams);
}

void TMixer::TopUpStreamed(std::vector<std::shared_ptr<TMixStream>>& streams) {
  {
    std::lock_guard<std::mutex> lock(tableMutex_);
    streams = streamed_;
  }
  for (auto& s : streams) TopUp(*s);
  streams.clear();
}

void TMixer::KickDecoder() {
  {
    std::lock_guard<std::mutex> lock(decoderWake_);
    kicked_ = true;
  }
  decoderCv_.notify_all();
}

void TMixer::DecoderLoop() {
  const auto wait = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::duration<double>(std::max(0.01, options_.RingSeconds / 4)));
  std::vector<std::shared_ptr<TMixStream>> streams;  // kept for its room from pass to pass
  std::unique_lock<std::mutex> lock(decoderWake_);
  while (!stopping_) {
    lock.unlock();
    // One waiting sound per pass, so that the rings of playing music stay topped up.
    const bool decoded = DecodePending(false);
    TopUpStreamed(streams);
    lock.lock();
    // Woken for new work; else a quarter of a ring's lead keeps every ring well ahead.
    if (!decoded) decoderCv_.wait_for(lock, wait, [this] { return stopping_ || kicked_; });
    kicked_ = false;
  }
}

void TMixer::StartSilentPump() {
  if (pumpRunning_.exchange(true)) return;
  pumpBuffer_.assign(1024 * 2, 0.0f);
  pump_ = std::thread([this] {
    using Clock = TPumpPacer::Clock;
    TPumpPacer pacer{std::chrono::microseconds(1024LL * 1000000LL / kRate), Clock::now()};
    while (pumpRunning_.load()) {
      Mix(pumpBuffer_.data(), 1024);
      const uint64_t before = pacer.Skipped;
      const Clock::time_point next = pacer.After(Clock::now());
      pumpSkipped_.fetch_add(pacer.Skipped - before);
      std::this_thread::sleep_until(next);
    }
  });
}

TMixer::TPumpPacer::Clock::time_point TMixer::TPumpPacer::After(Clock::time_point now) {
  Next += Block;
  if (now > Next + Block * kPumpCatchUpBlocks) {
    Skipped += static_cast<uint64_t>((now - Next) / Block);
    Next = now;
  }
  return Next;
}

void TMixer::StopSilentPump() {
  if (!pumpRunning_.exchange(false)) return;
  if (pump_.joinable()) pump_.join();
}

}  // namespace plat
