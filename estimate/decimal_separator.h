#pragma once

namespace airintake {

// The user's regional decimal symbol as one character, read afresh on every
// call; a full stop when the symbol is not exactly one ASCII character or
// cannot be read. On POSIX systems this follows LC_ALL, LC_NUMERIC and LANG of the
// environment without touching the process's global locale.
char readUserDecimalSeparator();

} // namespace airintake
