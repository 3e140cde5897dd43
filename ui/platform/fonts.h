#pragma once

#include <QFont>

class QWidget;

namespace airintake::ui {

// Asks FreeType for the hinting that lays glyphs out on the same whole-pixel
// advances as the fonts this window was designed with. Must run before the
// first Qt object exists (FreeType reads its properties once, when it starts);
// a setting the user made in the environment is left alone.
void prepareFontRendering();

// Switches off kerning and asks for full hinting in every font of the
// program; on Windows, maps the designed font names to the installed
// metric-compatible stand-ins where those are missing and, where the
// stand-ins are installed, asks for outline fonts only. Needs the application
// object; the window font itself comes from the form's stored layout.
void prepareApplicationFont();

// `font` as the window asks for it: a designed family the machine lacks is
// asked for by its installed metric-compatible stand-in's own name, and every
// other font is left as it is. On Windows, whose font names go through the
// substitutions above, always `font`.
//   "Times New Roman" -> "Liberation Serif"   "MS Sans Serif" -> "Liberation Sans"
//   "Courier New" -> "Courier New"
QFont withInstalledFamily(QFont font);

// Gives `control` its font as withInstalledFamily asks for it, where that
// differs; true when it did, and the control has then had the change of its
// new font. A control calls it on a change of font, before it lays out any
// text: the stored layout names the designed families, and a family asked
// for by a name the machine lacks costs a search of every installed font.
bool askForInstalledFamily(QWidget& control);

} // namespace airintake::ui
