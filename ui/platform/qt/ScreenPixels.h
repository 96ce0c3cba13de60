// What screen readers and magnifiers are told of where the program's widgets
// are: in the screen's own pixels.
//
// Qt lays widgets out in device-independent pixels, and its AT-SPI bridge
// (Qt 6.4) hands their rectangles on as they are, and takes the points of a
// hit test as if they were such pixels. At QT_SCALE_FACTOR 1.5, or at
// Xft.dpi 144, a key drawn at (396,221) 50x50 would be reported at (264,147)
// 33x33, and nothing found at its centre. So every accessible object of the
// program's windows reports its rectangle in the screen's pixels and finds
// its children by such points; Qt's own ones are replaced by these for the
// widgets the program shows (see screenPixelsAccessibility).
//
//   QAccessible::installFactory(screenPixelsAccessibility);  // after Qt's own
//   describeInScreenPixels(box);   // a message box made before it is shown
//
// Workaround qt-atspi-pixels: Qt's AT-SPI bridge reports accessible
// rectangles, and takes hit-test points, in device-independent pixels
// where AT-SPI means the screen's (X11 with a scale factor or Xft.dpi).
//   Versions: Qt 6.4 (Debian 12's 6.4.2); a newer Qt is not checked, and
//     ScreenPixels.cpp says so at build time.
//   Upstream: none found.
//   No longer needed when: with screenPixelsAccessibility's factory left
//     out, the end-to-end scale test (ctest --preset ci -R e2e_settings_geometry) still finds
//     every key where it is drawn at QT_SCALE_FACTOR 1.5 and 2; with it in,
//     a mended Qt fails that test, every rectangle scaled twice.
#pragma once

#include <QAccessibleWidget>
#include <QRect>
#include <QString>

class QObject;
class QWidget;

namespace vortela::platform::qt {

// A widget's accessible object with its rectangle in the screen's pixels,
// and a hit test that takes the screen's pixels and finds the child whose
// rectangle (in those pixels too) holds the point.
class ScreenPixelsWidget : public QAccessibleWidget {
public:
    ScreenPixelsWidget(QWidget* widget, QAccessible::Role role);

    QRect rect() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
};

// The accessibility factory for the widgets Qt would describe in its own
// pixels: the program's windows and keys, and the error box and its parts
// (its icon, its text, its row of buttons and their button). Nothing for
// other objects. Qt asks the factory installed last first, so it must be
// installed after the QApplication is made (which installs Qt's).
QAccessibleInterface* screenPixelsAccessibility(const QString& className, QObject* object);

// A message box makes its parts before they have a parent, and Qt may have
// described them already: this has them described anew, in the screen's
// pixels. Call it once the box is built, before it is shown.
void describeInScreenPixels(QWidget& box);

} // namespace vortela::platform::qt
