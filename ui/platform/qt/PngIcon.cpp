#include "ui/platform/qt/PngIcon.h"

#include <QImage>
#include <QImageReader>
#include <QPixmap>

namespace vortela::platform::qt {

// QIcon::addFile asks QImageReader to find the format from the file's
// contents, and to answer that it loads every image-format plugin installed
// (with the SVG and JPEG libraries behind them), about half a megabyte at the
// peak, to learn that a PNG is one. The PNG reader is built into Qt, so
// naming the format and turning detection off reads the same image without
// them; addPixmap then gives the icon the same entries addFile makes of a
// single-image file (one per image, at its size, for the normal mode and the
// off state), so the window system gets the same pixels.
QIcon pngIcon(const QStringList& files) {
    QIcon icon;
    for (const QString& file : files) {
        QImageReader reader(file, "png");
        reader.setAutoDetectImageFormat(false);
        if (const QImage image = reader.read(); !image.isNull()) {
            icon.addPixmap(QPixmap::fromImage(image));
        }
    }
    return icon;
}

} // namespace vortela::platform::qt
