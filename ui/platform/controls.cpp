#include "ui/platform/controls.h"

#include "ui/platform/fonts.h"
#include "ui/platform/form_owner.h"
#include "ui/platform/hidden_from_screen_readers.h"
#include "ui/platform/text_height.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QInputMethod>
#include <QKeyEvent>
#include <QValidator>

#include <algorithm>
#include <limits>

namespace {

bool isLineBreak(QChar character) {
    return character == u'\r' || character == u'\n';
}

// A single-line field takes only the first line of what is pasted or dropped
// into it. Every insertion passes here with the cursor right after the
// inserted text, so the text after the cursor is what the field held there
// before; typing never brings a line break.
//   "100\n" pasted into "" -> "100"     "70\r\nmore" pasted over "70" -> "70"
//   "2\n3" pasted between "1" and "9" -> "129"
class FirstLineOfInsertions : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override {
        auto lineBreak = std::find_if(input.cbegin(), input.cend(), isLineBreak);
        while (lineBreak != input.cend()) {
            const auto breakAt = static_cast<int>(lineBreak - input.cbegin());
            if (breakAt < position) {
                input.remove(breakAt, position - breakAt);
                position = breakAt;
            } else {
                input.truncate(breakAt);
            }
            lineBreak = std::find_if(input.cbegin(), input.cend(), isLineBreak);
        }
        return Acceptable;
    }
};

// How many characters an edit inserted and removed: what lies outside the
// common beginning and end of the texts before and after.
qsizetype editedCharacters(QStringView before, QStringView after) {
    const qsizetype shorter = std::min(before.size(), after.size());
    const qsizetype head =
        std::mismatch(before.begin(), before.begin() + shorter, after.begin()).first -
        before.begin();
    const qsizetype tail =
        std::mismatch(before.rbegin(), before.rbegin() + (shorter - head), after.rbegin()).first -
        before.rbegin();
    return before.size() + after.size() - 2 * (head + tail);
}

// The blink period the platform gives, read before any field changed it.
int platformCursorFlashTime() {
    static const int flashTime = QApplication::cursorFlashTime();
    return flashTime;
}

} // namespace

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::NoFocus);
    setBackgroundRole(QPalette::Button);
    setForegroundRole(QPalette::WindowText);
    setAutoFillBackground(true);
}

void TLabel::autoSize() {
    resize(QFontMetrics(font()).horizontalAdvance(text()), airintake::ui::textHeight(font()));
}

namespace {

// The stored layout's fonts arrive under their designed names; a control
// whose font was just given it under its stand-in's name has had that change
// already.
bool tookInstalledFamily(QWidget& control, const QEvent& event) {
    return event.type() == QEvent::FontChange && airintake::ui::askForInstalledFamily(control);
}

} // namespace

void TLabel::changeEvent(QEvent* event) {
    if (tookInstalledFamily(*this, *event)) {
        return;
    }
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        autoSize();
    }
}

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    // No length limit: Qt's default of 32767 would drop the rest of a paste.
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(new FirstLineOfInsertions(this));
    showSelection(false);
    platformCursorFlashTime();
    connect(this, &QLineEdit::textChanged, this, &TEdit::fitCursorBlinkToText);
}

bool TEdit::event(QEvent* event) {
    // Every edit by the user arrives inside an event (keys, the mouse, the
    // context menu, a drop); the field's own code may have grown its undo
    // history meanwhile.
    const QString before = text();
    const qsizetype selectedBefore = selectionLength();
    const bool handled = QLineEdit::event(event);
    chargeUndoHistory(before, selectedBefore);
    return handled;
}

void TEdit::changeEvent(QEvent* event) {
    if (!tookInstalledFamily(*this, *event)) {
        QLineEdit::changeEvent(event);
    }
}

void TEdit::chargeUndoHistory(const QString& before, qsizetype selectedBefore) {
    // Qt keeps every inserted and removed character of every edit for undo:
    // a few large pastes would hold hundreds of megabytes for good.
    if (!isUndoAvailable()) {
        m_undoCharge = 0;
        return;
    }
    const QString after = text();
    if (after.constData() == before.constData()) {
        return;
    }
    // Replacing a selection records each of its characters, even where the
    // new text repeats them (the same megabyte pasted twice looks unedited).
    m_undoCharge += editedCharacters(before, after) + selectedBefore;
    if (m_undoCharge > kUndoBudget) {
        // Setting the text starts a new history.
        const int cursor = cursorPosition();
        setText(after);
        setCursorPosition(cursor);
        m_undoCharge = 0;
    }
}

void TEdit::focusInEvent(QFocusEvent* event) {
    // Before Qt starts the blink, which it times by the application's period.
    fitCursorBlinkToText();
    QLineEdit::focusInEvent(event);
    // A click places the cursor; coming back to the window finds the
    // selection as it was left.
    switch (event->reason()) {
    case Qt::MouseFocusReason:
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        break;
    default:
        selectAll();
        break;
    }
    showSelection(true);
}

void TEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    showSelection(false);
}

bool TEdit::holdsLongText() const {
    return text().size() > kSteadyCursorLength;
}

void TEdit::keyReleaseEvent(QKeyEvent* event) {
    // Qt restarts the blink on every key release by repainting the cursor,
    // and each paint lays out the whole text: a steady cursor needs no
    // restart. What Qt does besides, on a device with an on-screen keyboard,
    // stays.
    if (!holdsLongText()) {
        QLineEdit::keyReleaseEvent(event);
    } else if (!isReadOnly() && qApp->autoSipEnabled()) {
        QGuiApplication::inputMethod()->show();
    }
}

void TEdit::fitCursorBlinkToText() {
    // Only the field with the focus blinks, so the application's period is
    // this field's to set while it has the focus; Qt applies a change to the
    // blinking field at once.
    if (!hasFocus()) {
        return;
    }
    const int flashTime = holdsLongText() ? 0 : platformCursorFlashTime();
    if (QApplication::cursorFlashTime() != flashTime) {
        QApplication::setCursorFlashTime(flashTime);
    }
}

void TEdit::showSelection(bool shown) {
    // Qt keeps the selection of a field whose window loses the activation and
    // would still draw it; painting it in the field's own colours hides it.
    const QPalette standard = QApplication::palette(this);
    QPalette colours = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colours.setBrush(group, QPalette::Highlight,
                         standard.brush(group, shown ? QPalette::Highlight : QPalette::Base));
        colours.setBrush(group, QPalette::HighlightedText,
                         standard.brush(group, shown ? QPalette::HighlightedText : QPalette::Text));
    }
    setPalette(colours);
}

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QAbstractButton::clicked, this, &TButton::dispatchClick);
}

void TButton::changeEvent(QEvent* event) {
    if (!tookInstalledFamily(*this, *event)) {
        QPushButton::changeEvent(event);
    }
}

void TButton::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TButton::dispatchClick() {
    if (m_onClick) {
        m_owner->dispatchHandler([this] { m_onClick(this); });
    }
}

TBevel::TBevel(QWidget* parent) : QFrame(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    airintake::ui::hideFromScreenReaders(this);
}
