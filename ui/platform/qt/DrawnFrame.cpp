#include "ui/platform/qt/DrawnFrame.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QShortcut>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace vortela::platform::qt {

namespace {

constexpr int border = 1;
// The title bar is never lower than this, nor than the caption's line and
// room above and below it.
constexpr int lowestTitleBar = 24;
constexpr int captionRoom = 5;
constexpr int captionIndent = 8;
// The close button's square has this much of the title bar around it.
constexpr int buttonInset = 3;
// No caption is drawn smaller than this to fit; below it, it is elided.
constexpr int smallestCaptionPixels = 7;

const QString frameName = QStringLiteral("vortela_drawn_frame");

QColor mixed(const QColor& from, const QColor& to, qreal share) {
    return QColor::fromRgbF(
        static_cast<float>(from.redF() + (to.redF() - from.redF()) * share),
        static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * share),
        static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * share));
}

QFont titleFont() {
    QFont font = QApplication::font();
    font.setBold(true);
    return font;
}

int titleBarHeight() {
    return std::max(lowestTitleBar, QFontMetrics(titleFont()).height() + 2 * captionRoom);
}

// The colours are mixed from the window's own pair, so that the frame
// reads in every colour scheme: the active window's title bar a shade
// darker (or, in a dark scheme, lighter) than the window, the inactive
// one's caption dimmed, still at well over 4.5:1.
struct FrameColours {
    QColor bar;
    QColor caption;
    QColor edge;
};

FrameColours frameColours(const QPalette& palette, bool active) {
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
    if (active) {
        return {mixed(window, text, 0.12), text, mixed(window, text, 0.55)};
    }
    return {window, mixed(window, text, 0.7), mixed(window, text, 0.35)};
}

