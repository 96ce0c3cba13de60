#include "ui/platform/TForm.h"

#include "ui/platform/TApplication.h"
#include "ui/platform/TButton.h"
#include "ui/platform/qt/ButtonWidget.h"
#include "ui/platform/qt/Conversions.h"
#include "ui/platform/qt/DrawnFrame.h"
#include "ui/platform/qt/FixedSize.h"
#include "ui/platform/qt/FormWindow.h"
#include "ui/platform/qt/FrameChoice.h"
#include "ui/platform/qt/Impl.h"
#include "ui/platform/qt/X11Window.h"

#include <QApplication>
#include <QFontMetrics>

#include <algorithm>
#include <utility>

namespace vortela::platform {

TForm::TForm(TApplication& owner) : application_(owner), impl_(std::make_unique<FormImpl>()) {
    impl_->window = std::make_unique<qt::FormWindow>(*this);
    applyDefaults();
}

TForm::~TForm() = default;

void TForm::setCaption(std::string caption) {
    caption_ = std::move(caption);
    impl_->window->setWindowTitle(qt::fromLatin1(caption_));
}

void TForm::setPosition(int left, int top) {
    left_ = left;
    top_ = top;
    // A top-level widget's position is that of its frame, which is what the
    // window manager is asked to honour. The place is in the screen's own
    // pixels, where Qt's are device-independent: the nearest of those here,
    // the exact pixel when the window is shown.
    QWidget& window = *impl_->window;
    const qreal ratio = window.devicePixelRatioF();
    window.move(qRound(left / ratio), qRound(top / ratio));
}

namespace {

// The window's size for a client area of this size: a frame the window
// draws itself lies around it.
QSize windowSize(const QWidget& window, int clientWidth, int clientHeight) {
    const QMargins frame = window.contentsMargins();
    return {clientWidth + frame.left() + frame.right(),
            clientHeight + frame.top() + frame.bottom()};
}

} // namespace

void TForm::setClientSize(int width, int height) {
    clientWidth_ = width;
    clientHeight_ = height;
    QWidget& window = *impl_->window;
    if (borderStyle_ == TBorderStyle::bsDialog) {
        window.setFixedSize(windowSize(window, width, height));
    } else {
        window.resize(windowSize(window, width, height));
    }
}

void TForm::setBorderStyle(TBorderStyle style) {
    borderStyle_ = style;
    QWidget& window = *impl_->window;
    switch (style) {
    case TBorderStyle::bsDialog:
        // The title bar holds the caption and a close button, nothing else;
        // no size change by the user. A normal window rather than Qt::Dialog:
        // on X11 a parentless dialog is made transient for Qt's hidden leader
        // window, and task bars may then leave it out.
        window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
        qt::setFrameDrawn(window, qt::framesDrawnByProgram());
        window.setFixedSize(
            windowSize(window, std::max(clientWidth_, 1), std::max(clientHeight_, 1)));
        break;
    case TBorderStyle::bsSizeable:
        window.setWindowFlags(Qt::Window);
        qt::setFrameDrawn(window, false);
        window.setMinimumSize(0, 0);
        window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        break;
    }
    // The client area moves with a frame drawn or taken away.
    for (TControl* control : controls_) {
        control->setBounds(control->bounds());
    }
}

void TForm::setColor(TColor color) {
    impl_->color = color;
    QWidget& window = *impl_->window;
    QPalette palette = window.palette();
    // The scheme's colour, not the one this window was last given.
    palette.setColor(QPalette::Window, qt::toQColor(color, QApplication::palette(&window)));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}

void TForm::setFont(const TFont& font) {
    font_ = font;
    impl_->window->setFont(qt::toQFont(font_));
}

void whenShown(FormImpl& form, std::function<void()> apply) {
    if (form.shownBefore) {
        apply();
    } else {
        form.untilShown.push_back(std::move(apply));
    }
}

void TForm::show() {
    QWidget& window = *impl_->window;
    if (impl_->shownBefore) {
        window.show();
        return;
    }
    if (borderStyle_ == TBorderStyle::bsDialog) {
        qt::x11::fixedDialogFrame(window);
        qt::keepFixedSize(window);
    }
    qt::x11::placeInDevicePixels(window, left_, top_);
    qt::x11::detectableAutoRepeat();
    impl_->shownBefore = true;
    // The first call into Qt's accessibility code makes its bridge to screen
    // readers, with synchronous D-Bus calls. Made before the window's map
    // request it would hold the window back; made after it, it overlaps the
    // window manager's mapping. Every key text, enabled state and accessible
    // name, and the showing of each control (which sends an accessibility
    // event of its own, before the map request when it comes with the
    // window's), therefore waits until the window has been shown. All of it
    // is in place before the first paint, which the event loop brings.
    // (tests/ui/StartupOrderTest.cpp fails when anything asks earlier.)
    std::vector<QWidget*> controls;
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isHidden()) {
            child->hide(); // never shown yet: no event for screen readers
            controls.push_back(child);
        }
    }
    window.show();
    for (const std::function<void()>& apply : std::exchange(impl_->untilShown, {})) {
        apply();
    }
    // Meanwhile too, the font engines that the first paint needs: each
    // font's first text opens its font file and sets up its shaping.
    for (const QWidget* control : controls) {
        static_cast<void>(QFontMetrics(control->font()).horizontalAdvance(QStringLiteral("0")));
    }
    for (QWidget* control : controls) {
        control->show();
    }
}

TButton* TForm::focusedButton() const {
    if (const qt::ButtonWidget* key = impl_->window->focusedKey()) {
        return &key->owner();
    }
    return nullptr;
}

void TForm::buttonDisabling(TButton& button) {
    impl_->window->keyDisabling(static_cast<qt::ButtonWidget&>(*button.impl().widget));
}

} // namespace vortela::platform
