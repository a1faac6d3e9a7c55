#include "platform/PictureDecodePool.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#elif defined(__linux__)
#include <malloc.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "platform/ImageDecode.h"

namespace plat {

namespace {
uint64_t SteadyMicros() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}
}  // namespace

void TPictureDecodePool::HandFreedPicturesBack() {
  // A picture is made on a worker and freed on the game's thread, and the textures made from it
  // are freed a scene later. glibc serves blocks that large from its heaps once one of them has
  // been freed (the mmap threshold follows the largest block freed), and each worker's heap and
  // the game's keep what is freed there: tens of megabytes held that no picture uses. A fixed
  // threshold maps each large block apart and hands it back when it is freed.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
  static std::once_flag once;
  std::call_once(once, [] { mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMapApartBytes)); });
#endif
}

namespace {

// A worker yields to the game's own thread when the machine is busy: the frames come first, the
// pictures ahead of a scene after them.
void LowerWorkerPriority() {
#if defined(_WIN32)
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
#elif defined(__linux__)
  // The nice value of one thread alone: Linux keeps it per thread.
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
}

}  // namespace

int TPictureDecodePool::DefaultThreads() {
  return std::max(2, static_cast<int>(std::thread::hardware_concurrency()));
}

// The shared workers: each looks through the pools, oldest first, for a job it may start.
// Lock order: the crew's, then a pool's.
class TPictureDecodePool::TCrew {
 public:
  static TCrew& Get() {
    static TCrew* const crew = new TCrew;  // never destroyed: detached workers may outlive exit
    return *crew;
  }

  // At least count workers; each is let go only once it runs its own code (the Windows build
  // once crashed in a thread's start, detached while it was still starting).
  void Ensure(size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (made_ >= count) return;
    std::vector<std::thread> started;
    for (size_t i = made_; i < count; ++i) started.emplace_back([this] { Work(); });
    startedCv_.wait(lock, [&] { return running_ >= count; });
    made_ = count;
    lock.unlock();
    for (std::thread& t : started) t.detach();
  }

