#include "platform/sdl/SoftBands.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace plat::soft {

namespace {

// One thread draws while a frame's drawing stays under this: one thread then holds the 30 ms
// frame interval with room for the game's own update. More threads cost more CPU for the same
// frame (their wake-ups and the rows they share), so they come in only past it.
constexpr double kOneThreadMs = 20.0;

double MsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

TBandThreads::TBandThreads(int threads) {
  const int hardware = static_cast<int>(std::thread::hardware_concurrency());
  chosen_ = threads <= 0;
  maxBands_ = std::clamp(threads > 0 ? threads : hardware, 1, kMaxBands);
  bands_ = chosen_ ? 1 : maxBands_;
}

TBandThreads::~TBandThreads() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  startCv_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void TBandThreads::Run(const std::function<void(int band)>& draw) {
  const int bands = bands_;
  while (static_cast<int>(workers_.size()) + 1 < bands) {
    const int band = static_cast<int>(workers_.size()) + 1;
    // It waits for the next hand-over: this frame's, not one already gone.
    workers_.emplace_back([this, band, seen = generation_] { Work(band, seen); });
  }
  if (bands > 1) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++generation_;
      pending_ = bands - 1;
      frameBands_ = bands;
      draw_ = &draw;
    }
    startCv_.notify_all();
  }
  const auto t0 = std::chrono::steady_clock::now();
  draw(0);
  bandMs_[0] = MsSince(t0);
  double work = bandMs_[0];
  if (bands > 1) {
    std::unique_lock<std::mutex> lock(mutex_);
    doneCv_.wait(lock, [this] { return pending_ == 0; });
    for (int b = 1; b < bands; ++b) work += bandMs_[b];
    draw_ = nullptr;
  }
  if (chosen_) ChooseBands(work);
  if (bandsOnce_ > 0) bands_ = std::clamp(bandsOnce_, 1, maxBands_);
  bandsOnce_ = 0;
}

void TBandThreads::Work(int band, uint64_t seen) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    startCv_.wait(lock, [&] { return stopping_ || generation_ != seen; });
    if (stopping_) return;
    seen = generation_;
    // Not needed for this hand-over (bands_ itself may change before a late worker wakes).
    if (band >= frameBands_) continue;
    const std::function<void(int)>& draw = *draw_;
    lock.unlock();
    const auto t0 = std::chrono::steady_clock::now();
    draw(band);
    bandMs_[band] = MsSince(t0);
    lock.lock();
    if (--pending_ == 0) doneCv_.notify_one();
  }
}

void TBandThreads::ChooseBands(double workMs) {
  // Up at once when the work grows, down slowly, so that a busy scene keeps its threads.
  workMs_ = workMs > workMs_ ? workMs : workMs_ * 0.9 + workMs * 0.1;
  bands_ = std::clamp(static_cast<int>(std::ceil(workMs_ / kOneThreadMs)), 1, maxBands_);
}

}  // namespace plat::soft
