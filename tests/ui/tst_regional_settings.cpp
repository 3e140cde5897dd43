// The window reads and writes figures with the user's decimal separator and
// follows a change of it announced while the program runs.

#include "box_texts.h"
#include "tests/locale_installed.h"
#include "ui_test_support.h"

#include <QEvent>

#include <functional>
#include <utility>

using airintake::test::localeInstalled;
using airintake::ui::BoxKind;
using airintake::ui::ErrorBox;
using namespace airintake::ui::test;

namespace {

// Who is sent the LocaleChange event after the environment has changed. With None no event goes
// out, and the separator in use must stay as it was.
enum class Announcement { ToTheApplication, ToTheWindow, None };

// Records each box; while the first one is up it runs `meanwhile` once, as a
// user could change the settings while a box waits for OK.
class ChangingReporter : public airintake::ui::ErrorReporter {
public:
    // The list is held by reference, so it must outlive the reporter. The callback is moved in and
    // may be empty, in which case boxes are only recorded.
    ChangingReporter(std::vector<ErrorBox>& boxes, std::function<void()> meanwhile)
        : m_boxes(boxes), m_meanwhile(std::move(meanwhile)) {}

protected:
    void showBox(const ErrorBox& box) override {
        m_boxes.push_back(box);
        if (m_meanwhile) {
            // The member is emptied before the callback runs, so a later box, even one opened from
            // within the callback, finds nothing to call.
            std::exchange(m_meanwhile, {})();
        }
    }

private:
    std::vector<ErrorBox>& m_boxes;
    std::function<void()> m_meanwhile;
};

// Changes the environment only: a form already shown keeps its separator until a LocaleChange
// event reaches it. All three variables are written on each call, so none keeps a value from an
// earlier row or from the shell that started the test.
void useLocaleSettings(const QByteArray& all, const QByteArray& numeric, const QByteArray& lang) {
    for (const auto& [name, value] :
         {std::pair{"LC_ALL", all}, std::pair{"LC_NUMERIC", numeric}, std::pair{"LANG", lang}}) {
        if (value.isEmpty()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }
}

} // namespace

class TestRegionalSettings : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void separatorAtStart_data();
    void separatorAtStart();
    void changeWhileRunning_data();
    void changeWhileRunning();
    void changeWhileADomainBoxIsUp();

private:
    void press(const QString& speed, const QString& power);

    // Set by each test after it has chosen its locale settings; press() needs it.
    std::unique_ptr<TForm1> m_form;
    std::vector<ErrorBox> m_boxes;
};

// A skip here skips the whole class. The en_US locale needs no check, as a locale that is not
// installed gives the full stop too.
void TestRegionalSettings::initTestCase() {
    for (const char* name : {"de_DE.UTF-8", "pt_BR.UTF-8"}) {
        if (!localeInstalled(name)) {
            QSKIP(qPrintable(QString("%1 is not installed (see scripts/setup.sh)").arg(name)));
        }
    }
}

void TestRegionalSettings::init() {
    m_boxes.clear();
    recordBoxesInto(m_boxes);
}

// Runs after a failed check as well, so the settings of one row cannot leak into the next.
void TestRegionalSettings::cleanup() {
    m_form.reset();
    useLocaleSettings("C.UTF-8", "", "");
}

// Runs one estimate. The outcome is read afterwards from Edit3 to Edit5 or from the recorded
// boxes.
void TestRegionalSettings::press(const QString& speed, const QString& power) {
    typeInto(m_form->Edit1, speed);
    typeInto(m_form->Edit2, power);
    QTest::mouseClick(m_form->Button1, Qt::LeftButton);
}

void TestRegionalSettings::separatorAtStart_data() {
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QByteArray>("lcNumeric");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QString>("error");

    // Both lists hold the results for 3.6 and 70 and differ only in the separator. The figures
    // agree with each other: 2 x 65.00 x 76.92 is about 10000, and 219.09 x 54.77 about 12000.
    const QStringList comma = {"   10000,00 cm2", " Duas entradas de  65,00 x 76,92 cm",
                               "   12000,00 cm2 ou    219,09 x    54,77 cm "};
    const QStringList fullStop = {"   10000.00 cm2", " Duas entradas de  65.00 x 76.92 cm",
                                  "   12000.00 cm2 ou    219.09 x    54.77 cm "};
    const QString commaRejected = notAFigure("3.6");
    const QString fullStopRejected = notAFigure("3,6");

    QTest::newRow("LC_ALL comma") << QByteArray("de_DE.UTF-8") << QByteArray() << QByteArray()
                                  << "3,6" << comma << "";
    QTest::newRow("LC_ALL comma rejects a full stop")
        << QByteArray("de_DE.UTF-8") << QByteArray() << QByteArray() << "3.6" << QStringList()
        << commaRejected;
    QTest::newRow("LC_NUMERIC comma")
        << QByteArray() << QByteArray("pt_BR.UTF-8") << QByteArray() << "3,6" << comma << "";
    QTest::newRow("LANG comma") << QByteArray() << QByteArray() << QByteArray("pt_BR.UTF-8")
                                << "3,6" << comma << "";
    // LC_ALL outranks LC_NUMERIC, so the full stop of en_US wins over the comma of de_DE.
    QTest::newRow("LC_ALL before LC_NUMERIC")
        << QByteArray("en_US.UTF-8") << QByteArray("de_DE.UTF-8") << QByteArray() << "3.6"
        << fullStop << "";
    QTest::newRow("full stop rejects a comma")
        << QByteArray("C.UTF-8") << QByteArray() << QByteArray() << "3,6" << QStringList()
        << fullStopRejected;
    QTest::newRow("locale not installed: full stop")
        << QByteArray("xx_XX.UTF-8") << QByteArray() << QByteArray() << "3.6" << fullStop << "";
}

