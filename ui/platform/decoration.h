#pragma once

class QWidget;

namespace airintake::ui {

// Keeps `widget` out of what a screen reader finds in its window: a shape
// drawn on the window and nothing else. The forms, controls and boxes mark
// their decoration; the accessibility layer above them leaves it out.
void markAsDecoration(QWidget* widget);

// Whether `widget` was marked as decoration.
bool isDecoration(const QWidget* widget);

} // namespace airintake::ui
