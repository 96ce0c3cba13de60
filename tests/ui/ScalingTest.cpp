// The window at the system's scale. Run three ways (see CMakeLists.txt): as
// designed; on a 2x screen, where Qt doubles every pixel and the design keeps
// its numbers; and at 144 pixels per inch with Qt's scaling off, where the
// window scales itself by the height of "0" in its font against 13.
#include "WindowFixture.h"

#include <QFontMetrics>
#include <QPixmap>

#include <cmath>
#include <cstdlib>
#include <iterator>

namespace vortela::test {
namespace {

// Every key at its place in the design, row by row as the window shows
// them; each is 33 x 33.
struct Placed {
    const char* caption;
    int left, top;
};

// clang-format off
const Placed placed[] = {
    {"7", 12, 40},  {"8", 52, 40},  {"9", 92, 40},  {"CE", 132, 40},
    {"4", 12, 80},  {"5", 52, 80},  {"6", 92, 80},  {"X", 132, 80},
    {"1", 12, 120}, {"2", 52, 120}, {"3", 92, 120}, {"-", 132, 120},
    {"0", 12, 160}, {"=", 52, 160}, {"+", 92, 160}, {"/", 132, 160},
};
// clang-format on
static_assert(std::size(placed) == calcKeyCount);

double expectedDevicePixelRatio() {
    const char* value = std::getenv("VORTELA_EXPECTED_DPR");
    return value != nullptr ? std::atof(value) : 1.0;
}

class Scaling : public MainWindow {};

TEST_F(Scaling, EveryControlKeepsTheDesignsArrangement) {
    // The design's own numbers scaled once by measured : 13, where measured
    // is the height of a line of the window's font as the window uses it.
    const int measured = QFontMetrics(window->font()).height();
    const auto scaled = [measured](int v) {
        return static_cast<int>(std::lround(v * static_cast<double>(measured) / 13.0));
    };
    const auto scaledRect = [&](const QRect& r) {
        return QRect(scaled(r.x()), scaled(r.y()), scaled(r.width()), scaled(r.height()));
    };
    for (const Placed& p : placed) {
        EXPECT_EQ(key(p.caption)->geometry(), scaledRect({p.left, p.top, 33, 33})) << p.caption;
    }
    EXPECT_EQ(platform::widgetOf(form->display)->geometry(), scaledRect({11, 8, 157, 25}));
    EXPECT_EQ(window->size(), QSize(scaled(176), scaled(204)));
    // The place is in the screen's pixels, not Qt's: as near as Qt's own
    // positions come (on X11 the exact pixel, see the end-to-end test).
    const double ratio = window->devicePixelRatioF();
    const QPoint place = window->frameGeometry().topLeft();
    EXPECT_LE(std::abs(place.x() * ratio - 377), ratio / 2) << place.x();
    EXPECT_LE(std::abs(place.y() * ratio - 141), ratio / 2) << place.y();
    if (measured == 13) {
        EXPECT_EQ(key("X")->font().pixelSize(), 15);
        EXPECT_EQ(platform::widgetOf(form->display)->font().pixelSize(), 16);
    } else {
        EXPECT_GT(key("X")->font().pixelSize(), 15);
        EXPECT_GT(platform::widgetOf(form->display)->font().pixelSize(), 16);
    }
}

TEST_F(Scaling, DrawsAtTheScreensDevicePixelRatio) {
    const double ratio = expectedDevicePixelRatio();
    EXPECT_DOUBLE_EQ(window->devicePixelRatioF(), ratio);
    // Rendered at full device resolution, not blown up afterwards.
    const QPixmap shot = window->grab();
    EXPECT_DOUBLE_EQ(shot.devicePixelRatio(), ratio);
    EXPECT_EQ(shot.size(), window->size() * ratio);
    const QPixmap keyShot = key("7")->grab();
    EXPECT_EQ(keyShot.size(), key("7")->size() * ratio);
}

} // namespace
} // namespace vortela::test
