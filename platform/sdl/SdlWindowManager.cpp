// Whether the window's X display has a window manager. Asked of the X library SDL has already
// loaded (nothing is linked for it); anything but X answers "has one".
#include <SDL.h>

#include "platform/sdl/SdlInternal.h"

#if defined(__linux__) && defined(SDL_VIDEO_DRIVER_X11)
#include <SDL_syswm.h>
#include <dlfcn.h>
#endif

namespace plat {

bool SdlDisplayHasNoWindowManager(SDL_Window* window) {
#if defined(__linux__) && defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return false;
  void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!x11) return false;
  using TInternAtom = Atom (*)(Display*, const char*, Bool);
  using TGetProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
                               unsigned long*, unsigned long*, unsigned char**);
  using TDefaultRoot = Window (*)(Display*);
  using TFree = int (*)(void*);
  const auto intern = reinterpret_cast<TInternAtom>(dlsym(x11, "XInternAtom"));
  const auto property = reinterpret_cast<TGetProperty>(dlsym(x11, "XGetWindowProperty"));
  const auto root = reinterpret_cast<TDefaultRoot>(dlsym(x11, "XDefaultRootWindow"));
  const auto release = reinterpret_cast<TFree>(dlsym(x11, "XFree"));
  bool none = false;
  Display* display = info.info.x11.display;
  if (intern && property && root && release && display) {
    // Every current window manager names itself on the root window (the EWMH check window).
    const Atom check = intern(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) {
      none = true;
    } else {
      Atom type = None;
      int format = 0;
      unsigned long count = 0, after = 0;
      unsigned char* data = nullptr;
      if (property(display, root(display), check, 0, 1, False, AnyPropertyType, &type, &format,
                   &count, &after, &data) == Success)
        none = type == None || count == 0;
      if (data) release(data);
    }
  }
  dlclose(x11);
  return none;
#else
  (void)window;
  return false;
#endif
}

}  // namespace plat
