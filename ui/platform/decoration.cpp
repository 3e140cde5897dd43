/*
 * Stores the mark as a dynamic property on the widget itself, so a widget never marked reads back
 * as false.
 */
#include "ui/platform/decoration.h"

#include <QVariant>
#include <QWidget>

namespace airintake::ui {

namespace {

constexpr char kDecorationProperty[] = "airintakeDecoration";

} // namespace

void markAsDecoration(QWidget* widget) {
    widget->setProperty(kDecorationProperty, true);
}

bool isDecoration(const QWidget* widget) {
    return widget->property(kDecorationProperty).toBool();
}

} // namespace airintake::ui
