// The error box as it stands on screen: the text and caption exactly as
// given, whatever they hold, a box that fits the screen, and a box that
// comes back when it was hidden.

#include "box_dismisser.h"
#include "box_texts.h"
#include "ui_test_support.h"

#include "ui/platform/quoted_range.h"

using airintake::ui::ErrorBox;
using namespace airintake::ui::test;
using namespace Qt::StringLiterals;

namespace {

const QString kFirstInletArea = "   360.00 cm2";

QString repeated(const QString& piece, int times) {
    QString text;
    for (int time = 0; time < times; ++time) {
        text += piece;
    }
    return text;
}

} // namespace

class TestErrorBox : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void textShownLiterally_data();
    void textShownLiterally();
    void readAsAnAlert_data();
    void readAsAnAlert();
    void typedTextShownAndReadWhole_data();
    void typedTextShownAndReadWhole();
    void viewLinesKeepTheirRuns_data();
    void viewLinesKeepTheirRuns();
    void captionShownLiterally_data();
    void captionShownLiterally();
    void hiddenBoxComesBack_data();
    void hiddenBoxComesBack();

private:
    std::unique_ptr<TForm1> m_form;
    std::vector<ErrorBox> m_boxes;
};

void TestErrorBox::init() {
    Application->setErrorReporter(std::make_unique<airintake::ui::ErrorReporter>());
    m_form = showActiveForm();
    QUIET_QT_NARROWING(QTRY_VERIFY(m_form->isActiveWindow()));
}

void TestErrorBox::cleanup() {
    m_form.reset();
}

void TestErrorBox::textShownLiterally_data() {
    QTest::addColumn<QString>("power");
    // Each was once read as rich text: a local file shown in the box, a link
    // the program tried to open, OK pushed off the screen, and minutes at
    // full load before any box.
    QTest::newRow("image") << "<img src='/usr/share/pixmaps/debian-logo.png'>";
    QTest::newRow("link") << "<a href='file:///etc/passwd'>passwd</a>";
    QTest::newRow("huge image") << "<img width=60000 height=60000>";
    QTest::newRow("twenty nested tables") << repeated("<table><tr><td>", 20) + "x";
    QTest::newRow("entities") << "&lt;b&gt; &amp;";
    // Once as wide as the screen, the text cut off.
    QTest::newRow("a megabyte") << QString(1 << 20, u'7');
    QTest::newRow("many short words") << repeated("1 ", 700);
    QTest::newRow("short figure") << "abc";
}

void TestErrorBox::textShownLiterally() {
    QFETCH(QString, power);
    std::vector<ShownBox> shown;
    BoxDismisser dismisser(m_form.get(), shown);
    m_form->Edit2->setText(power);
    QTest::mouseClick(m_form->Button1, Qt::LeftButton);
    QCOMPARE(shown.size(), size_t{1});
    QCOMPARE(shown[0].text, notAFigure(power));
    QCOMPARE(shown[0].textOnScreen, notAFigure(power));
    QCOMPARE(shown[0].accessibleText, notAFigure(power));
    QVERIFY(shown[0].plainText);
    QVERIFY(shown[0].fitsScreen);
    QVERIFY(shown[0].okReachable);
}

void TestErrorBox::readAsAnAlert_data() {
    QTest::addColumn<QString>("power");
    QTest::addColumn<int>("textRole");
    QTest::newRow("short message") << "abc" << int(QAccessible::StaticText);
    QTest::newRow("long message") << QString(2000, u'x') << int(QAccessible::EditableText);
}

// The box's icon and the row of its buttons were once stops for a screen
// reader, unnamed, and the row said it had the focus of OK.
void TestErrorBox::readAsAnAlert() {
    QFETCH(QString, power);
    QFETCH(int, textRole);
    std::vector<ShownBox> boxes;
    BoxDismisser dismisser(m_form.get(), boxes);
    m_form->Edit2->setText(power);
    QTest::mouseClick(m_form->Button1, Qt::LeftButton);
    QCOMPARE(boxes.size(), size_t{1});
    QCOMPARE(boxes[0].role, QAccessible::AlertMessage);
    QCOMPARE(boxes[0].accessibleChildren.size(), 2);
    QVERIFY2(boxes[0].accessibleChildren[0].startsWith(QString::number(textRole) + " "),
             qPrintable(boxes[0].accessibleChildren[0].left(40)));
    QCOMPARE(boxes[0].accessibleChildren[1], QString::number(QAccessible::Button) + " OK");
    QCOMPARE(boxes[0].focusedParts, QStringList{"QPushButton"});
}

void TestErrorBox::typedTextShownAndReadWhole_data() {
    QTest::addColumn<QString>("power");
    QTest::addColumn<QString>("shown");
    // A screen reader once read "'12" and stopped at the NUL.
    QTest::newRow("NUL") << QString("12") + QChar(0) + "34" << u"12^@34"_s;
    QTest::newRow("NUL in a long text")
        << QString(2000, u'7') + QChar(0) + "8" << QString(2000, u'7') + u"^@8"_s;
    QTest::newRow("right-to-left override") << u"\u202E123"_s << u"\u202E123"_s;
    // Split into the view's lines, the run ends and starts again on each.
    QTest::newRow("long right-to-left text")
        << u"\u202E"_s + QString(300, u'\u05D0') << u"\u202E"_s + QString(300, u'\u05D0');
}

