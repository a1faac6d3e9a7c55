// Checks that may bring the whole process down (a decoder of a library that divides by zero on
// a damaged file) run in a process of their own, so that a fault costs the item, not the game.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace plat {

// Runs check(i) for every i in [0, count), in order, away from this process, and reports each
// verdict as it comes with verdict(i, ok). ok is false when check returned false, when the
// check process died on the item or when one item took longer than secondsPerItem. After a
// death the remaining items go on in a new process. When stop becomes true the run ends at
// once; the items not reported then are not reported. check runs in the other process: it may
// read what this process held when the run began, and nothing it changes comes back.
//
// Linux: a forked child with the crash signals at their defaults and stderr on /dev/null, one
// for as many items as it survives. A fork copies only the calling thread: call it where no
// other thread can hold a lock the check needs (TChecksApart below does so from a helper
// process of its own). Windows (no fork): the checks run in this process, so a fault there is
// not contained.
void RunChecksApart(size_t count, const std::function<bool(size_t)>& check,
                    const std::function<void(size_t, bool)>& verdict, double secondsPerItem,
                    const std::atomic<bool>* stop = nullptr);

// A check of byte buffers run apart, through a helper process made when this is constructed
// (construct it before other threads start): the helper has one thread only, so the processes
// it forks for each run are safe whatever this process's threads are doing.
class TChecksApart {
 public:
  using TBytes = std::shared_ptr<const std::vector<uint8_t>>;
  TChecksApart(std::function<bool(const std::vector<uint8_t>&)> check, double secondsPerItem);
  ~TChecksApart();
  TChecksApart(const TChecksApart&) = delete;
  TChecksApart& operator=(const TChecksApart&) = delete;

  // As RunChecksApart over the items; one run at a time (a second caller waits). Without the
  // helper (it could not be made, or it died) the items are refused.
  void Run(const std::vector<TBytes>& items, const std::function<void(size_t, bool)>& verdict,
           const std::atomic<bool>* stop = nullptr);

 private:
  bool StartHelper();
  void StopHelper();
  std::function<bool(const std::vector<uint8_t>&)> check_;
  double secondsPerItem_;
  std::mutex mutex_;
  int socket_ = -1;
  long helper_ = -1;  // the helper's process id
};

}  // namespace plat
