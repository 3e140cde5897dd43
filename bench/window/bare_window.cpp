#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QWidget>

// The yardstick the program's start-up and memory are measured against: the
// program's window written plainly in Qt, with nothing of the program's own
// layer: the same controls with the same texts and places, in the fonts the
// program's window draws with, asked for by their installed names.
// scripts/measure_startup.sh runs both side by side.
namespace {

QFont controlFont() {
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(16);
    font.setBold(true);
    return font;
}

template <class Control> Control* place(QWidget& window, const QRect& where, const QString& text) {
    auto* control = new Control(text, &window);
    control->setFont(controlFont());
    control->setGeometry(where);
    return control;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QFont windowFont(QStringLiteral("Liberation Sans"));
    windowFont.setPixelSize(11);
    QApplication::setFont(windowFont);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Estimativa da entrada de ar no motor"));
    window.setGeometry(192, 114, 347, 305);
    auto* bevel = new QFrame(&window);
    bevel->setFrameShape(QFrame::Box);
    bevel->setGeometry(8, 8, 321, 257);
    place<QLabel>(window, {24, 16, 202, 19}, QStringLiteral("Velocidade em km/h na subida"));
    place<QLabel>(window, {24, 40, 163, 19}, QStringLiteral("Potência do moto em HP"));
    place<QLabel>(window, {56, 80, 235, 19}, QStringLiteral("Área necessário para entrada de ar"));
    place<QLabel>(window, {56, 168, 219, 19}, QStringLiteral("Área necessário para saída de ar"));
    place<QLineEdit>(window, {272, 16, 41, 27}, QStringLiteral("100"));
    place<QLineEdit>(window, {272, 40, 41, 27}, QStringLiteral("70"));
    place<QPushButton>(window, {56, 232, 97, 25}, QStringLiteral("Calcular"));
    place<QPushButton>(window, {168, 232, 105, 25}, QStringLiteral("Fechar"));
    place<QLineEdit>(window, {104, 104, 105, 27}, QString());
    place<QLineEdit>(window, {32, 136, 265, 27}, QString());
    place<QLineEdit>(window, {32, 192, 265, 27}, QString());
    window.show();
    return QApplication::exec();
}
