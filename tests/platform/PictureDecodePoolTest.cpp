// The decode pool: pictures handed over in order or by path, the window that bounds how far the
// workers run ahead, a pool dropped while a decode never ends, the workers shared by every pool,
// and the pictures' memory handed back to the system once they are freed.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#ifdef __linux__
#include <dirent.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "platform/PictureDecodePool.h"

namespace {

using plat::TPictureDecodePool;

// A 1 x 1 picture whose red is the number at the end of the path; "hang" decodes wait for the
// gate, "bad" ones fail.
struct TFakeDecoder {
  std::mutex Mutex;
  std::condition_variable Cv;
  bool Open = false;
  std::atomic<int> Started{0}, Ended{0};
  void Release() {
    {
      std::lock_guard<std::mutex> lock(Mutex);
      Open = true;
    }
    Cv.notify_all();
  }
  static TPictureDecodePool::TDecode Of(const std::shared_ptr<TFakeDecoder>& d) {
    return [d](const std::string& path, bool, plat::TImageData& out, std::string& error) {
      ++d->Started;
      if (path.rfind("hang", 0) == 0) {
        std::unique_lock<std::mutex> lock(d->Mutex);
        d->Cv.wait(lock, [&] { return d->Open; });
      }
      ++d->Ended;
      if (path.rfind("bad", 0) == 0) {
        error = "bad";
        return false;
      }
      out.Width = out.Height = 1;
      out.Pixels = {static_cast<uint8_t>(std::stoi(path.substr(path.size() - 1))), 0, 0, 255};
      return true;
    };
  }
};

// Spins until done() or ten seconds pass.
template <typename F>
void WaitFor(F done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
}

std::vector<TPictureDecodePool::TJob> Jobs(std::initializer_list<const char*> paths) {
  std::vector<TPictureDecodePool::TJob> jobs;
  for (const char* p : paths) jobs.push_back({p, false});
  return jobs;
}

TEST(PictureDecodePool, HandsOverInOrderAndByPathEachPictureOnce) {
  auto d = std::make_shared<TFakeDecoder>();
  TPictureDecodePool pool(Jobs({"a1", "bad2", "c3", "c3", "d4"}), 3, 0, TFakeDecoder::Of(d));
  TPictureDecodePool::TResult r;
  ASSERT_TRUE(pool.TakePath("c3", r, 5000000));
  EXPECT_TRUE(r.Ok);
  EXPECT_EQ(r.Picture.Pixels[0], 3);
  EXPECT_TRUE(pool.Holds("c3"));  // the second of that path
  EXPECT_EQ(pool.Taken(), 0u);    // the first in order is still to come
  ASSERT_TRUE(pool.TakeNext(r, 5000000));
  EXPECT_EQ(r.Picture.Pixels[0], 1);
  ASSERT_TRUE(pool.TakeNext(r, 5000000));
  EXPECT_FALSE(r.Ok);  // a failure is handed over as one
  EXPECT_EQ(r.Error, "bad");
  ASSERT_TRUE(pool.TakeNext(r, 5000000));  // the second c3: the first was taken by path
  EXPECT_EQ(pool.Taken(), 4u);
  EXPECT_FALSE(pool.Holds("c3"));
  EXPECT_FALSE(pool.TakePath("c3", r, 0));
  EXPECT_FALSE(pool.TakePath("zz", r, 0));
  ASSERT_TRUE(pool.TakeNext(r, 5000000));
  EXPECT_EQ(r.Picture.Pixels[0], 4);
  EXPECT_TRUE(pool.Done());
  EXPECT_FALSE(pool.TakeNext(r, 0));
  EXPECT_TRUE(pool.AllReady());
}

TEST(PictureDecodePool, TheWindowBoundsTheWorkAheadAWholeGroupDoesNot) {
  for (const size_t window : {size_t{2}, TPictureDecodePool::kWholeGroup}) {
    auto d = std::make_shared<TFakeDecoder>();
    TPictureDecodePool pool(Jobs({"a1", "a2", "a3", "a4", "a5", "a6"}), 4, window,
                            TFakeDecoder::Of(d));
    const bool whole = window == TPictureDecodePool::kWholeGroup;
    WaitFor([&] { return d->Started >= (whole ? 6 : 2); });
    EXPECT_EQ(pool.AllReady(whole ? 5000000 : 50000), whole);  // (time for more to start)
    EXPECT_EQ(d->Started, whole ? 6 : 2);
    TPictureDecodePool::TResult r;
    ASSERT_TRUE(pool.TakeNext(r, 5000000));
    if (!whole) {  // one taken: one more may start
      WaitFor([&] { return d->Started >= 3; });
      EXPECT_EQ(d->Started, 3);
    }
  }
}

TEST(PictureDecodePool, DroppingItNeverWaitsForADecodeThatDoesNotEnd) {
  auto d = std::make_shared<TFakeDecoder>();
  const auto t0 = std::chrono::steady_clock::now();
  {
    TPictureDecodePool pool(Jobs({"a1", "hang2", "a3"}), 2, TPictureDecodePool::kWholeGroup,
                            TFakeDecoder::Of(d));
    TPictureDecodePool::TResult r;
    ASSERT_TRUE(pool.TakeNext(r, 5000000));
    EXPECT_FALSE(pool.TakeNext(r, 100000));  // not ready in time
    EXPECT_FALSE(pool.AllReady(10000));
  }
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(3));
  d->Release();  // the worker ends on its own, the pool long gone
  WaitFor([&] { return d->Ended == d->Started; });
  EXPECT_EQ(d->Ended, d->Started);
}

