// The error box: an error from a key's operation, from any other event's
// handling, or from OnCreate is shown in a modal stop box captioned with the
// application's title; the other windows take no input meanwhile, yet keep
// their look, and trying to use them brings the box back; afterwards the calculator is as the
// failed operation left it. A long text is shown whole as far as the screen lets it, and heard
// whole.
#include "WindowFixture.h"

#include "core/Errors.h"
#include "ui/platform/TForm.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextLayout>
#include <QTimer>

#include <functional>
#include <initializer_list>
#include <new>
#include <stdexcept>

namespace vortela::test {
namespace {

// What the box showed, recorded from inside its own loop.
struct SeenBox {
    int shown = 0;
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool modal = false;
    QList<QWidget*> enabledWindows; // other than the box
    QMessageBox* box = nullptr;     // valid inside whileOpen only
};

// Watches for the error box, records it, runs `whileOpen` and presses OK.
class BoxCloser {
public:
    explicit BoxCloser(SeenBox& seen, std::function<void()> whileOpen = {})
        : seen_(seen), whileOpen_(std::move(whileOpen)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(10);
    }

private:
    void poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        ++seen_.shown;
        seen_.text = box->text();
        seen_.caption = box->windowTitle();
        seen_.icon = box->icon();
        seen_.modal = box->isModal();
        seen_.buttons.clear();
        for (QAbstractButton* b : box->buttons()) {
            seen_.buttons << b->text().remove('&');
        }
        seen_.box = box;
        seen_.enabledWindows.clear();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != box && w->isVisible() && w->isEnabled()) {
                seen_.enabledWindows << w;
            }
        }
        if (whileOpen_) {
            whileOpen_();
        }
        // `whileOpen` may have closed it already.
        if (box->isVisible()) {
            box->button(QMessageBox::Ok)->click();
        }
    }

    SeenBox& seen_;
    std::function<void()> whileOpen_;
    QTimer timer_;
};

QString applicationTitle() {
    return QString::fromStdString(application().title());
}

TEST_F(MainWindow, DivisionByZeroIsShownAndTheCalculatorGoesOn) {
    SeenBox seen;
    BoxCloser closer(seen, [&] { click({"4", "CE"}); });
    click({"6", "/", "="});

    EXPECT_EQ(seen.shown, 1);
    EXPECT_EQ(seen.text, QStringLiteral("Floating point division by zero."));
    EXPECT_EQ(seen.caption, applicationTitle());
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(seen.modal);

    // Clicks while the box was open did nothing; the state is the one the
    // failed "=" left: display "0", "=" still enabled and focused.
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(display(), "0");
    EXPECT_TRUE(key("=")->isEnabled());
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(focused(), "=");

    click({"4", "="});
    EXPECT_EQ(display(), "1.5");
}

TEST_F(MainWindow, WhileTheBoxIsOpenTheWindowKeepsItsLookAndItsKeysStates) {
    click({"6", "/"});
    const QImage digitBefore = key("7")->grab().toImage();
    const QImage displayBefore = platform::widgetOf(form->display)->grab().toImage();
    SeenBox seen;
    bool digitEnabled = false;
    bool digitAccessible = false;
    QImage digitMeanwhile;
    QImage displayMeanwhile;
    BoxCloser closer(seen, [&] {
        digitEnabled = key("7")->isEnabled() && window->isEnabled();
        const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(key("7"));
        digitAccessible = accessible != nullptr && !accessible->state().disabled;
        digitMeanwhile = key("7")->grab().toImage();
        displayMeanwhile = platform::widgetOf(form->display)->grab().toImage();
        // A screen reader's press action does not reach the engine either.
        key("7")->click();
    });
    click({"="});
    ASSERT_EQ(seen.shown, 1);
    EXPECT_TRUE(digitEnabled);
    EXPECT_TRUE(digitAccessible);
    EXPECT_EQ(digitMeanwhile, digitBefore);
    EXPECT_EQ(displayMeanwhile, displayBefore);
    EXPECT_EQ(display(), "0");
}

