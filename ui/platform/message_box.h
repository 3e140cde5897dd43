#pragma once

#include <QMessageBox>
#include <QString>

class QWindow;

namespace airintake::ui {

// What an error box shows and how it stands on the desktop.
struct ErrorBoxLook {
    // Shown literally, as is the text: neither is ever read as markup.
    QString caption;
    QString text;
    // The window the box belongs to (it stays above it); none: the box
    // belongs to the program as a whole.
    QWidget* owner = nullptr;
    // Brought to the front even while another program's window is active.
    bool toFront = false;
    // At least as wide as its caption needs in the window manager's title bar.
    bool fitCaption = false;
};

// A window title that shows exactly as given: Qt reads "[*]" as the place of
// a modified-document mark and drops it (doubled, it stands for itself), and
// shows the program's name for an empty title (a zero-width space shows as
// nothing).
//   "x[*]y" -> "x[*][*]y"    "plain" -> "plain"    "" -> "\u200B"
QString literalWindowTitle(const QString& caption);

// The error box: an error icon, the text and an OK button, modal for the
// whole program. A message too long for a label (or with a word too long to
// wrap) is shown in a scrollable view of bounded size instead, wrapped
// anywhere, so the box fits the screen and OK stays reachable; text() still
// gives the whole message.
class ErrorMessageBox : public QMessageBox {
    Q_OBJECT

public:
    explicit ErrorMessageBox(const ErrorBoxLook& look);

    // Shows the box and returns once the user has dismissed it. Meanwhile a
    // box that the window manager hid (minimised, or left on another desktop)
    // comes back to the front as soon as the user turns to a window it blocks.
    void run();

    // Longest message shown as a label.
    static constexpr qsizetype kLongestLabelText = 1000;

protected:
    bool event(QEvent* event) override;

private:
    void showInScrollableView(const QString& text);
    void fitToCaption();
    void bringBack(QWindow* focused);

    ErrorBoxLook m_look;
};

} // namespace airintake::ui
