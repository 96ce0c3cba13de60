// GNOME's high-contrast setting. Where GTK's theme is HighContrast or
// HighContrastInverse (built into GTK 3), named by GTK_THEME or, on X11, by
// the XSETTINGS Net/ThemeName that GNOME's settings daemon sets when its
// high-contrast switch is on, the program takes that theme's colours: black
// on white, or white on black.
//
// Workaround qt-gtk-high-contrast: Qt's GTK platform theme gives Qt's
// default palette whatever GTK's theme is, a high-contrast one too.
//   Versions: Qt 6.4 (Debian 12's 6.4.2); a newer Qt is not checked, and
//     HighContrast.cpp says so at build time.
//   Upstream: none found.
//   No longer needed when: with followGtkHighContrast() left out, the colour
//     test (ctest --preset ci -R e2e_settings_colours) still finds the
//     window white on black with GTK_THEME=HighContrastInverse.
//
//   qt::followGtkHighContrast();   // once the QApplication is made
//
// Only where Qt's GTK platform theme stands for the desktop's settings: not
// while QT_QPA_PLATFORMTHEME names another (qt6ct, say), whose palette holds.
#pragma once

#include <optional>
#include <string_view>

namespace vortela::platform::qt {

enum class HighContrastTheme { blackOnWhite, whiteOnBlack };

// Which high-contrast theme a GTK theme name ("HighContrast:dark" as
// GTK_THEME writes it, a variant after the colon) is, if any.
std::optional<HighContrastTheme> highContrastTheme(std::string_view gtkTheme);

void followGtkHighContrast();

} // namespace vortela::platform::qt
