#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace airintake::ui {
class FormOwner;
}

// A caption on the window: opaque on the window's colour, no focus, no
// accelerator characters, and as large as its caption in its own font.
class TLabel : public QLabel {
    Q_OBJECT

public:
    explicit TLabel(QWidget* parent = nullptr);

    // Fits the label to its caption: the caption's advance wide, ascent and
    // descent (each rounded up) high.
    void autoSize();

protected:
    void changeEvent(QEvent* event) override;
};

// A single-line field. Gaining the focus other than by a mouse click selects
// its whole text; without the focus its selection is not drawn. What is
// pasted or dropped into it is kept up to its first line break. Its undo
// history holds a bounded amount of edited text: past that it starts afresh.
// While it has the focus and holds more than kSteadyCursorLength characters,
// its cursor stays shown instead of blinking.
class TEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TEdit(QWidget* parent = nullptr);

    // Characters of edits the undo history may hold before it is forgotten:
    // plenty for typing, far less than one pasted megabyte.
    static constexpr qsizetype kUndoBudget = qsizetype{1} << 16;

    // Characters past which the cursor stops blinking. Qt lays out a field's
    // whole text for every paint, and each blink paints: a megabyte kept
    // half a core busy. Far more than a field can show at once.
    static constexpr qsizetype kSteadyCursorLength = qsizetype{1} << 13;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showSelection(bool shown);
    bool holdsLongText() const;
    void fitCursorBlinkToText();
    void chargeUndoHistory(const QString& before, qsizetype selectedBefore);

    qsizetype m_undoCharge = 0;
};

// A push button that is never a default button: Enter and the space bar
// press it only while it has the focus. Its click goes to one handler of a
// form, run at the edge of the form's owner so that the handler's error is
// reported.
class TButton : public QPushButton {
    Q_OBJECT

public:
    explicit TButton(QWidget* parent = nullptr);

    // Makes `handler` of `form` the button's click handler; it receives the
    // button as the sender.
    template <class Form> void setOnClick(Form* form, void (Form::*handler)(QObject* sender)) {
        m_owner = &form->owner();
        m_onClick = [form, handler](QObject* sender) { (form->*handler)(sender); };
    }

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void dispatchClick();

    airintake::ui::FormOwner* m_owner = nullptr;
    std::function<void(QObject*)> m_onClick;
};

// A frame drawn on the window and nothing else: it takes no focus, lets the
// mouse through to what lies under it and is no stop for a screen reader.
class TBevel : public QFrame {
    Q_OBJECT

public:
    explicit TBevel(QWidget* parent = nullptr);
};
