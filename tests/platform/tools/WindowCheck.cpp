// Opens the real window, runs the 33 fps frame timer and draws a test frame from a picture
// it loads, until the window is closed or the given number of seconds has passed.
//   jw_window_check [seconds] [picture.png|.jpg]
//   jw_window_check --message    (a message box before any window exists, then quits)
//   jw_window_check --message-over SECONDS   (full screen, and a message box over it after
//                                            40 frames; "answered" once it is closed; another
//                                            box on the way out when asked to quit)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/ImageDecode.h"
#include "platform/OmegaImageList.h"
#include "platform/OmegaScreen.h"
#include "platform/OmegaTimer.h"
#include "platform/sdl/SdlPlatform.h"

int main(int argc, char** argv) {
  const bool messageOver = argc > 2 && std::string(argv[1]) == "--message-over";
  if (messageOver) ++argv, --argc;
  const double seconds = argc > 1 ? std::atof(argv[1]) : 0;
  std::string picturePath = argc > 2 ? argv[2] : JW_TESTDATA_DIR "/jpeg/testorig.jpg";
  auto platform = plat::CreateSdlPlatform();
  if (!platform) return 1;
  if (argc > 1 && std::string(argv[1]) == "--message") {
    platform->System().MessageBox("Application is already running.", "Jadewander",
                                  plat::TMessageIcon::Information);
    return 0;
  }
  plat::IPlatform& p = *platform;

  int w = 800, h = 600;
  for (const auto& m : p.Video().DisplayModes())
    if ((m.Width == 1366 && m.Height == 768) || (m.Width == 1024 && m.Height == 768 && w == 800)) {
      w = m.Width;
      h = m.Height;
    }
  TOmegaScreen screen(&p.Video());
  screen.Width = w;
  screen.Height = h;
  screen.FullScreen = messageOver;
  if (!p.Window().Create("Jadewander window check", w, h, true) || !screen.Initialize()) {
    p.System().MessageBox("The window could not be opened.", "Jadewander",
                          plat::TMessageIcon::Error);
    return 1;
  }

  TOmegaImageList list(&p.Video());
  plat::TImageData picture;
  std::string error;
  const bool isJpeg =
      picturePath.size() > 4 && picturePath.substr(picturePath.size() - 4) == ".jpg";
  if (!plat::LoadPictureFile(picturePath, isJpeg, picture, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  TOmegaImageItem* item = list.Add("Picture", picture);
  if (!item) return 1;

  TOmegaTimer timer(&p.Clock());
  timer.TargetFPS = 33;
  int frame = 0;
  bool quit = false, asked = false;
  timer.OnTimer = [&] {
    if (!screen.Ready()) return;
    ++frame;
    screen.Clear(0xFF000000u);
    screen.BeginScene();
    list.BeginBatch();
    list.DrawColor(item, 683 - item->Width, 384 - item->Height, 0, 0, 0, 2, 2, 255, 255, 255, 255,
                   0, 0);
    list.DrawColor(item, 1100, 200, static_cast<float>(frame * 3), 0.5f, 0.5f, 1, 1, 255, 128, 128,
                   200, 0, 0);
    list.DrawColor(item, 100, 560, 0, 0, 0, 1, 1, 255, 255, 255, 128, 0, 2);
    list.DrawAlt(item, 300, 560, 0, 0, 0, 1, 1, 0xFFFFFFFFu, false, true, 0, 0);
    list.EndBatch();
    screen.EndScene();
  };
  timer.Enabled = true;
  const uint64_t start = p.Clock().NowMicros();
  while (!quit) {
    for (const auto& e : p.Window().PollEvents())
      if (e.Kind == plat::TEventKind::CloseRequest || e.Kind == plat::TEventKind::Quit)
        quit = asked = true;
    timer.Pump();
    if (messageOver && frame == 40) {
      ++frame;
      p.System().MessageBox(
          "Progress cannot be saved: could not write /nowhere/TESTER.sav\nYou can play on, but "
          "progress will not be kept.",
          "Jadewander box check", plat::TMessageIcon::Warning);
      std::printf("answered\n");
      std::fflush(stdout);
    }
    // With a box to show, the time counts only once it has been (a slow machine may take
    // longer than the time to reach its frame).
    if (seconds > 0 && (!messageOver || frame > 40) &&
        p.Clock().NowMicros() - start > seconds * 1e6)
      quit = true;
    const uint64_t wait = timer.MicrosUntilDue();
    p.Clock().SleepMicros(wait > 0 ? (wait < 5000 ? wait : 5000) : 1000);
  }
  if (messageOver && asked)
    p.System().MessageBox("Progress cannot be saved on the way out.", "Jadewander box check",
                          plat::TMessageIcon::Warning);
  int cw = 0, ch = 0;
  p.Window().GetClientSize(cw, ch);
  std::printf("frames %d, measured %d fps, mode %dx%d, client %dx%d\n", frame, timer.FrameRate(), w,
              h, cw, ch);
  return 0;
}
