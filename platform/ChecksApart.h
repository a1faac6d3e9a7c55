// Checks that may bring the whole process down (a decoder of a library that divides by zero on
// a damaged file) run in a process of their own, so that a fault costs the item, not the game.
#pragma once

#include <atomic>
#include <chrono>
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
// A forked child with the crash signals at their defaults and stderr on /dev/null, one for as
// many items as it survives. A fork copies only the calling thread: call it where no other
// thread can hold a lock the check needs (TChecksApart below does so from a helper process of
// its own). Not on Windows, which has no fork: there TChecksApart alone runs checks apart.
#if !defined(_WIN32)
void RunChecksApart(size_t count, const std::function<bool(size_t)>& check,
                    const std::function<void(size_t, bool)>& verdict, double secondsPerItem,
                    const std::atomic<bool>* stop = nullptr);
#endif

// A check of byte buffers that TChecksApart can run away from this process. Define it at
// namespace scope, under a name of its own (lower-case letters, digits and '-'): on Windows the
// program is started again with "--check-apart=NAME" for it, and in a process so started the
// check's constructor serves the items its parent sends through the standard handles, then
// ends the process, before main.
class TCheckApart {
 public:
  using TFunction = bool (*)(const std::vector<uint8_t>& bytes);
  TCheckApart(const char* name, TFunction check);
  const char* const Name;
  const TFunction Check;
};

// A check of byte buffers run apart.
// Linux: through a helper process made when this is constructed (construct it before other
// threads start): the helper has one thread only, so the processes it forks for each run are
// safe whatever this process's threads are doing.
// Windows: the program itself, started at the first run (CreateProcessW, no shell) in a job
// object that ends it with this process, checks one item at a time through a pipe; a check
// that dies or hangs costs its item, and a new process takes the rest.
class TChecksApart {
 public:
  using TBytes = std::shared_ptr<const std::vector<uint8_t>>;
  TChecksApart(const TCheckApart& check, double secondsPerItem);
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
#if defined(_WIN32)
  enum class TOutcome { Good, Refused, Failed, Stopped };
  TOutcome CheckOne(const TBytes& item, const std::atomic<bool>* stop);
  bool Transfer(bool send, void* data, size_t size, std::chrono::steady_clock::time_point deadline,
                const std::atomic<bool>* stop, bool& stopped);
  const char* name_;
  void* job_ = nullptr;      // ends the helper with this process
  void* process_ = nullptr;  // the helper
  void* pipe_ = nullptr;     // to it and back, overlapped
  void* event_ = nullptr;    // of the pipe's transfers
#else
  int socket_ = -1;
  long helper_ = -1;  // the helper's process id
#endif
};

}  // namespace plat
