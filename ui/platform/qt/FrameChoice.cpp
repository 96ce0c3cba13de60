#include "ui/platform/qt/FrameChoice.h"

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

namespace vortela::platform::qt {

namespace {

bool framesDrawn = false;

} // namespace

// Workaround qt-wayland-own-frame: the frame Qt's Wayland plugin draws where
// the compositor offers no xdg-decoration ignores a fixed-size window's hints
// (minimise and maximise buttons, an icon) and cuts its caption; a plugin of
// our own in its place would need QtWaylandClient's private headers, which
// Debian does not ship. The program draws the frame there instead, and on
// GNOME opens through Xwayland (preferredPlatform in DisplayStartup.cpp).
//   Versions: Qt 6.4 (Debian 12's qt6-wayland 6.4.2); newer unchecked.
//   Upstream: QTBUG-120070 and qtwayland review 524641 (a GNOME-like frame
//     for Qt), found cited together; the report itself not read.
//   No longer needed when: on weston (desktop shell, no Xwayland) and on
//     mutter with QT_QPA_PLATFORM=wayland, with this returning false, the
//     window's frame shows the whole caption and a close button only
//     (screenshots of wayland_frame_e2e.py).
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#warning                                                                                           \
    "Qt 6.5 or newer: check whether its own Wayland frame still ignores a fixed-size window's hints (docs/workarounds.md, qt-wayland-own-frame), then move this bound"
#endif
bool drawsOwnFrames(const FrameFacts& facts) {
    return facts.wayland && facts.decorations == ServerDecorations::notOffered &&
           !facts.userChoseDecoration;
}

FrameFacts runningFrameFacts() {
    FrameFacts facts;
    facts.wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    facts.userChoseDecoration = !qEnvironmentVariableIsEmpty("QT_WAYLAND_DECORATION") ||
                                qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION");
    // Only asked on Wayland: elsewhere the answer would cost a connection
    // and change nothing. A socket handed over (WAYLAND_SOCKET) is Qt's
    // alone, and the compositor behind it not ours to ask.
    if (facts.wayland && !qEnvironmentVariableIsSet("WAYLAND_SOCKET")) {
        facts.decorations = displayDecorations();
    }
    return facts;
}

bool framesDrawnByProgram() {
    return framesDrawn;
}

void setFramesDrawnByProgram(bool drawn) {
    framesDrawn = drawn;
}

} // namespace vortela::platform::qt
