// How the Qt backend gets its display: which of Qt's platform plugins to ask
// for on a Wayland desktop, and one plain line instead of Qt's own messages
// when no display opens. Internal to the Qt backend.
#pragma once

#include <QtGlobal>

#include <string>

namespace vortela::platform::qt {

enum class ServerDecorations { offered, notOffered, noAnswer, unknown };

// Whether the Wayland compositor listening at socketPath draws the frames of
// its clients' windows (it offers the xdg-decoration protocol). noAnswer when
// it has not answered within timeoutMs, which covers the connection too (a
// full backlog, a compositor that takes the connection and never answers);
// unknown when nothing listens there or it answers with an error.
ServerDecorations serverDecorations(const std::string& socketPath, int timeoutMs);

// The same question for the display WAYLAND_DISPLAY names, with a limit of a
// second; asked once, later calls get the first answer. unknown where there
// is no socket to ask (no WAYLAND_DISPLAY, or no XDG_RUNTIME_DIR for it).
ServerDecorations displayDecorations();

// The platform plugins to start Qt with ("xcb;wayland"), or none for Qt's
// own choice; or, where Qt would try only a Wayland display that cannot work
// (it does not answer, or XDG_RUNTIME_DIR is missing for its socket), the
// one line that says so. With an X display besides, that is X11 instead.
struct PlatformChoice {
    std::string platforms;
    std::string failure;
};
PlatformChoice preferredPlatform();

// While it lives, Qt's messages are held back; a fatal one (no platform
// plugin could start) ends the process with one line saying what to install
// or set, and exit code 1. When it goes, the held messages are passed on.
class StartupMessages {
public:
    StartupMessages();
    ~StartupMessages();
    StartupMessages(const StartupMessages&) = delete;
    StartupMessages& operator=(const StartupMessages&) = delete;
};

} // namespace vortela::platform::qt
