// The Windows side of the platform layer: the named mutex, the known folders, UTF-16 paths at
// the system, binary files, the replacing save and the program and working folders.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#undef CreateDirectory
#undef DeleteFile

#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/SystemServices.h"
#include "tests/common/TempDir.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& s) {
  return {s.begin(), s.end()};
}

bool IsGamePath(const std::string& p) {
  return p.size() >= 3 && p[1] == ':' && p[2] == '/' && p.find('\\') == std::string::npos &&
         (p.size() == 3 || p.back() != '/');
}

}  // namespace

TEST(Windows, TheInstanceGuardIsTheNamedMutexHeldUntilReleased) {
  auto first = plat::AcquireProcessLock("The_Story_of_Thalvoran");
  ASSERT_NE(first, nullptr);
  // Another program sees the mutex by its very name.
  HANDLE seen = ::OpenMutexW(SYNCHRONIZE, FALSE, L"The_Story_of_Thalvoran");
  ASSERT_NE(seen, nullptr);
  ::CloseHandle(seen);
  EXPECT_EQ(plat::AcquireProcessLock("The_Story_of_Thalvoran"), nullptr);
  first.reset();
  EXPECT_NE(plat::AcquireProcessLock("The_Story_of_Thalvoran"), nullptr);
}

TEST(Windows, UserFoldersAreTheRoamingApplicationDataAndDocumentsFolders) {
  const std::string appData = plat::UserAppDataFolder();
  const std::string docs = plat::UserDocumentsFolder();
  for (const std::string& folder : {appData, docs}) {
    SCOPED_TRACE(folder);
    EXPECT_TRUE(IsGamePath(folder));
    EXPECT_TRUE(plat::DirectoryExists(folder));
  }
  // Roaming, not the local one.
  const std::string roaming = "AppData/Roaming";
  ASSERT_GE(appData.size(), roaming.size());
  EXPECT_EQ(appData.substr(appData.size() - roaming.size()), roaming);
  EXPECT_NE(docs, appData);
}

TEST(Windows, SavesReplaceTheOldFileAndKeepEveryByte) {
  TTempDir dir;
  const std::string file = dir.File("PLAYER.sav");
  // Line ends and the end-of-file byte of text mode stay as they are.
  const std::string first = "a\nb\r\n\x1a" + std::string(1, '\0');
  ASSERT_TRUE(plat::WriteFileAtomic(file, Bytes(first)));
  std::string stampFirst, stampSecond;
  ASSERT_TRUE(plat::FileStamp(file, stampFirst));
  // Replacing needs a rename over an existing file, which the C runtime refuses.
  ASSERT_TRUE(plat::WriteFileAtomic(file, Bytes("second save")));
  ASSERT_TRUE(plat::WriteFileAtomic(file, Bytes("third save, longer")));
  std::vector<uint8_t> read;
  ASSERT_TRUE(plat::ReadFile(file, read));
  EXPECT_EQ(read, Bytes("third save, longer"));
  ASSERT_TRUE(plat::FileStamp(file, stampSecond));
  EXPECT_NE(stampFirst, stampSecond);
  ASSERT_TRUE(plat::AppendFile(file, "\n", 1));
  ASSERT_TRUE(plat::ReadFile(file, read));
  EXPECT_EQ(read.size(), 19u);
  // No temporary file is left behind.
  EXPECT_EQ(plat::ListFiles(dir.Path(), "").size(), 1u);
}

