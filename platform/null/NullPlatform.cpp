/*
 * Plays the part of picture, sound, window, clock and system in plain memory, so a program can run
 * with no screen or sound device and be examined afterwards. The program calls the five
 * interfaces, whose objects sit together in Impl and record what they are asked. The driver uses
 * the methods of TNullPlatform to set answers beforehand, push events, move time on and read the
 * records. Real files are still read to check a sound's signature, and folders that were not set
 * come from the real system.
 */
#include "platform/null/NullPlatform.h"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/Files.h"
#include "platform/SystemServices.h"

namespace plat {

namespace {

class TNullVideo : public IVideo {
 public:
  bool Initialize(int, int, bool fullScreen) override {
    initialized_ = true;
    fullScreen_ = fullScreen;
    return true;
  }
  // The mode is recorded even before Initialize, but success is reported only after it.
  bool Reset(bool fullScreen) override {
    fullScreen_ = fullScreen;
    return initialized_;
  }
  // Both flags must hold, so a driver can make an initialized device look lost by clearing ready_
  // and bring it back later.
  bool Ready() const override { return initialized_ && ready_; }
  std::vector<TDisplayMode> DisplayModes() const override { return modes_; }
  TDisplayMode DesktopMode() const override { return desktop_; }
  void SetPictureRect(int left, int top, int width, int height) override {
    picture_ = {left, top, width, height};
  }
  TTextureId CreateTexture(const TImageData& rgba) override {
    if (rgba.Empty()) return 0;
    // Numbers count up from 1 and are not reused, so 0 stays free to mean failure and a destroyed
    // texture's number cannot come to name a newer one.
    const TTextureId id = nextTexture_++;
    // Just the size is kept, with TDisplayMode serving as a width and height pair; the pixels are
    // not stored.
    textures_[id] = {rgba.Width, rgba.Height};
    if (rgba.Prepared) prepared_.insert(id);
    return id;
  }
  void DestroyTexture(TTextureId id) override {
    textures_.erase(id);
    prepared_.erase(id);
  }
  TPictureMaker PictureMaker() const override { return maker_; }
  void Clear(uint32_t argb) override {
    lastClear_ = argb;
    // Quads drawn before a clear would be covered by it, so they drop out of the frame: two quads,
    // a clear and one quad leave one.
    pending_.clear();
  }
  void BeginScene() override { pending_.clear(); }
  void DrawQuad(const TQuad& quad) override { pending_.push_back(quad); }
  void EndScene() override {
    // The finished frame moves to last_ and stays readable while the next one gathers in pending_.
    // The swap hands the old frame's storage back for reuse.
    last_.swap(pending_);
    pending_.clear();
    ++presented_;
  }

