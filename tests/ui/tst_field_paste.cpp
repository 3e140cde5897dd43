// What a paste brings into a field, and what the field keeps for undo.

#include "ui_test_support.h"

#include <QClipboard>
#include <QMimeData>

using airintake::ui::ErrorBox;
using namespace airintake::ui::test;

namespace {

// Where the cursor is, or what is selected, when the paste comes.
enum class Before { SelectAll, CursorAtEnd, CursorAfterFirst };

void placeCursor(QLineEdit* field, Before before) {
    switch (before) {
    case Before::SelectAll:
        field->selectAll();
        break;
    case Before::CursorAtEnd:
        field->end(false);
        break;
    case Before::CursorAfterFirst:
        field->setCursorPosition(1);
        break;
    }
}

void pasteWithKeys(QLineEdit* field, const QString& clipboardText) {
    QGuiApplication::clipboard()->setText(clipboardText);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

class TestFieldPaste : public WindowTest {
    Q_OBJECT

private slots:
    void pasteKeepsTheFirstLine_data();
    void pasteKeepsTheFirstLine();
    void everyWayOfInsertingKeepsTheFirstLine();
    void pastedFiguresCompute();
    void undoKeepsOrdinaryEdits();
    void largeEditsAreNotKeptForUndo_data();
    void largeEditsAreNotKeptForUndo();
    void replacingWithTheSameTextIsNotKeptForUndo();
    void longTextHoldsTheCursorSteady_data();
    void longTextHoldsTheCursorSteady();
};

void TestFieldPaste::pasteKeepsTheFirstLine_data() {
    QTest::addColumn<QString>("held");
    QTest::addColumn<Before>("before");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("cursor");
    // A figure copied from a spreadsheet cell or a terminal ends in a line
    // break, which the field once stored.
    QTest::newRow("LF at the end") << "70" << Before::SelectAll << "100\n"
                                   << "100" << 3;
    QTest::newRow("CRLF then more") << "70" << Before::SelectAll << "70\r\nmore"
                                    << "70" << 2;
    QTest::newRow("CR alone") << "70" << Before::SelectAll << "1\r2"
                              << "1" << 1;
    QTest::newRow("two lines of figures") << "" << Before::CursorAtEnd << "12\n34\n"
                                          << "12" << 2;
    QTest::newRow("into the middle") << "19" << Before::CursorAfterFirst << "2\n3"
                                     << "129" << 2;
    QTest::newRow("after the text") << "1" << Before::CursorAtEnd << "5\r\n"
                                    << "15" << 2;
    QTest::newRow("empty first line") << "70" << Before::SelectAll << "\r\n5"
                                      << "" << 0;
    QTest::newRow("empty first line in the middle") << "19" << Before::CursorAfterFirst << "\n5"
                                                    << "19" << 1;
    // A tab is a character of the line, not a break: kept as pasted.
    QTest::newRow("tab kept") << "70" << Before::SelectAll << "100\t70"
                              << "100\t70" << 6;
    QTest::newRow("no line break") << "70" << Before::SelectAll << "3,6"
                                   << "3,6" << 3;
}

void TestFieldPaste::pasteKeepsTheFirstLine() {
    QFETCH(QString, held);
    QFETCH(Before, before);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    QFETCH(int, cursor);
    for (TEdit* field :
         {m_form->Edit1, m_form->Edit2, m_form->Edit3, m_form->Edit4, m_form->Edit5}) {
        field->setFocus(Qt::MouseFocusReason);
        field->setText(held);
        placeCursor(field, before);
        pasteWithKeys(field, pasted);
        QCOMPARE(field->text(), kept);
        QCOMPARE(field->cursorPosition(), cursor);
    }
}

void TestFieldPaste::everyWayOfInsertingKeepsTheFirstLine() {
    QLineEdit* field = m_form->Edit2;
    field->setFocus(Qt::MouseFocusReason);
    // Shift+Insert.
    field->clear();
    QGuiApplication::clipboard()->setText("80\n");
    QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(field->text(), QString("80"));
    // The paste slot, as the context menu calls it.
    field->clear();
    field->paste();
    QCOMPARE(field->text(), QString("80"));
    // A drop of dragged text.
    field->clear();
    QMimeData dragged;
    dragged.setText("90");
    dragged.setText("90\r\nrest");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &drop);
    QCOMPARE(field->text(), QString("90"));
}

void TestFieldPaste::pastedFiguresCompute() {
    m_form->Edit1->setFocus(Qt::MouseFocusReason);
    m_form->Edit1->selectAll();
    pasteWithKeys(m_form->Edit1, "100\n");
    m_form->Edit2->setFocus(Qt::MouseFocusReason);
    m_form->Edit2->selectAll();
    pasteWithKeys(m_form->Edit2, "70\r\nmore");
    QTest::mouseClick(m_form->Button1, Qt::LeftButton);
    QVERIFY(m_boxes.empty());
    QCOMPARE(m_form->Edit3->text(), QString("   360.00 cm2"));
}

void TestFieldPaste::undoKeepsOrdinaryEdits() {
    QLineEdit* field = m_form->Edit1;
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    QTest::keyClicks(field, "12");
    pasteWithKeys(field, "5");
    QCOMPARE(field->text(), QString("125"));
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field->text(), QString("12"));
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field->text(), QString("100"));
}

