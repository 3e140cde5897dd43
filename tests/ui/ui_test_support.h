#pragma once

#include "ui/Unit1.h"
#include "ui/platform/application.h"
#include "ui/platform/error_reporter.h"
#include "ui/program_start.h"

#include <QAbstractButton>
#include <QScrollBar>
#include <QTest>
#include <QtGlobal>

#include <chrono>
#include <memory>
#include <vector>

// Qt 6.7 and 6.8 keep the count of the std::chrono timeout their QTRY_*
// macros take in an int, which -Wconversion reports at every wait; earlier
// and later Qt do not narrow. The wait stays Qt's own, as each Qt defines
// it; only that warning is silenced, and only around the one wait:
//   QUIET_QT_NARROWING(QTRY_VERIFY(edit->hasFocus()));
#define QUIET_QT_NARROWING(...)                                                                    \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wconversion\"") __VA_ARGS__; \
    _Pragma("GCC diagnostic pop")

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
        QUIET_QT_NARROWING(QTRY_VERIFY(m_form->isActiveWindow()));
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

// The ways a user presses a button.
enum class ButtonPress { MouseClick, SpaceBar, ReturnKey };

// Presses `button` as a user does: a click of the left mouse button, or, with
// the keyboard focus moved onto it, the space bar or Return.
inline void pressButton(QAbstractButton* button, ButtonPress how) {
    switch (how) {
    case ButtonPress::MouseClick:
        QTest::mouseClick(button, Qt::LeftButton);
        break;
    case ButtonPress::SpaceBar:
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        break;
    case ButtonPress::ReturnKey:
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Return);
        break;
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