  bool initialized_ = false, ready_ = true, fullScreen_ = false;
  std::vector<TDisplayMode> modes_ = {{1366, 768}, {1280, 720}, {1024, 768}, {800, 600}};
  TDisplayMode desktop_;
  TNullPlatform::PictureRect picture_;
  std::map<TTextureId, TDisplayMode> textures_;
  std::set<TTextureId> prepared_;  // made from a picture made ahead
  TPictureMaker maker_;
  TTextureId nextTexture_ = 1;
  uint32_t lastClear_ = 0;
  std::vector<TQuad> pending_, last_;
  int presented_ = 0;
};

class TNullAudio : public IAudio {
 public:
  bool Init() override {
    ++users_;
    return true;
  }
  void Free() override {
    // Stops at zero, so a surplus Free does not cancel a later Init.
    if (users_ > 0) --users_;
  }
  HSTREAM StreamCreateFile(const std::string& path, bool loop) override {
    // Only the Ogg signature is checked: tests stand in tiny files for real sounds.
    std::vector<uint8_t> head;
    if (!ReadFile(path, head, 64u * 1024u * 1024u) || head.size() < 4 || head[0] != 'O' ||
        head[1] != 'g' || head[2] != 'g' || head[3] != 'S')
      return 0;
    const HSTREAM h = next_++;
    TNullPlatform::StreamState& s = streams_[h];
    s.Path = path;
    s.Loop = loop;
    return h;
  }
  // Freed streams stay in the map for inspection, so the channel calls look handles up here, where
  // a freed one counts as unknown.
  TNullPlatform::StreamState* Live(HSTREAM h) {
    auto it = streams_.find(h);
    return (it == streams_.end() || it->second.Freed) ? nullptr : &it->second;
  }
  bool ChannelPlay(HSTREAM stream, bool restart) override {
    TNullPlatform::StreamState* s = Live(stream);
    if (!s) return false;
    // Counts starts, not calls: on a stopped stream two plays without restart add one, and a third
    // with restart adds another.
    if (restart || !s->Playing) ++s->Plays;
    s->Playing = true;
    return true;
  }
  bool ChannelStop(HSTREAM stream) override {
    TNullPlatform::StreamState* s = Live(stream);
    if (!s) return false;
    s->Playing = false;
    return true;
  }
  bool ChannelIsActive(HSTREAM stream) override {
    TNullPlatform::StreamState* s = Live(stream);
    return s && s->Playing;
  }
  bool ChannelSetVolume(HSTREAM stream, int volume) override {
    TNullPlatform::StreamState* s = Live(stream);
    if (!s) return false;
    s->Volume = std::clamp(volume, 0, 100);
    return true;
  }
  bool StreamFree(HSTREAM stream) override {
    TNullPlatform::StreamState* s = Live(stream);
    if (!s) return false;
    s->Playing = false;
    s->Freed = true;
    return true;
  }

  int users_ = 0;
  HSTREAM next_ = 1;
  std::map<HSTREAM, TNullPlatform::StreamState> streams_;
};

class TNullWindow : public IWindow {
 public:
  bool Create(const std::string& title, int clientWidth, int clientHeight, bool bordered) override {
    s_.Created = true;
    s_.Title = title;
    s_.ClientWidth = clientWidth;
    s_.ClientHeight = clientHeight;
    s_.Bordered = bordered;
    return true;
  }
  void SetTitle(const std::string& utf8) override { s_.Title = utf8; }
  void SetBordered(bool bordered) override { s_.Bordered = bordered; }
  void SetOnTop(bool onTop) override { s_.OnTop = onTop; }
  void SetPosition(int left, int top) override {
    s_.Left = left;
    s_.Top = top;
  }
  void GetPosition(int& left, int& top) const override {
    left = s_.Left;
    top = s_.Top;
  }
  void SetClientSize(int width, int height) override {
    // Requests are listed in order, repeats included. The size given to Create is not among them,
    // which tells later resizing from the first size.
    s_.ClientSizeRequests.push_back({width, height});
    s_.ClientWidth = width;
    s_.ClientHeight = height;
  }
  void GetClientSize(int& width, int& height) const override {
    width = s_.ClientWidth;
    height = s_.ClientHeight;
  }
  // With minimizable_ false the request leaves the window unminimized, as a system that refuses it
  // would.
  void Minimize() override { s_.Minimized = minimizable_; }
  void Restore() override { s_.Minimized = false; }
  bool Minimized() const override { return s_.Minimized; }
  void SetCursor(TCursorKind cursor) override { s_.Cursor = cursor; }
  std::vector<TPlatformEvent> PollEvents() override {
    // Hands over the queued events in the order they were pushed and empties the queue, so each is
    // delivered once.
    std::vector<TPlatformEvent> out(events_.begin(), events_.end());
    events_.clear();
    return out;
  }

