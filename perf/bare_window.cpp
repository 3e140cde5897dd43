#include <QApplication>
#include <QLabel>
#include <QWidget>

// The yardstick the program's start-up and memory are measured against: the
// least a Qt Widgets program that shows text does, a window of the program's
// size in the program's place with one label. Drawing text starts the font
// system, which an empty window never does and every window that shows words
// pays for. scripts/measure_startup.sh runs both side by side.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.setGeometry(192, 114, 347, 305);
    QLabel label(QStringLiteral("Velocidade em km/h na subida"), &window);
    label.move(24, 16);
    window.show();
    return QApplication::exec();
}
