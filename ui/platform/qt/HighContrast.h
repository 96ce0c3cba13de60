// GNOME's high-contrast setting, which Qt 6.4's GTK platform theme does not
// pass on: it gives Qt's default palette whatever GTK's theme is. Where GTK's
// theme is HighContrast or HighContrastInverse (gnome-themes-extra), named
// by GTK_THEME or, on X11, by the XSETTINGS Net/ThemeName that GNOME's
// settings daemon sets when its high-contrast switch is on, the program
// takes that theme's colours: black on white, or white on black.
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