  TNullPlatform::WindowState s_;
  bool minimizable_ = true;
  std::deque<TPlatformEvent> events_;
};

// Time moves only through SleepMicros and AdvanceMicros, so waits cost no real time and runs
// repeat exactly: a first sleep of 16000 ends at 1016000.
class TNullClock : public IClock {
 public:
  uint64_t NowMicros() const override { return now_; }
  void SleepMicros(uint64_t us) override { now_ += us; }
  uint64_t now_ = 1000000;  // never 0, so "not yet started" stays distinguishable
};

// Gives its name back on destruction, after which the name can be acquired again. held_ points
// into the TNullSystem that made the lock, so the lock must be destroyed before the platform.
class TNullLock : public TInstanceLock {
 public:
  TNullLock(std::set<std::string>* held, std::string name) : held_(held), name_(std::move(name)) {}
  ~TNullLock() override { held_->erase(name_); }

 private:
  std::set<std::string>* held_;
  std::string name_;
};

class TNullSystem : public ISystem {
 public:
  void MessageBox(const std::string& text, const std::string& caption, TMessageIcon icon) override {
    Record({text, caption, icon});
  }
  int AskTwoButtons(const std::string& caption, const std::string& text, const std::string&,
                    const std::string&) override {
    Record({text, caption, TMessageIcon::None});
    // Read after Record has run the hook, so a hook can choose the answer to the very question it
    // is shown.
    return answer_;
  }
  void Record(const TNullPlatform::MessageBoxRecord& box) {
    log_.push_back(box.Text);
    boxes_.push_back(box);
    // Called last, so the hook finds this box already in both lists. It gets the caller's record
    // rather than the element in boxes_, which could move if the hook caused another box.
    if (hook_) hook_(box);
  }
  std::string AppDataFolder() const override {
    return appData_.empty() ? UserAppDataFolder() : appData_;
  }
  std::string DocumentsFolder() const override {
    return documents_.empty() ? UserDocumentsFolder() : documents_;
  }
  std::string ProgramFolder() const override { return program_.empty() ? GameFolder() : program_; }
  std::unique_ptr<TInstanceLock> AcquireInstanceLock(const std::string& name) override {
    // In-process only, so tests running side by side never see each other.
    if (!held_.insert(name).second) return nullptr;
    return std::make_unique<TNullLock>(&held_, name);
  }
  bool SetWorkingFolder(const std::string& folder) override {
    // Recorded even when the answer is false, so a refused request can be seen too. The process's
    // real working folder is left alone.
    working_ = folder;
    return workingOk_;
  }
  bool NeedsReducedEffects() const override { return reduced_; }