  void Add(const std::shared_ptr<TState>& state) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      pools_.push_back(state);
    }
    wake_.notify_all();
  }

  // A pool may have room for more work: one more job (a picture taken), or several.
  void Poke(bool several) {
    { std::lock_guard<std::mutex> lock(mutex_); }  // a worker is either to look or waiting
    if (several)
      wake_.notify_all();
    else
      wake_.notify_one();
  }

 private:
  void Work() {
    LowerWorkerPriority();
    std::unique_lock<std::mutex> lock(mutex_);
    ++running_;
    startedCv_.notify_all();
    for (;;) {
      std::shared_ptr<TState> state;
      size_t index = 0;
      for (auto it = pools_.begin(); it != pools_.end() && !state;) {
        TState& s = **it;
        std::lock_guard<std::mutex> pool(s.Mutex);
        if (s.Stopping || s.Next >= s.Jobs.size()) {
          it = pools_.erase(it);  // nothing more to start there
          continue;
        }
        if (Claim(s, index)) state = *it;
        ++it;
      }
      if (!state) {
        wake_.wait(lock);
        continue;
      }
      lock.unlock();
      TState& s = *state;
      TResult r;
      r.Ok = s.Decode(s.Jobs[index].Path, s.Jobs[index].Jpeg, r.Picture, r.Error);
      {
        std::lock_guard<std::mutex> pool(s.Mutex);
        --s.Running;
        if (!s.Stopping) {
          s.HeldBytes += r.Picture.HeldBytes();
          s.Results[index] = std::move(r);
          s.Ready[index] = 1;
          ++s.ReadyCount;
        }
      }
      s.ReadyCv.notify_all();
      r = TResult{};  // freed outside the locks
      state.reset();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, startedCv_;
  std::vector<std::shared_ptr<TState>> pools_;
  size_t made_ = 0;
  size_t running_ = 0;
};

bool TPictureDecodePool::Claim(TState& s, size_t& index) {
  if (s.Running >= s.Workers || s.Next - s.TakenCount >= s.Window ||
      (s.Window != kWholeGroup && s.HeldBytes >= kMaxBytesAhead))
    return false;
  index = s.Next++;
  ++s.Running;
  return true;
}

TPictureDecodePool::TPictureDecodePool(std::vector<TJob> jobs, int threads, size_t window,
                                       TDecode decode)
    : state_(std::make_shared<TState>()), born_(SteadyMicros()) {
  HandFreedPicturesBack();
  TState& s = *state_;
  s.Jobs = std::move(jobs);
  s.Results.resize(s.Jobs.size());
  s.Ready.assign(s.Jobs.size(), 0);
  s.TakenFlags.assign(s.Jobs.size(), 0);
  s.Decode = decode ? std::move(decode) : TDecode(LoadPictureFile);
  const int n = std::min<int>(threads > 0 ? threads : DefaultThreads(),
                              std::max<int>(1, static_cast<int>(s.Jobs.size())));
  s.Window = window > 0 ? window : static_cast<size_t>(n) * 3 + 4;
  s.Workers = static_cast<size_t>(n);
  TCrew& crew = TCrew::Get();
  crew.Ensure(std::max<size_t>(s.Workers, static_cast<size_t>(DefaultThreads())));
  if (!s.Jobs.empty()) crew.Add(state_);
}

TPictureDecodePool::~TPictureDecodePool() {
  std::vector<TResult> dropped;
  {
    std::lock_guard<std::mutex> lock(state_->Mutex);
    state_->Stopping = true;
    dropped.swap(state_->Results);
  }
  TCrew::Get().Poke(true);
}

uint64_t TPictureDecodePool::AgeMicros() const {
  return SteadyMicros() - born_;
}

size_t TPictureDecodePool::Taken() const {
  std::lock_guard<std::mutex> lock(state_->Mutex);
  return state_->Cursor;
}

bool TPictureDecodePool::TakeAt(std::unique_lock<std::mutex>& lock, size_t index, TResult& out,
                                uint64_t waitMicros) {
  TState& s = *state_;
  if (!s.ReadyCv.wait_for(lock, std::chrono::microseconds(waitMicros),
                          [&] { return s.Ready[index] != 0; }))
    return false;
  out = std::move(s.Results[index]);
  s.Results[index] = TResult{};
  const bool capped = s.HeldBytes >= kMaxBytesAhead;
  s.HeldBytes -= out.Picture.HeldBytes();
  s.TakenFlags[index] = 1;
  ++s.TakenCount;
  while (s.Cursor < s.Jobs.size() && s.TakenFlags[s.Cursor]) ++s.Cursor;
  lock.unlock();
  // One more picture may be started; several when the bytes held stopped them.
  TCrew::Get().Poke(capped);
  return true;
}

bool TPictureDecodePool::TakeNext(TResult& out, uint64_t waitMicros) {
  std::unique_lock<std::mutex> lock(state_->Mutex);
  if (state_->Cursor >= state_->Jobs.size()) return false;
  return TakeAt(lock, state_->Cursor, out, waitMicros);
}

bool TPictureDecodePool::TakePath(const std::string& path, TResult& out, uint64_t waitMicros) {
  std::unique_lock<std::mutex> lock(state_->Mutex);
  const TState& s = *state_;
  for (size_t i = s.Cursor; i < s.Jobs.size(); ++i)
    if (!s.TakenFlags[i] && s.Jobs[i].Path == path) return TakeAt(lock, i, out, waitMicros);
  return false;
}

bool TPictureDecodePool::Holds(const std::string& path) const {
  std::lock_guard<std::mutex> lock(state_->Mutex);
  const TState& s = *state_;
  for (size_t i = s.Cursor; i < s.Jobs.size(); ++i)
    if (!s.TakenFlags[i] && s.Jobs[i].Path == path) return true;
  return false;
}

bool TPictureDecodePool::AllReady(uint64_t waitMicros) {
  std::unique_lock<std::mutex> lock(state_->Mutex);
  TState& s = *state_;
  return s.ReadyCv.wait_for(lock, std::chrono::microseconds(waitMicros),
                            [&] { return s.ReadyCount >= s.Jobs.size(); });
}

TStopwatch::TStopwatch() : start_(SteadyMicros()) {}

uint64_t TStopwatch::ElapsedMicros() const {
  return SteadyMicros() - start_;
}

}  // namespace plat
