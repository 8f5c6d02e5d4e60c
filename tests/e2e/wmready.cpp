// Exits 0 when a window manager holds the root window's substructure
// redirect (it will manage windows mapped from now on), 1 when none does.
#include <X11/Xlib.h>

namespace {

bool Taken = false;

int NoteAccessError(Display*, XErrorEvent* E) {
  if (E->error_code == BadAccess) Taken = true;
  return 0;
}

}  // namespace

int main() {
  Display* Dpy = XOpenDisplay(nullptr);
  if (!Dpy) return 2;
  XSetErrorHandler(NoteAccessError);
  XSelectInput(Dpy, DefaultRootWindow(Dpy), SubstructureRedirectMask);
  XSync(Dpy, False);
  XCloseDisplay(Dpy);
  return Taken ? 0 : 1;
}
