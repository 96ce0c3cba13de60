#include "AccessibilityWatch.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <set>

namespace vortela::test::accessibility {

namespace {

bool watching = false;
std::vector<std::string> asked;
std::set<const QObject*> described;

void note(std::string what) {
    if (watching) {
        asked.push_back(std::move(what));
    }
}

// Asked first for every object not yet described, and once for each class
// up its hierarchy while no factory answers: one line per object. It never
// answers itself.
QAccessibleInterface* noteDescribed(const QString& className, QObject* object) {
    if (watching && described.insert(object).second) {
        note("describe " + className.toStdString() + " " + object->objectName().toStdString());
    }
    return nullptr;
}

// Ends the watch at the first showing of a top-level widget.
class FirstShow final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            watching = false;
        }
        return false;
    }
};

} // namespace

void watch() {
    asked.clear();
    described.clear();
    watching = true;
    QAccessible::installFactory(noteDescribed);
}

void applicationMade() {
    // Qt asks the factory installed last first.
    QAccessible::removeFactory(noteDescribed);
    QAccessible::installFactory(noteDescribed);
    static FirstShow firstShow;
    qApp->installEventFilter(&firstShow);
}

void watchAgain() {
    asked.clear();
    described.clear();
    watching = true;
}

std::vector<std::string> askedBeforeFirstShow() {
    return asked;
}

} // namespace vortela::test::accessibility

// Qt's own, found behind this one; every caller outside QtGui (this program,
// QtWidgets) reaches this one first.
bool QAccessible::isActive() {
    using IsActive = bool (*)();
    static const auto qt =
        reinterpret_cast<IsActive>(dlsym(RTLD_NEXT, "_ZN11QAccessible8isActiveEv"));
    if (qt == nullptr) {
        std::fprintf(stderr, "QAccessible::isActive not found behind this program's own\n");
        std::abort();
    }
    vortela::test::accessibility::note("isActive()");
    return qt();
}
