// Every error reaches the user in one box with the right caption and text,
// and the window carries on afterwards.

#include "box_dismisser.h"
#include "box_texts.h"
#include "ui/platform/program_title.h"
#include "ui_test_support.h"

#include <QTextLayout>

#include <functional>
#include <new>
#include <optional>
#include <stdexcept>

using airintake::ui::BoxKind;
using airintake::ui::ErrorBox;
using namespace airintake::ui::test;
using namespace Qt::StringLiterals;

namespace {

// The test executable's own name is the program's title here.
const QString kExecutable = "tst_error_reporting";

const QString kFirstInletArea = "   360.00 cm2";
const QString kFirstInletPair = " Duas entradas de  12.33 x 14.60 cm";
const QString kFirstOutlet = "   432.00 cm2 ou    41.57 x    10.39 cm ";

// Records each box together with what the result field showed meanwhile.
class SnapshotReporter : public airintake::ui::ErrorReporter {
public:
    SnapshotReporter(std::vector<ErrorBox>& boxes, QStringList& resultsMeanwhile,
                     const QLineEdit* result)
        : m_boxes(boxes), m_resultsMeanwhile(resultsMeanwhile), m_result(result) {}

protected:
    void showBox(const ErrorBox& box) override {
        m_boxes.push_back(box);
        m_resultsMeanwhile << m_result->text();
    }

private:
    std::vector<ErrorBox>& m_boxes;
    QStringList& m_resultsMeanwhile;
    const QLineEdit* m_result;
};

// Event code outside any button handler that throws. It is not a widget: an
// error thrown under a widget's mouse event would have to unwind through Qt's
// own dispatch, which is built without exceptions and leaks (the program's
// handlers therefore catch at their own edge).
class ThrowingObject : public QObject {
public:
    explicit ThrowingObject(std::function<void()> thrower) : m_thrower(std::move(thrower)) {}

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            m_thrower();
        }
        return QObject::event(event);
    }

private:
    std::function<void()> m_thrower;
};

// How an error that is not the program's own comes about.
using Thrower = std::function<void()>;

// Whether `text`, laid out on one line in a paragraph of `direction`, shows
// every character outside [from, to) left to right in its own order, with
// the whole of [from, to) between the characters on either side of it.
bool keepsItsOrderAround(const QString& text, qsizetype from, qsizetype to,
                         Qt::LayoutDirection direction) {
    QTextLayout layout(text, QApplication::font());
    QTextOption option;
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    const auto xOf = [&line](qsizetype position) {
        return line.cursorToX(static_cast<int>(position));
    };
    // Each of the program's characters starts right of the one before it.
    qreal previous = -1;
    for (qsizetype position = 0; position < text.size(); ++position) {
        if (position >= from && position < to) {
            continue;
        }
        if (xOf(position) <= previous) {
            return false;
        }
        previous = xOf(position);
    }
    for (qsizetype position = from; position <= to; ++position) {
        if (xOf(position) < xOf(from) || xOf(position) > xOf(to)) {
            return false;
        }
    }
    return true;
}

} // namespace

class TestErrorReporting : public WindowTest {
    Q_OBJECT

public:
    // Its tests record boxes on purpose.
    TestErrorReporting() : WindowTest(Boxes::Expected) {}

private slots:
    void errorKinds_data();
    void errorKinds();
    void typedTextKeepsTheMessageInOrder_data();
    void typedTextKeepsTheMessageInOrder();
    void everyWayOfPressingReports_data();
    void everyWayOfPressingReports();
    void negativeArea_data();
    void negativeArea();
    void realBoxes_data();
    void realBoxes();
    void errorFromOtherEventCode();
    void errorsNotOursAreReported_data();
    void errorsNotOursAreReported();
    void fullStopRule_data();
    void fullStopRule();
    void programTitle_data();
    void programTitle();

private:
    // A user's press of Calcular, or, with none, click() from code.
    void press(std::optional<ButtonPress> how);
    void enterFigures(const QString& speed, const QString& power);
};

void TestErrorReporting::enterFigures(const QString& speed, const QString& power) {
    typeInto(m_form->Edit1, speed);
    typeInto(m_form->Edit2, power);
}

