// The main window over the null back end for the targets that go through the game's own
// paths: a program folder of its own in a temporary directory (the pack's texts and settings,
// which the start-up needs, its levels, and the files a target writes), a user folder beside it.
// One per process, renewed now and then so that the recorded message boxes do not pile up; the
// folder is removed however the process ends.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardGeometry.h"
#include "board/GameBoardClass.h"
#include "foundation/GameButtonClass.h"
#include "foundation/GeneralMethods.h"
#include "platform/Files.h"
#include "platform/null/NullPlatform.h"
#include "shell/UMainIncludes.h"

// Writes the fuzzer's bytes where the game reads its file (plain stdio: the planted file must be
// exactly these bytes, whatever the game's own writer would make of them).
inline bool WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

// Removes the path once this process has ended, however it ends (an exit, an abort, a
// sanitizer's report, a fatal signal, a kill): a shell of its own, in a session of its own,
// waits for the end of a pipe that only this process holds open, then removes the path.
inline void RemoveAtProcessEnd(const std::string& path) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return;
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only calls that are safe between fork and exec here. The shell holds nothing of this
    // process but the pipe: no output, no other files.
    const int null = ::open("/dev/null", O_WRONLY);
    if (::dup2(ends[0], STDIN_FILENO) < 0 || null < 0 || ::dup2(null, STDOUT_FILENO) < 0 ||
        ::dup2(null, STDERR_FILENO) < 0)
      ::_exit(127);
    for (int fd = STDERR_FILENO + 1; fd < 1024; ++fd) ::close(fd);
    ::setsid();
    ::execl("/bin/sh", "sh", "-c", "read -r _; rm -rf -- \"$0\"", path.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(ends[0]);
  if (pid < 0) ::close(ends[1]);
  // The writing end stays open for the life of the process (and is closed in programs it
  // starts).
}

class TFuzzForm {
 public:
  static TFuzzForm& Get() {
    static TFuzzForm* game = new TFuzzForm();
    return *game;
  }

  // The window for the next input: a fresh one every kRenewEvery inputs.
  TFormMain& Form() {
    if (!form_ || ++uses_ >= kRenewEvery) Renew();
    return *form_;
  }
  plat::TNullPlatform& Platform() { return *platform_; }
  const std::string& ProgramFolder() const { return program_; }
  std::string LevelsFolder() const { return program_ + "/Levels/"; }

  // Once the board is filled in: up to `moves` moves the board offers, dragged with the
  // mouse, each followed by frames for the board to settle and by `afterMove`.
  static void PlayMoves(TFormMain& form, int moves, const std::function<void()>& afterMove = {}) {
    TRoundPlay& round = form.Round();
    for (int i = 0; i < 150 && !round.BoardView().CanDraw; ++i) form.OmegaTimer1Timer();
    for (int m = 0; m < moves && form.Scene() == gsMainGame; ++m) {
      TPoint a, b;
      if (!round.BoardView().FindPossibleMove(a, b)) break;
      auto centre = [&](TPoint p, int32_t& x, int32_t& y) {
        x = round.BoardView().Left + (p.X - 1) * kTileSize + kTileSize / 2;
        y = round.BoardView().Top + (p.Y - 1) * kTileSize + kTileSize / 2;
      };
      int32_t ax, ay, bx, by;
      centre(a, ax, ay);
      centre(b, bx, by);
      form.Scenes().MouseDown(form.Scene(), ax, ay, 0);
      form.Scenes().MouseMove(form.Scene(), bx, by);
      form.Scenes().MouseUp(form.Scene(), bx, by, 0);
      for (int i = 0; i < 40; ++i) form.OmegaTimer1Timer();
      if (afterMove) afterMove();
    }
  }

