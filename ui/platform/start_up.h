#pragma once

#include <QString>

namespace airintake::ui {

// What the platform layer needs in place before the first Qt object exists:
// the font rendering the layouts were measured with, and no scaling by Qt
// itself (a form scales its own layout). The entry calls it first; a setting
// the user made in the environment is left alone.
void prepareProcess();

// The program's title made from its executable's file name: cut at the first
// full stop, every character after the first in lower case.
//   "SAMPLE.EXE" -> "Sample"    "airintake" -> "airintake"    "ÁGUA.bin" -> "Água"
QString programTitle(const QString& executableFileName);

// How the program was asked to show its window. Linux launchers pass no such
// request, so it comes from AIRINTAKE_START_STATE: "maximized" or "minimized";
// anything else (or nothing) is the normal state.
enum class StartState { Normal, Maximized, Minimized };
StartState requestedStartState();

} // namespace airintake::ui