void TestErrorReporting::press(std::optional<ButtonPress> how) {
    if (how) {
        pressButton(m_form->Button1, *how);
    } else {
        // Not an event at all: the handler's own edge must still catch.
        m_form->Button1->click();
    }
}

void TestErrorReporting::errorKinds_data() {
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("power");
    QTest::addColumn<QString>("text");

    // One row per kind of error; which texts raise which error is the
    // engine's table (test_air_intake), not the window's.
    QTest::newRow("not a figure") << "100"
                                  << "abc" << notAFigure("abc");
    // The message quotes the text as typed, accents included.
    QTest::newRow("accented text") << "100"
                                   << "potência" << notAFigure("potência");
    QTest::newRow("division by zero") << "0"
                                      << "70"
                                      << "Floating point division by zero.";
    QTest::newRow("invalid operation") << "100"
                                       << "0"
                                       << "Invalid floating point operation.";
    QTest::newRow("overflow") << "100"
                              << "1e39"
                              << "Floating point overflow.";
}

void TestErrorReporting::errorKinds() {
    QFETCH(QString, speed);
    QFETCH(QString, power);
    QFETCH(QString, text);

    QTest::mouseClick(m_form->Button1, Qt::LeftButton);
    QCOMPARE(m_form->Edit3->text(), kFirstInletArea);
    typeInto(m_form->Edit4, "typed by the user");

    enterFigures(speed, power);
    QTest::mouseClick(m_form->Button1, Qt::LeftButton);
    QCOMPARE(m_boxes.size(), size_t{1});
    QCOMPARE(m_boxes[0], (ErrorBox{BoxKind::Exception, kExecutable, text}));
    QCOMPARE(m_form->Edit3->text(), kFirstInletArea);
    QCOMPARE(m_form->Edit4->text(), QString("typed by the user"));
    QCOMPARE(m_form->Edit5->text(), kFirstOutlet);

    // The window carries on: the next press computes normally.
    enterFigures("120", "80");
    QTest::mouseClick(m_form->Button1, Qt::LeftButton);
    QCOMPARE(m_boxes.size(), size_t{1});
    QCOMPARE(m_form->Edit3->text(), QString("   342.86 cm2"));
    QCOMPARE(m_form->Edit4->text(), QString(" Duas entradas de  12.04 x 14.24 cm"));
    QCOMPARE(m_form->Edit5->text(), QString("   411.43 cm2 ou    40.57 x    10.14 cm "));
}

void TestErrorReporting::typedTextKeepsTheMessageInOrder_data() {
    QTest::addColumn<QString>("power");
    // The typed text as the box shows it, inside its isolated run.
    QTest::addColumn<QString>("shown");
    // Each once reordered the program's own words: the message read
    // "'.eulav tniop gnitaolf dilav a ton si '321", or began with its full stop.
    QTest::newRow("right-to-left override") << u"\u202E123"_s << u"\u202E123"_s;
    QTest::newRow("right-to-left mark") << u"\u200F123"_s << u"\u200F123"_s;
    QTest::newRow("Hebrew word") << u"\u05E9\u05DC\u05D5\u05DD"_s << u"\u05E9\u05DC\u05D5\u05DD"_s;
    QTest::newRow("right-to-left embedding, popped twice")
        << u"\u202B12\u202C\u202C3"_s << u"\u202B12\u202C\u202C3"_s;
    // An end of isolation of its own would close the run early: it gets an
    // opening before it.
    QTest::newRow("stray end of isolation") << u"\u2069\u202E123"_s << u"\u2068\u2069\u202E123"_s;
    // An opening left unclosed would swallow the rest of the message.
    QTest::newRow("unclosed isolate with an override")
        << u"\u2067\u202E123"_s << u"\u2067\u202E123\u2069"_s;
    // A paragraph break ends every run; shown as a symbol, it ends none.
    QTest::newRow("paragraph separator") << u"\u2029\u202E123"_s << u"\u00B6\u202E123"_s;
    QTest::newRow("next line") << u"\u0085\u202E1"_s << u"\u00B6\u202E1"_s;
    // A NUL once cut what a screen reader read at "'12".
    QTest::newRow("NUL") << QString("12") + QChar(0) + "34" << u"12^@34"_s;
    QTest::newRow("other controls") << u"\u0001\u001B\u007F\t"_s << u"^A^[^?^I"_s;
}