#ifdef __linux__
int ThreadsOfProcess() {
  int n = 0;
  if (DIR* d = opendir("/proc/self/task")) {
    while (const dirent* e = readdir(d))
      if (e->d_name[0] != '.') ++n;
    closedir(d);
  }
  return n;
}
#endif

// A pool made once the first is there starts no thread of its own: it is served by the shared
// workers, never by more of them at once than its count, and a pool whose decode never ends
// holds back none made after it.
TEST(PictureDecodePool, PoolsShareTheWorkersEachWithinItsOwnCount) {
  auto stuck = std::make_shared<TFakeDecoder>();
  TPictureDecodePool first(Jobs({"hang1"}), 1, 0, TFakeDecoder::Of(stuck));
  WaitFor([&] { return stuck->Started >= 1; });
  const int count = std::min(3, TPictureDecodePool::DefaultThreads() - 1);
#ifdef __linux__
  const int threads = ThreadsOfProcess();
#endif
  {
    auto d = std::make_shared<TFakeDecoder>();
    TPictureDecodePool pool(Jobs({"hang1", "hang2", "hang3", "hang4", "hang5", "hang6"}), count,
                            TPictureDecodePool::kWholeGroup, TFakeDecoder::Of(d));
#ifdef __linux__
    EXPECT_EQ(ThreadsOfProcess(), threads);
#endif
    WaitFor([&] { return d->Started >= count; });
    EXPECT_FALSE(pool.AllReady(50000));  // (time for more to start)
    EXPECT_EQ(d->Started, count);
    d->Release();
    TPictureDecodePool::TResult r;
    for (int i = 1; i <= 6; ++i) {
      ASSERT_TRUE(pool.TakeNext(r, 5000000)) << i;
      EXPECT_EQ(r.Picture.Pixels[0], i);
    }
  }
  EXPECT_EQ(stuck->Ended, 0);
  stuck->Release();
  TPictureDecodePool::TResult r;
  ASSERT_TRUE(first.TakeNext(r, 5000000));
  EXPECT_TRUE(r.Ok);
}

TEST(PictureDecodePool, TheWorkersYieldToTheGamesThread) {
#ifndef __linux__
  GTEST_SKIP() << "the nice value of a thread is Linux's";
#else
  auto nice = std::make_shared<std::atomic<int> >(-100);
  TPictureDecodePool pool(
      Jobs({"a1"}), 1, 0, [nice](const std::string&, bool, plat::TImageData& out, std::string&) {
        *nice = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
        out.Width = out.Height = 1;
        out.Pixels = {1, 0, 0, 255};
        return true;
      });
  TPictureDecodePool::TResult r;
  ASSERT_TRUE(pool.TakeNext(r, 5000000));
  EXPECT_GT(*nice, getpriority(PRIO_PROCESS, 0));
#endif
}

[[maybe_unused]] size_t ResidentBytes() {
  long total = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &total, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<size_t>(resident) * 4096;
}

TEST(PictureDecodePool, PicturesFreedOnAnotherThreadLeaveNoMemoryHeld) {
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
  GTEST_SKIP() << "glibc's allocator only";
#else
  {  // a large block freed first: glibc would then serve smaller ones from its heaps
    std::vector<uint8_t> big(24u << 20);
    std::memset(big.data(), 1, big.size());
  }
  const size_t before = ResidentBytes();
  {
    constexpr int kPictures = 8;
    std::vector<TPictureDecodePool::TJob> jobs;
    for (int i = 0; i < kPictures; ++i) jobs.push_back({"p" + std::to_string(i), false});
    TPictureDecodePool pool(std::move(jobs), 4, TPictureDecodePool::kWholeGroup,
                            [](const std::string&, bool, plat::TImageData& out, std::string&) {
                              out.Width = out.Height = 1024;
                              out.Pixels.assign(4u << 20, 7);
                              return true;
                            });
    ASSERT_TRUE(pool.AllReady(10000000));
    std::vector<TPictureDecodePool::TResult> taken(kPictures);
    for (auto& r : taken) ASSERT_TRUE(pool.TakeNext(r, 1000000));
    EXPECT_GE(ResidentBytes(), before + (24u << 20));  // all of them there at once
  }
  EXPECT_LT(ResidentBytes(), before + (4u << 20));  // less than one picture's worth kept
#endif
}

}  // namespace