void TestRegionalSettings::separatorAtStart() {
    QFETCH(QByteArray, lcAll);
    QFETCH(QByteArray, lcNumeric);
    QFETCH(QByteArray, lang);
    QFETCH(QString, speed);
    QFETCH(QStringList, results);
    QFETCH(QString, error);
    // The settings must be in place before the form is created, as no change is announced
    // afterwards.
    useLocaleSettings(lcAll, lcNumeric, lang);
    m_form = showActiveForm();

    press(speed, "70");
    // An empty error text marks a row that must succeed. Otherwise exactly one box appears and
    // Edit3 stays empty.
    if (error.isEmpty()) {
        QCOMPARE(m_boxes.size(), size_t{0});
        QCOMPARE((QStringList{m_form->Edit3->text(), m_form->Edit4->text(), m_form->Edit5->text()}),
                 results);
    } else {
        QCOMPARE(m_boxes.size(), size_t{1});
        QCOMPARE(m_boxes[0].text, error);
        QCOMPARE(m_form->Edit3->text(), QString());
    }
}

void TestRegionalSettings::changeWhileRunning_data() {
    QTest::addColumn<Announcement>("announcement");
    QTest::addColumn<QString>("inletArea");
    QTest::newRow("announced to the application")
        << Announcement::ToTheApplication << "   10000,00 cm2";
    QTest::newRow("announced to the window") << Announcement::ToTheWindow << "   10000,00 cm2";
    // The separator is read when the change is announced, not on every press.
    QTest::newRow("not announced") << Announcement::None << "   10000.00 cm2";
}

void TestRegionalSettings::changeWhileRunning() {
    QFETCH(Announcement, announcement);
    QFETCH(QString, inletArea);
    useLocaleSettings("C.UTF-8", "", "");
    m_form = showActiveForm();
    press("3.6", "70");
    QCOMPARE(m_form->Edit3->text(), QString("   10000.00 cm2"));

    // LC_ALL has to be cleared here: left at C.UTF-8 it would outrank the new LC_NUMERIC and the
    // separator would not change.
    useLocaleSettings("", "de_DE.UTF-8", "");
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and is handled before the next press.
    QEvent change(QEvent::LocaleChange);
    switch (announcement) {
    case Announcement::ToTheApplication:
        QCoreApplication::sendEvent(qApp, &change);
        break;
    case Announcement::ToTheWindow:
        QCoreApplication::sendEvent(m_form.get(), &change);
        break;
    case Announcement::None:
        break;
    }
    // The speed is typed with the separator the row expects to be in force, since the other one
    // would be rejected with a box.
    press(inletArea.contains(',') ? "3,6" : "3.6", "70");
    QCOMPARE(m_boxes.size(), size_t{0});
    QCOMPARE(m_form->Edit3->text(), inletArea);
}

void TestRegionalSettings::changeWhileADomainBoxIsUp() {
    // The estimate once read its figures with the symbol of its start and,
    // the symbol changed while the first domain-error box was up, wrote its
    // results with the new one: "-3,6" came back as "-   10000.00 cm2".
    useLocaleSettings("", "de_DE.UTF-8", "");
    m_form = showActiveForm();
    // Takes the place of the recorder from init() but fills the same list. The switch to the full
    // stop happens inside the first box, in the middle of the estimate.
    Application->setErrorReporter(std::make_unique<ChangingReporter>(m_boxes, [] {
        useLocaleSettings("C.UTF-8", "", "");
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &change);
    }));

    press("-3,6", "70");
    // The negative speed raises two boxes. The change falls in the first, yet all three fields
    // must still show the comma the estimate began with.
    QCOMPARE(m_boxes.size(), size_t{2});
    QCOMPARE((QStringList{m_form->Edit3->text(), m_form->Edit4->text(), m_form->Edit5->text()}),
             (QStringList{"-   10000,00 cm2", " Duas entradas de NAN xNAN cm",
                          "-   12000,00 cm2 ou NAN x NAN cm "}));

    // The change reached the window, for the next estimate.
    press("-3.6", "70");
    // The list is not cleared between presses, so two more boxes make four. The callback was used
    // up by the first press, and the settings stay at the full stop.
    QCOMPARE(m_boxes.size(), size_t{4});
    QCOMPARE(m_form->Edit3->text(), QString("-   10000.00 cm2"));
}

AIRINTAKE_UI_TEST_MAIN(TestRegionalSettings)
#include "tst_regional_settings.moc"
