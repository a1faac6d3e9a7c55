// Code page, typed characters, files, folders, the instance lock, timers and the null back end.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/Files.h"
#include "platform/OmegaScreen.h"
#include "platform/OmegaTimer.h"
#include "platform/SystemServices.h"
#include "platform/null/NullPlatform.h"
#include "platform/sdl/SdlInternal.h"
#include "tests/common/TempDir.h"

namespace {

// Sets an environment variable for one scope and puts the old value back.
class TScopedEnv {
 public:
  // A null value unsets the variable for the scope. The old value is copied into a string first,
  // because the pointer getenv returns may not survive the setenv that follows.
  TScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~TScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  // Empty means the variable was not set at all, which the destructor restores with unsetenv; a
  // variable set to an empty string is put back as such.
  std::optional<std::string> old_;
};

// The vector is new for each call, so its size tells exactly how many platform events a single SDL
// event became.
std::vector<plat::TPlatformEvent> Translate(const SDL_Event& e) {
  std::vector<plat::TPlatformEvent> out;
  plat::TranslateSdlEvent(e, 0, out);
  return out;
}

}  // namespace

TEST(CodePage, TypedTextBecomesWindows1252Bytes) {
  EXPECT_EQ(plat::CodePointToCp1252(0xE9), 233);    // é
  EXPECT_EQ(plat::CodePointToCp1252(0x152), 140);   // Œ
  EXPECT_EQ(plat::CodePointToCp1252(0x20AC), 128);  // €
  EXPECT_EQ(plat::CodePointToCp1252(0x2603), 0);    // ☃ is not in the code page
  EXPECT_EQ(plat::CodePointToCp1252(0x81), 0);      // a C1 control is not either
  // Traced through: a stays, C3 A9 becomes E9, the snowman E2 98 83 is dropped, C5 92 becomes 8C
  // and E2 82 AC becomes 80.
  EXPECT_EQ(plat::Utf8ToCp1252("a\xC3\xA9\xE2\x98\x83\xC5\x92\xE2\x82\xAC"), "a\xE9\x8C\x80");
  // Broken UTF-8 is skipped without eating what follows.
  EXPECT_EQ(plat::Utf8ToCp1252("\xC3x\xFFy\xE2\x82"), "xy");
  // A byte the code page leaves undefined comes back as U+FFFD, the replacement character.
  EXPECT_EQ(plat::Cp1252ToCodePoint(0x81), 0xFFFDu);
  EXPECT_EQ(plat::Cp1252ToCodePoint(0x9F), 0x178u);
  // Each defined byte must survive the trip to UTF-8 and back. Byte 0 is left out, since 0 is also
  // CodePointToCp1252's answer for a character that has no byte.
  for (int b = 1; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    if (plat::Cp1252ToCodePoint(static_cast<uint8_t>(b)) == 0xFFFD) continue;
    EXPECT_EQ(plat::Utf8ToCp1252(plat::Cp1252ToUtf8(one)), one) << b;
  }

  // One text event can carry several characters. Here it holds three, and the one outside the code
  // page is dropped, which leaves two Char events.
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "\xC3\xA9\xE2\x98\x83\xC5\x92");
  const auto chars = Translate(text);
  ASSERT_EQ(chars.size(), 2u);
  EXPECT_EQ(chars[0].Kind, plat::TEventKind::Char);
  EXPECT_EQ(chars[0].Char, 233);
  EXPECT_EQ(chars[1].Char, 140);
}

