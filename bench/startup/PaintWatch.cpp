#include "PaintWatch.h"

#include <X11/extensions/damagewire.h>

#include <cstdarg>
#include <stdexcept>

namespace startup {

namespace {

int damageErrorBase = 0;
int damageOpcode = 0;
std::string unexpectedError;

// Windows of the program come and go under our feet (toolkits create and drop helper windows
// while we are still looking at them), so errors about a window or Damage object that no longer
// exists are expected, and so is the refusal to watch an InputOnly window, which nobody can
// paint. Anything else is a fault in this helper, kept for the caller, which must still end the
// program it started.
int tolerateVanishedWindows(Display* dpy, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable ||
        error->error_code == damageErrorBase + BadDamage ||
        (error->error_code == BadMatch && error->request_code == damageOpcode &&
         error->minor_code == X_DamageCreate)) {
        return 0;
    }
    if (unexpectedError.empty()) {
        char text[256];
        XGetErrorText(dpy, error->error_code, text, sizeof text);
        unexpectedError = "X error " + std::string(text) + " on request " +
                          std::to_string(error->request_code) + "." +
                          std::to_string(error->minor_code);
    }
    return 0;
}

bool overlaps(const XRectangle& a, const XRectangle& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

XRectangle insideOnRoot(int x, int y, int border, int width, int height) {
    return XRectangle{static_cast<short>(x + border), static_cast<short>(y + border),
                      static_cast<unsigned short>(width), static_cast<unsigned short>(height)};
}

} // namespace

PaintWatch::PaintWatch(Display* dpy) : dpy_(dpy), root_(DefaultRootWindow(dpy)) {
    int firstEvent = 0;
    int firstError = 0;
    if (!XQueryExtension(dpy, "DAMAGE", &damageOpcode, &firstEvent, &firstError) ||
        !XDamageQueryExtension(dpy, &damageEventBase_, &damageErrorBase)) {
        throw std::runtime_error("the X server has no Damage extension");
    }
    int major = 0;
    int minor = 0;
    XDamageQueryVersion(dpy, &major, &minor);
    XSetErrorHandler(tolerateVanishedWindows);
    XSelectInput(dpy, root_, SubstructureNotifyMask);
    rootDamage_ = XDamageCreate(dpy, root_, XDamageReportRawRectangles);
}

const std::string& PaintWatch::failure() const {
    return unexpectedError;
}

void PaintWatch::handle(const XEvent& event, std::int64_t nowNs) {
    switch (event.type) {
    case CreateNotify:
        log(nowNs, "create 0x%lx parent 0x%lx %dx%d%s", event.xcreatewindow.window,
            event.xcreatewindow.parent, event.xcreatewindow.width, event.xcreatewindow.height,
            event.xcreatewindow.override_redirect ? " override-redirect" : "");
        onCreate(event.xcreatewindow);
        break;
    case ReparentNotify:
        // The same reparent also reaches us through the old parent, the root.
        if (event.xreparent.event != event.xreparent.window) {
            log(nowNs, "reparent 0x%lx into 0x%lx", event.xreparent.window, event.xreparent.parent);
            onReparent(event.xreparent);
        }
        break;
    case MapNotify:
        // A child of the root is reported twice, through the root and through its own
        // StructureNotify; onMap takes whichever comes first.
        onMap(event.xmap, nowNs);
        break;
    case ConfigureNotify:
        onConfigure(event.xconfigure);
        break;
    case DestroyNotify:
        onDestroy(event.xdestroywindow);
        break;
    default:
        if (event.type == damageEventBase_ + XDamageNotify) {
            onDamage(reinterpret_cast<const XDamageNotifyEvent&>(event), nowNs);
        }
        break;
    }
}

void PaintWatch::onCreate(const XCreateWindowEvent& e) {
    if (e.parent != root_ || frames_.count(e.window) != 0) {
        return;
    }
    // Damage first, then ask for the state: the server answers in request order, so a window that
    // is not viewable in the answer cannot have been painted before its Damage object existed.
    Candidate candidate;
    candidate.damage = XDamageCreate(dpy_, e.window, XDamageReportNonEmpty);
    XSelectInput(dpy_, e.window, StructureNotifyMask);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(dpy_, e.window, &attributes) == 0 || attributes.c_class == InputOnly) {
        return; // already gone, or never painted
    }
    if (attributes.map_state == IsViewable) {
        candidate.raced = true;
        candidate.onRoot = insideOnRoot(attributes.x, attributes.y, attributes.border_width,
                                        attributes.width, attributes.height);
    }
    candidates_[e.window] = candidate;
}

