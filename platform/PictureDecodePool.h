// Pictures decoded on worker threads, handed back in the order they were asked for.
//
// The workers (one per hardware thread, at least two) take the files in order and decode
// each with LoadPictureFile; they stay at most a window of pictures ahead of the one taken
// last, so memory stays bounded however slowly the results are taken. Taking happens on the
// caller's thread (the image list creates textures there).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/PlatformTypes.h"

namespace plat {

class TPictureDecodePool {
 public:
  struct TJob {
    std::string Path;
    bool Jpeg = false;
  };
  struct TResult {
    bool Ok = false;
    TImageData Picture;
    std::string Error;
  };

  // threads 0: as many as the machine has, at least two.
  explicit TPictureDecodePool(std::vector<TJob> jobs, int threads = 0);
  ~TPictureDecodePool();  // stops the workers (pictures not yet taken are dropped)
  TPictureDecodePool(const TPictureDecodePool&) = delete;
  TPictureDecodePool& operator=(const TPictureDecodePool&) = delete;

  size_t Count() const { return jobs_.size(); }
  const std::string& JobPath(size_t index) const { return jobs_[index].Path; }
  size_t Taken() const { return taken_; }
  bool Done() const { return taken_ >= jobs_.size(); }
  int Threads() const { return static_cast<int>(workers_.size()); }
  // Waits up to waitMicros of real time for the next picture in order; false when it is not
  // ready by then (or every picture is taken). On true, out holds it.
  bool TakeNext(TResult& out, uint64_t waitMicros);

  static int DefaultThreads();

 private:
  void Work();

  std::vector<TJob> jobs_;
  std::vector<TResult> results_;
  std::vector<char> ready_;
  size_t next_ = 0;   // next job a worker takes
  size_t taken_ = 0;  // results handed out
  size_t window_ = 0;
  bool stopping_ = false;
  std::mutex mutex_;
  std::condition_variable readyCv_, roomCv_;
  std::vector<std::thread> workers_;
};

// Real elapsed time, for budgets that must hold whatever clock the game runs on.
class TStopwatch {
 public:
  TStopwatch();
  uint64_t ElapsedMicros() const;

 private:
  uint64_t start_;
};

}  // namespace plat
