// The window inside its frame: the client size the frame leaves, the corner
// between the scroll bars and the mouse wheel.

#include "ui/platform/window_geometry.h"
#include "ui_test_support.h"

#include <QImage>
#include <QScrollBar>
#include <QWheelEvent>

#include <limits>

using airintake::ui::ErrorBox;
using namespace airintake::ui::test;

namespace {

constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr int kMinInt = std::numeric_limits<int>::min();

// The wheel turned by `notches` (positive: away from the user) over `widget`.
void turnWheel(QWidget* widget, QPoint notches, Qt::KeyboardModifiers modifiers) {
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), notches * 120, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &wheel);
}

} // namespace

class TestWindowFrame : public WindowTest {
    Q_OBJECT

private slots:
    void clientSizeWithin_data();
    void clientSizeWithin();
    void placeWithin_data();
    void placeWithin();
    void cornerBetweenTheBarsHasTheWindowColour();
    void wheelScrolls_data();
    void wheelScrolls();

private:
    QScrollBar* scrollBar(Qt::Orientation orientation) const;
};

QScrollBar* TestWindowFrame::scrollBar(Qt::Orientation orientation) const {
    return scrollBarOf(m_form.get(), orientation);
}

void TestWindowFrame::clientSizeWithin_data() {
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("client");
    const QSize none;
    QTest::newRow("openbox frame") << QMargins(1, 20, 1, 1) << QSize(345, 284);
    QTest::newRow("no frame") << QMargins() << QSize(347, 305);
    QTest::newRow("frame as wide as the window") << QMargins(200, 0, 147, 0) << none;
    QTest::newRow("negative margin") << QMargins(0, -5, 0, 0) << none;
    // A scale factor of 0 once gave margins whose sum overflowed an int.
    QTest::newRow("largest margins") << QMargins(kMaxInt, kMaxInt, kMaxInt, kMaxInt) << none;
    QTest::newRow("smallest margins") << QMargins(kMinInt, kMinInt, kMinInt, kMinInt) << none;
    QTest::newRow("largest and smallest") << QMargins(kMaxInt, 0, kMinInt, 0) << none;
}

void TestWindowFrame::clientSizeWithin() {
    QFETCH(QMargins, frame);
    QFETCH(QSize, client);
    const std::optional<QSize> fitted = airintake::ui::clientSizeWithin(QSize(347, 305), frame);
    QCOMPARE(fitted.value_or(QSize()), client);
}

void TestWindowFrame::placeWithin_data() {
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("place");
    // The layout asks for (192, 114); the window is 347 x 305 with its frame.
    QTest::newRow("fits as laid out") << QRect(0, 0, 1024, 768) << QPoint(192, 114);
    QTest::newRow("below a panel") << QRect(0, 30, 1024, 738) << QPoint(192, 114);
    // QT_SCALE_FACTOR=2 on 1024 x 768 once put the close box and the bottom
    // 69 pixels off the screen.
    QTest::newRow("scale factor 2 on 1024 x 768") << QRect(0, 0, 512, 384) << QPoint(165, 79);
    QTest::newRow("exactly as large") << QRect(0, 0, 347, 305) << QPoint(0, 0);
    QTest::newRow("area right of the place") << QRect(400, 0, 800, 600) << QPoint(400, 114);
    QTest::newRow("too low, wide enough") << QRect(10, 20, 400, 300) << QPoint(63, 20);
    QTest::newRow("too small both ways") << QRect(5, 6, 300, 200) << QPoint(5, 6);
}

void TestWindowFrame::placeWithin() {
    QFETCH(QRect, area);
    QFETCH(QPoint, place);
    QCOMPARE(airintake::ui::placeWithin(QPoint(192, 114), QSize(347, 305), area), place);
}

void TestWindowFrame::cornerBetweenTheBarsHasTheWindowColour() {
    // The controls under the corner once showed through it.
    m_form->resize(250, 200);
    QUIET_QT_NARROWING(QTRY_COMPARE(m_form->size(), QSize(250, 200)));
    QScrollBar* horizontal = scrollBar(Qt::Horizontal);
    QScrollBar* vertical = scrollBar(Qt::Vertical);
    QVERIFY(horizontal->isVisible() && vertical->isVisible());
    const QColor windowColour = m_form->palette().color(QPalette::Button);
    for (const QPoint scrolled :
         {QPoint(0, 0), QPoint(horizontal->maximum(), vertical->maximum()), QPoint(60, 40)}) {
        horizontal->setValue(scrolled.x());
        vertical->setValue(scrolled.y());
        const QImage image = m_form->grab().toImage();
        const QRect corner(vertical->x(), horizontal->y(), vertical->width(), horizontal->height());
        for (int y = corner.top(); y <= corner.bottom(); ++y) {
            for (int x = corner.left(); x <= corner.right(); ++x) {
                QCOMPARE(image.pixelColor(x, y), windowColour);
            }
        }
    }
}

void TestWindowFrame::wheelScrolls_data() {
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QPoint>("notches");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QPoint>("scrolled");
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers shift(Qt::ShiftModifier);
    // Three lines of 8 pixels a notch; toward the user shows what lies below.
    QTest::newRow("down") << QSize(250, 200) << QPoint(0, -1) << none << QPoint(0, 24);
    QTest::newRow("two notches down") << QSize(250, 200) << QPoint(0, -2) << none << QPoint(0, 48);
    QTest::newRow("down past the end") << QSize(250, 200) << QPoint(0, -9) << none << QPoint(0, 79);
    QTest::newRow("up at the top") << QSize(250, 200) << QPoint(0, 1) << none << QPoint(0, 0);
    QTest::newRow("Shift: sideways") << QSize(250, 200) << QPoint(0, -1) << shift << QPoint(24, 0);
    QTest::newRow("tilted wheel") << QSize(250, 200) << QPoint(-1, 0) << none << QPoint(24, 0);
    QTest::newRow("only a vertical bar")
        << QSize(347, 200) << QPoint(0, -1) << none << QPoint(0, 24);
    QTest::newRow("only a horizontal bar: the vertical wheel does nothing")
        << QSize(250, 305) << QPoint(0, -1) << none << QPoint(0, 0);
    QTest::newRow("no bars") << QSize(347, 305) << QPoint(0, -1) << none << QPoint(0, 0);
    QTest::newRow("no bars, Shift") << QSize(347, 305) << QPoint(0, -1) << shift << QPoint(0, 0);
}

void TestWindowFrame::wheelScrolls() {
    QFETCH(QSize, client);
    QFETCH(QPoint, notches);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QPoint, scrolled);
    m_form->resize(client);
    QUIET_QT_NARROWING(QTRY_COMPARE(m_form->size(), client));
    const QPoint designed = m_form->Edit1->pos();
    // (A turn over a control reaches the window too, as the control does not
    // take it: Qt passes on only the events the window system sends.)
    turnWheel(m_form.get(), notches, modifiers);
    QCOMPARE(m_form->Edit1->pos(), designed - scrolled);
}

AIRINTAKE_UI_TEST_MAIN(TestWindowFrame)
#include "tst_window_frame.moc"
