#include "FloorWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>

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