// What the box shows is what a screen reader reads, whole.
void TestErrorBox::typedTextShownAndReadWhole() {
    QFETCH(QString, power);
    QFETCH(QString, shown);
    std::vector<ShownBox> boxes;
    BoxDismisser dismisser(m_form.get(), boxes);
    m_form->Edit2->setText(power);
    QTest::mouseClick(m_form->Button1, Qt::LeftButton);
    QCOMPARE(boxes.size(), size_t{1});
    QCOMPARE(boxes[0].text, notAFigure(shown));
    QCOMPARE(boxes[0].textOnScreen, notAFigure(shown));
    QCOMPARE(boxes[0].accessibleText, notAFigure(shown));
}

void TestErrorBox::viewLinesKeepTheirRuns_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lineLength");
    QTest::addColumn<QString>("lines");
    QTest::newRow("plain") << "abcdefg" << 3 << "abc\ndef\ng";
    QTest::newRow("own line break") << "ab\ncdef" << 3 << "ab\ncde\nf";
    // Each line is a paragraph: a run cut by a break would leave the end of
    // isolation on the next line with nothing to close, and the words after
    // it open to a typed override.
    QTest::newRow("run cut") << u"ab\u2068cdef\u2069gh"_s << 4
                             << u"ab\u2068c\u2069\n\u2068def\u2069\ngh"_s;
    QTest::newRow("nested runs cut")
        << u"\u2068\u2067abc\u2069d\u2069"_s << 3
        << u"\u2068\u2067a\u2069\u2069\n\u2068\u2067bc\u2069\u2069\n\u2068d\u2069"_s;
}

void TestErrorBox::viewLinesKeepTheirRuns() {
    QFETCH(QString, text);
    QFETCH(int, lineLength);
    QFETCH(QString, lines);
    QCOMPARE(airintake::ui::inLinesOf(text, lineLength), lines);
}

void TestErrorBox::captionShownLiterally_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    // Qt's modified-document mark once took "[*]" out of a file name.
    QTest::newRow("mark inside") << "x[*]y"
                                 << "x[*]y";
    QTest::newRow("mark alone") << "[*]"
                                << "[*]";
    QTest::newRow("doubled mark") << "a[*][*]b"
                                  << "a[*][*]b";
    QTest::newRow("mark at the end") << "AIRINTAKE[*]"
                                     << "AIRINTAKE[*]";
    QTest::newRow("plain") << "Airintake"
                           << "Airintake";
    // The title of ".hidden" is empty; the desktop once showed the file name.
    QTest::newRow("empty") << "" << QString(u'\u200B');
}

void TestErrorBox::captionShownLiterally() {
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    std::vector<ShownBox> boxes;
    BoxDismisser dismisser(m_form.get(), boxes);
    airintake::ui::ErrorReporter reporter;
    reporter.reportException(caption, airintake::Exception("message"));
    reporter.reportDomainError(caption + ".bin", "pow: DOMAIN error");
    QCOMPARE(boxes.size(), size_t{2});
    QCOMPARE(boxes[0].caption, shown);
    QCOMPARE(boxes[1].caption, caption + ".bin");
}

void TestErrorBox::hiddenBoxComesBack_data() {
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("power");
    QTest::addColumn<int>("count");
    QTest::newRow("error box") << "100"
                               << "abc" << 1;
    QTest::newRow("domain-error boxes") << "-100"
                                        << "70" << 2;
}

void TestErrorBox::hiddenBoxComesBack() {
    QFETCH(QString, speed);
    QFETCH(QString, power);
    QFETCH(int, count);
    std::vector<ShownBox> shown;
    {
        // A minimised box once left the window ignoring the user with
        // nothing on screen to say why.
        BoxDismisser dismisser(m_form.get(), shown, Meanwhile::MinimiseAndTurnToTheWindow);
        typeInto(m_form->Edit1, speed);
        typeInto(m_form->Edit2, power);
        QTest::mouseClick(m_form->Button1, Qt::LeftButton);
    }
    QCOMPARE(shown.size(), size_t(count));
    for (const ShownBox& box : shown) {
        QVERIFY(box.cameBack);
    }
    // Dismissed, the box leaves the window working.
    QUIET_QT_NARROWING(QTRY_VERIFY(m_form->isActiveWindow()));
    typeInto(m_form->Edit1, "100");
    typeInto(m_form->Edit2, "70");
    QTest::mouseClick(m_form->Button1, Qt::LeftButton);
    QCOMPARE(m_form->Edit3->text(), kFirstInletArea);
}

AIRINTAKE_UI_TEST_MAIN(TestErrorBox)
#include "tst_error_box.moc"
