#pragma once

class QWidget;

namespace airintake::ui {

// Keeps `widget` out of what a screen reader finds in its window: a shape
// drawn on the window and nothing else, such as a form's bevel, a box's icon
// or the corner between scroll bars. The forms, controls and boxes mark such
// widgets; the accessibility layer above them leaves them out.
void hideFromScreenReaders(QWidget* widget);

// Whether `widget` was marked so.
bool isHiddenFromScreenReaders(const QWidget* widget);

} // namespace airintake::ui
