#pragma once

// Reading the user's decimal symbol: the platform's one piece without Qt, a
// target of its own (airintake_decimal_separator), so that every build, the
// cross builds included, runs its tests on the system it reads.

namespace airintake::ui {

// The user's regional decimal symbol as one character, read afresh on every
// call; a full stop when the symbol is not exactly one ASCII character or
// cannot be read. On POSIX systems this follows LC_ALL, LC_NUMERIC and LANG of
// the environment without touching the process's global locale. The window
// hands it to the estimate, which takes the separator as a parameter.
char readUserDecimalSeparator();

} // namespace airintake::ui
