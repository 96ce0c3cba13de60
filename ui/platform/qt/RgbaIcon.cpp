#include "ui/platform/qt/RgbaIcon.h"

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QResource>

#include <cmath>

namespace vortela::platform::qt {

// The window icon is set while the window is first shown, so what reading
// it loads counts in the program's peak memory. From PNG files,
// QIcon::addFile made QImageReader load every image-format plugin installed
// (with the SVG and JPEG libraries behind them) to detect a format it
// reads itself; naming the format saved that, and decoding still touched
// libpng and zlib, about 150 KiB at the peak. The same pixels unencoded,
// in resources stored uncompressed, need neither: each image is the
// resource's own bytes, and addPixmap gives the icon the same entries
// addFile makes of a one-image file, so the window system gets the same
// pixels (_NET_WM_ICON is the same, value for value). tools/make-icon
// writes these files beside the PNGs, and its tests check them against
// the PNGs.
QIcon rgbaIcon(const QStringList& resources) {
    QIcon icon;
    for (const QString& path : resources) {
        const QResource resource(path);
        // A resource compiled compressed after all is still read right.
        const QByteArray bytes =
            resource.compressionAlgorithm() == QResource::NoCompression
                ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                          static_cast<qsizetype>(resource.size()))
                : resource.uncompressedData();
        const auto side =
            static_cast<int>(std::lround(std::sqrt(static_cast<double>(bytes.size()) / 4)));
        if (side <= 0 || qsizetype{side} * side * 4 != bytes.size()) {
            continue;
        }
        // QPixmap::fromImage copies the pixels out of the resource.
        const QImage image(reinterpret_cast<const uchar*>(bytes.constData()), side, side, side * 4,
                           QImage::Format_RGBA8888);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace vortela::platform::qt
