// How the Qt backend gets its display: which of Qt's platform plugins to ask
// for on a Wayland desktop, and one plain line instead of Qt's own messages
// when no display opens. Internal to the Qt backend.
#pragma once

#include <QtGlobal>

#include <string>

namespace vortela::platform::qt {

enum class ServerDecorations { offered, notOffered, unknown };

// Whether the Wayland compositor listening at socketPath draws the frames of
// its clients' windows (it offers the xdg-decoration protocol); unknown when
// nothing answers there within timeoutMs.
ServerDecorations serverDecorations(const std::string& socketPath, int timeoutMs);

// The platform plugins to start Qt with ("xcb;wayland"), or empty for Qt's
// own choice.
std::string preferredPlatform();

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