  bool reduced_ = false, workingOk_ = true;
  std::string working_;
  std::vector<std::string> log_;
  std::vector<TNullPlatform::MessageBoxRecord> boxes_;
  std::function<void(const TNullPlatform::MessageBoxRecord&)> hook_;
  int answer_ = 0;
  std::string appData_, documents_, program_;
  std::set<std::string> held_;
};

}  // namespace

struct TNullPlatform::Impl {
  TNullVideo video;
  TNullAudio audio;
  TNullWindow window;
  TNullClock clock;
  TNullSystem system;
};

TNullPlatform::TNullPlatform() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because deleting it through unique_ptr needs the full
// type.
TNullPlatform::~TNullPlatform() = default;

IVideo& TNullPlatform::Video() {
  return impl_->video;
}
IAudio& TNullPlatform::Audio() {
  return impl_->audio;
}
IWindow& TNullPlatform::Window() {
  return impl_->window;
}
IClock& TNullPlatform::Clock() {
  return impl_->clock;
}
ISystem& TNullPlatform::System() {
  return impl_->system;
}

// Moves the same counter as SleepMicros, for time that passes without the program sleeping.
void TNullPlatform::AdvanceMicros(uint64_t us) {
  impl_->clock.now_ += us;
}
void TNullPlatform::PushEvent(const TPlatformEvent& event) {
  impl_->window.events_.push_back(event);
}
// The reference follows last_, so its contents change at the next EndScene; copy them to compare
// two frames.
const std::vector<TQuad>& TNullPlatform::FrameQuads() const {
  return impl_->video.last_;
}
int TNullPlatform::PresentedFrames() const {
  return impl_->video.presented_;
}
void TNullPlatform::SetDisplayModes(std::vector<TDisplayMode> modes) {
  impl_->video.modes_ = std::move(modes);
}
void TNullPlatform::SetDesktopMode(TDisplayMode desktop) {
  impl_->video.desktop_ = desktop;
}
TNullPlatform::PictureRect TNullPlatform::Picture() const {
  return impl_->video.picture_;
}
// Changeable, so a driver can clear the texts between steps; the records behind MessageBoxes() are
// kept separately and stay.
std::vector<std::string>& TNullPlatform::MessageLog() {
  return impl_->system.log_;
}
void TNullPlatform::SetTwoButtonAnswer(int index) {
  impl_->system.answer_ = index;
}
void TNullPlatform::SetReducedEffects(bool reduced) {
  impl_->system.reduced_ = reduced;
}
void TNullPlatform::SetWorkingFolderResult(bool ok) {
  impl_->system.workingOk_ = ok;
}
const std::string& TNullPlatform::WorkingFolder() const {
  return impl_->system.working_;
}
// An empty name brings back the real system's folder for that entry, so one folder can be replaced
// without the others.
void TNullPlatform::SetFolders(const std::string& appData, const std::string& documents,
                               const std::string& program) {
  impl_->system.appData_ = appData;
  impl_->system.documents_ = documents;
  impl_->system.program_ = program;
}
const std::map<HSTREAM, TNullPlatform::StreamState>& TNullPlatform::Streams() const {
  return impl_->audio.streams_;
}
int TNullPlatform::AudioUsers() const {
  return impl_->audio.users_;
}
void TNullPlatform::EndStream(HSTREAM stream) {
  auto it = impl_->audio.streams_.find(stream);
  // Acts out a sound reaching its end. A looping stream has no end and plays on, and an unknown
  // handle is ignored.
  if (it != impl_->audio.streams_.end() && !it->second.Loop) it->second.Playing = false;
}
void TNullPlatform::SetReady(bool ready) {
  impl_->video.ready_ = ready;
}
uint32_t TNullPlatform::LastClearColor() const {
  return impl_->video.lastClear_;
}
// Quads gathered since the last BeginScene or Clear; empty once EndScene has presented them.
const std::vector<TQuad>& TNullPlatform::PendingQuads() const {
  return impl_->video.pending_;
}
TDisplayMode TNullPlatform::TextureSize(TTextureId id) const {
  auto it = impl_->video.textures_.find(id);
  // An unknown or destroyed texture gives a default TDisplayMode.
  return it == impl_->video.textures_.end() ? TDisplayMode{} : it->second;
}
void TNullPlatform::SetPictureMaker(TPictureMaker maker) {
  impl_->video.maker_ = std::move(maker);
}
bool TNullPlatform::TexturePrepared(TTextureId id) const {
  return impl_->video.prepared_.count(id) > 0;
}
int TNullPlatform::LiveTextures() const {
  // Counts textures created and not yet destroyed, so comparing it before and after a step shows
  // whether any were left behind.
  return static_cast<int>(impl_->video.textures_.size());
}
const TNullPlatform::WindowState& TNullPlatform::WindowInfo() const {
  return impl_->window.s_;
}
void TNullPlatform::SetMinimizable(bool minimizable) {
  impl_->window.minimizable_ = minimizable;
}
const std::vector<TNullPlatform::MessageBoxRecord>& TNullPlatform::MessageBoxes() const {
  return impl_->system.boxes_;
}

// An empty function removes the hook, since Record tests it before calling.
void TNullPlatform::SetMessageBoxHook(std::function<void(const MessageBoxRecord&)> hook) {
  impl_->system.hook_ = std::move(hook);
}

}  // namespace plat
