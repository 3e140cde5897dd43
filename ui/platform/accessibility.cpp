/*
 * Gives Qt's accessibility layer its own view of two kinds of window, forms and error boxes. Qt
 * calls the registered factory with an object, and the factory answers with an interface for these
 * two and with null for others. Counting, fetching and finding a child all go through one virtual
 * list, so an error box changes its children by overriding that list alone. The list is rebuilt
 * from the live widgets at each call and nothing is cached.
 */
#include "ui/platform/accessibility.h"

#include "ui/platform/form.h"
#include "ui/platform/hidden_from_screen_readers.h"
#include "ui/platform/message_box.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialogButtonBox>
#include <QList>
#include <QWidget>

namespace airintake::ui {

namespace {

// A window whose children are listed as a screen reader should meet them.
class AccessibleWindow : public QAccessibleWidget {
public:
    AccessibleWindow(QWidget* window, QAccessible::Role role) : QAccessibleWidget(window, role) {}

    int childCount() const override { return static_cast<int>(shownChildren().size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = shownChildren();
        return index >= 0 && index < children.size()
                   ? QAccessible::queryAccessibleInterface(children.at(index))
                   : nullptr;
    }

    // The inverse of child(): the index counts listed widgets only, so one that was filtered out
    // gives -1, as do null and objects that are not widgets.
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr || !child->object()->isWidgetType()) {
            return -1;
        }
        return static_cast<int>(shownChildren().indexOf(static_cast<QWidget*>(child->object())));
    }

protected:
    virtual QList<QWidget*> shownChildren() const {
        QList<QWidget*> children;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            // A child widget that is a window of its own, such as a dialog parented to this one,
            // is not part of this window's content.
            if (child != nullptr && !child->isWindow() && !isHiddenFromScreenReaders(child)) {
                children.append(child);
            }
        }
        return children;
    }
};

// An error box: named by its caption, its value the message; its children
// the message and the buttons, the row that holds them left out.
class AccessibleErrorBox : public AccessibleWindow {
public:
    explicit AccessibleErrorBox(ErrorMessageBox* box)
        : AccessibleWindow(box, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return static_cast<const ErrorMessageBox*>(widget())->text();
        }
        return AccessibleWindow::text(kind);
    }

protected:
    // The message first, then the buttons, whichever was made first.
    QList<QWidget*> shownChildren() const override {
        QList<QWidget*> children;
        QList<QWidget*> buttons;
        for (QWidget* child : AccessibleWindow::shownChildren()) {
            // The base list keeps explicitly hidden widgets; here they are dropped.
            if (child->isHidden()) {
                continue;
            }
            if (auto* row = qobject_cast<QDialogButtonBox*>(child)) {
                for (QAbstractButton* button : row->buttons()) {
                    buttons.append(button);
                }
                continue;
            }
            children.append(child);
        }
        // With children made in the order button row (OK), message, the result is message at 0 and
        // OK at 1.
        return children + buttons;
    }
};

QAccessibleInterface* accessibleWindowFor(const QString& /*className*/, QObject* object) {
    if (auto* box = qobject_cast<ErrorMessageBox*>(object)) {
        return new AccessibleErrorBox(box);
    }
    if (auto* form = qobject_cast<TForm*>(object)) {
        return new AccessibleWindow(form, QAccessible::Window);
    }
    // Null lets Qt go on to its other factories, so ordinary controls keep their standard
    // interfaces.
    return nullptr;
}

} // namespace

void installAccessibleWindows() {
    QAccessible::installFactory(accessibleWindowFor);
}

} // namespace airintake::ui