TEST_F(MainWindow, UsingTheWindowBringsAMinimisedBoxBack) {
    SeenBox seen;
    bool backInFront = false;
    BoxCloser closer(seen, [&] {
        seen.box->showMinimized();
        window->activateWindow();
        backInFront = QTest::qWaitFor(
            [&] { return QApplication::activeWindow() == seen.box && !seen.box->isMinimized(); });
    });
    click({"6", "/", "="});
    ASSERT_EQ(seen.shown, 1);
    EXPECT_TRUE(backInFront);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

// A click or a drag on the box's text leaves the focus on OK, which stays the
// default button, and selects nothing: Space still closes the box.
TEST_F(MainWindow, TheBoxsTextTakesNeitherTheFocusNorASelection) {
    SeenBox seen;
    bool okFocused = false;
    bool okDefault = false;
    bool selected = true;
    bool closed = false;
    BoxCloser closer(seen, [&] {
        auto* label = seen.box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        auto* ok = static_cast<QPushButton*>(seen.box->button(QMessageBox::Ok));
        const QRect text = label->contentsRect();
        QTest::mouseClick(label, Qt::LeftButton, {}, text.center());
        QTest::mousePress(label, Qt::LeftButton, {}, text.topLeft() + QPoint(1, 1));
        QTest::mouseMove(label, text.center());
        QTest::mouseMove(label, text.bottomRight() - QPoint(1, 1));
        QTest::mouseRelease(label, Qt::LeftButton, {}, text.bottomRight() - QPoint(1, 1));
        okFocused = QApplication::focusWidget() == ok;
        okDefault = ok->isDefault();
        selected = label->hasSelectedText();
        stroke(Qt::Key_Space);
        closed = QTest::qWaitFor([&] { return !seen.box->isVisible(); });
    });
    application().reportError(EZeroDivide());
    ASSERT_EQ(seen.shown, 1);
    EXPECT_TRUE(okFocused);
    EXPECT_TRUE(okDefault);
    EXPECT_FALSE(selected);
    EXPECT_TRUE(closed);
}

// The box's label as laid out: every line within the label, the label within
// the box, the box and its OK within the screen.
struct LaidOut {
    bool linesFit = true;
    bool labelInBox = false; // in its client area, below a frame it draws itself
    bool okInBox = false;
    bool boxOnScreen = false;
    bool okOnScreen = false;
    QString shownText; // without the break chances
    QString accessibleText;
    double screenHeightUsed = 0;
};

LaidOut layOut(const QMessageBox& box) {
    LaidOut result;
    const auto* label = box.findChild<const QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (label == nullptr) {
        result.linesFit = false;
        return result;
    }
    const QRect text = label->contentsRect();
    QTextLayout layout(label->text(), label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(text.width());
        result.linesFit = result.linesFit && line.naturalTextWidth() <= text.width();
        height += line.height();
    }
    layout.endLayout();
    result.linesFit = result.linesFit && height <= text.height();
    const auto inBox = [&box](const QWidget* part) {
        return part != nullptr &&
               box.contentsRect().contains(QRect(part->mapTo(&box, QPoint(0, 0)), part->size()));
    };
    result.labelInBox = inBox(label);
    const QRect screen = box.screen()->availableGeometry();
    result.boxOnScreen = screen.contains(box.frameGeometry());
    const QAbstractButton* ok = box.button(QMessageBox::Ok);
    result.okInBox = inBox(ok);
    result.okOnScreen = ok != nullptr && ok->isVisible() &&
                        screen.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()));
    result.shownText = label->text().remove(QChar(0x200B));
    result.accessibleText =
        QAccessible::queryAccessibleInterface(const_cast<QLabel*>(label))->text(QAccessible::Name);
    result.screenHeightUsed = double(box.frameGeometry().height()) / screen.height();
    return result;
}

// Whether `shown` is `whole`, or its beginning and its end with the mark
// "\u2026" on a line of its own for what is left out between them.
bool wholeOrMarkedCut(const QString& shown, const QString& whole) {
    const QString mark = QStringLiteral("\n\u2026\n");
    const qsizetype at = shown.indexOf(mark);
    if (at < 0) {
        return shown == whole;
    }
    const QString head = shown.left(at);
    const QString tail = shown.mid(at + mark.size());
    return !head.isEmpty() && !tail.isEmpty() && head.size() + tail.size() < whole.size() &&
           whole.startsWith(head) && whole.endsWith(tail);
}

