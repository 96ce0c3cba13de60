// PaintWatch: which top-level window a starting program maps first, and when it is first painted.
// Contract: construct it before the program starts — it selects SubstructureNotify on the root
// window, so no new top-level window goes unseen — and feed it every X event with the time it was
// read. Each new child of the root gets a Damage object at once, while it is normally still
// unmapped, so every paint after its map is reported, clipped to what of it is on screen. A
// program that creates and maps its window in one go can have it on screen before that Damage
// object exists (which then reports the whole window at once, painted or not); for such a window
// the paints are taken instead from a Damage object on the root, made before the program started,
// as the rectangles that fall inside the window. With a reparenting window manager, every window
// between a reparented candidate and the root is a frame and is dropped, so decorations never
// count; the client window is followed through its own StructureNotify. The first paint after the
// first candidate is mapped is the first paint; later ones move lastPaintNs(), which tells when
// painting has settled.
// Example:
//   startup::PaintWatch watch(dpy);          // before the fork
//   XSync(dpy, False);                       // the root selection is in force
//   ... XNextEvent(dpy, &event); watch.handle(event, startup::monotonicNs()); ...
//   if (watch.firstPaintNs() && now - watch.lastPaintNs() > settleNs) { /* done */ }
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace startup {

class PaintWatch {
public:
    // Throws std::runtime_error when the server lacks the Damage extension.
    explicit PaintWatch(Display* dpy);
    PaintWatch(const PaintWatch&) = delete;
    PaintWatch& operator=(const PaintWatch&) = delete;

    // Writes one line per event that matters to out, timed from originNs.
    void traceTo(std::FILE* out, std::int64_t originNs) {
        trace_ = out;
        originNs_ = originNs;
    }

    void handle(const XEvent& event, std::int64_t nowNs);

    Window window() const { return target_; }
    std::optional<std::int64_t> mappedNs() const { return mappedNs_; }
    std::optional<std::int64_t> firstPaintNs() const { return firstPaintNs_; }
    std::int64_t lastPaintNs() const { return lastPaintNs_; }
    // An X error that this helper did not expect; the run gives no figure once it is set.
    const std::string& failure() const;
    // Whether the paints came from the root's Damage object (see above).
    bool tracedThroughRoot() const { return target_ != None && targetState_.raced; }

private:
    struct Candidate {
        Damage damage = None;
        // On screen before its Damage object existed; its inside, in root coordinates.
        bool raced = false;
        XRectangle onRoot{};
    };

    void onCreate(const XCreateWindowEvent& e);
    void onReparent(const XReparentEvent& e);
    void onMap(const XMapEvent& e, std::int64_t nowNs);
    void onDestroy(const XDestroyWindowEvent& e);
    void onConfigure(const XConfigureEvent& e);
    void onDamage(const XDamageNotifyEvent& e, std::int64_t nowNs);
    void painted(const XRectangle& area, std::int64_t nowNs);
    void dropFrame(Window frame);
    void log(std::int64_t nowNs, const char* format, ...) __attribute__((format(printf, 3, 4)));

    Display* dpy_;
    Window root_;
    int damageEventBase_ = 0;
    Damage rootDamage_ = None;
    std::map<Window, Candidate> candidates_;
    std::set<Window> frames_;
    Window target_ = None;
    Candidate targetState_;
    std::optional<std::int64_t> mappedNs_;
    std::optional<std::int64_t> firstPaintNs_;
    std::int64_t lastPaintNs_ = 0;
    std::FILE* trace_ = nullptr;
    std::int64_t originNs_ = 0;
};

} // namespace startup
