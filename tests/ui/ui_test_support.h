#pragma once

#include "ui/Unit1.h"
#include "ui/platform/application.h"
#include "ui/platform/error_reporter.h"
#include "ui/platform/start_up.h"
#include "ui/program_start.h"

#include <QScrollBar>
#include <QTest>
#include <QtGlobal>

#include <chrono>
#include <memory>
#include <vector>

#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
// Newer Qt's QTRY_* macros take the timeout as a std::chrono duration and
// keep its count, a 64-bit integer, in an int without a cast, which
// -Wconversion turns into an error in every test that waits. The same wait,
// with the narrowing said out loud: a test's timeout is seconds, far inside
// an int of milliseconds.
// clang-format off
#undef QTRY_IMPL
#define QTRY_IMPL(expr, timeoutAsGiven) \
    const int qt_test_timeoutValue = [&] { \
        using namespace std::chrono_literals; \
        return static_cast<int>(std::chrono::milliseconds{timeoutAsGiven}.count()); \
    }(); \
    const int qt_test_step = qt_test_timeoutValue < 350 ? qt_test_timeoutValue / 7 + 1 : 50; \
    { QTRY_LOOP_IMPL(expr, qt_test_timeoutValue, qt_test_step) } \
    QTRY_TIMEOUT_DEBUG_IMPL(expr, qt_test_timeoutValue, qt_test_step)
// clang-format on
#endif

namespace airintake::ui::test {

// Records each box instead of showing it, so no modal loop blocks a test.
class RecordingReporter : public ErrorReporter {
public:
    explicit RecordingReporter(std::vector<ErrorBox>& boxes) : m_boxes(boxes) {}

protected:
    void showBox(const ErrorBox& box) override { m_boxes.push_back(box); }

private:
    std::vector<ErrorBox>& m_boxes;
};

// Sends boxes to `boxes` for the rest of the run.
inline void recordBoxesInto(std::vector<ErrorBox>& boxes) {
    Application->setErrorReporter(std::make_unique<RecordingReporter>(boxes));
}

// A freshly built window, shown and active, so that focus and keys behave as
// they do for a user.
inline std::unique_ptr<TForm1> showActiveForm() {
    auto form = std::make_unique<TForm1>(*Application);
    form->show();
    form->activateWindow();
    return form;
}

// The fixture the window's test files share: before each test a freshly
// built window, shown and active, with every error box recorded in m_boxes
// instead of shown; after it the window is gone and, unless the file's tests
// expect boxes, none was recorded. A test class derives from it and keeps
// its own Q_OBJECT; QtTest finds init() and cleanup() here.
class WindowTest : public QObject {
    Q_OBJECT

public:
    enum class Boxes { Unexpected, Expected };

protected:
    explicit WindowTest(Boxes boxes = Boxes::Unexpected) : m_boxesExpected(boxes) {}

    std::unique_ptr<TForm1> m_form;
    std::vector<ErrorBox> m_boxes;

private slots:
    void init() {
        m_boxes.clear();
        recordBoxesInto(m_boxes);
        m_form = showActiveForm();
        QTRY_VERIFY(m_form->isActiveWindow());
    }

    void cleanup() {
        m_form.reset();
        if (m_boxesExpected == Boxes::Unexpected) {
            QVERIFY(m_boxes.empty());
        }
    }

private:
    Boxes m_boxesExpected;
};

// Types `text` into an emptied field key by key (QTest::keyClicks knows only
// ASCII; the figures may carry accents).
inline void typeInto(QLineEdit* field, const QString& text) {
    field->clear();
    for (const QChar character : text) {
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(character),
                            Qt::NoModifier);
    }
}

// The form's scroll bar of the given orientation.
inline QScrollBar* scrollBarOf(const TForm* form, Qt::Orientation orientation) {
    for (QScrollBar* bar : form->findChildren<QScrollBar*>()) {
        if (bar->orientation() == orientation) {
            return bar;
        }
    }
    return nullptr;
}

} // namespace airintake::ui::test

// The tests run inside the program's own application object, started as the
// program starts it, so that errors take the same road to the reporter.
#define AIRINTAKE_UI_TEST_MAIN(TestClass)                                                          \
    int main(int argc, char* argv[]) {                                                             \
        return airintake::ui::startProgram(argc, argv, [&] {                                       \
            TestClass test;                                                                        \
            return QTest::qExec(&test, argc, argv);                                                \
        });                                                                                        \
    }
