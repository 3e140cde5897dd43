#pragma once

// What the tests and fuzz targets use of a result text that the program does
// not: in the library estimate_for_tests, which no program links. The window
// takes a text's view() and converts it once, to the string it keeps.

#include "estimate/result_text.h"

#include <string>

namespace airintake {

// A copy of the text in a std::string, to join or print.
std::string toStdString(const ResultText& text);

} // namespace airintake