class CloseButton final : public QAbstractButton {
public:
    explicit CloseButton(QWidget* parent) : QAbstractButton(parent) {
        setObjectName(QStringLiteral("vortela_drawn_frame_close"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
        setAccessibleName(QStringLiteral("Close"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const FrameColours colours = frameColours(palette(), window()->isActiveWindow());
        if (isDown() || underMouse()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(mixed(colours.bar, colours.caption, isDown() ? 0.35 : 0.2));
            painter.drawRoundedRect(QRectF(rect()), 3, 3);
        }
        // A cross of two strokes, not a font's glyph: it looks the same
        // with every font, and with none that holds "×".
        const qreal arm = std::max(3.0, width() * 0.2);
        const QPointF middle = QRectF(rect()).center();
        QPen pen(colours.caption, std::max(1.5, width() / 12.0));
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.drawLine(middle + QPointF(-arm, -arm), middle + QPointF(arm, arm));
        painter.drawLine(middle + QPointF(-arm, arm), middle + QPointF(arm, -arm));
    }
};

// No meta-object of its own (the backend's Q_OBJECT classes live in
// headers, for moc): the frame is told by its type.
class DrawnFrame final : public QWidget {
public:
    explicit DrawnFrame(QWidget& window) : QWidget(&window), window_(window), close_(this) {
        setObjectName(frameName);
        setFocusPolicy(Qt::NoFocus);
        setFont(titleFont());
        const int bar = titleBarHeight();
        window.setContentsMargins(border, border + bar, border, border);
        connect(&close_, &QAbstractButton::clicked, &window, &QWidget::close);
        // Where a window manager would take Alt+F4 for its close.
        auto* closeKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
        closeKey->setContext(Qt::WindowShortcut);
        connect(closeKey, &QShortcut::activated, &window, &QWidget::close);
        window.installEventFilter(this);
        follow();
    }

    DrawnFrame(const DrawnFrame&) = delete;
    DrawnFrame& operator=(const DrawnFrame&) = delete;

    QRect titleBar() const {
        return {border, border, width() - 2 * border, window_.contentsMargins().top() - border};
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Resize:
            follow();
            break;
        case QEvent::WindowTitleChange:
        case QEvent::ActivationChange:
            update();
            close_.update();
            if (event->type() == QEvent::WindowTitleChange) {
                QAccessibleEvent changed(this, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&changed);
            }
            break;
        default:
            break;
        }
        return false;
    }

    bool event(QEvent* event) override {
        if (event->type() == QEvent::ApplicationFontChange) {
            setFont(titleFont());
        }
        return QWidget::event(event);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const FrameColours colours = frameColours(palette(), window_.isActiveWindow());
        const QRect bar = titleBar();
        painter.fillRect(bar, colours.bar);
        painter.setPen(colours.edge);
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        painter.setPen(colours.caption);
        const QRect room(bar.left() + captionIndent, bar.top(),
                         close_.geometry().left() - buttonInset - bar.left() - captionIndent,
                         bar.height());
        drawCaption(painter, room);
    }

    void mousePressEvent(QMouseEvent* event) override {
        // The compositor moves the window; a program on Wayland cannot.
        if (event->button() == Qt::LeftButton && titleBar().contains(event->position().toPoint())) {
            if (QWindow* handle = window_.windowHandle()) {
                handle->startSystemMove();
            }
        }
        event->accept();
    }

    // A double click, which maximises in many frames, does nothing to a
    // window of fixed size.
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }

private:
    // The whole caption at the title font, or at the largest smaller size
    // at which it fits; elided only where not even the smallest would do.
    void drawCaption(QPainter& painter, const QRect& room) {
        const QString caption = window_.windowTitle();
        QFont font = this->font();
        int pixels = QFontInfo(font).pixelSize();
        for (;;) {
            const QFontMetrics metrics(font);
            const bool fits = metrics.horizontalAdvance(caption) <= room.width() &&
                              metrics.height() <= room.height();
            if (fits || pixels <= smallestCaptionPixels) {
                painter.setFont(font);
                painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                                 fits ? caption
                                      : metrics.elidedText(caption, Qt::ElideRight, room.width()));
                return;
            }
            --pixels;
            font.setPixelSize(pixels);
        }
    }

    void follow() {
        setGeometry(window_.rect());
        const QRect bar = titleBar();
        const int side = std::max(1, bar.height() - 2 * buttonInset);
        close_.setGeometry(bar.right() + 1 - buttonInset - side, bar.top() + buttonInset, side,
                           side);
        // Only the frame itself is the frame's: what lies inside it gets its
        // own clicks and paints itself.
        setMask(QRegion(rect()).subtracted(QRegion(window_.contentsRect())));
        raise();
    }

    QWidget& window_;
    CloseButton close_;
};

// Screen readers see a panel named by the window's caption, holding the
// close button. (Qt's title bar role reaches AT-SPI as a text, which screen
// readers would offer to read and edit; AT-SPI has no title bar role.)
class DrawnFrameAccessible final : public QAccessibleWidget {
public:
    explicit DrawnFrameAccessible(QWidget* frame) : QAccessibleWidget(frame, QAccessible::Pane) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return widget()->window()->windowTitle();
        }
        return QAccessibleWidget::text(t);
    }
};

// Asked with each of the object's class names in turn; the frame's first is
// QWidget's.
QAccessibleInterface* drawnFrameAccessibility(const QString&, QObject* object) {
    if (auto* frame = dynamic_cast<DrawnFrame*>(object)) {
        return new DrawnFrameAccessible(frame);
    }
    return nullptr;
}

DrawnFrame* frameOf(const QWidget& window) {
    return dynamic_cast<DrawnFrame*>(
        window.findChild<QWidget*>(frameName, Qt::FindDirectChildrenOnly));
}

} // namespace

void setFrameDrawn(QWidget& window, bool drawn) {
    static const bool accessible = [] {
        QAccessible::installFactory(drawnFrameAccessibility);
        return true;
    }();
    static_cast<void>(accessible);
    DrawnFrame* frame = frameOf(window);
    if (!drawn) {
        if (frame != nullptr) {
            delete frame;
            window.setContentsMargins(0, 0, 0, 0);
            window.setWindowFlag(Qt::FramelessWindowHint, false);
        }
        return;
    }
    // Set anew each time: setWindowFlags, called since, may have cleared it.
    // The hints for a frame's title and buttons go: with any of them Qt
    // drops the frameless hint.
    constexpr Qt::WindowFlags frameHints =
        Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
        Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint;
    window.setWindowFlags((window.windowFlags() & ~frameHints) | Qt::FramelessWindowHint);
    if (frame == nullptr) {
        new DrawnFrame(window);
    }
}

bool hasDrawnFrame(const QWidget& window) {
    return frameOf(window) != nullptr;
}

} // namespace vortela::platform::qt
