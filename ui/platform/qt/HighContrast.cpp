#include "ui/platform/qt/HighContrast.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QtGlobal>

#include <xcb/xcb.h>

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#warning                                                                                           \
    "Qt 6.5 or newer: check whether its GTK theme now gives GTK's high-contrast palette (docs/workarounds.md, qt-gtk-high-contrast), then move this bound"
#endif

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace vortela::platform::qt {

std::optional<HighContrastTheme> highContrastTheme(std::string_view gtkTheme) {
    const std::string_view name = gtkTheme.substr(0, gtkTheme.find(':'));
    if (name == "HighContrast") {
        return gtkTheme.substr(name.size()) == ":dark" ? HighContrastTheme::whiteOnBlack
                                                       : HighContrastTheme::blackOnWhite;
    }
    if (name == "HighContrastInverse") {
        return HighContrastTheme::whiteOnBlack;
    }
    return std::nullopt;
}

namespace {

struct FreeDeleter {
    void operator()(void* p) const noexcept { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Net/ThemeName from the XSETTINGS manager of the default screen (the
// XSETTINGS protocol's format: a byte order, a serial, then settings,
// each a type, a name padded to 4 bytes, a serial and a value; strings are
// a length and the bytes, padded to 4).
std::string xsettingsThemeName() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 != nullptr ? x11->connection() : nullptr;
    if (c == nullptr) {
        return {};
    }
    const Reply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        c, xcb_get_selection_owner(c, atom(c, "_XSETTINGS_S0")), nullptr));
    if (owner == nullptr || owner->owner == XCB_WINDOW_NONE) {
        return {};
    }
    const xcb_atom_t settings = atom(c, "_XSETTINGS_SETTINGS");
    const Reply<xcb_get_property_reply_t> property(xcb_get_property_reply(
        c, xcb_get_property(c, 0, owner->owner, settings, settings, 0, 1 << 16), nullptr));
    if (property == nullptr) {
        return {};
    }
    const auto* data = static_cast<const unsigned char*>(xcb_get_property_value(property.get()));
    const std::size_t size =
        static_cast<std::size_t>(xcb_get_property_value_length(property.get()));
    if (size < 12) {
        return {};
    }
    const bool bigEndian = data[0] != 0;
    const auto card16 = [&](std::size_t at) {
        return bigEndian ? (data[at] << 8) | data[at + 1] : data[at] | (data[at + 1] << 8);
    };
    const auto card32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint32_t byte = data[at + static_cast<std::size_t>(bigEndian ? i : 3 - i)];
            v = (v << 8) | byte;
        }
        return static_cast<std::size_t>(v);
    };
    const auto padded = [](std::size_t n) { return (n + 3) & ~std::size_t{3}; };
    const std::size_t count = card32(8);
    std::size_t at = 12;
    for (std::size_t i = 0; i < count && at + 4 <= size; ++i) {
        const unsigned type = data[at];
        const std::size_t nameLength = static_cast<std::size_t>(card16(at + 2));
        const std::size_t nameAt = at + 4;
        at = nameAt + padded(nameLength) + 4; // the setting's serial
        if (at > size) {
            break;
        }
        const std::string_view name(reinterpret_cast<const char*>(data + nameAt), nameLength);
        std::size_t valueLength = 0;
        switch (type) {
        case 0: // integer
            valueLength = 4;
            break;
        case 1: // string
            if (at + 4 > size) {
                return {};
            }
            valueLength = 4 + padded(card32(at));
            if (name == "Net/ThemeName" && at + 4 + card32(at) <= size) {
                return std::string(reinterpret_cast<const char*>(data + at + 4), card32(at));
            }
            break;
        case 2: // colour
            valueLength = 8;
            break;
        default:
            return {};
        }
        at += valueLength;
    }
    return {};
}

QPalette highContrastPalette(HighContrastTheme theme) {
    const QColor paper = theme == HighContrastTheme::blackOnWhite ? Qt::white : Qt::black;
    const QColor ink = theme == HighContrastTheme::blackOnWhite ? Qt::black : Qt::white;
    const QColor grey(127, 127, 127);
    QPalette palette(ink, paper, ink, ink, grey, ink, ink, paper, paper);
    palette.setColor(QPalette::Highlight, ink);
    palette.setColor(QPalette::HighlightedText, paper);
    palette.setColor(QPalette::ButtonText, ink);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, grey);
    palette.setColor(QPalette::Disabled, QPalette::Text, grey);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, grey);
    return palette;
}

} // namespace

void followGtkHighContrast() {
    const QByteArray platformTheme = qgetenv("QT_QPA_PLATFORMTHEME");
    if (!platformTheme.isEmpty() && platformTheme != "gtk3") {
        return;
    }
    const QByteArray variable = qgetenv("GTK_THEME");
    const std::string name = !variable.isEmpty() ? variable.toStdString() : xsettingsThemeName();
    if (const auto theme = highContrastTheme(name)) {
        QApplication::setPalette(highContrastPalette(*theme));
    }
}

} // namespace vortela::platform::qt
