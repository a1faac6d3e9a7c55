// Checks run in a process of their own: a crash, a hang or a refusal costs its item, the rest
// go on, and nothing the check changes comes back.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <memory>
#include <thread>
#include <vector>

#include "platform/ChecksApart.h"

#if !defined(_WIN32)
#include <dirent.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#endif

namespace {

// Bytes that ask for their verdict: 'G' good, 'X' a division by zero, 'H' a hang, else no.
bool FirstByteSays(const std::vector<uint8_t>& b) {
  volatile int zero = 0;
  volatile int sink = 0;
  if (!b.empty() && b[0] == 'X') sink = 1 / zero;
  if (!b.empty() && b[0] == 'H') std::this_thread::sleep_for(std::chrono::seconds(30));
  std::vector<std::vector<char>> v;
  for (int i = 0; i < 200; ++i) v.emplace_back(100 + i);
  return sink == 0 && !b.empty() && b[0] == 'G';
}
const plat::TCheckApart kFirstByte("first-byte-test", FirstByteSays);

plat::TChecksApart::TBytes Item(char c) {
  return std::make_shared<const std::vector<uint8_t>>(3, uint8_t(c));
}

}  // namespace

// A fault or a hang costs its item, the rest go on in a new helper; a stop ends a run at once,
// and the next run is served again.
TEST(ChecksApart, TheHelperSurvivesItsFaultsHangsAndStops) {
  plat::TChecksApart checks(kFirstByte, 2);
  const std::vector<plat::TChecksApart::TBytes> items = {Item('G'), Item('X'), Item('G'), Item('H'),
                                                         Item('N'), nullptr,   Item('G')};
  std::vector<int> got(items.size(), -1);
  std::vector<size_t> order;
  const auto t0 = std::chrono::steady_clock::now();
  checks.Run(items, [&](size_t i, bool ok) {
    order.push_back(i);
    got[i] = ok;
  });
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(20));
  EXPECT_EQ(got, (std::vector<int>{1, 0, 1, 0, 0, 0, 1}));
  EXPECT_EQ(order, (std::vector<size_t>{0, 1, 2, 3, 4, 5, 6}));

  std::atomic<bool> stop{false};
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    stop = true;
  });
  int reported = 0;
  const auto t1 = std::chrono::steady_clock::now();
  checks.Run(
      {Item('G'), Item('H'), Item('G')}, [&](size_t, bool) { ++reported; }, &stop);
  stopper.join();
  EXPECT_LT(std::chrono::steady_clock::now() - t1,
            std::chrono::milliseconds(1800));  // not the hang's 2 s
  EXPECT_LE(reported, 1);

  got.assign(2, -1);
  checks.Run({Item('N'), Item('G')}, [&](size_t i, bool ok) { got[i] = ok; });
  EXPECT_EQ(got, (std::vector<int>{0, 1}));
}

#if !defined(_WIN32)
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
  plat::TChecksApart checks(kFirstByte, 5);
  std::atomic<bool> stop{false};
  std::vector<std::thread> busy;
  for (int t = 0; t < 3; ++t)
    busy.emplace_back([&] {
      while (!stop) {
        std::vector<std::vector<char>> v;
        for (int i = 0; i < 100; ++i) v.emplace_back(1000 + i * 37);
      }
    });
  int wrong = 0;
  for (int round = 0; round < 60; ++round) {
    const std::vector<plat::TChecksApart::TBytes> items = {Item('G'), Item('X'), Item('N'),
                                                           Item('G'), nullptr};
    std::vector<int> got(items.size(), -1);
    checks.Run(items, [&](size_t i, bool ok) { got[i] = ok; });
    wrong += got != std::vector<int>{1, 0, 0, 1, 0};
  }
  stop = true;
  for (auto& t : busy) t.join();
  EXPECT_EQ(wrong, 0);
}

