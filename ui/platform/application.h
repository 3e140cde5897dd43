#pragma once

#include "exception/exception.h"
#include "ui/platform/error_reporter.h"
#include "ui/platform/form.h"
#include "ui/platform/form_owner.h"

#include <QApplication>
#include <QString>

#include <memory>
#include <string>
#include <vector>

// The application object: one per process. It owns the forms, holds the
// program's title, runs the event loop and reports every error that leaves
// an event handler in an error box. The entry prepares the process before
// creating it (airintake::ui::prepareProcess) and gives it its icon.
// (No Q_OBJECT: it declares no signals or slots.)
class TApplication : public QApplication, public airintake::ui::FormOwner {
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // The entry calls it between making the application object and its
    // forms, as programs of the component library do. It does nothing: what
    // such a call prepared there (the title, the font, Qt's translations, the
    // accessible windows, the watch on the system's settings) the constructor
    // has already done, so that a test which makes the object and never calls
    // this gets the same application. It stays so that the entry reads as it
    // was written.
    void Initialize() {}

    // Builds a form, owned by this object, into `reference`; the first form
    // created becomes the main form, whose closing ends the program.
    template <class Form> void CreateForm(Form*& reference) {
        auto form = std::make_unique<Form>(*this);
        reference = form.get();
        adoptForm(std::move(form));
    }

    // Shows the main form in the requested start state and handles events
    // until Terminate; returns the loop's exit code, 0.
    int Run();

    // Ends the event loop once the current event has been handled.
    void Terminate();

    // An error escaped the handling of an event: releases the mouse and shows
    // the error box. The loop then carries on.
    void HandleException(const airintake::Exception& error) override;

    // Shows the error box for `error`: the title as caption, the message with
    // the full-stop rule.
    void ShowException(const airintake::Exception& error);

    // Shows the maths routine's domain-error box, captioned with the
    // executable's file name, and returns once it is dismissed.
    void showDomainError(const std::string& report);

    const QString& title() const { return m_title; }
    TForm* mainForm() const { return m_mainForm; }

    // Destroys every form, the main form last; the program's exit does it,
    // and tests do it to start again with no main form.
    void destroyForms();

    // Replaces the object that puts error boxes on screen (tests record them).
    void setErrorReporter(std::unique_ptr<airintake::ui::ErrorReporter> reporter);

    // Event code outside any handler meets the same edge as the handlers. An
    // error caught here has unwound through Qt's dispatch, which is built
    // without exceptions and skips its clean-ups (for a widget's mouse event
    // that leaks the event's copy): handlers therefore reach the edge
    // themselves, through their form.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    void formClosed(const TForm& form) override;
    void adoptForm(std::unique_ptr<TForm> form);

    QString m_title;
    std::unique_ptr<airintake::ui::ErrorReporter> m_reporter;
    std::vector<std::unique_ptr<TForm>> m_forms;
    TForm* m_mainForm = nullptr;
    bool m_terminated = false;
};

// The one application object, set while it exists.
extern TApplication* Application;
