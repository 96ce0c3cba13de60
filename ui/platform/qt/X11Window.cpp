#include "ui/platform/qt/X11Window.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>
#include <QtGlobal>

#include <xcb/xcb.h>
// xkb.h names a field "explicit", which C++ keeps for itself.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

// Workarounds qt-xcb-auto-repeat, qt-xcb-foreign-destroy and
// qt-xcb-motif-hints (X11Window.h), checked with Qt 6.4 only.
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#warning                                                                                           \
    "Qt 6.5 or newer: check whether its xcb plugin still misreads a held key's repeats, misses a window destroyed by others and asks for resize handles on a fixed-size window (docs/workarounds.md, qt-xcb-auto-repeat, qt-xcb-foreign-destroy, qt-xcb-motif-hints), then move this bound"
#endif

namespace vortela::platform::qt::x11 {

namespace {

xcb_connection_t* connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t result = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return result;
}

// A child of the watched widget, so that it leaves the application's
// filters when the widget goes.
class DestroyWatch final : public QObject, public QAbstractNativeEventFilter {
public:
    DestroyWatch(QWidget& window, std::function<void()> destroyed)
        : QObject(&window), window_(window), destroyed_(std::move(destroyed)) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The window's id now: when Qt destroys or remakes the window itself,
        // the widget has dropped the old id before the notice comes.
        const WId id = window_.internalWinId();
        if ((event->response_type & 0x7f) == XCB_DESTROY_NOTIFY && id != 0 &&
            reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == id) {
            destroyed_();
        }
        return false;
    }

private:
    QWidget& window_;
    std::function<void()> destroyed_;
};

} // namespace

void skipTaskbar(QWidget& window) {
    xcb_connection_t* c = connection();
    if (c == nullptr) {
        return;
    }
    // Qt keeps states set before the window is mapped and adds its own.
    const xcb_atom_t states[] = {atom(c, "_NET_WM_STATE_SKIP_TASKBAR"),
                                 atom(c, "_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(c, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(window.winId()),
                        atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 2, states);
    xcb_flush(c);
}

void fixedDialogFrame(QWidget& window) {
    xcb_connection_t* c = connection();
    if (c == nullptr) {
        return;
    }
    // Motif: functions MOVE 0x4 | CLOSE 0x20, decorations BORDER 0x2 |
    // TITLE 0x8. Qt writes the property again whenever the window's flags
    // change, so this follows the last change.
    constexpr std::uint32_t functionsAndDecorations = 0x1 | 0x2;
    constexpr std::uint32_t moveAndClose = 0x4 | 0x20;
    constexpr std::uint32_t borderAndTitle = 0x2 | 0x8;
    const std::uint32_t hints[] = {functionsAndDecorations, moveAndClose, borderAndTitle, 0, 0};
    const xcb_atom_t motif = atom(c, "_MOTIF_WM_HINTS");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), motif,
                        motif, 32, 5, hints);
    xcb_flush(c);
}

void placeInDevicePixels(QWidget& window, int x, int y) {
    xcb_connection_t* c = connection();
    if (c == nullptr) {
        return;
    }
    // With the north-west gravity Qt gives a window placed by its frame, the
    // window manager puts the frame's corner where the window stands when
    // it is mapped.
    const std::uint32_t values[] = {static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)};
    xcb_configure_window(c, static_cast<xcb_window_t>(window.winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(c);
}

void detectableAutoRepeat() {
    xcb_connection_t* c = connection();
    if (c == nullptr) {
        return;
    }
    // Qt's keyboard has set XKB up on the connection already. The reply
    // tells nothing the program needs: no round trip waits for it.
    const std::uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    const xcb_xkb_per_client_flags_cookie_t cookie =
        xcb_xkb_per_client_flags_unchecked(c, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0);
    xcb_discard_reply(c, cookie.sequence);
    xcb_flush(c);
    // For the tests, which cannot see another client's flags: at its end the
    // program says what the server holds for its own connection then, after
    // everything Qt did to the connection meanwhile.
    if (qEnvironmentVariableIsSet("VORTELA_REPORT_AUTO_REPEAT")) {
        QObject::connect(qGuiApp, &QCoreApplication::aboutToQuit, qGuiApp, [] {
            xcb_connection_t* now = connection();
            // A change of nothing: the reply gives the flags as they stand.
            xcb_xkb_per_client_flags_reply_t* reply = xcb_xkb_per_client_flags_reply(
                now, xcb_xkb_per_client_flags(now, XCB_XKB_ID_USE_CORE_KBD, 0, 0, 0, 0, 0),
                nullptr);
            const char* state =
                reply == nullptr ? "unknown (no reply)"
                : (reply->value & XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT) != 0 ? "on"
                                                                                       : "off";
            std::fprintf(stderr, "vortela: detectable auto-repeat %s\n", state);
            std::free(reply);
        });
    }
}

void onDestroyedByOthers(QWidget& window, std::function<void()> destroyed) {
    if (connection() == nullptr) {
        return;
    }
    // Qt's top-level windows select the structure events, destruction among
    // them.
    new DestroyWatch(window, std::move(destroyed));
}

} // namespace vortela::platform::qt::x11
