// Pictures decoded on worker threads, handed back in the order they were asked for or by path.
//
// The workers (one per hardware thread, at least two) take the files in order and decode
// each with LoadPictureFile (or the decoder given); they stay at most a window of pictures
// ahead of those taken, and hold at most kMaxBytesAhead of pictures not yet taken, so memory
// stays bounded however slowly the results are taken (a whole-group window has no limit). Taking
// happens on the caller's thread (the image list creates textures there). Dropping a pool
// never waits for a decode: a worker still decoding finishes on its own and drops its picture.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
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
  using TDecode =
      std::function<bool(const std::string& path, bool jpeg, TImageData& out, std::string& error)>;
  static constexpr size_t kWholeGroup = static_cast<size_t>(-1);  // a window with no limit
  static constexpr size_t kMaxBytesAhead = 32u * 1024u * 1024u;

  // threads 0: as many as the machine has, at least two. window 0: a few pictures a worker
  // ahead of those taken. decode empty: LoadPictureFile.
  explicit TPictureDecodePool(std::vector<TJob> jobs, int threads = 0, size_t window = 0,
                              TDecode decode = {});
  ~TPictureDecodePool();  // stops the workers (pictures not yet taken are dropped)
  TPictureDecodePool(const TPictureDecodePool&) = delete;
  TPictureDecodePool& operator=(const TPictureDecodePool&) = delete;

  size_t Count() const { return state_->Jobs.size(); }
  const std::string& JobPath(size_t index) const { return state_->Jobs[index].Path; }
  // The index of the next picture in order not yet taken (Count() when none is left).
  size_t Taken() const;
  bool Done() const { return Taken() >= Count(); }
  int Threads() const { return static_cast<int>(state_->Workers); }
  uint64_t AgeMicros() const;  // real time since the pool was made
  // Waits up to waitMicros of real time for the next picture in order not yet taken; false
  // when it is not ready by then (or every picture is taken). On true, out holds it.
  bool TakeNext(TResult& out, uint64_t waitMicros);
  // The same for the first picture not yet taken whose path is path; false also when none is.
  bool TakePath(const std::string& path, TResult& out, uint64_t waitMicros);
  // A picture of that path is still to be taken.
  bool Holds(const std::string& path) const;
  // Every picture is decoded (or failed), taken or not; waits up to waitMicros for it.
  bool AllReady(uint64_t waitMicros = 0);

  static int DefaultThreads();
  // Blocks of at least kMapApartBytes (a picture's pixels, a texture's copy) are mapped apart
  // and handed back to the system when freed, whichever thread made them; the first pool does
  // this for the process.
  static constexpr size_t kMapApartBytes = 256u * 1024u;
  static void HandFreedPicturesBack();

 private:
  struct TState {
    std::vector<TJob> Jobs;
    std::vector<TResult> Results;
    std::vector<char> Ready, TakenFlags;
    TDecode Decode;
    size_t Next = 0;        // next job a worker starts
    size_t TakenCount = 0;  // results handed out
    size_t Cursor = 0;      // first job not yet taken
    size_t ReadyCount = 0;
    size_t HeldBytes = 0;  // pixels decoded and not yet taken
    size_t Window = 0;
    size_t Workers = 0;
    size_t Started = 0;  // workers running their own code
    bool Stopping = false;
    std::mutex Mutex;
    std::condition_variable ReadyCv, RoomCv, StartedCv;
  };
  static void Work(const std::shared_ptr<TState>& state);
  bool TakeAt(std::unique_lock<std::mutex>& lock, size_t index, TResult& out, uint64_t waitMicros);

  std::shared_ptr<TState> state_;
  uint64_t born_ = 0;
  std::vector<std::thread> workers_;  // let go when the pool is dropped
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