  // Starts the shop's current island and level as the map's play button does, clicks the
  // banner away and plays up to `moves` moves the board offers (dragged with the mouse), with
  // frames for the board to settle. False when the round did not start.
  static bool PlayRound(TFormMain& form, int moves) {
    TRoundPlay& round = form.Round();
    form.SetScene(gsMap);
    round.StartRound();
    // The tutorial's pages and tips are answered, the banner is clicked away.
    auto answer = [&] {
      const TRoundPlay::TView view = round.View();
      const TButtonView* ok = form.Scene() == gsTutorial          ? &view.TutorialOKButton
                              : form.Scene() == gsTutorialToolTip ? &view.ToolTipOKButton
                                                                  : nullptr;
      if (ok) {
        form.FormMouseMove(ok->Left, ok->Top);
        form.FormMouseDown(0, ok->Left, ok->Top);
        form.FormMouseUp(0, ok->Left, ok->Top);
      } else if (form.Scene() == gsObjectiveInfo) {
        form.Scenes().MouseDown(gsObjectiveInfo, 600, 400, 0);
      }
      form.OmegaTimer1Timer();
    };
    for (int i = 0; i < 800 && form.Scene() != gsMainGame; ++i) answer();
    if (form.Scene() != gsMainGame) return false;
    PlayMoves(form, moves, [&] {
      for (int i = 0; i < 200 && form.Scene() == gsTutorialToolTip; ++i) answer();
    });
    return true;
  }

  // Stops on a fault inside a frame, as the tests fail on one; the folder goes first.
  static void Fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "%s%s%s\n", what, detail.empty() ? "" : ": ", detail.c_str());
    RemoveFolder();
    std::abort();
  }

 private:
  static constexpr int kRenewEvery = 2000;

  TFuzzForm() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/jw-fuzz-form-XXXXXX";
    if (!mkdtemp(pattern.data())) Fail("no temporary folder");
    root_ = Root() = pattern;
    RemoveAtProcessEnd(root_);
    program_ = root_ + "/game";
    plat::CreateDirectory(program_);
    plat::CreateDirectory(program_ + "/Levels");
    plat::CreateDirectory(program_ + "/Texts");
    const std::string from = std::string(JW_GAME_DIR) + "/Texts/";
    for (const std::string& name : plat::ListFiles(from, ".txt")) {
      std::vector<uint8_t> bytes;
      if (!plat::ReadFile(from + name, bytes) ||
          !plat::WriteFileAtomic(program_ + "/Texts/" + name, bytes))
        Fail("cannot copy the pack's texts", from + name);
    }
    // The pack's levels, for the rounds a target plays.
    const std::string levels = std::string(JW_GAME_DIR) + "/Levels/";
    for (const std::string& name : plat::ListFiles(levels, "")) {
      std::vector<uint8_t> bytes;
      if (!plat::ReadFile(levels + name, bytes) ||
          !plat::WriteFileAtomic(program_ + "/Levels/" + name, bytes))
        Fail("cannot copy the pack's levels", levels + name);
    }
    std::atexit(RemoveFolder);
  }

  // The folder of the process, once made (apart from the instance, for a failure while it
  // is made).
  static std::string& Root() {
    static std::string root;
    return root;
  }
  static void RemoveFolder() {
    std::error_code ec;
    if (!Root().empty()) std::filesystem::remove_all(Root(), ec);
  }

  void Renew() {
    uses_ = 0;
    if (form_) {
      form_.reset();
      ClearSharedServices();
    }
    platform_ = std::make_unique<plat::TNullPlatform>();
    plat::SetCurrent(platform_.get());
    platform_->SetDisplayModes({{1366, 768}});
    platform_->SetFolders(root_ + "/data", root_ + "/docs", program_);
    SetRandomSeed(1);
    form_ = std::make_unique<TFormMain>(*platform_);
    form_->SetOnFrameFault([](const std::string& m) { Fail("fault in a frame", m); });
    form_->SetProgramFolderOverride(program_);
    form_->SetAppDataFolderOverride(root_ + "/data");
    form_->FormCreate();
    if (form_->View().StartupFailed) Fail("the window did not start");
    form_->FormShow();
  }

  std::string root_, program_;
  std::unique_ptr<plat::TNullPlatform> platform_;
  std::unique_ptr<TFormMain> form_;
  int uses_ = 0;
};
