// The window and its input: SDL events become the game's events, keys become Windows
// virtual-key codes and typed text becomes Windows-1252 bytes.
#include <cstdlib>

#include "platform/sdl/SdlInternal.h"

namespace plat {

TSdlWindow::TSdlWindow(const TSdlOptions& options) : options_(options) {}

// The cursors are made on demand by SetCursor and the window by Create, so each pointer may still
// be null here.
TSdlWindow::~TSdlWindow() {
  if (arrow_) SDL_FreeCursor(arrow_);
  if (hand_) SDL_FreeCursor(hand_);
  if (window_) SDL_DestroyWindow(window_);
}

// Makes the window once; a later call applies the title, border and size to the one already there
// and returns true. The size may be ignored then, since SetClientSize skips full screen and sizes
// that are not positive.
bool TSdlWindow::Create(const std::string& title, int clientWidth, int clientHeight,
                        bool bordered) {
  if (window_) {
    SetTitle(title);
    SetBordered(bordered);
    SetClientSize(clientWidth, clientHeight);
    return true;
  }
  bordered_ = bordered;
  Uint32 flags = 0;
  if (options_.HiddenWindow) flags |= SDL_WINDOW_HIDDEN;
  if (!bordered) flags |= SDL_WINDOW_BORDERLESS;
  // Width and height fall back separately when zero or less: 0 by 700 opens as 800 by 700.
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             clientWidth > 0 ? clientWidth : 800,
                             clientHeight > 0 ? clientHeight : 600, flags);
  if (!window_) {
    SDL_Log("jadewander: cannot create the window: %s", SDL_GetError());
    return false;
  }
  // SDL_TEXTINPUT events come only while text input is on, and TranslateSdlEvent makes typed
  // characters from them.
  SDL_StartTextInput();
  return true;
}

void TSdlWindow::SetTitle(const std::string& utf8) {
  if (window_) SDL_SetWindowTitle(window_, utf8.c_str());
}

// The wish is kept even without a window, so that ApplyWindowedStyle can put it back later.
void TSdlWindow::SetBordered(bool bordered) {
  bordered_ = bordered;
  if (window_) SDL_SetWindowBordered(window_, bordered ? SDL_TRUE : SDL_FALSE);
}

void TSdlWindow::SetOnTop(bool onTop) {
  onTop_ = onTop;
  if (window_) SDL_SetWindowAlwaysOnTop(window_, onTop ? SDL_TRUE : SDL_FALSE);
}

void TSdlWindow::ApplyWindowedStyle() {
  SetBordered(bordered_);
  SetOnTop(onTop_);
}

void TSdlWindow::SetPosition(int left, int top) {
  if (!window_) return;
  SDL_SetWindowPosition(window_, left, top);
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) return;
  // Just out of full screen SDL does not know the frame's size yet, and an X window manager
  // then puts the frame where the client area was asked for: moved once more by the frame.
  int x = left, y = top;
  SDL_GetWindowPosition(window_, &x, &y);
  const int dx = x - left, dy = y - top;
  // Asked for (100, 100) and read back at (104, 128), the window is moved to (96, 72). A
  // difference above 64 on either axis is not taken for a frame, and no second move is made.
  if ((dx != 0 || dy != 0) && std::abs(dx) <= 64 && std::abs(dy) <= 64)
    SDL_SetWindowPosition(window_, left - dx, top - dy);
}

void TSdlWindow::GetPosition(int& left, int& top) const {
  left = top = 0;
  if (window_) SDL_GetWindowPosition(window_, &left, &top);
}

void TSdlWindow::SetClientSize(int width, int height) {
  if (!window_ || width <= 0 || height <= 0) return;
  // In full screen the window has the mode's size; requests wait for the windowed state.
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) return;
  SDL_SetWindowSize(window_, width, height);
}

void TSdlWindow::GetClientSize(int& width, int& height) const {
  width = height = 0;
  if (window_) SDL_GetWindowSize(window_, &width, &height);
}

void TSdlWindow::Minimize() {
  if (window_) SDL_MinimizeWindow(window_);
}

void TSdlWindow::Restore() {
  if (window_) SDL_RestoreWindow(window_);
}

bool TSdlWindow::Minimized() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
}

void TSdlWindow::SetCursor(TCursorKind cursor) {
  // The game sets the cursor on every mouse move; only a change reaches the system.
  if (cursorSet_ && cursor == cursor_) return;
  cursorSet_ = true;
  cursor_ = cursor;
  if (cursor == TCursorKind::Hidden) {
    SDL_ShowCursor(SDL_DISABLE);
    return;
  }
  // A reference to the member itself, so that the cursor created below is kept and reused until
  // the destructor frees it.
  SDL_Cursor*& c = cursor == TCursorKind::Hand ? hand_ : arrow_;
  if (!c)
    c = SDL_CreateSystemCursor(cursor == TCursorKind::Hand ? SDL_SYSTEM_CURSOR_HAND
                                                           : SDL_SYSTEM_CURSOR_ARROW);
  // Without a system cursor the previous shape stays, but the pointer is still shown again, as it
  // may have been hidden before.
  if (c) SDL_SetCursor(c);
  SDL_ShowCursor(SDL_ENABLE);
}

