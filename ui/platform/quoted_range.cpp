#include "ui/platform/quoted_range.h"

namespace airintake::ui {

namespace {

constexpr char16_t kLeftToRightIsolate = u'\u2066';
constexpr char16_t kRightToLeftIsolate = u'\u2067';
constexpr char16_t kFirstStrongIsolate = u'\u2068';
constexpr char16_t kPopDirectionalIsolate = u'\u2069';

constexpr char16_t kLastC0Control = u'\u001F';
constexpr char16_t kDelete = u'\u007F';
constexpr char16_t kNextLine = u'\u0085';
constexpr char16_t kLineSeparator = u'\u2028';
constexpr char16_t kParagraphSeparator = u'\u2029';
// Caret notation names a C0 control by the character 64 places above it.
constexpr char16_t kCaretOffset = 0x40;
constexpr char16_t kPilcrow = u'\u00B6';

bool opensIsolate(QChar character) {
    const char16_t code = character.unicode();
    return code == kLeftToRightIsolate || code == kRightToLeftIsolate ||
           code == kFirstStrongIsolate;
}

bool closesIsolate(QChar character) {
    return character.unicode() == kPopDirectionalIsolate;
}

// A character that would be invisible, end the isolation, or end the text a
// screen reader is given (a NUL), written out instead; in characters every
// font has.
void appendVisibly(QString& shown, QChar character) {
    const char16_t code = character.unicode();
    if (code <= kLastC0Control) {
        shown += u'^';
        shown += QChar(static_cast<char16_t>(code + kCaretOffset));
        return;
    }
    switch (code) {
    case kDelete:
        shown += u"^?";
        break;
    case kNextLine:
    case kLineSeparator:
    case kParagraphSeparator:
        shown += QChar(kPilcrow);
        break;
    default:
        shown += character;
        break;
    }
}

// The typed text with its own isolates balanced: an end of isolation with
// nothing of its own to close gets an opening in front of the text, where it
// would otherwise close the run around it, and each opening left unclosed
// gets its end after it.
QString balancedIsolates(const QString& typed) {
    qsizetype open = 0;
    qsizetype unmatchedEnds = 0;
    for (const QChar character : typed) {
        if (opensIsolate(character)) {
            ++open;
        } else if (closesIsolate(character)) {
            if (open > 0) {
                --open;
            } else {
                ++unmatchedEnds;
            }
        }
    }
    return QString(unmatchedEnds, QChar(kFirstStrongIsolate)) + typed +
           QString(open, QChar(kPopDirectionalIsolate));
}

} // namespace

QString withQuotedRangeIsolated(const QString& message, QuotedRange quoted) {
    const auto from = static_cast<qsizetype>(quoted.offset);
    const auto length = static_cast<qsizetype>(quoted.length);
    QString typed;
    for (const QChar character : QStringView(message).mid(from, length)) {
        appendVisibly(typed, character);
    }
    return message.left(from) + QChar(kFirstStrongIsolate) + balancedIsolates(typed) +
           QChar(kPopDirectionalIsolate) + message.mid(from + length);
}

QString inLinesOf(const QString& text, qsizetype lineLength) {
    QString lines;
    lines.reserve(text.size() + text.size() / lineLength + 1);
    // The isolates open at this point, innermost last.
    QString openIsolates;
    qsizetype length = 0;
    for (const QChar character : text) {
        if (character == u'\n') {
            lines += character;
            length = 0;
            continue;
        }
        if (length == lineLength) {
            lines += QString(openIsolates.size(), QChar(kPopDirectionalIsolate));
            lines += u'\n';
            lines += openIsolates;
            length = 0;
        }
        if (opensIsolate(character)) {
            openIsolates += character;
        } else if (closesIsolate(character) && !openIsolates.isEmpty()) {
            openIsolates.chop(1);
        }
        lines += character;
        ++length;
    }
    return lines;
}

} // namespace airintake::ui
