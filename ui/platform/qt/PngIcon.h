// An icon made of PNG files, each read as PNG and nothing else: one image
// of each file, at its own size. A file that cannot be read as a PNG is
// left out.
//
//   const QIcon icon = qt::pngIcon({":/MAINICON/16.png", ":/MAINICON/32.png"});
//   icon.availableSizes() == {QSize(16, 16), QSize(32, 32)}
#pragma once

#include <QIcon>
#include <QStringList>

namespace vortela::platform::qt {

QIcon pngIcon(const QStringList& files);

} // namespace vortela::platform::qt
