#include "ui/platform/error_reporter.h"

#include "ui/platform/message_box.h"

#include <QApplication>

namespace airintake::ui {

namespace {

constexpr char16_t kFullStop = u'.';

} // namespace

QString withFullStop(const QString& message) {
    if (message.isEmpty() || message.back().unicode() <= kFullStop) {
        return message;
    }
    return message + QChar(kFullStop);
}

void ErrorReporter::reportException(const QString& title, const QString& message) {
    showBox({BoxKind::Exception, title, withFullStop(message)});
}

void ErrorReporter::reportDomainError(const QString& executableFileName, const QString& report) {
    showBox({BoxKind::DomainError, executableFileName, report});
}

void ErrorReporter::showBox(const ErrorBox& box) {
    if (QWidget* active = QApplication::activeWindow(); active != nullptr) {
        m_returnTo = active;
    }

    ErrorBoxLook look;
    look.caption = box.caption;
    look.text = box.text;
    look.owner = ownerWindow();
    // The maths routine's box shows whatever program is active, and its
    // caption, the file name, must be readable whole.
    look.toFront = box.kind == BoxKind::DomainError;
    look.fitCaption = box.kind == BoxKind::DomainError;
    ErrorMessageBox(look).run();

    if (m_returnTo) {
        m_returnTo->activateWindow();
    }
}

QWidget* ErrorReporter::ownerWindow() const {
    if (m_returnTo) {
        return m_returnTo;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

} // namespace airintake::ui
