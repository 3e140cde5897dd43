#pragma once

#include <QFont>

namespace airintake::ui {

// Asks FreeType for the hinting that lays glyphs out on the same whole-pixel
// advances as the fonts this window was designed with. Must run before the
// first Qt object exists (FreeType reads its properties once, when it starts);
// a setting the user made in the environment is left alone.
void prepareFontRendering();

// Maps the designed font names, which Linux does not have, to installed
// metric-compatible fonts (on Linux as second names of those fonts, so that
// Qt never searches for the missing ones; a machine that has a designed font
// keeps it), and switches off kerning and asks for full hinting in every font of
// the program; on Windows, where the stand-ins are installed, it asks for
// outline fonts only. Needs the application object; the window font itself comes
// from the form's stored layout.
//   "Times New Roman" -> "Liberation Serif"   "MS Sans Serif" -> "Liberation Sans"
void installFontSubstitutes();

// The height of a line of text as the window lays it out: the ascent and the
// descent the font's design gives at its size, each rounded up to whole
// pixels, whatever its hinting (so the same on every Qt). Times New Roman at
// 16 pixels -> 19; MS Sans Serif at 11 -> 13.
int textHeight(const QFont& font);

} // namespace airintake::ui
