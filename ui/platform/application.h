#pragma once

#include "estimate/errors.h"
#include "ui/error_reporter.h"
#include "ui/platform/forms.h"

#include <QApplication>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace airintake::ui {

// What has to be in place before the first Qt object exists. A base of the
// application object, listed first, so that it runs before QApplication does.
struct ProcessSetup {
    ProcessSetup();
};

// The program's title made from its executable's file name: cut at the first
// full stop, every character after the first in lower case.
//   "SAMPLE.EXE" -> "Sample"    "airintake" -> "airintake"    "ÁGUA.bin" -> "Água"
QString programTitle(const QString& executableFileName);

// How the program was asked to show its window. Linux launchers pass no such
// request, so it comes from AIRINTAKE_START_STATE: "maximized" or "minimized";
// anything else (or nothing) is the normal state.
enum class StartState { Normal, Maximized, Minimized };
StartState requestedStartState();

} // namespace airintake::ui

// The application object: one per process. It owns the forms, holds the
// program's title and icon, runs the event loop and reports every error that
// leaves an event handler in an error box.
// (No Q_OBJECT: it declares no signals or slots, and its first base must be
// the process setup.)
class TApplication : private airintake::ui::ProcessSetup, public QApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // Kept for the shape of the entry; there is nothing to set up here.
    void Initialize() {}

    // Builds a form into `reference`; the first form created becomes the main
    // form, whose closing ends the program.
    template <class Form> void CreateForm(Form*& reference) {
        auto form = std::make_unique<Form>();
        reference = form.get();
        adoptForm(std::move(form));
    }

    // Shows the main form in the requested start state and handles events
    // until Terminate; returns the loop's exit code, 0.
    int Run();

    // Ends the event loop once the current event has been handled.
    void Terminate();

    // An error escaped the handling of an event of `sender`: releases the
    // mouse and shows the error box. The loop then carries on.
    void HandleException(QObject* sender, const airintake::Exception& error);

    // Shows the error box for `error`: the title as caption, the message with
    // the full-stop rule.
    void ShowException(const airintake::Exception& error);

    // Shows the maths routine's domain-error box, captioned with the
    // executable's file name, and returns once it is dismissed.
    void ShowDomainError(const std::string& report);

    // Runs an event handler of ours; its error goes to HandleException and
    // never travels through the toolkit's code.
    void DispatchHandler(QObject* sender, const std::function<void()>& handler);

    const QString& Title() const { return m_title; }
    TForm* MainForm() const { return m_mainForm; }

    // Destroys every form, the main form last; the program's exit does it,
    // and tests do it to start again with no main form.
    void DestroyForms();

    // Replaces the object that puts error boxes on screen (tests record them).
    void setErrorReporter(std::unique_ptr<airintake::ui::ErrorReporter> reporter);

    // The last net, for an error thrown by event code outside a handler. An
    // error caught here has unwound through Qt's dispatch, which is built
    // without exceptions and skips its clean-ups (for a widget's mouse event
    // that leaks the event's copy): handlers go through DispatchHandler.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    void adoptForm(std::unique_ptr<TForm> form);

    QString m_title;
    std::unique_ptr<airintake::ui::ErrorReporter> m_reporter;
    std::vector<std::unique_ptr<TForm>> m_forms;
    TForm* m_mainForm = nullptr;
    bool m_terminated = false;
};

// The one application object, set while it exists.
extern TApplication* Application;