void PaintWatch::onReparent(const XReparentEvent& e) {
    if (candidates_.count(e.window) == 0 || e.parent == root_) {
        return;
    }
    // Some managers nest the client two deep; every window up to the root is decoration.
    Window w = e.parent;
    while (w != None && w != root_) {
        dropFrame(w);
        Window rootReturn = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(dpy_, w, &rootReturn, &parent, &children, &count) == 0) {
            break;
        }
        if (children != nullptr) {
            XFree(children);
        }
        w = parent;
    }
}

void PaintWatch::dropFrame(Window frame) {
    frames_.insert(frame);
    auto it = candidates_.find(frame);
    if (it != candidates_.end()) {
        XDamageDestroy(dpy_, it->second.damage);
        candidates_.erase(it);
    }
    if (target_ == frame) {
        target_ = None;
        mappedNs_.reset();
    }
}

void PaintWatch::onMap(const XMapEvent& e, std::int64_t nowNs) {
    if (e.window == target_) {
        return;
    }
    auto it = candidates_.find(e.window);
    if (target_ != None || it == candidates_.end()) {
        if (e.event == root_) {
            log(nowNs, "map 0x%lx", e.window);
        }
        return;
    }
    target_ = e.window;
    targetState_ = it->second;
    mappedNs_ = nowNs;
    log(nowNs, "map 0x%lx, the window to watch%s", e.window,
        targetState_.raced ? " (on screen before it could be watched: following the root)" : "");
}

void PaintWatch::onConfigure(const XConfigureEvent& e) {
    // Only a raced window needs its place; it is a child of the root, which reports its moves.
    if (e.window == target_ && targetState_.raced && e.event == root_) {
        targetState_.onRoot = insideOnRoot(e.x, e.y, e.border_width, e.width, e.height);
    }
}

void PaintWatch::onDestroy(const XDestroyWindowEvent& e) {
    candidates_.erase(e.window); // the server frees its Damage object with it
    if (e.window == target_ && !firstPaintNs_) {
        target_ = None;
        mappedNs_.reset();
    }
}

void PaintWatch::onDamage(const XDamageNotifyEvent& e, std::int64_t nowNs) {
    if (e.damage == rootDamage_) {
        if (target_ != None && targetState_.raced && mappedNs_ &&
            overlaps(e.area, targetState_.onRoot)) {
            painted(e.area, nowNs);
        }
        return;
    }
    // NonEmpty reports only the step from empty to damaged; emptying it again re-arms it.
    XDamageSubtract(dpy_, e.damage, None, None);
    if (e.drawable == target_ && !targetState_.raced && mappedNs_) {
        painted(e.area, nowNs);
    }
}

void PaintWatch::painted(const XRectangle& area, std::int64_t nowNs) {
    log(nowNs, "paint 0x%lx %dx%d+%d+%d", target_, area.width, area.height, area.x, area.y);
    if (!firstPaintNs_) {
        firstPaintNs_ = nowNs;
    }
    lastPaintNs_ = nowNs;
}

void PaintWatch::log(std::int64_t nowNs, const char* format, ...) {
    if (trace_ == nullptr) {
        return;
    }
    std::fprintf(trace_, "first-paint: %9.3f ms  ", static_cast<double>(nowNs - originNs_) / 1e6);
    va_list args;
    va_start(args, format);
    std::vfprintf(trace_, format, args);
    va_end(args);
    std::fputc('\n', trace_);
}

} // namespace startup