std::vector<TPlatformEvent> TSdlWindow::PollEvents() {
  std::vector<TPlatformEvent> out;
  // With no window the id is 0, which makes TranslateSdlEvent take the window events of any
  // window.
  const uint32_t id = window_ ? SDL_GetWindowID(window_) : 0;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) NoteQuitAsked();
    // SDL_Event is a union: e.window may be read only once the type says so.
    if (e.type == SDL_WINDOWEVENT && e.window.event != SDL_WINDOWEVENT_MOVED &&
        e.window.event != SDL_WINDOWEVENT_ENTER && e.window.event != SDL_WINDOWEVENT_LEAVE)
      shown_ = false;  // exposed, resized, restored...: the next frame is shown whole
    TranslateSdlEvent(e, id, out);
  }
  return out;
}

// Returns 0 for a key without a code, which TranslateSdlEvent drops. The ranges rely on SDL
// numbering these keys in a row: SDLK_c is two past SDLK_a, giving 'A' + 2 = 67, the capital
// letter whatever the shift state.
int SdlKeyToVirtualKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + static_cast<int>(key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + static_cast<int>(key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return 112 + static_cast<int>(key - SDLK_F1);
  // SDL places keypad 0 after keypad 9, so it cannot join this range and has its own case below.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 97 + static_cast<int>(key - SDLK_KP_1);
  switch (key) {
    case SDLK_BACKSPACE:
      return 8;
    case SDLK_TAB:
      return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return 13;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return 16;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return 17;
    case SDLK_LALT:
    case SDLK_RALT:
      return 18;
    case SDLK_PAUSE:
      return 19;
    case SDLK_CAPSLOCK:
      return 20;
    case SDLK_ESCAPE:
      return 27;
    case SDLK_SPACE:
      return 32;
    case SDLK_PAGEUP:
      return 33;
    case SDLK_PAGEDOWN:
      return 34;
    case SDLK_END:
      return 35;
    case SDLK_HOME:
      return 36;
    case SDLK_LEFT:
      return 37;
    case SDLK_UP:
      return 38;
    case SDLK_RIGHT:
      return 39;
    case SDLK_DOWN:
      return 40;
    case SDLK_INSERT:
      return 45;
    case SDLK_DELETE:
      return 46;
    case SDLK_KP_0:
      return 96;
    case SDLK_KP_MULTIPLY:
      return 106;
    case SDLK_KP_PLUS:
      return 107;
    case SDLK_KP_MINUS:
      return 109;
    case SDLK_KP_PERIOD:
      return 110;
    case SDLK_KP_DIVIDE:
      return 111;
    default:
      return 0;
  }
}

// Appends to out without clearing it: none, one or several events for one SDL event. Mouse and key
// events are taken whatever their window; key releases add nothing.
void TranslateSdlEvent(const SDL_Event& e, uint32_t windowId, std::vector<TPlatformEvent>& out) {
  TPlatformEvent ev;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int button;
      // The game numbers the buttons left 0, right 1, middle 2, while SDL counts middle before
      // right; further buttons are dropped.
      switch (e.button.button) {
        case SDL_BUTTON_LEFT:
          button = 0;
          break;
        case SDL_BUTTON_RIGHT:
          button = 1;
          break;
        case SDL_BUTTON_MIDDLE:
          button = 2;
          break;
        default:
          return;
      }
      ev.Kind = e.type == SDL_MOUSEBUTTONDOWN ? TEventKind::MouseDown : TEventKind::MouseUp;
      ev.X = e.button.x;
      ev.Y = e.button.y;
      ev.Button = button;
      out.push_back(ev);
      return;
    }
    case SDL_MOUSEMOTION:
      ev.Kind = TEventKind::MouseMove;
      ev.X = e.motion.x;
      ev.Y = e.motion.y;
      out.push_back(ev);
      return;
    // A held key repeats: each SDL_KEYDOWN of a mapped key gives another KeyDown, as e.key.repeat
    // is not looked at.
    case SDL_KEYDOWN: {
      const int vk = SdlKeyToVirtualKey(e.key.keysym.sym);
      if (vk == 0) return;
      ev.Kind = TEventKind::KeyDown;
      ev.Key = vk;
      // The key goes out before its character: Enter, on the keypad too, gives KeyDown 13 and then
      // Char 13.
      out.push_back(ev);
      // These keys also type a control character, which text input never delivers.
      if (vk == 27 || vk == 13 || vk == 8 || vk == 9) {
        TPlatformEvent ch;
        ch.Kind = TEventKind::Char;
        ch.Char = static_cast<uint8_t>(vk);
        out.push_back(ch);
      }
      return;
    }
    case SDL_TEXTINPUT: {
      for (char c : Utf8ToCp1252(e.text.text)) {
        TPlatformEvent ch;
        ch.Kind = TEventKind::Char;
        // Where char is signed, the byte 0xE9 holds -23; the cast makes it 233.
        ch.Char = static_cast<uint8_t>(c);
        out.push_back(ch);
      }
      return;
    }
    case SDL_QUIT:
      ev.Kind = TEventKind::Quit;
      out.push_back(ev);
      return;
    case SDL_WINDOWEVENT:
      if (windowId != 0 && e.window.windowID != windowId) return;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          ev.Kind = TEventKind::CloseRequest;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          ev.Kind = TEventKind::FocusLost;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          ev.Kind = TEventKind::FocusGained;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          ev.Kind = TEventKind::Minimized;
          break;
        case SDL_WINDOWEVENT_RESTORED:
          ev.Kind = TEventKind::Restored;
          break;
        // Sent for every size change, the program's own included, where SDL_WINDOWEVENT_RESIZED
        // tells only of outside ones; X and Y carry the new width and height.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          ev.Kind = TEventKind::Resized;
          ev.X = e.window.data1;
          ev.Y = e.window.data2;
          break;
        default:
          return;
      }
      out.push_back(ev);
      return;
    default:
      return;
  }
}

}  // namespace plat
