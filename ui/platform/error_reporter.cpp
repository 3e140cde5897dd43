#include "ui/platform/error_reporter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QMessageBox>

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

    // No parent: the box belongs to the program, not to one window, and the
    // application modality disables every window while it is up.
    QMessageBox messageBox(QMessageBox::Critical, box.caption, box.text, QMessageBox::Ok);
    messageBox.setWindowModality(Qt::ApplicationModal);
    // A plain box: a caption with a close box only, and an OK button without
    // the picture some desktop styles put on it.
    messageBox.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint);
    messageBox.button(QMessageBox::Ok)->setIcon(QIcon());
    if (box.kind == BoxKind::DomainError) {
        messageBox.show();
        messageBox.raise();
        messageBox.activateWindow();
    }
    messageBox.exec();

    if (m_returnTo) {
        m_returnTo->activateWindow();
    }
}

} // namespace airintake::ui