// An entry of any length in the message: the box never outgrows the screen
// and its OK is on it; the text wraps up to the box's largest size and is
// cut in the middle beyond it, with a mark; screen readers get all of it.
// The screen has room for the first of `lengths` whole.
void expectLongTextsFitTheScreenAndAreHeardWhole(std::initializer_list<int> lengths) {
    for (const int length : lengths) {
        SCOPED_TRACE(length);
        // Appended piece by piece: GCC 12 takes "'" + string for an overlapping or
        // out-of-bounds copy (gcc-wrestrict-short-literal, tagged in
        // tests/core/ParseOperandTest.cpp).
        std::string message = "'";
        message.append(std::size_t(length) - 32, '7').append("' is not a valid integer value");
        const QString whole = QString::fromStdString(message + ".");
        SeenBox seen;
        LaidOut laidOut;
        BoxCloser closer(seen, [&] {
            laidOut = layOut(*seen.box);
            QTest::mouseClick(seen.box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        application().reportError(EConvertError(message));
        ASSERT_EQ(seen.shown, 1);
        EXPECT_TRUE(laidOut.linesFit);
        EXPECT_TRUE(laidOut.labelInBox);
        EXPECT_TRUE(laidOut.okInBox);
        EXPECT_TRUE(laidOut.boxOnScreen);
        EXPECT_TRUE(laidOut.okOnScreen);
        EXPECT_TRUE(wholeOrMarkedCut(laidOut.shownText, whole)) << laidOut.shownText.toStdString();
        if (laidOut.shownText != whole) {
            // Cut only once it has grown as far as the screen lets it.
            EXPECT_GT(laidOut.screenHeightUsed, 0.8);
        }
        if (length == *lengths.begin()) {
            EXPECT_EQ(laidOut.shownText.toStdString(), whole.toStdString());
        }
        // Screen readers get the text itself, not its breaks or its cut.
        EXPECT_EQ(laidOut.accessibleText.toStdString(), whole.toStdString());
    }
}

// The offscreen screen (800x800, 400x400 at scale 2) has room for 433
// characters.
TEST_F(MainWindow, ALongTextFitsTheScreenAndIsHeardWhole) {
    expectLongTextsFitTheScreenAndAreHeardWhole({433, 500, 3000, 12000});
}

// The frame the box draws itself lies inside it: the text's room is what is
// left below the title bar, which at scale 2 no longer holds 433 characters.
TEST_F(FramedWindow, ALongTextFitsTheScreenAndIsHeardWhole) {
    expectLongTextsFitTheScreenAndAreHeardWhole({400, 433, 500, 3000, 12000});
}

struct FramedBoxRow {
    const char* what;
    std::function<void()> show;
};

// Where the program frames its windows, both boxes get the same frame: text
// and OK below its title bar, and its close button closes the box as OK does.
TEST_F(FramedWindow, BothBoxesAreFramedAndTheirCloseButtonClosesThem) {
    const FramedBoxRow rows[] = {
        {"error box", [] { application().reportError(EZeroDivide()); }},
        {"last resort",
         [] { platform::showLastResortError("EZeroDivide", "Floating point division by zero"); }},
    };
    for (const FramedBoxRow& row : rows) {
        SCOPED_TRACE(row.what);
        SeenBox seen;
        bool framed = false;
        LaidOut laidOut;
        bool closed = false;
        BoxCloser closer(seen, [&] {
            QMessageBox& box = *seen.box;
            laidOut = layOut(box);
            const auto* close =
                box.findChild<const QAbstractButton*>(QStringLiteral("vortela_drawn_frame_close"));
            framed = close != nullptr;
            ASSERT_TRUE(framed);
            // The client area begins below the title bar, the close button's row.
            EXPECT_GT(box.contentsRect().top(), close->mapTo(&box, QPoint(0, 0)).y());
            const QRect place(close->mapTo(&box, QPoint(0, 0)), close->size());
            clickAt(box, place.center());
            closed = QTest::qWaitFor([&] { return !box.isVisible(); });
        });
        row.show();
        ASSERT_EQ(seen.shown, 1);
        EXPECT_TRUE(framed);
        EXPECT_TRUE(laidOut.labelInBox);
        EXPECT_TRUE(laidOut.okInBox);
        EXPECT_TRUE(closed);
    }
    // No box is left to hold the window's input back.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    click({"7", "+", "5", "="});
    EXPECT_EQ(display(), "12");
}

TEST_F(MainWindow, ZeroByZeroIsAnInvalidOperation) {
    SeenBox seen;
    BoxCloser closer(seen);
    click({"5", "CE", "/", "="});
    EXPECT_EQ(seen.text, QStringLiteral("Invalid floating point operation."));
}

TEST_F(MainWindow, AnOperandThatIsNoIntegerIsShownQuoted) {
    SeenBox seen;
    BoxCloser closer(seen);
    click({"7", "/", "2", "=", "1", "+"});
    EXPECT_EQ(seen.text, QStringLiteral("'3.51' is not a valid integer value."));
    EXPECT_EQ(display(), "3.51");
    click({"CE", "9"});
    EXPECT_EQ(display(), "9");
}

TEST_F(MainWindow, EnterOnAFailingKeyReportsOnceAndKeepsTheFocus) {
    SeenBox seen;
    BoxCloser closer(seen);
    click({"6", "/"});
    key("=")->setFocus(Qt::TabFocusReason);
    stroke(Qt::Key_Return);
    EXPECT_EQ(seen.shown, 1);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(focused(), "=");
}

TEST_F(MainWindow, WindowsDisabledBeforeTheBoxStayDisabledAfterIt) {
    QWidget disabledTool;
    disabledTool.setGeometry(700, 100, 40, 40);
    disabledTool.setEnabled(false);
    disabledTool.show();
    SeenBox seen;
    BoxCloser closer(seen);
    click({"6", "/", "="});
    ASSERT_EQ(seen.shown, 1);
    EXPECT_FALSE(disabledTool.isEnabled());
    EXPECT_TRUE(window->isEnabled());
}

// An event whose handling raises an error, outside any key.
class Raising : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) {
            throw EOverflow();
        }
        return QObject::event(e);
    }
};

