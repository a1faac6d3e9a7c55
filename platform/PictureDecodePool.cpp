#include "platform/PictureDecodePool.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#ifdef __linux__
#include <malloc.h>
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

int TPictureDecodePool::DefaultThreads() {
  return std::max(2, static_cast<int>(std::thread::hardware_concurrency()));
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
  // Each worker holds the state, so that it outlives the pool while a decode finishes. The
  // workers start side by side: none is waited for here.
  workers_.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    workers_.emplace_back([state = state_] {
      {
        std::lock_guard<std::mutex> lock(state->Mutex);
        ++state->Started;
      }
      state->StartedCv.notify_all();
      Work(state);
    });
}

TPictureDecodePool::~TPictureDecodePool() {
  {
    std::unique_lock<std::mutex> lock(state_->Mutex);
    state_->Stopping = true;
    for (TResult& r : state_->Results) r = TResult{};
    // A worker is let go only once it runs its own code: the Windows build once crashed in a
    // thread's start, detached while it was still starting.
    state_->StartedCv.wait(lock, [this] { return state_->Started >= workers_.size(); });
  }
  for (std::thread& worker : workers_) worker.detach();
  state_->RoomCv.notify_all();
}

void TPictureDecodePool::Work(const std::shared_ptr<TState>& state) {
  TState& s = *state;
  std::unique_lock<std::mutex> lock(s.Mutex);
  for (;;) {
    s.RoomCv.wait(lock, [&] {
      return s.Stopping || s.Next >= s.Jobs.size() ||
             (s.Next - s.TakenCount < s.Window &&
              (s.Window == kWholeGroup || s.HeldBytes < kMaxBytesAhead));
    });
    if (s.Stopping || s.Next >= s.Jobs.size()) return;
    const size_t index = s.Next++;
    lock.unlock();
    TResult r;
    r.Ok = s.Decode(s.Jobs[index].Path, s.Jobs[index].Jpeg, r.Picture, r.Error);
    lock.lock();
    if (s.Stopping) return;
    s.HeldBytes += r.Picture.HeldBytes();
    s.Results[index] = std::move(r);
    s.Ready[index] = 1;
    ++s.ReadyCount;
    s.ReadyCv.notify_all();
  }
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
  if (capped)
    s.RoomCv.notify_all();
  else
    s.RoomCv.notify_one();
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