void TestFieldPaste::largeEditsAreNotKeptForUndo_data() {
    QTest::addColumn<qsizetype>("pastedLength");
    QTest::addColumn<bool>("undoable");
    // Each pasted or replaced megabyte once stayed in the history for good.
    QTest::newRow("a megabyte") << (qsizetype{1} << 20) << false;
    QTest::newRow("just over the budget") << TEdit::kUndoBudget + 2 << false;
    QTest::newRow("well within the budget") << TEdit::kUndoBudget / 4 << true;
}

void TestFieldPaste::largeEditsAreNotKeptForUndo() {
    QFETCH(qsizetype, pastedLength);
    QFETCH(bool, undoable);
    QLineEdit* field = m_form->Edit2;
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    pasteWithKeys(field, QString(pastedLength, u'7'));
    QCOMPARE(field->text().size(), pastedLength);
    QCOMPARE(field->isUndoAvailable(), undoable);
    // Typing over it removes the large text: that must not be held either.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_7);
    QCOMPARE(field->text(), QString("7"));
    QCOMPARE(field->isUndoAvailable(), undoable);
    while (field->isUndoAvailable()) {
        field->undo();
    }
    QCOMPARE(field->text(), QString(undoable ? "70" : "7"));
}

// The same megabyte pasted over itself looks unedited, yet Qt records every
// character of the replaced selection: such pastes once grew the history for
// good.
void TestFieldPaste::replacingWithTheSameTextIsNotKeptForUndo() {
    QLineEdit* field = m_form->Edit2;
    field->setFocus(Qt::MouseFocusReason);
    const QString megabyte(qsizetype{1} << 20, u'7');
    for (int paste = 1; paste <= 3; ++paste) {
        field->selectAll();
        pasteWithKeys(field, megabyte);
        QCOMPARE(field->text().size(), megabyte.size());
        QVERIFY2(!field->isUndoAvailable(), qPrintable(QString("paste %1").arg(paste)));
    }
}

void TestFieldPaste::longTextHoldsTheCursorSteady_data() {
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<bool>("blinks");
    QTest::newRow("a figure") << qsizetype{3} << true;
    QTest::newRow("at the limit") << TEdit::kSteadyCursorLength << true;
    QTest::newRow("just over the limit") << TEdit::kSteadyCursorLength + 1 << false;
    // Each blink repainted the pasted megabyte, half a core's work while idle.
    QTest::newRow("a megabyte") << (qsizetype{1} << 20) << false;
}

// Qt blinks the focused field with the application's period: 0 holds the
// cursor shown.
void TestFieldPaste::longTextHoldsTheCursorSteady() {
    QFETCH(qsizetype, length);
    QFETCH(bool, blinks);
    m_form->Edit1->setFocus(Qt::TabFocusReason);
    const int blinking = QApplication::cursorFlashTime();
    QVERIFY(blinking > 0);
    const int expected = blinks ? blinking : 0;
    TEdit* field = m_form->Edit2;
    field->setFocus(Qt::TabFocusReason);
    pasteWithKeys(field, QString(length, u'7'));
    QCOMPARE(QApplication::cursorFlashTime(), expected);
    // A field holding a figure blinks; coming back holds the cursor again.
    m_form->Edit1->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::cursorFlashTime(), blinking);
    field->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::cursorFlashTime(), expected);
    // Typed over, the text is a figure again.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_7);
    QCOMPARE(field->text(), QString("7"));
    QCOMPARE(QApplication::cursorFlashTime(), blinking);
}

AIRINTAKE_UI_TEST_MAIN(TestFieldPaste)
#include "tst_field_paste.moc"