TEST_F(MainWindow, AnErrorFromAnyEventStopsAtTheLoopsCatchPoint) {
    SeenBox seen;
    BoxCloser closer(seen);
    Raising raising;
    QCoreApplication::postEvent(&raising, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    EXPECT_EQ(seen.shown, 1);
    EXPECT_EQ(seen.text, QStringLiteral("Floating point overflow."));
    click({"5"});
    EXPECT_EQ(display(), "5");
}

class FailingOnCreate : public platform::TForm {
public:
    explicit FailingOnCreate(platform::TApplication& owner) : TForm(owner) {
        OnCreate = [](platform::TObject*) {
            throw EConvertError("'x' is not a valid integer value");
        };
    }
};

TEST_F(MainWindow, AnErrorFromOnCreateIsShownAndCreationGoesOn) {
    SeenBox seen;
    BoxCloser closer(seen);
    FailingOnCreate* failing = nullptr;
    application().createForm(failing);
    ASSERT_NE(failing, nullptr);
    EXPECT_EQ(seen.shown, 1);
    EXPECT_EQ(seen.text, QStringLiteral("'x' is not a valid integer value."));
    EXPECT_EQ(application().mainForm(), form);
    application().destroyForm(failing);
}

// Anything a key's handler throws is shown the same way, not only the
// calculator's own errors: nothing may unwind through Qt's dispatch.
struct ForeignError {
    const char* name;
    std::function<void()> raise;
    const char* text;
};

TEST_F(MainWindow, AnyExceptionFromAKeyIsShownAndTheCalculatorGoesOn) {
    struct NotAnException {};
    const ForeignError cases[] = {
        {"bad_alloc", [] { throw std::bad_alloc(); }, "std::bad_alloc."},
        {"runtime_error", [] { throw std::runtime_error("disk on fire"); }, "disk on fire."},
        {"non-standard object", [] { throw NotAnException(); }, "Unknown error."},
    };
    for (const ForeignError& c : cases) {
        SCOPED_TRACE(c.name);
        platform::TButton& seven = control("7");
        const platform::TNotifyEvent original = seven.OnClick;
        seven.OnClick = [&c](platform::TObject*) { c.raise(); };
        SeenBox seen;
        {
            BoxCloser closer(seen);
            click({"7"});
        }
        seven.OnClick = original;
        EXPECT_EQ(seen.shown, 1);
        EXPECT_EQ(seen.text, QString::fromLatin1(c.text));
        click({"CE", "8"});
        EXPECT_EQ(display(), "8");
    }
}

TEST(LastResortBox, NamesTheErrorsClassAndMessage) {
    SeenBox seen;
    BoxCloser closer(seen);
    platform::showLastResortError("EConvertError", "'x' is not a valid integer value");
    EXPECT_EQ(seen.shown, 1);
    EXPECT_EQ(seen.caption, QStringLiteral("Application Error"));
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(seen.text, QStringLiteral("Exception EConvertError in module ui_tests.\n"
                                        "'x' is not a valid integer value"));
}

// What reaches the program's entry, of whatever kind, is named in the
// last-resort box, and the program ends with exit code 1.
TEST(LastResortBox, TheEntrysLastResortNamesWhatItCaughtAndEndsWithOne) {
    struct NotAnException {};
    const ForeignError cases[] = {
        {"own error", [] { throw EZeroDivide(); },
         "Exception EZeroDivide in module ui_tests.\nFloating point division by zero"},
        {"runtime_error", [] { throw std::runtime_error("disk on fire"); },
         "Exception std::exception in module ui_tests.\ndisk on fire"},
        {"non-standard object", [] { throw NotAnException(); },
         "Exception unknown in module ui_tests.\nUnknown error"},
    };
    for (const ForeignError& c : cases) {
        SCOPED_TRACE(c.name);
        SeenBox seen;
        BoxCloser closer(seen);
        int code = 0;
        try {
            c.raise();
        } catch (...) {
            code = platform::lastResort();
        }
        EXPECT_EQ(code, 1);
        EXPECT_EQ(seen.shown, 1);
        EXPECT_EQ(seen.text, QString::fromLatin1(c.text));
    }
}

} // namespace
} // namespace vortela::test
