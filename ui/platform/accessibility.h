#pragma once

namespace airintake::ui {

// What a screen reader finds of the program's windows, besides what Qt
// gives each control: a form is a window ("frame" on the accessibility bus),
// not a bare client area, and an error box is an alert whose message and
// buttons are its own children. What the forms, controls and boxes hid from
// screen readers (hidden_from_screen_readers.h), such as a form's bevel or a box's icon, is left
// out, as is the row holding a box's buttons, which would report the focus
// of its OK button as its own.
// The application object installs it once, before any window exists.
void installAccessibleWindows();

} // namespace airintake::ui
