#pragma once

#include "exception/exception.h"

#include <QString>

namespace airintake::ui {

// `message` as an error box shows it and a screen reader reads it, when the
// characters in `quoted` (in UTF-16 code units) repeat what the user typed: that part becomes an
// isolated run of its own direction (U+2068 ... U+2069), so that no typed
// character (a direction override or mark, a right-to-left word, a stray end
// of isolation) can reorder the program's own words around it. Inside it,
// control characters are written in caret notation ("^@" for a NUL, which
// would otherwise end what a screen reader is given, "^?" for DEL), and the
// line and paragraph breaks that would end the isolation (NEL, U+2028,
// U+2029) as a pilcrow. The typed text's own isolates are balanced within
// the run. Everything outside `quoted` is left exactly as it is.
//   "'abc' is x", {1, 3} -> "'\u2068abc\u2069' is x"
//   "'\u202E123' is x", {1, 4} -> "'\u2068\u202E123\u2069' is x"
//   "'1\0' is x", {1, 2} -> "'\u20681^@\u2069' is x"
QString withQuotedRangeIsolated(const QString& message, QuotedRange quoted);

// Breaks `text` into lines of at most `lineLength` characters (a line break
// of its own starts a new line). Each inserted break closes the isolated runs
// open at that point and opens them again on the next line, since each line
// is a paragraph of its own and the direction of a run ends with it.
//   "ab\u2068cdef\u2069", 4 -> "ab\u2068c\u2069\n\u2068def\u2069"
QString inLinesOf(const QString& text, qsizetype lineLength);

} // namespace airintake::ui
