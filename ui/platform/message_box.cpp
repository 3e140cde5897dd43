#include "ui/platform/message_box.h"

#include "ui/platform/hidden_from_screen_readers.h"
#include "ui/platform/quoted_range.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QWindow>

#ifdef _WIN32
// Without its min and max macros, which would take the place of std::min
// (MinGW's headers may have asked for that already).
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

#include <algorithm>

namespace airintake::ui {

namespace {

// A word longer than this cannot be wrapped by the box's label, which would
// stretch the box past the screen's edge.
constexpr qsizetype kLongestLabelWord = 60;

// The scrollable view's size, in average characters and in lines at most.
constexpr int kViewColumns = 60;
constexpr int kViewLines = 12;

// A long message is shown in lines of this many characters at most: the view
// lays out only the lines in sight, where one line of a megabyte would have
// to be laid out whole before the box could appear.
constexpr qsizetype kShownLineLength = kViewColumns;

#ifdef _WIN32
// Room in the title bar besides the caption, in title-bar heights. Windows
// puts the box's icon and its caption buttons, each about as wide as the bar
// is high, beside the caption. Under Wine the X window manager draws the bar
// in its own font: openbox's bold sans, with the icon and three buttons,
// needs seven heights beside a caption measured in Windows' caption font.
constexpr int kTitleBarExtraHeights = 7;
#else
// Room in the title bar besides the caption (the window's icon, its close
// box, the padding), in title-bar text heights.
constexpr int kTitleBarExtraHeights = 4;
#endif

// Qt puts the program's name in place of an empty window title; a zero-width
// space shows as nothing.
constexpr QChar kEmptyCaption = u'\u200B';

bool fitsALabel(const QString& text) {
    if (text.size() > ErrorMessageBox::kLongestLabelText) {
        return false;
    }
    qsizetype wordLength = 0;
    for (const QChar character : text) {
        wordLength = character.isSpace() ? 0 : wordLength + 1;
        if (wordLength > kLongestLabelWord) {
            return false;
        }
    }
    return true;
}

// The width a title bar needs to show `caption` whole.
int titleBarWidthFor(const QString& caption) {
#ifdef _WIN32
    // Windows draws the caption in its caption font, which Qt gives as the
    // title font of MDI windows, in a bar SM_CYCAPTION high.
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    return metrics.horizontalAdvance(caption) +
           kTitleBarExtraHeights * GetSystemMetrics(SM_CYCAPTION);
#else
    // The window manager draws the caption in its own title font, commonly
    // the system's title font in bold.
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    return metrics.horizontalAdvance(caption) + kTitleBarExtraHeights * metrics.height();
#endif
}

QRect availableArea(const QWidget* widget) {
    const QScreen* screen = widget->screen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 640, 480);
}

} // namespace

QString literalWindowTitle(const QString& caption) {
    if (caption.isEmpty()) {
        return QString(kEmptyCaption);
    }
    return QString(caption).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

ErrorMessageBox::ErrorMessageBox(const ErrorBoxLook& look)
    : QMessageBox(QMessageBox::Critical, literalWindowTitle(look.caption), QString(),
                  QMessageBox::Ok),
      m_look(look) {
    setWindowModality(Qt::ApplicationModal);
    // A plain box: a caption with a close box only, and an OK button without
    // the picture some desktop styles put on it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    button(QMessageBox::Ok)->setIcon(QIcon());
    // The icon says nothing the box's kind does not; and the row of buttons
    // would answer a screen reader that it has the focus whenever OK has it.
    if (auto* icon = findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"))) {
        hideFromScreenReaders(icon);
    }
    if (auto* buttons = findChild<QDialogButtonBox*>()) {
        buttons->setFocusProxy(nullptr);
    }
    // The text quotes what the user typed: never markup.
    setTextFormat(Qt::PlainText);
    setText(look.text);
    if (!fitsALabel(look.text)) {
        showInScrollableView(look.text);
    }
}

void ErrorMessageBox::showInScrollableView(const QString& text) {
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (label == nullptr || grid == nullptr) {
        return;
    }
    auto* view = new QPlainTextEdit(this);
    view->setReadOnly(true);
    view->setWordWrapMode(QTextOption::WrapAnywhere);
    const QString shown = inLinesOf(text, kShownLineLength);
    view->setPlainText(shown);
    const QFontMetrics metrics(view->font());
    const QRect screenArea = availableArea(this);
    const int lines = static_cast<int>(std::min<qsizetype>(kViewLines, shown.count(u'\n') + 2));
    const int margins =
        2 * (view->frameWidth() + static_cast<int>(view->document()->documentMargin()));
    view->setFixedSize(
        std::min(metrics.averageCharWidth() * (kViewColumns + 4) + margins, screenArea.width() / 2),
        std::min(metrics.lineSpacing() * lines + margins, screenArea.height() / 2));
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
    label->hide();
    grid->addWidget(view, row, column, rowSpan, columnSpan);
}

void ErrorMessageBox::run() {
    if (m_look.owner != nullptr) {
        // Owned by a window of the program: window managers then treat the
        // box as that window's dialog and keep it above it.
        winId();
        windowHandle()->setTransientParent(m_look.owner->window()->windowHandle());
    }
    const QMetaObject::Connection recall =
        connect(qApp, &QGuiApplication::focusWindowChanged, this, &ErrorMessageBox::bringBack);
    if (m_look.toFront) {
        show();
        raise();
        activateWindow();
    }
    exec();
    disconnect(recall);
}

void ErrorMessageBox::bringBack(QWindow* focused) {
    // The user turned to a window the box blocks (the box itself, another
    // program, or a box already dismissed need nothing).
    if (focused == nullptr || focused == windowHandle() || !isVisible()) {
        return;
    }
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

bool ErrorMessageBox::event(QEvent* event) {
    const bool handled = QMessageBox::event(event);
    // The box sets its own size when shown and on each new layout.
    if (m_look.fitCaption &&
        (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)) {
        fitToCaption();
    }
    return handled;
}

void ErrorMessageBox::fitToCaption() {
    const int wanted = std::min(titleBarWidthFor(m_look.caption), availableArea(this).width());
    if (width() < wanted) {
        setFixedWidth(wanted);
    }
}

} // namespace airintake::ui
