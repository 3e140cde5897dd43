#pragma once

#include "exception/exception.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace airintake::ui {

// The two boxes the program shows: an error that left an event handler, and
// the maths routine's report of a domain error that an estimate met.
enum class BoxKind { Exception, DomainError };

struct ErrorBox {
    BoxKind kind = BoxKind::Exception;
    QString caption;
    QString text;

    friend bool operator==(const ErrorBox&, const ErrorBox&) = default;
};

// Adds the full stop the error box puts after a message: only when the
// message is not empty and its last character sorts after '.' (code 46).
//   "Floating point overflow" -> "Floating point overflow."
//   "Done." -> "Done."    "x-" -> "x-" ('-' is 45)    "" -> ""
QString withFullStop(const QString& message);

// The one place that turns an error into a box: it decides the box's caption
// and text; showBox() only puts the box on screen, so a test can record boxes
// instead of blocking on them.
class ErrorReporter {
public:
    virtual ~ErrorReporter() = default;

    // An error that escaped an event handler: captioned with the program's
    // title, the message followed by a full stop. The part of the message
    // that repeats the user's text is shown as a run of its own
    // (withQuotedRangeIsolated), so the rest reads as the program wrote it.
    void reportException(const QString& title, const airintake::Exception& error);

    // The maths routine's own box ("pow: DOMAIN error"), captioned with the
    // executable's file name; it comes to the front even while another window
    // of the desktop is active.
    void reportDomainError(const QString& executableFileName, const QString& report);

protected:
    // Shows a box with an error icon and an OK button, modal for the whole
    // program, and returns once the user has dismissed it; the window that was
    // active before gets the activation back.
    virtual void showBox(const ErrorBox& box);

private:
    // The window a box belongs to: the one active before it, or else any
    // window of the program on screen.
    QWidget* ownerWindow() const;

    // The window to activate again. Kept from box to box: right after one box
    // closes, the activation it hands back may not have arrived yet.
    QPointer<QWidget> m_returnTo;
};

} // namespace airintake::ui
