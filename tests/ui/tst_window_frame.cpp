// The window inside its frame: the client size the frame leaves.

#include "ui_test_support.h"

#include <limits>

using airintake::ui::ErrorBox;
using namespace airintake::ui::test;

namespace {

constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr int kMinInt = std::numeric_limits<int>::min();

} // namespace

class TestWindowFrame : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clientSizeWithin_data();
    void clientSizeWithin();

private:
    std::unique_ptr<TForm1> m_form;
    std::vector<ErrorBox> m_boxes;
};

void TestWindowFrame::init() {
    m_boxes.clear();
    recordBoxesInto(m_boxes);
    m_form = showActiveForm();
    QTRY_VERIFY(m_form->isActiveWindow());
}

void TestWindowFrame::cleanup() {
    m_form.reset();
    QVERIFY(m_boxes.empty());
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

AIRINTAKE_UI_TEST_MAIN(TestWindowFrame)
#include "tst_window_frame.moc"
