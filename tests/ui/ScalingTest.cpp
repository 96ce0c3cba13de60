// The window at the system's scale. Run three ways (see CMakeLists.txt): as
// designed; on a 2x screen, where Qt doubles every pixel and the design keeps
// its numbers; and at 144 pixels per inch with Qt's scaling off, where the
// window scales itself by the height of "0" in its font against 13.
#include "WindowFixture.h"

#include <QFontMetrics>
#include <QPixmap>

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace vortela::test {
namespace {

double expectedDevicePixelRatio() {
    const char* value = std::getenv("VORTELA_EXPECTED_DPR");
    return value != nullptr ? std::atof(value) : 1.0;
}

class Scaling : public MainWindow {};

TEST_F(Scaling, EveryControlKeepsTheDesignsArrangement) {
    // The design's own numbers scaled once by measured : 13 (the design's
    // text height), where measured is the height of a line of the window's
    // font as the window uses it.
    const int measured = QFontMetrics(window->font()).height();
    const auto scaled = [measured](int v) {
        return static_cast<int>(
            std::lround(v * static_cast<double>(measured) / design::formDesign.textHeight));
    };
    const auto scaledRect = [&](const QRect& r) {
        return QRect(scaled(r.x()), scaled(r.y()), scaled(r.width()), scaled(r.height()));
    };
    const design::FormDesign& f = design::formDesign;
    for (const design::KeyDesign& k : design::keyDesign) {
        const std::string_view caption = keyCaption(k.key);
        EXPECT_EQ(key(caption)->geometry(), scaledRect(designRect(k))) << caption;
    }
    const design::LabelDesign& d = design::displayDesign;
    QWidget* label = platform::widgetOf(form->display);
    EXPECT_EQ(label->geometry(), scaledRect(designRect(d)));
    EXPECT_EQ(window->size(), QSize(scaled(f.clientWidth), scaled(f.clientHeight)));
    // The place is in the screen's pixels, not Qt's: as near as Qt's own
    // positions come (on X11 the exact pixel, see the end-to-end test).
    const double ratio = window->devicePixelRatioF();
    const QPoint place = window->frameGeometry().topLeft();
    EXPECT_LE(std::abs(place.x() * ratio - f.left), ratio / 2) << place.x();
    EXPECT_LE(std::abs(place.y() * ratio - f.top), ratio / 2) << place.y();
    // The fonts of their own scale with the rest; "X" has the keys' bold one.
    const int keyFont = designPixelSize(design::keyDesignOf(CalcKey::btnmultiplicar).font);
    const int displayFont = designPixelSize(d.font);
    if (measured == f.textHeight) {
        EXPECT_EQ(key("X")->font().pixelSize(), keyFont);
        EXPECT_EQ(label->font().pixelSize(), displayFont);
    } else {
        EXPECT_GT(key("X")->font().pixelSize(), keyFont);
        EXPECT_GT(label->font().pixelSize(), displayFont);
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
