#pragma once

#include "ui/Unit1.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <vector>

namespace airintake::ui::test {

// What a real message box showed before it was dismissed.
struct ShownBox {
    QString caption; // as handed to the window system
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::WindowModality modality = Qt::NonModal;
    bool windowStayedOpen = false;
    // The text on screen, in the label or the scrollable view, line breaks
    // the view adds aside, read as plain text.
    QString textOnScreen;
    // The text a screen reader is given for it: the label's accessible name,
    // or the whole of the view's accessible text (line breaks aside).
    QString accessibleText;
    bool plainText = false;
    bool fitsScreen = false;
    bool okReachable = false;
    // After being minimised, the box came back when the window was turned to.
    bool cameBack = false;
    // The box as a screen reader finds it: its role, then one line per child
    // ("<role> <name>"), and which of its parts say they have the focus.
    QAccessible::Role role = QAccessible::NoRole;
    QStringList accessibleChildren;
    QStringList focusedParts;
};

// What the dismisser does with each box before pressing OK.
enum class Meanwhile {
    Nothing,
    // Minimises the box and activates the window, as a window manager and a
    // user might, then waits for the box to be back and active.
    MinimiseAndTurnToTheWindow,
};

// Presses OK on each real message box as soon as it is up. Meanwhile it
// clicks "Fechar", which the modal box must keep from reaching the window.
class BoxDismisser : public QObject {
public:
    BoxDismisser(TForm1* form, std::vector<ShownBox>& shown,
                 Meanwhile meanwhile = Meanwhile::Nothing)
        : m_form(form), m_shown(shown), m_meanwhile(meanwhile) {
        connect(&m_timer, &QTimer::timeout, this, &BoxDismisser::onTick);
        m_timer.start(10);
    }

private:
    // Ticks allowed for a minimised box to come back.
    static constexpr int kTicksToComeBack = 300;

    void onTick() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        if (m_meanwhile == Meanwhile::MinimiseAndTurnToTheWindow) {
            if (m_ticksWaited == 0) {
                box->showMinimized();
                m_form->activateWindow();
            }
            const bool back = !box->isMinimized() && box->isActiveWindow();
            if (!back && ++m_ticksWaited < kTicksToComeBack) {
                return;
            }
            m_ticksWaited = 0;
            dismiss(box, back);
            return;
        }
        dismiss(box, false);
    }

    void dismiss(QMessageBox* box, bool cameBack) {
        // Through the window system, as a user's click arrives (a click sent
        // to the widget itself would pass any modal box).
        QTest::mouseClick(m_form->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          m_form->Button2->geometry().center());
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        const QRect screenArea = box->screen()->availableGeometry();
        m_shown.push_back(
            {box->windowHandle()->title(), box->text(), box->icon(), box->standardButtons(),
             box->windowModality(), m_form->isVisible(), textOnScreen(box), accessibleText(box),
             box->textFormat() == Qt::PlainText, screenArea.contains(box->frameGeometry()),
             ok->isVisible() && box->rect().contains(ok->geometry()), cameBack,
             QAccessible::queryAccessibleInterface(box)->role(), accessibleChildren(box),
             focusedParts(box)});
        ok->click();
    }

    // The view ends each line's isolated runs before the break it adds and
    // opens them again after it.
    static QString withoutViewBreaks(QString text) {
        static const QRegularExpression viewBreak(QStringLiteral("\u2069*\n[\u2066-\u2068]*"));
        return text.remove(viewBreak);
    }

    static QString textOnScreen(const QMessageBox* box) {
        if (const auto* view = box->findChild<QPlainTextEdit*>(); view && view->isVisible()) {
            return withoutViewBreaks(view->toPlainText());
        }
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        return label != nullptr && label->isVisible() ? label->text() : QString();
    }

    static QStringList accessibleChildren(QMessageBox* box) {
        QStringList lines;
        QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(box);
        for (int index = 0; index < alert->childCount(); ++index) {
            QAccessibleInterface* child = alert->child(index);
            lines << QString::number(child->role()) + " " + child->text(QAccessible::Name);
        }
        return lines;
    }

    static QStringList focusedParts(QMessageBox* box) {
        QStringList focused;
        for (QWidget* part : box->findChildren<QWidget*>()) {
            if (QAccessible::queryAccessibleInterface(part)->state().focused) {
                focused << part->metaObject()->className();
            }
        }
        return focused;
    }

    static QString accessibleText(const QMessageBox* box) {
        if (auto* view = box->findChild<QPlainTextEdit*>(); view && view->isVisible()) {
            QAccessibleTextInterface* text =
                QAccessible::queryAccessibleInterface(view)->textInterface();
            return withoutViewBreaks(text->text(0, text->characterCount()));
        }
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        return label != nullptr && label->isVisible()
                   ? QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name)
                   : QString();
    }

    TForm1* m_form;
    std::vector<ShownBox>& m_shown;
    Meanwhile m_meanwhile;
    int m_ticksWaited = 0;
    QTimer m_timer;
};

} // namespace airintake::ui::test
