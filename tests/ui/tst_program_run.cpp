// The application object's life: the main form, the start state, the loop
// and how it ends.

#include "ui/platform/process_setup.h"
#include "ui/platform/start_state.h"
#include "ui_test_support.h"

#include <QImage>
#include <QSet>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <optional>

using airintake::ui::ErrorBox;
using namespace airintake::ui::test;

Q_DECLARE_METATYPE(airintake::ui::StartState)

class TestProgramRun : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void endsWithZero_data();
    void endsWithZero();
    void closedBeforeTheLoop();
    void startState_data();
    void startState();
    void startStateForShowRequest_data();
    void startStateForShowRequest();
    void titleAndIcon();
    void unusableScaleFactorIgnored_data();
    void unusableScaleFactorIgnored();

private:
    // Creates the main form and runs the loop; `whileRunning` runs from the
    // loop's first turn. Returns the loop's exit code.
    int runWith(const std::function<void()>& whileRunning);

    std::vector<ErrorBox> m_boxes;
};

void TestProgramRun::init() {
    m_boxes.clear();
    recordBoxesInto(m_boxes);
    qunsetenv("AIRINTAKE_START_STATE");
}

void TestProgramRun::cleanup() {
    Application->destroyForms();
    Form1 = nullptr;
    QVERIFY(m_boxes.empty());
}

int TestProgramRun::runWith(const std::function<void()>& whileRunning) {
    Application->Initialize();
    Application->CreateForm(Form1);
    QTimer::singleShot(0, Application, whileRunning);
    return Application->Run();
}

void TestProgramRun::endsWithZero_data() {
    // A press of Fechar, or, with none, the window manager's close.
    QTest::addColumn<std::optional<ButtonPress>>("fechar");
    QTest::newRow("Fechar clicked") << std::optional(ButtonPress::MouseClick);
    QTest::newRow("Fechar by the space bar") << std::optional(ButtonPress::SpaceBar);
    QTest::newRow("Fechar by Return") << std::optional(ButtonPress::ReturnKey);
    // The close box and the system menu's Close both arrive this way.
    QTest::newRow("window manager's close") << std::optional<ButtonPress>();
}

void TestProgramRun::endsWithZero() {
    QFETCH(std::optional<ButtonPress>, fechar);
    const int exitCode = runWith([fechar] {
        if (fechar) {
            pressButton(Form1->Button2, *fechar);
        } else {
            Form1->windowHandle()->close();
        }
    });
    QCOMPARE(exitCode, 0);
    QVERIFY(!Form1->isVisible());
    QCOMPARE(Application->mainForm(), Form1);
}

void TestProgramRun::closedBeforeTheLoop() {
    Application->CreateForm(Form1);
    Form1->Close();
    // The request to end was made before the loop existed: the loop must
    // not start and wait for ever.
    QCOMPARE(Application->Run(), 0);
}

void TestProgramRun::startState_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<Qt::WindowStates>("state");
    QTest::newRow("no request") << QByteArray() << Qt::WindowStates(Qt::WindowNoState);
    QTest::newRow("maximized") << QByteArray("maximized") << Qt::WindowStates(Qt::WindowMaximized);
    QTest::newRow("minimized") << QByteArray("minimized") << Qt::WindowStates(Qt::WindowMinimized);
    QTest::newRow("unknown request")
        << QByteArray("fullscreen") << Qt::WindowStates(Qt::WindowNoState);
}

void TestProgramRun::startState() {
    QFETCH(QByteArray, request);
    QFETCH(Qt::WindowStates, state);
    if (!request.isEmpty()) {
        qputenv("AIRINTAKE_START_STATE", request);
    }
    Qt::WindowStates shownState;
    bool shownVisible = false;
    runWith([&] {
        shownState = Form1->windowState();
        shownVisible = Form1->isVisible();
        Form1->Close();
    });
    QVERIFY(shownVisible);
    QCOMPARE(shownState, state);
}

void TestProgramRun::startStateForShowRequest_data() {
    using airintake::ui::StartState;
    QTest::addColumn<unsigned>("showRequest");
    QTest::addColumn<StartState>("state");
    // Windows' values. `start /min` under Wine asks with SW_SHOWMINIMIZED,
    // which once opened a normal window, as did SW_MINIMIZE and
    // SW_FORCEMINIMIZE: only SW_SHOWMINNOACTIVE was taken.
    QTest::newRow("SW_SHOWMINIMIZED") << 2U << StartState::Minimized;
    QTest::newRow("SW_MINIMIZE") << 6U << StartState::Minimized;
    QTest::newRow("SW_SHOWMINNOACTIVE") << 7U << StartState::Minimized;
    QTest::newRow("SW_FORCEMINIMIZE") << 11U << StartState::Minimized;
    QTest::newRow("SW_SHOWMAXIMIZED") << 3U << StartState::Maximized;
    QTest::newRow("SW_HIDE") << 0U << StartState::Normal;
    QTest::newRow("SW_SHOWNORMAL") << 1U << StartState::Normal;
    QTest::newRow("SW_SHOWNOACTIVATE") << 4U << StartState::Normal;
    QTest::newRow("SW_RESTORE") << 9U << StartState::Normal;
    QTest::newRow("SW_SHOWDEFAULT") << 10U << StartState::Normal;
    QTest::newRow("past the last") << 12U << StartState::Normal;
}

void TestProgramRun::startStateForShowRequest() {
    QFETCH(unsigned, showRequest);
    QFETCH(airintake::ui::StartState, state);
    QCOMPARE(airintake::ui::startStateForShowRequest(showRequest), state);
}

void TestProgramRun::titleAndIcon() {
    // The title comes from the executable: here the test's own.
    QCOMPARE(Application->title(), QString("tst_program_run"));

    Application->CreateForm(Form1);
    QVERIFY(Form1->windowIcon().availableSizes().contains(QSize(32, 32)));
    const QImage icon = Form1->windowIcon().pixmap(QSize(32, 32)).toImage();
    QCOMPARE(icon.size(), QSize(32, 32));
    QSet<QRgb> colours;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            colours.insert(icon.pixel(x, y));
        }
    }
    QVERIFY(colours.size() <= 16 + 1); // 16 colours and the transparent one
    QVERIFY(colours.size() > 2);
}

void TestProgramRun::unusableScaleFactorIgnored_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("kept");
    QTest::newRow("2") << QByteArray("2") << true;
    QTest::newRow("0.5") << QByteArray("0.5") << true;
    // Each once left no visible window at all.
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("-1") << QByteArray("-1") << false;
    QTest::newRow("abc") << QByteArray("abc") << false;
    QTest::newRow("2x") << QByteArray("2x") << false;
    QTest::newRow("infinity") << QByteArray("inf") << false;
    QTest::newRow("not a number") << QByteArray("nan") << false;
}

// The application object has read the variable already: setting it here
// changes nothing but what the check sees.
void TestProgramRun::unusableScaleFactorIgnored() {
    QFETCH(QByteArray, value);
    QFETCH(bool, kept);
    qputenv("QT_SCALE_FACTOR", value);
    airintake::ui::ignoreUnusableScaleFactor("tst_program_run");
    QCOMPARE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"), kept);
    qunsetenv("QT_SCALE_FACTOR");
}

AIRINTAKE_UI_TEST_MAIN(TestProgramRun)
#include "tst_program_run.moc"
