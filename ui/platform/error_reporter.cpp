/*
 * Builds an ErrorBox from an exception or a domain report and passes it to the virtual showBox(),
 * which here blocks until the box is dismissed. Exception text gains a full stop and an isolated
 * quoted part; a domain report is shown unchanged. Successive boxes share m_returnTo: showBox()
 * sets it from the active window, ownerWindow() prefers it as owner, and it is activated again
 * afterwards.
 */
#include "ui/platform/error_reporter.h"

#include "ui/platform/message_box.h"
#include "ui/platform/quoted_range.h"

#include <QApplication>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace airintake::ui {

namespace {

constexpr char16_t kFullStop = u'.';

} // namespace

QString withFullStop(const QString& message) {
    // The empty check comes first because back() needs at least one character.
    if (message.isEmpty() || message.back().unicode() <= kFullStop) {
        return message;
    }
    return message + QChar(kFullStop);
}

void ErrorReporter::reportException(const QString& title, const airintake::Exception& error) {
    const std::string& message = error.Message();
    const std::optional<airintake::QuotedRange>& quoted = error.quotedRange();
    if (!quoted) {
        showBox({BoxKind::Exception, title, withFullStop(QString::fromStdString(message))});
        return;
    }
    // The message's bytes are UTF-8; each part is converted alone, so the
    // quoted part keeps its bounds whatever bytes the user typed.
    const std::string_view bytes = message;
    const auto part = [&bytes](std::size_t offset, std::size_t length) {
        // substr() throws for an offset past the end, hence the clamp; it cuts an excessive length
        // itself.
        const std::string_view piece = bytes.substr(std::min(offset, bytes.size()), length);
        return QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size()));
    };
    const QString before = part(0, quoted->offset);
    const QString typed = part(quoted->offset, quoted->length);
    const QString after = part(quoted->offset + quoted->length, std::string_view::npos);
    // The range is recounted in UTF-16 units: a typed "é" is two bytes in the message but one unit
    // here. The full stop is added at the end, so it shifts neither bound.
    showBox({BoxKind::Exception, title,
             withQuotedRangeIsolated(withFullStop(before + typed + after),
                                     {static_cast<std::size_t>(before.size()),
                                      static_cast<std::size_t>(typed.size())})});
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

    // The QPointer is null if that window was destroyed while the box was open.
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
