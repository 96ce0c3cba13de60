#include "FloorWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <unistd.h>

namespace startup {

namespace {

// About the size of a small calculator, so the one fill costs what a real window's would.
constexpr unsigned int floorWidth = 240;
constexpr unsigned int floorHeight = 320;

} // namespace

int runFloorWindow() {
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) {
        std::fprintf(stderr, "first-paint --floor-window: cannot open the display\n");
        return 1;
    }
    int screen = DefaultScreen(dpy);
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;
    attributes.event_mask = ExposureMask;
    Window window = XCreateWindow(dpy, RootWindow(dpy, screen), 0, 0, floorWidth, floorHeight, 0,
                                  CopyFromParent, InputOutput, CopyFromParent,
                                  CWBackPixmap | CWEventMask, &attributes);
    XStoreName(dpy, window, "first-paint floor");
    // As every toolkit's window says whose it is, so the helper can check it timed this one.
    const long pid = getpid();
    XChangeProperty(dpy, window, XInternAtom(dpy, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    GC gc = XCreateGC(dpy, window, 0, nullptr);
    XSetForeground(dpy, gc, WhitePixel(dpy, screen));
    XMapWindow(dpy, window);

    for (;;) {
        XEvent event;
        XNextEvent(dpy, &event);
        if (event.type == Expose && event.xexpose.count == 0) {
            XFillRectangle(dpy, window, gc, 0, 0, floorWidth, floorHeight);
            XFlush(dpy);
        }
    }
}

} // namespace startup
