#pragma once

#include <QString>

namespace airintake::ui {

// The program's title made from its executable's file name: cut at the first
// full stop, every character after the first in lower case.
//   "SAMPLE.EXE" -> "Sample"    "airintake" -> "airintake"    "ÁGUA.bin" -> "Água"
QString programTitle(const QString& executableFileName);

} // namespace airintake::ui