TEST(SdlInput, KeysAndMouseBecomeWindowsEvents) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  auto ev = Translate(key);
  ASSERT_EQ(ev.size(), 2u);  // the key, and the character it types
  EXPECT_EQ(ev[0].Kind, plat::TEventKind::KeyDown);
  EXPECT_EQ(ev[0].Key, 27);
  EXPECT_EQ(ev[1].Kind, plat::TEventKind::Char);
  EXPECT_EQ(ev[1].Char, 27);
  // SDL's letter codes are lower-case ASCII, so SDLK_a is 97 and must become 65. Keypad digits
  // count from 96, which makes the keypad 4 into 100.
  const std::pair<SDL_Keycode, int> keys[] = {{SDLK_F2, 113}, {SDLK_F10, 121}, {SDLK_a, 65},
                                              {SDLK_7, 55},   {SDLK_LEFT, 37}, {SDLK_KP_4, 100}};
  for (auto [sym, vk] : keys) EXPECT_EQ(plat::SdlKeyToVirtualKey(sym), vk) << sym;
  // A function key types nothing, so only the KeyDown comes out, unlike Escape above.
  key.key.keysym.sym = SDLK_F2;
  EXPECT_EQ(Translate(key).size(), 1u);

  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  // SDL numbers the right button 3, while the platform event calls it 1.
  click.button.button = SDL_BUTTON_RIGHT;
  click.button.x = 512;
  click.button.y = 384;
  ev = Translate(click);
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].Kind, plat::TEventKind::MouseDown);
  EXPECT_EQ(ev[0].Button, 1);
  EXPECT_EQ(ev[0].X, 512);
  EXPECT_EQ(ev[0].Y, 384);
  // Extra buttons have no platform counterpart and give no event at all, rather than one with an
  // unknown number.
  click.button.button = SDL_BUTTON_X1;
  EXPECT_TRUE(Translate(click).empty());

  SDL_Event win{};
  win.type = SDL_WINDOWEVENT;
  win.window.event = SDL_WINDOWEVENT_CLOSE;
  ASSERT_EQ(Translate(win).size(), 1u);
  EXPECT_EQ(Translate(win)[0].Kind, plat::TEventKind::CloseRequest);
  win.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_EQ(Translate(win)[0].Kind, plat::TEventKind::FocusLost);
}

TEST(Files, AtomicWriteReplacesWholeFilesOnly) {
  TTempDir dir;
  const std::string path = dir.File("save.dat");
  ASSERT_TRUE(plat::WriteFileAtomic(path, std::vector<uint8_t>{1, 2, 3}));
  ASSERT_TRUE(plat::WriteFileAtomic(path, "abcd", 4));
  std::vector<uint8_t> back;
  ASSERT_TRUE(plat::ReadFile(path, back));
  EXPECT_EQ(back, (std::vector<uint8_t>{'a', 'b', 'c', 'd'}));
  EXPECT_EQ(plat::ListFiles(dir.Path(), ""), std::vector<std::string>{"save.dat"});  // no temp left
  // Null data is accepted when the size is 0 and leaves an empty file. As back still holds four
  // bytes from before, the read must also replace its contents, not add to them.
  ASSERT_TRUE(plat::WriteFileAtomic(path, nullptr, 0));
  ASSERT_TRUE(plat::ReadFile(path, back));
  EXPECT_TRUE(back.empty());

  // A write does not create missing parent folders; CreateDirectory on the next line makes the
  // whole chain a/b/c in one call.
  EXPECT_FALSE(plat::WriteFileAtomic(dir.File("no/such/folder/x.dat"), "a", 1));
  ASSERT_TRUE(plat::CreateDirectory(dir.File("a/b/c")));
  EXPECT_FALSE(plat::WriteFileAtomic(dir.File("a/b"), "a", 1));  // a folder is never replaced
  EXPECT_TRUE(plat::DirectoryExists(dir.File("a/b/c")));
  EXPECT_FALSE(plat::ReadFile(dir.File("a"), back));
  EXPECT_FALSE(plat::DeleteFile(dir.File("a")));

  // The first append creates the file, the second adds to its end.
  ASSERT_TRUE(plat::AppendFile(dir.File("log.txt"), "ab", 2));
  ASSERT_TRUE(plat::AppendFile(dir.File("log.txt"), "c", 1));
  std::string text;
  ASSERT_TRUE(plat::ReadTextFile(dir.File("log.txt"), text));
  EXPECT_EQ(text, "abc");
  // The file has three bytes and the cap is two: the read fails rather than handing back a
  // shortened text.
  EXPECT_FALSE(plat::ReadTextFile(dir.File("log.txt"), text, 2));  // over the cap
  EXPECT_TRUE(plat::DeleteFile(dir.File("log.txt")));
  EXPECT_FALSE(plat::FileExists(dir.File("log.txt")));
}

