#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

// A caption on the window: opaque on the window's colour, no focus, no
// accelerator characters, and as large as its caption in its own font.
class TLabel : public QLabel {
    Q_OBJECT

public:
    explicit TLabel(QWidget* parent = nullptr);

    // Fits the label to its caption: the caption's advance wide, ascent and
    // descent (each rounded up) high.
    void AutoSize();

protected:
    void changeEvent(QEvent* event) override;
};

// A single-line field. Gaining the focus other than by a mouse click selects
// its whole text; without the focus its selection is not drawn.
class TEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TEdit(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showSelection(bool shown);
};

// A push button that is never a default button: Enter and the space bar
// press it only while it has the focus. Its click goes to one handler,
// called through the application so that the handler's error is reported.
class TButton : public QPushButton {
    Q_OBJECT

public:
    explicit TButton(QWidget* parent = nullptr);

    // Makes `handler` of `receiver` the button's click handler; it receives
    // the button as the sender.
    template <class Receiver>
    void setOnClick(Receiver* receiver, void (Receiver::*handler)(QObject* sender)) {
        m_onClick = [receiver, handler](QObject* sender) { (receiver->*handler)(sender); };
    }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void dispatchClick();

    std::function<void(QObject*)> m_onClick;
};

// A frame drawn on the window and nothing else: it takes no focus and lets
// the mouse through to what lies under it.
class TBevel : public QFrame {
    Q_OBJECT

public:
    explicit TBevel(QWidget* parent = nullptr);
};
