// An icon made of square images stored unencoded in the program's
// resources: RGBA, 8 bits a channel, row by row, the side given by the size
// (a 16x16 image is 1024 bytes). A resource whose size is no square of
// 4-byte pixels is left out.
//
//   const QIcon icon = qt::rgbaIcon({":/MAINICON/vortela-16.rgba", ":/MAINICON/vortela-32.rgba"});
//   icon.availableSizes() == {QSize(16, 16), QSize(32, 32)}
#pragma once

#include <QIcon>
#include <QStringList>

namespace vortela::platform::qt {

QIcon rgbaIcon(const QStringList& resources);

} // namespace vortela::platform::qt
