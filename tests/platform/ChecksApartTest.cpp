// Checks run in a process of their own: a crash, a hang or a refusal costs its item, the rest
// go on, and nothing the check changes comes back.
#include <gtest/gtest.h>

#include <csignal>
#include <thread>
#include <vector>

#include "platform/ChecksApart.h"

TEST(ChecksApart, AFaultOrAHangCostsItsItemAndTheRestGoOn) {
  volatile int zero = 0;
  int changed = 0;
  const std::vector<int> kinds = {0, 0, 1, 0, 2, 3, 0, 1, 0};  // 0 good, 1 crash, 2 hang, 3 no
  std::vector<int> verdicts(kinds.size(), -1);
  std::vector<size_t> order;
  plat::RunChecksApart(
      kinds.size(),
      [&](size_t i) {
        changed = 1;
        if (kinds[i] == 1) return 1 / zero == 0 ? (std::raise(SIGSEGV), false) : false;
        if (kinds[i] == 2) std::this_thread::sleep_for(std::chrono::seconds(30));
        return kinds[i] == 0;
      },
      [&](size_t i, bool ok) {
        order.push_back(i);
        verdicts[i] = ok ? 1 : 0;
      },
      0.5);
  EXPECT_EQ(verdicts, (std::vector<int>{1, 1, 0, 1, 0, 0, 1, 0, 1}));
  EXPECT_EQ(order, (std::vector<size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(changed, 0);
}

TEST(ChecksApart, AStopEndsTheRunAtOnce) {
  std::atomic<bool> stop{false};
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    stop = true;
  });
  int reported = 0;
  const auto t0 = std::chrono::steady_clock::now();
  plat::RunChecksApart(
      3,
      [](size_t) {
        std::this_thread::sleep_for(std::chrono::seconds(30));
        return true;
      },
      [&](size_t, bool) { ++reported; }, 60, &stop);
  stopper.join();
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
  EXPECT_EQ(reported, 0);
}

// Through the helper process: the same verdicts while other threads allocate all the time
// (a fork from this process could copy a lock one of them holds).
TEST(ChecksApart, TheHelperChecksBuffersWhateverTheOtherThreadsDo) {
  plat::TChecksApart checks(
      [](const std::vector<uint8_t>& b) {
        volatile int zero = 0;
        if (!b.empty() && b[0] == 'X') return 1 / zero == 7;  // dies
        std::vector<std::vector<char>> v;
        for (int i = 0; i < 200; ++i) v.emplace_back(100 + i);
        return !b.empty() && b[0] == 'G';
      },
      5);
  std::atomic<bool> stop{false};
  std::vector<std::thread> busy;
  for (int t = 0; t < 3; ++t)
    busy.emplace_back([&] {
      while (!stop) {
        std::vector<std::vector<char>> v;
        for (int i = 0; i < 100; ++i) v.emplace_back(1000 + i * 37);
      }
    });
  auto item = [](char c) { return std::make_shared<const std::vector<uint8_t>>(3, uint8_t(c)); };
  int wrong = 0;
  for (int round = 0; round < 60; ++round) {
    const std::vector<plat::TChecksApart::TBytes> items = {item('G'), item('X'), item('N'),
                                                           item('G'), nullptr};
    std::vector<int> got(items.size(), -1);
    checks.Run(items, [&](size_t i, bool ok) { got[i] = ok; });
    wrong += got != std::vector<int>{1, 0, 0, 1, 0};
  }
  stop = true;
  for (auto& t : busy) t.join();
  EXPECT_EQ(wrong, 0);
}