TEST(Files, ListingIsSortedAndMatchesTheExtensionInAnyCase) {
  TTempDir dir;
  for (const char* n : {"b.png", "A.PNG", "c.jpg", "d.png.txt", "png"})
    ASSERT_TRUE(plat::WriteFileAtomic(dir.File(n), "x", 1));
  ASSERT_TRUE(plat::CreateDirectory(dir.File("folder.png")));
  // The files were written with b.png first, so the order comes from sorting. d.png.txt has the
  // extension only in the middle, png lacks the dot, and folder.png is a folder.
  EXPECT_EQ(plat::ListFiles(dir.Path(), ".png"), (std::vector<std::string>{"A.PNG", "b.png"}));
  EXPECT_TRUE(plat::ListFiles(dir.File("missing"), ".png").empty());
}

TEST(Folders, FollowXdgAndFallBackToHome) {
  TTempDir dir;
  // HOME points into the temporary folder, so every fallback below resolves there and not in the
  // real home of whoever runs the test.
  TScopedEnv home("HOME", dir.Path().c_str());
  TScopedEnv config("XDG_CONFIG_HOME", nullptr);
  TScopedEnv docsEnv("XDG_DOCUMENTS_DIR", nullptr);
  {
    // The trailing slash is dropped from the result. The temporary string may die after this line
    // because setenv copies the value.
    TScopedEnv data("XDG_DATA_HOME", (dir.Path() + "/data/").c_str());
    EXPECT_EQ(plat::XdgDataHome(), dir.Path() + "/data");
  }
  {
    // XDG paths must be absolute; a relative one is treated as if the variable were unset.
    TScopedEnv data("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(plat::XdgDataHome(), dir.Path() + "/.local/share");
  }
  TScopedEnv data("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(plat::XdgDataHome(), dir.Path() + "/.local/share");
  // With neither the variable nor a user-dirs.dirs file, the documents folder is the home folder
  // itself.
  EXPECT_EQ(plat::XdgDocumentsFolder(), dir.Path());
  ASSERT_TRUE(plat::CreateDirectory(dir.File(".config")));
  const std::string dirs =
      "# user dirs\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
      "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n";
  ASSERT_TRUE(plat::WriteFileAtomic(dir.File(".config/user-dirs.dirs"), dirs.data(), dirs.size()));
  EXPECT_EQ(plat::XdgDocumentsFolder(), dir.Path() + "/Papers");

  // The last argument 0 keeps a video driver that is already set in the environment.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  plat::TSdlOptions options;
  options.HiddenWindow = true;
  auto sdl = plat::CreateSdlPlatform(options);
  ASSERT_NE(sdl, nullptr);
  // Set after the platform was created, so the folder must be looked up when asked for, not
  // remembered from creation. Being declared later than data, it is also undone first, which
  // restores the variable in the right order.
  TScopedEnv data2("XDG_DATA_HOME", "/somewhere/else");
  EXPECT_EQ(sdl->System().AppDataFolder(), "/somewhere/else");
  EXPECT_EQ(sdl->System().DocumentsFolder(), dir.Path() + "/Papers");
  EXPECT_FALSE(sdl->System().NeedsReducedEffects());
  EXPECT_TRUE(plat::DirectoryExists(sdl->System().ProgramFolder()));
}

TEST(InstanceLock, ASecondHolderIsRefused) {
  // The process id keeps test runs going on at the same time from taking each other's lock.
  const std::string name = "lock-test-" + std::to_string(::getpid());
  auto first = plat::AcquireProcessLock(name);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(plat::AcquireProcessLock(name), nullptr);
  // Another process is refused as well.
  const pid_t child = ::fork();
  // The child reports 0 when it was refused, 1 when it got the lock. It leaves through _exit so
  // that it does not run the parent's exit handlers or flush its copied output buffers.
  if (child == 0) _exit(plat::AcquireProcessLock(name) ? 1 : 0);
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_NE(plat::AcquireProcessLock(name + "-other"), nullptr);
  // Releasing the holder frees the name, so the next attempt succeeds.
  first.reset();
  EXPECT_NE(plat::AcquireProcessLock(name), nullptr);

  // The lock-file fallback, in the runtime folder.
  TTempDir dir;
  TScopedEnv runtime("XDG_RUNTIME_DIR", dir.Path().c_str());
  auto file = plat::AcquireRuntimeFileLock(name);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(plat::AcquireRuntimeFileLock(name), nullptr);
  EXPECT_EQ(plat::ListFiles(dir.Path(), ".lock").size(), 1u);
  file.reset();
  EXPECT_NE(plat::AcquireRuntimeFileLock(name), nullptr);
}

TEST(Timers, FrameTimerKeepsItsRateAndWindowTimerWaits) {
  // This clock moves only through AdvanceMicros, so the counts below do not depend on how fast the
  // machine is.
  plat::TNullPlatform p;
  TOmegaTimer timer(&p.Clock());
  int fired = 0;
  timer.OnTimer = [&] { ++fired; };
  EXPECT_FALSE(timer.Pump());  // disabled
  timer.Enabled = true;
  // Three simulated seconds in steps of a millisecond: 33 firings a second make 99, with a margin
  // of 2 for the start and the rounding to steps.
  for (int ms = 0; ms < 3000; ++ms) {
    timer.Pump();
    p.AdvanceMicros(1000);
  }
  EXPECT_NEAR(fired, 99, 2);  // 33 per second
  EXPECT_EQ(timer.FrameRate(), 33);
  EXPECT_LE(timer.MicrosUntilDue(), 1000000u / 33);
  // After a long stall it fires once, not a burst.
  p.AdvanceMicros(2000000);
  fired = 0;
  timer.Pump();
  timer.Pump();
  EXPECT_EQ(fired, 1);
  // No time passes between these two pumps, yet both fire, which takes the count from 1 to 3.
  timer.TargetFPS = 0;  // uncapped: every pump
  timer.Pump();
  timer.Pump();
  EXPECT_EQ(fired, 3);

  TWindowTimer once(&p.Clock());
  int ticks = 0;
  // The handler switches off its own timer while it is being called; the half second that passes
  // later must then bring no second tick.
  once.OnTimer = [&] {
    ++ticks;
    once.SetEnabled(false);
  };
  once.SetEnabled(true);
  // Enabling starts a full wait instead of firing at once: nothing at 99 ms, due at 100 ms.
  p.AdvanceMicros(99000);
  EXPECT_FALSE(once.Pump());
  p.AdvanceMicros(1000);
  EXPECT_TRUE(once.Pump());
  p.AdvanceMicros(500000);
  EXPECT_FALSE(once.Pump());
  EXPECT_EQ(ticks, 1);
}

TEST(NullPlatform, RecordsFramesEventsBoxesAndStreams) {
  plat::TNullPlatform p;
  TOmegaScreen screen(&p.Video());
  EXPECT_FALSE(screen.Ready());
  ASSERT_TRUE(screen.Initialize());
  EXPECT_TRUE(screen.Ready());
  // Ready follows the video device even after Initialize, so it can turn false and come back
  // without a new Initialize.
  p.SetReady(false);
  EXPECT_FALSE(screen.Ready());
  p.SetReady(true);
  plat::TImageData pic;
  pic.Width = pic.Height = 2;
  // Two by two pixels at four bytes each make 16 bytes.
  pic.Pixels.assign(16, 255);
  const plat::TTextureId t = p.Video().CreateTexture(pic);
  EXPECT_EQ(p.TextureSize(t), (plat::TDisplayMode{2, 2}));
  screen.Clear(0xFF000000u);
  screen.BeginScene();
  plat::TQuad q;
  q.Texture = t;
  p.Video().DrawQuad(q);
  // Quads stay out of FrameQuads until EndScene completes the frame, which also counts it as
  // presented.
  EXPECT_TRUE(p.FrameQuads().empty());
  screen.EndScene();
  EXPECT_EQ(p.FrameQuads().size(), 1u);
  EXPECT_EQ(p.PresentedFrames(), 1);
  EXPECT_EQ(p.LastClearColor(), 0xFF000000u);

  plat::TPlatformEvent e;
  e.Kind = plat::TEventKind::KeyDown;
  e.Key = 27;
  p.PushEvent(e);
  auto events = p.Window().PollEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Key, 27);
  EXPECT_TRUE(p.Window().PollEvents().empty());

  p.System().MessageBox("Application is already running.", "Jadewander",
                        plat::TMessageIcon::Information);
  // The answer has to be set beforehand, as nobody is there to press a button. The question is
  // logged too, hence two entries in the log.
  p.SetTwoButtonAnswer(1);
  EXPECT_EQ(p.System().AskTwoButtons("c", "q", "Yes", "No"), 1);
  ASSERT_EQ(p.MessageLog().size(), 2u);
  EXPECT_EQ(p.MessageLog()[0], "Application is already running.");
  EXPECT_EQ(p.MessageBoxes()[0].Caption, "Jadewander");

  // The returned object is the lock, so it must stay in a variable for the second request to be
  // refused.
  auto lock = p.System().AcquireInstanceLock("x");
  EXPECT_NE(lock, nullptr);
  EXPECT_EQ(p.System().AcquireInstanceLock("x"), nullptr);

  TTempDir dir;
  ASSERT_TRUE(plat::WriteFileAtomic(dir.File("a.ogg"), "OggS", 4));
  // Named .ogg but without the OggS mark that begins an Ogg file: the content decides, and the
  // stream is refused with handle 0.
  ASSERT_TRUE(plat::WriteFileAtomic(dir.File("b.ogg"), "RIFF", 4));
  plat::IAudio& audio = p.Audio();
  const plat::HSTREAM h = audio.StreamCreateFile(dir.File("a.ogg"), false);
  ASSERT_NE(h, 0u);
  EXPECT_EQ(audio.StreamCreateFile(dir.File("b.ogg"), false), 0u);
  audio.ChannelPlay(h, true);
  // Volume is held to at most 100, so 130 is recorded as 100.
  audio.ChannelSetVolume(h, 130);
  EXPECT_TRUE(audio.ChannelIsActive(h));
  EXPECT_EQ(p.Streams().at(h).Volume, 100);
  // A stream that ran out is inactive but its handle stays valid until StreamFree. After that
  // playing fails, though the record remains in Streams, marked as freed.
  p.EndStream(h);
  EXPECT_FALSE(audio.ChannelIsActive(h));
  EXPECT_TRUE(audio.StreamFree(h));
  EXPECT_FALSE(audio.ChannelPlay(h, true));
  EXPECT_TRUE(p.Streams().at(h).Freed);
}

TEST(SdlSystem, MessageBoxesWithoutAScreenGoToStandardError) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  plat::TSdlOptions options;
  options.HiddenWindow = true;
  auto sdl = plat::CreateSdlPlatform(options);
  ASSERT_NE(sdl, nullptr);
  // No window exists yet; the text is Windows-1252 and comes out as UTF-8.
  testing::internal::CaptureStderr();
  sdl->System().MessageBox("Caf\xE9 is open.", "Jadewander", plat::TMessageIcon::Error);
  // With no screen to ask on, the call returns 0 instead of waiting, and the question is written
  // to standard error like the message.
  const int answer = sdl->System().AskTwoButtons("Jadewander", "Play windowed?", "Yes", "No");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Jadewander: Caf\xC3\xA9 is open."), std::string::npos) << err;
  EXPECT_NE(err.find("Play windowed?"), std::string::npos) << err;
  EXPECT_EQ(answer, 0);
}
