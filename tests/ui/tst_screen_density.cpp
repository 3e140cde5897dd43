// On a screen of another density the layout grows with the text height of
// the window font, and the window keeps its outer size.

#include "ui_test_support.h"

#include "ui/platform/text_height.h"

#include <QScrollBar>

using namespace airintake::ui::test;

class TestScreenDensity : public QObject {
    Q_OBJECT

private slots:
    void controlsFollowTheTextHeight_data();
    void controlsFollowTheTextHeight();
};

void TestScreenDensity::controlsFollowTheTextHeight_data() {
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("windowFontPixels");
    QTest::addColumn<int>("textHeight");
    QTest::addColumn<QRect>("edit1");
    QTest::addColumn<int>("controlFontPixels");
    QTest::addColumn<bool>("scrollBars");
    // The window font grows with the density (11 * 120 / 96 = 13.75 -> 14)
    // and the layout with its text height: 16 / 13 at 120 dpi, 20 / 13 at 144.
    QTest::newRow("96 dpi") << 96 << 11 << 13 << QRect(272, 16, 41, 27) << 16 << false;
    QTest::newRow("120 dpi") << 120 << 14 << 16 << QRect(335, 20, 50, 33) << 20 << true;
    // Width and height are scaled themselves, not through the far edges: an
    // edge-rounded Edit1 came out 64 x 41 here instead of 63 x 42.
    QTest::newRow("144 dpi") << 144 << 17 << 20 << QRect(418, 25, 63, 42) << 25 << true;
}

void TestScreenDensity::controlsFollowTheTextHeight() {
    QFETCH(int, dpi);
    QFETCH(int, windowFontPixels);
    QFETCH(int, textHeight);
    QFETCH(QRect, edit1);
    QFETCH(int, controlFontPixels);
    QFETCH(bool, scrollBars);
    // Each run of this test sets its screen's density with QT_FONT_DPI.
    const std::unique_ptr<TForm1> form = showActiveForm();
    if (form->logicalDpiY() != dpi) {
        QSKIP(qPrintable(QString("this run's screen is at %1 dpi").arg(form->logicalDpiY())));
    }
    QCOMPARE(form->font().pixelSize(), windowFontPixels);
    QCOMPARE(airintake::ui::textHeight(form->font()), textHeight);
    QCOMPARE(form->Edit1->geometry(), edit1);
    QCOMPARE(form->Edit1->font().pixelSize(), controlFontPixels);
    QCOMPARE(form->Label1->font().pixelSize(), controlFontPixels);
    QCOMPARE(form->Label1->height(), airintake::ui::textHeight(form->Label1->font()));
    QCOMPARE(form->frameGeometry(), QRect(192, 114, 347, 305));
    for (QScrollBar* bar : form->findChildren<QScrollBar*>()) {
        QCOMPARE(bar->isVisible(), scrollBars);
    }
}

AIRINTAKE_UI_TEST_MAIN(TestScreenDensity)
#include "tst_screen_density.moc"