void TestErrorReporting::typedTextKeepsTheMessageInOrder() {
    QFETCH(QString, power);
    QFETCH(QString, shown);
    m_form->Edit2->setText(power);
    QTest::mouseClick(m_form->Button1, Qt::LeftButton);
    QCOMPARE(m_boxes.size(), size_t{1});
    const QString text = m_boxes[0].text;
    QCOMPARE(text, notAFigure(shown));
    // From the opening quote's end to the closing quote's start.
    const qsizetype from = 1;
    const qsizetype to = text.indexOf(u"\u2069' is not") + 1;
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::LayoutDirectionAuto}) {
        QVERIFY2(keepsItsOrderAround(text, from, to, direction), qPrintable(text));
    }
}

void TestErrorReporting::everyWayOfPressingReports_data() {
    QTest::addColumn<std::optional<ButtonPress>>("how");
    QTest::newRow("mouse click") << std::optional(ButtonPress::MouseClick);
    QTest::newRow("space bar") << std::optional(ButtonPress::SpaceBar);
    QTest::newRow("Return on the button") << std::optional(ButtonPress::ReturnKey);
    QTest::newRow("click() from code") << std::optional<ButtonPress>();
}

void TestErrorReporting::everyWayOfPressingReports() {
    QFETCH(std::optional<ButtonPress>, how);
    enterFigures("100", "abc");
    press(how);
    QCOMPARE(m_boxes.size(), size_t{1});
    QCOMPARE(m_boxes[0].text, notAFigure("abc"));
    QCOMPARE(m_form->Edit3->text(), QString());
    // The button is not left half pressed.
    QVERIFY(!m_form->Button1->isDown());
    enterFigures("100", "70");
    press(how);
    QCOMPARE(m_form->Edit3->text(), kFirstInletArea);
}

void TestErrorReporting::negativeArea_data() {
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("power");
    QTest::addColumn<int>("domainBoxes");
    QTest::addColumn<QStringList>("results");
    QTest::newRow("negative speed")
        << "-100"
        << "70" << 2
        << QStringList{"-   360.00 cm2", " Duas entradas de NAN xNAN cm",
                       "-   432.00 cm2 ou NAN x NAN cm "};
    QTest::newRow("negative power")
        << "100"
        << "-70" << 2
        << QStringList{"-   360.00 cm2", " Duas entradas de NAN xNAN cm",
                       "-   432.00 cm2 ou NAN x NAN cm "};
    QTest::newRow("both negative")
        << "-100"
        << "-70" << 0 << QStringList{kFirstInletArea, kFirstInletPair, kFirstOutlet};
}

void TestErrorReporting::negativeArea() {
    QFETCH(QString, speed);
    QFETCH(QString, power);
    QFETCH(int, domainBoxes);
    QFETCH(QStringList, results);
    QStringList resultsMeanwhile;
    Application->setErrorReporter(
        std::make_unique<SnapshotReporter>(m_boxes, resultsMeanwhile, m_form->Edit3));

    enterFigures(speed, power);
    QTest::mouseClick(m_form->Button1, Qt::LeftButton);
    QCOMPARE(m_boxes.size(), size_t(domainBoxes));
    for (const ErrorBox& box : m_boxes) {
        // The maths routine's caption is the file name with its extension.
        QCOMPARE(box, (ErrorBox{BoxKind::DomainError, kExecutable, "pow: DOMAIN error"}));
    }
    // Each box is up before any result is written.
    QCOMPARE(resultsMeanwhile, QStringList(domainBoxes, QString()));
    QCOMPARE((QStringList{m_form->Edit3->text(), m_form->Edit4->text(), m_form->Edit5->text()}),
             results);
}

void TestErrorReporting::realBoxes_data() {
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("power");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("error box") << "100"
                               << "abc" << 1 << notAFigure("abc");
    // Two boxes in a row: the second once found no active window to hand
    // the activation back to, and the window stayed inactive.
    QTest::newRow("domain-error boxes") << "-100"
                                        << "70" << 2 << "pow: DOMAIN error";
}

