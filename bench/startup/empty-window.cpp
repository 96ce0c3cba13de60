// empty-window: the least a Qt Widgets program can do to show a window: a QApplication and one
// plain QWidget of the calculator's size, shown and left to the event loop. The start-up
// benchmark times it beside vortela, so that the toolkit's own cost is measured on the same
// machine, in the same runs, rather than assumed.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("empty Qt window"));
    window.resize(176, 204);
    window.show();
    return QApplication::exec();
}
