#include <QApplication>
#include <QWidget>

// The yardstick the program's start-up and memory are measured against: the
// least a Qt Widgets program can show, an empty window of the program's size
// in the program's place. scripts/measure_startup.sh runs both side by side.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.setGeometry(192, 114, 347, 305);
    window.show();
    return QApplication::exec();
}