void TestErrorReporting::realBoxes() {
    QFETCH(QString, speed);
    QFETCH(QString, power);
    QFETCH(int, count);
    QFETCH(QString, text);
    Application->setErrorReporter(std::make_unique<airintake::ui::ErrorReporter>());
    std::vector<ShownBox> shown;
    BoxDismisser dismisser(m_form.get(), shown);

    enterFigures(speed, power);
    QTest::mouseClick(m_form->Button1, Qt::LeftButton);
    QCOMPARE(shown.size(), size_t(count));
    for (const ShownBox& box : shown) {
        QCOMPARE(box.caption, kExecutable);
        QCOMPARE(box.text, text);
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box.modality, Qt::ApplicationModal);
        QVERIFY(box.windowStayedOpen);
    }
    QVERIFY(m_form->isVisible());
    QUIET_QT_NARROWING(QTRY_VERIFY(m_form->isActiveWindow()));
    recordBoxesInto(m_boxes);
}

void TestErrorReporting::errorFromOtherEventCode() {
    // A control holds the mouse when the error comes: the report frees it.
    m_form->Edit1->grabMouse();
    ThrowingObject object([] { throw airintake::EZeroDivide(); });
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&object, &event);
    QCOMPARE(m_boxes.size(), size_t{1});
    QCOMPARE(m_boxes[0],
             (ErrorBox{BoxKind::Exception, kExecutable, "Floating point division by zero."}));
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
}

void TestErrorReporting::errorsNotOursAreReported_data() {
    QTest::addColumn<Thrower>("thrower");
    QTest::addColumn<QString>("text");
    // Each once ended the program through std::terminate.
    QTest::newRow("out of memory") << Thrower([] { throw std::bad_alloc(); }) << "Out of memory.";
    QTest::newRow("standard error")
        << Thrower([] { throw std::runtime_error("disk full"); }) << "disk full.";
    QTest::newRow("standard error without a text")
        << Thrower([] { throw std::runtime_error(""); }) << "Unknown error.";
    QTest::newRow("not an exception class") << Thrower([] { throw 42; }) << "Unknown error.";
}

void TestErrorReporting::errorsNotOursAreReported() {
    QFETCH(Thrower, thrower);
    QFETCH(QString, text);
    const ErrorBox box{BoxKind::Exception, kExecutable, text};
    // From a handler, and from other event code.
    Application->dispatchHandler(thrower);
    QCOMPARE(m_boxes.size(), size_t{1});
    QCOMPARE(m_boxes[0], box);
    ThrowingObject object(thrower);
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&object, &event);
    QCOMPARE(m_boxes.size(), size_t{2});
    QCOMPARE(m_boxes[1], box);
    // The program carries on.
    QTest::mouseClick(m_form->Button1, Qt::LeftButton);
    QCOMPARE(m_form->Edit3->text(), kFirstInletArea);
}

void TestErrorReporting::fullStopRule_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Floating point overflow"
                            << "Floating point overflow.";
    QTest::newRow("full stop already") << "Done."
                                       << "Done.";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("quote (39)") << "'x'"
                                << "'x'";
    QTest::newRow("hyphen (45)") << "x-"
                                 << "x-";
    QTest::newRow("slash (47)") << "x/"
                                << "x/.";
    QTest::newRow("digit") << "value 1"
                           << "value 1.";
    QTest::newRow("blank") << "x "
                           << "x ";
    QTest::newRow("accented letter") << "saída"
                                     << "saída.";
}

void TestErrorReporting::fullStopRule() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(airintake::ui::withFullStop(message), shown);
}

void TestErrorReporting::programTitle_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("title");
    QTest::newRow("upper case with extension") << "SAMPLE.EXE"
                                               << "Sample";
    QTest::newRow("lower case, no extension") << "airintake"
                                              << "airintake";
    QTest::newRow("mixed case") << "AirIntake"
                                << "Airintake";
    QTest::newRow("cut at the first full stop") << "my.prog.bin"
                                                << "my";
    QTest::newRow("nothing before the full stop") << ".hidden"
                                                  << "";
    QTest::newRow("accented capitals") << "ÁGUA.EXE"
                                       << "Água";
}

void TestErrorReporting::programTitle() {
    QFETCH(QString, fileName);
    QFETCH(QString, title);
    QCOMPARE(airintake::ui::programTitle(fileName), title);
}

AIRINTAKE_UI_TEST_MAIN(TestErrorReporting)
#include "tst_error_reporting.moc"
