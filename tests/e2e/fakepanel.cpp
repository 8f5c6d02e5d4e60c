// Stands for a desktop panel with a clock area: a window chain of the
// classes Shell_TrayWnd > TrayNotifyWnd > TrayClockWClass at the bottom of
// the screen. Each line "W H" on standard input resizes the clock area; the
// panel goes away when killed or at the end of its input.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <string>

namespace {

Window Make(Display* Dpy, Window Parent, const char* Class, int X, int Y, int W, int H,
            unsigned long Color) {
  const Window Win = XCreateSimpleWindow(Dpy, Parent, X, Y, W, H, 0, 0, Color);
  std::string Name = "fakepanel", ClassName = Class;
  XClassHint Hint{Name.data(), ClassName.data()};
  XSetClassHint(Dpy, Win, &Hint);
  XStoreName(Dpy, Win, "");
  XMapWindow(Dpy, Win);
  return Win;
}

}  // namespace

int main(int argc, char** argv) {
  const int W = argc > 1 ? std::stoi(argv[1]) : 60, H = argc > 2 ? std::stoi(argv[2]) : 22;
  Display* Dpy = XOpenDisplay(nullptr);
  if (!Dpy) return 1;
  const int ScreenW = DisplayWidth(Dpy, 0), ScreenH = DisplayHeight(Dpy, 0);
  // Override-redirect like a real panel's dock window, so that no window
  // manager frames it.
  XSetWindowAttributes A{};
  A.override_redirect = True;
  A.background_pixel = 0x3050a0;
  const Window Tray =
      XCreateWindow(Dpy, DefaultRootWindow(Dpy), 0, ScreenH - 30, ScreenW, 30, 0, CopyFromParent,
                    InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &A);
  std::string Name = "fakepanel", Class = "Shell_TrayWnd";
  XClassHint Hint{Name.data(), Class.data()};
  XSetClassHint(Dpy, Tray, &Hint);
  XStoreName(Dpy, Tray, "");
  XMapWindow(Dpy, Tray);
  const Window Notify = Make(Dpy, Tray, "TrayNotifyWnd", ScreenW - 200, 2, 190, 26, 0x808080);
  const Window Clock = Make(Dpy, Notify, "TrayClockWClass", 100, 2, W, H, 0xffffff);
  XSync(Dpy, False);
  std::puts("ready");
  std::fflush(stdout);
  int NW, NH;
  while (std::scanf("%d %d", &NW, &NH) == 2) {
    XResizeWindow(Dpy, Clock, NW, NH);
    XSync(Dpy, False);
  }
  return 0;
}
