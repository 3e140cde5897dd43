/*
 * Keeps the mark as a dynamic Qt property on the widget itself; a widget never marked yields an
 * invalid QVariant, read as false.
 */
#include "ui/platform/hidden_from_screen_readers.h"

#include <QVariant>
#include <QWidget>

namespace airintake::ui {

namespace {

constexpr char kHiddenProperty[] = "airintakeHiddenFromScreenReaders";

} // namespace

void hideFromScreenReaders(QWidget* widget) {
    widget->setProperty(kHiddenProperty, true);
}

bool isHiddenFromScreenReaders(const QWidget* widget) {
    return widget->property(kHiddenProperty).toBool();
}

} // namespace airintake::ui
