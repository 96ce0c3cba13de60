// A freshly created, shown and active main window for each test, and the
// small vocabulary the tests speak: keys by caption, the focused key's
// caption ("none" while no key has the focus), key strokes sent where the
// keyboard would send them, and the design's places and fonts in Qt's terms
// (its values come from ui/Unit1.h; DesignTest alone keeps a copy). The
// same window in a frame of its own drawing: FramedWindow.
#pragma once

#include "core/CalcKey.h"
#include "ui/Unit1.h"
#include "ui/platform/TApplication.h"
#include "ui/platform/qt/FrameChoice.h"
#include "ui/platform/qt/Handles.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vortela::test {

inline platform::TApplication& application() {
    return *platform::TApplication::instance();
}

// Left-button input where the system delivers it: to the window at a point
// (window coordinates), for Qt to find the widget there, through masks, not
// straight to a widget. Plain events rather than QTest's: those carry the
// buttons that QTest believes held, and its double click on a widget leaves
// its button held for every later test.
inline void mouseAt(QWidget& window, QEvent::Type type, QPoint at) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, QPointF(at), QPointF(window.mapToGlobal(at)), Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(window.windowHandle(), &event);
}
inline void clickAt(QWidget& window, QPoint at) {
    mouseAt(window, QEvent::MouseButtonPress, at);
    mouseAt(window, QEvent::MouseButtonRelease, at);
}

// The design's places, in the client area.
inline QRect designRect(const design::KeyDesign& k) {
    return {k.left, k.top, k.width, k.height};
}
inline QRect designRect(const design::LabelDesign& l) {
    return {l.left, l.top, l.width, l.height};
}

// A design font's character height in pixels.
inline int designPixelSize(design::Font font) {
    const int height = design::fontOf(font).height;
    return height < 0 ? -height : height;
}

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        application().createForm(form);
        window = platform::windowOf(*form);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    void TearDown() override { application().destroyForm(form); }

    platform::TButton& control(std::string_view caption) {
        const auto key = keyFromCaption(caption);
        EXPECT_TRUE(key.has_value()) << caption;
        return form->keyControl(key.value_or(CalcKey::btn0));
    }
    QPushButton* key(std::string_view caption) {
        return static_cast<QPushButton*>(platform::widgetOf(control(caption)));
    }

    std::string focused() const {
        const platform::TButton* button = form->focusedButton();
        return button != nullptr ? button->caption() : "none";
    }
    std::string display() const { return form->displayText(); }

    // Mouse clicks on the keys, in turn.
    void click(std::initializer_list<std::string_view> captions) {
        for (std::string_view caption : captions) {
            QTest::mouseClick(key(caption), Qt::LeftButton);
        }
    }

    // A key stroke delivered to whatever has the keyboard focus.
    static void stroke(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(static_cast<QWidget*>(nullptr), k, modifiers);
    }
    static void send(QEvent::Type type, Qt::Key k, bool autoRepeat,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(type, k, modifiers, QString(), autoRepeat);
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QApplication::sendEvent(target, &event);
    }

    // Activates another window, runs `meanwhile`, and activates this one again.
    void leaveAndReturn(const std::function<void()>& meanwhile = [] {}) {
        QWidget other;
        other.setGeometry(600, 400, 50, 50);
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        meanwhile();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    TForm1* form = nullptr;
    QWidget* window = nullptr;
};

// The main window, and every window made meanwhile, in the frame the program
// draws itself (as on a Wayland compositor that frames none).
class FramedWindow : public MainWindow {
protected:
    void SetUp() override {
        platform::qt::setFramesDrawnByProgram(true);
        MainWindow::SetUp();
    }
    void TearDown() override {
        MainWindow::TearDown();
        platform::qt::setFramesDrawnByProgram(false);
    }
};

} // namespace vortela::test
