// The threads that share a frame's rows out between them (each pixel still sees every draw in
// order: a row is drawn by one thread), and how many a frame takes: one while one draws a frame
// well inside the frame time, more (up to kMaxBands and what the machine has) past that.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sdl/SoftDraws.h"

namespace plat::soft {

class TBandThreads {
 public:
  // threads 0: as many as the work needs; else that many (up to kMaxBands).
  explicit TBandThreads(int threads);
  ~TBandThreads();
  TBandThreads(const TBandThreads&) = delete;
  TBandThreads& operator=(const TBandThreads&) = delete;

  // The threads the next frame is drawn on, and the most it may be.
  int Bands() const { return bands_; }
  int MostBands() const { return maxBands_; }
  // draw(band) for each of the Bands() bands, band 0 on the calling thread, the others on the
  // workers; returns when all are done, and chooses the next frame's count from the time they
  // took.
  void Run(const std::function<void(int band)>& draw);
  // Tests: the frame after this one is drawn on this many threads, as the work may choose.
  void ChooseOnce(int bands) { bandsOnce_ = bands; }

 private:
  void Work(int band, uint64_t seen);
  void ChooseBands(double workMs);

  int bands_ = 1;
  int maxBands_ = 1;    // the most threads a frame may use
  bool chosen_ = true;  // the work chooses the threads
  double workMs_ = 0;   // a frame's drawing on one thread, smoothed
  int bandsOnce_ = 0;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable startCv_, doneCv_;
  uint64_t generation_ = 0;
  int frameBands_ = 1;  // the threads of the hand-over of generation_
  int pending_ = 0;
  const std::function<void(int)>* draw_ = nullptr;  // the hand-over's drawing
  double bandMs_[kMaxBands] = {};
  bool stopping_ = false;
};

}  // namespace plat::soft