TEST(Windows, PathsReachTheSystemAsUtf16) {
  TTempDir dir;
  const std::string folder = dir.Path() + "/t\xC3\xA9st-\xE3\x83\x9B\xE3\x83\xBC\xE3\x83\xA0";
  ASSERT_TRUE(plat::CreateDirectory(folder + "/Jadewander"));
  EXPECT_TRUE(plat::DirectoryExists(folder + "/Jadewander/"));  // a trailing slash too
  const std::string name = "\xE5\x90\x8D\xE5\x89\x8D.sav";      // 名前.sav
  ASSERT_TRUE(plat::WriteFileAtomic(folder + "/" + name, Bytes("x")));
  EXPECT_TRUE(plat::FileExists(folder + "/" + name));
  EXPECT_EQ(plat::ListFiles(folder, ".SAV"), std::vector<std::string>{name});
  // The system holds the name itself, not its bytes read in another code page.
  WIN32_FIND_DATAW found{};
  HANDLE h = ::FindFirstFileW((plat::Widen(folder) + L"\\*.sav").c_str(), &found);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  ::FindClose(h);
  EXPECT_EQ(std::wstring(found.cFileName), std::wstring(L"\u540D\u524D.sav"));
  ASSERT_TRUE(plat::WriteFileAtomic(folder + "/other.sav", Bytes("y")));
  EXPECT_FALSE(plat::RenamePath(folder + "/other.sav", folder + "/" + name));
  EXPECT_TRUE(plat::RenamePath(folder + "/other.sav", folder + "/moved.sav"));
  EXPECT_TRUE(plat::DeleteFile(folder + "/" + name));
  EXPECT_FALSE(plat::PathExists(folder + "/" + name));
  EXPECT_FALSE(plat::DeleteFile(folder + "/Jadewander"));
}

TEST(Windows, TheProgramFolderAndTheWorkingFolder) {
  const std::string exe = plat::ExecutableFolder();
  EXPECT_TRUE(IsGamePath(exe));
  EXPECT_TRUE(plat::FileExists(exe + "/wine_test_windows.exe"));
  TTempDir dir;
  wchar_t before[MAX_PATH];
  ASSERT_GT(::GetCurrentDirectoryW(MAX_PATH, before), 0u);
  const std::string target = dir.Path() + "/\xC3\xA9t\xC3\xA9";
  ASSERT_TRUE(plat::CreateDirectory(target));
  ASSERT_TRUE(plat::SetWorkingFolder(target));
  ASSERT_TRUE(plat::WriteFileAtomic("here.txt", Bytes("h")));
  EXPECT_TRUE(plat::FileExists(target + "/here.txt"));
  EXPECT_FALSE(plat::SetWorkingFolder(dir.Path() + "/missing"));
  ASSERT_TRUE(::SetCurrentDirectoryW(before));
}

TEST(Windows, TheProgramsRunWithUtf8AsTheirCodePageAndKnowTheirSystem) {
  // From the manifest linked into every program.
  EXPECT_EQ(::GetACP(), 65001u);
  const plat::TOsVersion os = plat::RunningOsVersion();
  EXPECT_TRUE(os.Nt);
  EXPECT_GE(os.Major, 5);
}

// The system's box is owned by the game's window, so it stays above it, and topmost when that
// window is (as in full screen, where it would open behind it otherwise).
TEST(Windows, AMessageBoxIsOwnedByTheGameWindowAndAboveItWhenItIsTopmost) {
  for (const bool topmost : {true, false}) {
    HWND game =
        ::CreateWindowExW(topmost ? WS_EX_TOPMOST : 0, L"STATIC", L"Game", WS_POPUP | WS_VISIBLE, 0,
                          0, 320, 200, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    // Windows need a display: CTest runs this one again on an Xvfb of its own.
    if (!game) GTEST_SKIP() << "no display for windows";
    struct Seen {
      HWND owner = nullptr;
      bool found = false, topmost = false;
    } seen;
    // The box runs its own message loop on this thread: a timer of this thread looks at it.
    static Seen* current;
    current = &seen;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
      HWND box = ::FindWindowW(L"#32770", L"Jadewander box");
      if (!box || current->found) return;
      current->found = true;
      current->owner = ::GetWindow(box, GW_OWNER);
      current->topmost = (::GetWindowLongPtrW(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
      ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(plat::ShowSystemMessageBox("Progress cannot be saved.", "Jadewander box",
                                           plat::TSystemBoxIcon::Warning, game));
    ::KillTimer(nullptr, timer);
    EXPECT_TRUE(seen.found);
    EXPECT_EQ(seen.owner, game);
    EXPECT_EQ(seen.topmost, topmost);
    ::DestroyWindow(game);
  }
}
