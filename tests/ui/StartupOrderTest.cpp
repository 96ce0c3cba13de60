// Nothing asks Qt's accessibility before the main window is first shown: the
// program's own start, as its entry runs it, and the ways a setter could ask
// too early, each of which the watch must see (AccessibilityWatch.h says
// why the order matters and how it is watched).
#include "AccessibilityWatch.h"

#include "core/NumberText.h"
#include "ui/Unit1.h"
#include "ui/platform/TApplication.h"
#include "ui/platform/qt/Handles.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vortela::test {
namespace {

std::optional<platform::TApplication> application;
// What was asked while the application object was made.
std::vector<std::string> askedByTheApplication;

std::string listed(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += "\n  " + line;
    }
    return out;
}

TEST(StartupOrder, NothingAsksQtsAccessibilityBeforeTheMainWindowIsShown) {
    EXPECT_TRUE(askedByTheApplication.empty())
        << "asked while the application object was made:" << listed(askedByTheApplication);

    // The rest of the program's entry: the main form, then the loop, which
    // shows it first.
    accessibility::watchAgain();
    TForm1* form = nullptr;
    application->createForm(form);
    ASSERT_EQ(application->mainForm(), form);
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    EXPECT_EQ(application->run(), 0);
    const std::vector<std::string> asked = accessibility::askedBeforeFirstShow();
    EXPECT_TRUE(asked.empty()) << "asked before the main window was shown:" << listed(asked);
    // Once it is shown, all that was held back has reached Qt.
    EXPECT_EQ(platform::widgetOf(form->btn7)->accessibleName(), QStringLiteral("7"));
    EXPECT_FALSE(platform::widgetOf(form->btnigual)->isEnabled());
    application->destroyForm(form);
}

struct EarlyQuestion {
    const char* what;
    std::function<void(TForm1&)> ask;
};

QAbstractButton& widgetOfKey(TForm1& form) {
    return *static_cast<QAbstractButton*>(platform::widgetOf(form.btn7));
}

// What a setter might do to a control before the window is shown.
const EarlyQuestion earlyQuestions[] = {
    {"whether accessibility is active", [](TForm1&) { QAccessible::isActive(); }},
    {"a key's accessible object",
     [](TForm1& form) { QAccessible::queryAccessibleInterface(&widgetOfKey(form)); }},
    {"an accessibility event",
     [](TForm1& form) {
         QAccessibleEvent event(&widgetOfKey(form), QAccessible::NameChanged);
         QAccessible::updateAccessibility(&event);
     }},
    {"an accessible name set on the widget",
     [](TForm1& form) { widgetOfKey(form).setAccessibleName(QStringLiteral("seven")); }},
    {"a text set on the widget",
     [](TForm1& form) { widgetOfKey(form).setText(QStringLiteral("7")); }},
    {"the widget disabled", [](TForm1& form) { widgetOfKey(form).setEnabled(false); }},
    {"the window shown with its controls", [](TForm1& form) { platform::windowOf(form)->show(); }},
};

TEST(StartupOrder, EveryWayOfAskingTooEarlyIsSeen) {
    for (const EarlyQuestion& question : earlyQuestions) {
        SCOPED_TRACE(question.what);
        TForm1* form = nullptr;
        application->createForm(form);
        accessibility::watchAgain();
        question.ask(*form);
        form->show();
        EXPECT_FALSE(accessibility::askedBeforeFirstShow().empty());
        application->destroyForm(form);
    }
}

} // namespace
} // namespace vortela::test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt's runtime folder in the build tree where none is named (UiTestMain).
    ::setenv("XDG_RUNTIME_DIR", VORTELA_TEST_RUNTIME_DIR, 0);
    // As the program's entry starts, but on Qt's offscreen platform.
    vortela::test::accessibility::watch();
    vortela::readDecimalSeparator();
    vortela::test::application.emplace();
    vortela::test::application->setDesktopId("io.github.vortela.Vortela");
    vortela::test::application->initialize();
    vortela::test::accessibility::applicationMade();
    vortela::test::askedByTheApplication = vortela::test::accessibility::askedBeforeFirstShow();
    const int result = RUN_ALL_TESTS();
    vortela::test::application.reset();
    return result;
}
