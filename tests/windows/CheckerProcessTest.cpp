// The process that checks items apart on Windows: the program started again, and gone with the
// process that started it, however that one ends.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
// clang-format off
#include <windows.h>
#include <tlhelp32.h>
// clang-format on

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/ChecksApart.h"

namespace {

bool Hangs(const std::vector<uint8_t>&) {
  std::this_thread::sleep_for(std::chrono::seconds(60));
  return true;
}
const plat::TCheckApart kHang("hang-test", Hangs);

// Starts a helper of its own on a check that hangs, then ends abruptly, as a killed program
// does: nothing of it runs down.
bool StartsAHangThenDies(const std::vector<uint8_t>&) {
  auto* inner = new plat::TChecksApart(kHang, 60);
  std::thread([inner] {
    inner->Run({std::make_shared<const std::vector<uint8_t>>(1, uint8_t{1})}, [](size_t, bool) {});
  }).detach();
  std::this_thread::sleep_for(std::chrono::seconds(2));
  ::TerminateProcess(::GetCurrentProcess(), 9);
  return true;
}
const plat::TCheckApart kDies("dies-test", StartsAHangThenDies);

// The processes of this very program started by this one, and by those, and so on.
std::set<DWORD> OurDescendants() {
  wchar_t self[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  const std::wstring path(self);
  const std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
  HANDLE snap = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snap == INVALID_HANDLE_VALUE) return {};
  std::vector<PROCESSENTRY32W> all;
  PROCESSENTRY32W e{};
  e.dwSize = sizeof e;
  for (BOOL more = ::Process32FirstW(snap, &e); more; more = ::Process32NextW(snap, &e))
    if (::lstrcmpiW(e.szExeFile, name.c_str()) == 0) all.push_back(e);
  ::CloseHandle(snap);
  std::set<DWORD> found{::GetCurrentProcessId()};
  for (bool grew = true; grew;) {
    grew = false;
    for (const PROCESSENTRY32W& p : all)
      if (found.count(p.th32ParentProcessID) && found.insert(p.th32ProcessID).second) grew = true;
  }
  found.erase(::GetCurrentProcessId());
  return found;
}

}  // namespace

// A helper that itself checks through a helper on a hang, and is killed: the hanging one goes
// with it (its job is closed with its parent), long before its hang would end.
TEST(CheckerProcess, EndsWithTheProcessThatStartedIt) {
  plat::TChecksApart outer(kDies, 30);
  std::set<DWORD> seen;
  std::atomic<bool> done{false};
  std::thread watch([&] {
    while (!done) {
      for (DWORD pid : OurDescendants()) seen.insert(pid);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  });
  int verdict = -1;
  outer.Run({std::make_shared<const std::vector<uint8_t>>(1, uint8_t{1})},
            [&](size_t, bool ok) { verdict = ok; });
  done = true;
  watch.join();
  EXPECT_EQ(verdict, 0);  // its helper died on it
  ASSERT_GE(seen.size(), 2u) << "the helper and the helper's helper";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (DWORD pid : seen) {
    SCOPED_TRACE(pid);
    HANDLE p = ::OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (!p) continue;  // gone already
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    EXPECT_EQ(::WaitForSingleObject(p, static_cast<DWORD>(std::max<long long>(left.count(), 0))),
              WAIT_OBJECT_0);
    ::CloseHandle(p);
  }
}
