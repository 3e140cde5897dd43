#pragma once

#include <QFont>

namespace airintake::ui {

// The height of a line of text as the window lays it out: the ascent and the
// descent the font's design gives at its size, each rounded up to whole
// pixels, whatever its hinting and whatever FreeType and Qt make of them (so
// the same on every release). Liberation Serif at 16 pixels -> 19; Liberation
// Sans at 11 -> 13.
int textHeight(const QFont& font);

} // namespace airintake::ui
