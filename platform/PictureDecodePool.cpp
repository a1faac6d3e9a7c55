#include "platform/PictureDecodePool.h"

#include <algorithm>
#include <chrono>

#include "platform/ImageDecode.h"

namespace plat {

namespace {
uint64_t SteadyMicros() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}
}  // namespace

int TPictureDecodePool::DefaultThreads() {
  return std::max(2, static_cast<int>(std::thread::hardware_concurrency()));
}

TPictureDecodePool::TPictureDecodePool(std::vector<TJob> jobs, int threads)
    : jobs_(std::move(jobs)), results_(jobs_.size()), ready_(jobs_.size(), 0) {
  const int n = std::min<int>(threads > 0 ? threads : DefaultThreads(),
                              std::max<int>(1, static_cast<int>(jobs_.size())));
  window_ = static_cast<size_t>(n) * 3 + 4;
  workers_.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) workers_.emplace_back([this] { Work(); });
}

TPictureDecodePool::~TPictureDecodePool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  roomCv_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void TPictureDecodePool::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    roomCv_.wait(lock,
                 [this] { return stopping_ || next_ >= jobs_.size() || next_ < taken_ + window_; });
    if (stopping_ || next_ >= jobs_.size()) return;
    const size_t index = next_++;
    lock.unlock();
    TResult r;
    r.Ok = LoadPictureFile(jobs_[index].Path, jobs_[index].Jpeg, r.Picture, r.Error);
    lock.lock();
    results_[index] = std::move(r);
    ready_[index] = 1;
    if (index == taken_) readyCv_.notify_all();
  }
}

bool TPictureDecodePool::TakeNext(TResult& out, uint64_t waitMicros) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (taken_ >= jobs_.size()) return false;
  const size_t index = taken_;
  if (!readyCv_.wait_for(lock, std::chrono::microseconds(waitMicros),
                         [&] { return ready_[index] != 0; }))
    return false;
  out = std::move(results_[index]);
  results_[index] = TResult{};
  ++taken_;
  lock.unlock();
  roomCv_.notify_one();  // one more picture may be started
  return true;
}

TStopwatch::TStopwatch() : start_(SteadyMicros()) {}

uint64_t TStopwatch::ElapsedMicros() const {
  return SteadyMicros() - start_;
}

}  // namespace plat
