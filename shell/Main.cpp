// The program: the SDL back end, the single-instance guard, the main window and its frame
// loop. There is no command line: the program reads nothing of it.
#include <algorithm>
#include <memory>

#include "platform/FrameProfile.h"
#include "platform/OmegaTimer.h"
#include "platform/sdl/SdlPlatform.h"
#include "shell/UMainIncludes.h"

int main() {
  std::unique_ptr<plat::IPlatform> platform = plat::CreateSdlPlatform();
  if (!platform) return 1;
  plat::SetCurrent(platform.get());
  int exitCode = 0;
  {
    std::unique_ptr<plat::TInstanceLock> lock;
    if (!TFormMain::AcquireSingleInstance(*platform, lock)) {
      plat::SetCurrent(nullptr);
      return 0;
    }
    TFormMain form(*platform);
    form.FormCreate();
    if (form.View().StartupFailed) {
      exitCode = 1;
    } else {
      form.FormShow();
      form.OnApplicationActivate();
      bool running = !form.View().TerminateRequested;
      while (running) {
        {
          const plat::TFramePartTimer events(plat::TFramePart::Events);
          for (const plat::TPlatformEvent& e : platform->Window().PollEvents()) {
            if (e.Kind == plat::TEventKind::Quit) {
              running = false;
            } else if (e.Kind == plat::TEventKind::CloseRequest) {
              if (form.FormCloseQuery()) running = false;
            } else {
              form.HandlePlatformEvent(e);
            }
          }
          if (form.View().QuitRequested) running = false;
          if (running && form.TakeCloseRequest()) {
            if (form.FormCloseQuery()) running = false;
          }
        }
        if (!running) break;
        // Asleep until the next frame is due: input waits at most a frame, as it is drawn
        // only then.
        if (!form.PumpTimers()) {
          uint64_t wait = form.View().FrameTimerEnabled ? form.MicrosUntilFrame() : 10000;
          const plat::TFramePartTimer asleep(plat::TFramePart::Sleep);
          platform->Clock().SleepMicros(std::min<uint64_t>(wait, 50000));
        }
      }
      form.FormClose();
    }
  }
  plat::SetCurrent(nullptr);
  return exitCode;
}
