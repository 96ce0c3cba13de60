#include "ui/platform/TApplication.h"

#include "core/Errors.h"
#include "ui/platform/ApplicationTitle.h"
#include "ui/platform/ErrorText.h"
#include "ui/platform/TForm.h"
#include "ui/platform/qt/Application.h"
#include "ui/platform/qt/Conversions.h"
#include "ui/platform/qt/DisplayStartup.h"
#include "ui/platform/qt/DrawnFrame.h"
#include "ui/platform/qt/Environment.h"
#include "ui/platform/qt/ErrorBox.h"
#include "ui/platform/qt/FontconfigStartup.h"
#include "ui/platform/qt/FormWindow.h"
#include "ui/platform/qt/FrameChoice.h"
#include "ui/platform/qt/HighContrast.h"
#include "ui/platform/qt/Impl.h"
#include "ui/platform/qt/LabelAccessibility.h"
#include "ui/platform/qt/RgbaIcon.h"
#include "ui/platform/qt/ScreenPixels.h"
#include "ui/platform/qt/X11Window.h"

#include <QAccessibleObject>
#include <QDir>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace vortela::platform {

namespace {

// The running program's file as the system reports it, at most the length
// the title is derived from.
std::string programPath() {
    char buffer[maxProgramPathLength + 1] = {};
    const ssize_t length = ::readlink("/proc/self/exe", buffer, maxProgramPathLength);
    return length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string();
}

bool displayConfigured() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Screen readers introduce the program by its application's name, which Qt
// takes from the application name: the desktop id once one is set. Users
// know the program by its title.
class ApplicationAccessible final : public QAccessibleApplication {
public:
    QString text(QAccessible::Text t) const override {
        const TApplication* application = TApplication::instance();
        if (t == QAccessible::Name && application != nullptr && !application->title().empty()) {
            return qt::fromLocal8Bit(application->title());
        }
        return QAccessibleApplication::text(t);
    }
};

QAccessibleInterface* applicationAccessibility(const QString& className, QObject* object) {
    if (className == QLatin1String(qt::Application::staticMetaObject.className()) &&
        object == QCoreApplication::instance()) {
        return new ApplicationAccessible;
    }
    return nullptr;
}

QIcon mainIcon() {
    const QDir resources(QStringLiteral(":/MAINICON"));
    QStringList files;
    for (const QString& file : resources.entryList(QDir::Files, QDir::Name)) {
        files.append(resources.filePath(file));
    }
    return qt::rgbaIcon(files);
}

// Decoding the icon's images and handing them to the window system (on X11
// a property of some 35 KB on every window) would hold back the main
// window's first paint, so the icon follows it. A window that is not painted
// at once (shown minimised, say) still gets it within a second.
class IconAfterFirstPaint final : public QObject {
public:
    explicit IconAfterFirstPaint(QWidget& window) : QObject(&window) {
        window.installEventFilter(this);
        QTimer::singleShot(1000, this, &IconAfterFirstPaint::setIcon);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued: the painted image goes to the window system first.
            QMetaObject::invokeMethod(this, &IconAfterFirstPaint::setIcon, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void setIcon() {
        if (done_) {
            return;
        }
        done_ = true;
        if (const QIcon icon = mainIcon(); !icon.isNull()) {
            QApplication::setWindowIcon(icon);
        }
        deleteLater();
    }

    bool done_ = false;
};

} // namespace

TApplication::TApplication() : impl_(std::make_unique<ApplicationImpl>()) {
    if (!displayConfigured()) {
        throw EPlatformError(
            "no display to show the window on: neither DISPLAY nor WAYLAND_DISPLAY is set "
            "(QT_QPA_PLATFORM=offscreen runs without one)");
    }
    const std::string path = programPath();
    title_ = titleFromPath(path, '/', qt::lowerAfterFirst);

    // Qt sees no command line of ours: its own options (-reverse, -style,
    // ...) would change the window. It gets the title, which becomes the
    // instance half of the X11 window class, and the platform plugins we
    // prefer on this display, if any.
    impl_->programName = title_.empty() ? std::string("vortela") : title_;
    impl_->argv = {impl_->programName.data()};
    const qt::PlatformChoice display = qt::preferredPlatform();
    if (!display.failure.empty()) {
        throw EPlatformError(display.failure);
    }
    impl_->platform = display.platforms;
    if (!impl_->platform.empty()) {
        impl_->platformOption = "-platform";
        impl_->argv.push_back(impl_->platformOption.data());
        impl_->argv.push_back(impl_->platform.data());
    }
    impl_->argc = static_cast<int>(impl_->argv.size());
    impl_->argv.push_back(nullptr);
    // Qt is the program's one AT-SPI application.
    // Workaround gtk-theme-at-bridge: Qt's GTK platform theme (gtk3) starts
    // GTK, and GTK its own AT-SPI bridge beside Qt's: screen readers list a
    // second, empty "vortela".
    //   Versions: qt6-gtk-platformtheme 6.4.2 with GTK 3.24 (Debian 12);
    //     newer unchecked.
    //   Upstream: none found.
    //   No longer needed when: without this variable, a start with
    //     QT_QPA_PLATFORMTHEME=gtk3 has one AT-SPI application, not two
    //     (count them as window_e2e.py's applications(pid) does).
    qputenv("NO_AT_BRIDGE", "1");
    qt::noBusAutolaunch();
    qt::warnIfLocaleMissing();
    qt::loadFontconfig();
    {
        const qt::StartupMessages startup;
        impl_->qt = std::make_unique<qt::Application>(*this, impl_->argc, impl_->argv.data());
    }
    qt::followGtkHighContrast();
    qt::setFramesDrawnByProgram(qt::drawsOwnFrames(qt::runningFrameFacts()));

    // No display name: Qt would append it to every window's caption.
    setDesktopId(title_);
    QApplication::setQuitOnLastWindowClosed(false);
    QAccessible::installFactory(applicationAccessibility);
    QAccessible::installFactory(qt::screenPixelsAccessibility);
    QAccessible::installFactory(qt::labelAccessibility);
    instance_ = this;
}

void TApplication::setDesktopId(const std::string& id) {
    // Qt takes the class half of the X11 window class from the application
    // name when it makes the first window.
    const QString name = qt::fromLocal8Bit(id);
    QCoreApplication::setApplicationName(name);
    QGuiApplication::setDesktopFileName(name);
}

TApplication::~TApplication() {
    // Windows first, while the QApplication they need still exists.
    mainForm_ = nullptr;
    forms_.clear();
    impl_->qt.reset();
    QAccessible::removeFactory(applicationAccessibility);
    QAccessible::removeFactory(qt::screenPixelsAccessibility);
    QAccessible::removeFactory(qt::labelAccessibility);
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void TApplication::mainFormAdopted(TForm& form) {
    // Where a task bar labels entries by icon name, it shows the title.
    form.impl().window->setWindowIconText(qt::fromLocal8Bit(title_));
    new IconAfterFirstPaint(*form.impl().window);
    // Without its window the program has nothing left to show: it ends, with
    // the exit code of a lost display, not that of a close it agreed to.
    qt::x11::onDestroyedByOthers(*form.impl().window, [] {
        std::fprintf(stderr, "vortela: another program destroyed the window.\n");
        QCoreApplication::exit(1);
    });
}

int TApplication::run() {
    rethrowEscaped();
    if (mainForm_ == nullptr) {
        return 0;
    }
    mainForm_->show();
    const int code = QApplication::exec();
    rethrowEscaped();
    return code;
}

void TApplication::endLoop() {
    // Every running loop, the error box's own too.
    QCoreApplication::exit(1);
}

void TApplication::reportError(const Exception& error) {
    qt::showErrorBox(qt::fromLatin1(errorBoxText(error.message())), qt::fromLocal8Bit(title_),
                     mainForm_ != nullptr ? mainForm_->impl().window.get() : nullptr);
}

void showLastResortError(const std::string& className, const std::string& message) {
    const std::string text = lastResortText(className, message, programPath(), '/');
    if (QApplication::instance() == nullptr) {
        std::fprintf(stderr, "%s\n", text.c_str());
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"),
                    qt::fromLatin1(text), QMessageBox::Ok);
    qt::setFrameDrawn(box, qt::framesDrawnByProgram());
    box.exec();
}

} // namespace vortela::platform