namespace {

// The parent and state of a process from /proc; false once it is gone.
bool ProcessState(pid_t pid, pid_t& parent, char& state) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return false;
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream rest(line.substr(close + 1));
  rest >> state >> parent;
  return static_cast<bool>(rest);
}

// Whether the process has ended (gone, or a zombie nobody has reaped yet).
bool Ended(pid_t pid) {
  pid_t parent = 0;
  char state = 0;
  return !ProcessState(pid, parent, state) || state == 'Z' || state == 'X';
}

std::vector<pid_t> ChildrenOf(pid_t pid) {
  std::vector<pid_t> out;
  DIR* dir = opendir("/proc");
  if (!dir) return out;
  while (const dirent* e = readdir(dir)) {
    const pid_t p = static_cast<pid_t>(std::atoi(e->d_name));
    pid_t parent = 0;
    char state = 0;
    if (p > 0 && ProcessState(p, parent, state) && parent == pid && state != 'Z') out.push_back(p);
  }
  closedir(dir);
  return out;
}

// Waits up to the given seconds for pred.
template <class F>
bool Within(double seconds, F pred) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

void Quiet(int) {}

bool HangsLong(const std::vector<uint8_t>&) {
  std::this_thread::sleep_for(std::chrono::seconds(60));
  return true;
}
const plat::TCheckApart kHangs("hang-test", HangsLong);

// A game: SIGTERM caught as SDL catches it (to queue a quit), then checks that never end.
// Returns its pid with the helper's and the check's.
struct TGame {
  pid_t game = -1, helper = -1, check = -1;
};
TGame StartGameWithAHangingCheck() {
  TGame g;
  g.game = fork();
  if (g.game == 0) {
    signal(SIGTERM, Quiet);
    plat::TChecksApart checks(kHangs, 120);
    const std::vector<plat::TChecksApart::TBytes> items = {
        std::make_shared<const std::vector<uint8_t>>(3, uint8_t('G'))};
    for (;;) checks.Run(items, [](size_t, bool) {});
  }
  Within(10, [&] {
    const std::vector<pid_t> helpers = ChildrenOf(g.game);
    if (helpers.size() != 1) return false;
    g.helper = helpers[0];
    const std::vector<pid_t> checks = ChildrenOf(g.helper);
    if (checks.size() != 1) return false;
    g.check = checks[0];
    return true;
  });
  return g;
}

void EndAll(const TGame& g) {
  for (pid_t p : {g.check, g.helper, g.game})
    if (p > 0) kill(p, SIGKILL);
  if (g.game > 0) waitpid(g.game, nullptr, 0);
}

}  // namespace

TEST(ChecksApart, TheCheckerProcessesEndOnSigtermWhateverTheGameCaught) {
  const TGame g = StartGameWithAHangingCheck();
  ASSERT_GT(g.check, 0);
  kill(g.check, SIGTERM);
  EXPECT_TRUE(Within(3, [&] { return Ended(g.check); }));
  kill(g.helper, SIGTERM);
  EXPECT_TRUE(Within(3, [&] { return Ended(g.helper); }));
  EndAll(g);
}

TEST(ChecksApart, TheCheckerProcessesEndWithTheGame) {
  // Orphans come to this process, which can then see them end.
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  const TGame g = StartGameWithAHangingCheck();
  ASSERT_GT(g.check, 0);
  kill(g.game, SIGKILL);
  waitpid(g.game, nullptr, 0);
  auto reaped = [](pid_t p) {
    int status = 0;
    return waitpid(p, &status, WNOHANG) == p || Ended(p);
  };
  EXPECT_TRUE(Within(3, [&] { return reaped(g.helper); }));
  EXPECT_TRUE(Within(3, [&] { return reaped(g.check); }));
  EndAll(g);
  for (pid_t p : {g.helper, g.check}) waitpid(p, nullptr, 0);  // ours by now, if not reaped
  prctl(PR_SET_CHILD_SUBREAPER, 0);
}
#endif
