#pragma once

#include <QString>

namespace airintake::ui::test {

// The error box's text for a typed text that is not a figure: the message
// with its full stop, the typed part an isolated run of its own direction
// (U+2068 ... U+2069) so that it cannot reorder the words around it.
inline QString notAFigure(const QString& typed) {
    return QStringLiteral("'\u2068") + typed +
           QStringLiteral("\u2069' is not a valid floating point value.");
}

} // namespace airintake::ui::test
