#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace airintake {

// Where a message repeats what the user typed: its first unit and its length,
// counted in the units of that message's text (bytes of an Exception's
// message, UTF-16 code units once the window has it as a QString).
struct QuotedRange {
    std::size_t offset = 0;
    std::size_t length = 0;

    friend bool operator==(const QuotedRange&, const QuotedRange&) = default;
};

// The one error type the program shows to the user. Each derived type builds
// its own message, so every throw site reads the same. The engine's error
// kinds derive from it, and the platform catches it around every handler.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : m_message(std::move(message)) {}
    Exception(std::string message, QuotedRange quoted)
        : m_message(std::move(message)), m_quoted(quoted) {}

    // The text shown in the error box (without the full stop the box adds).
    // Kept whole: a typed text may hold any byte, a NUL included.
    const std::string& Message() const { return m_message; }
    const char* what() const noexcept override { return m_message.c_str(); }

    // The part of Message() that repeats the user's own text, if any. It may
    // hold any character, direction marks included, so a display keeps it
    // apart from the program's own words.
    //   EConvertError("abc"): "'abc' is not a valid floating point value" -> {1, 3}
    const std::optional<QuotedRange>& quotedRange() const { return m_quoted; }

private:
    std::string m_message;
    std::optional<QuotedRange> m_quoted;
};

} // namespace airintake
