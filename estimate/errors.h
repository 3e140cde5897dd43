#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace airintake {

// The one error type the program shows to the user. Each derived type builds
// its own message, so every throw site reads the same.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : m_message(std::move(message)) {}

    // The text shown in the error box (without the full stop the box adds).
    // Kept whole: a typed text may hold any byte, a NUL included.
    const std::string& Message() const { return m_message; }
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

// A text that is not a figure: "'abc' is not a valid floating point value".
class EConvertError : public Exception {
public:
    explicit EConvertError(std::string_view text);
};

// "Floating point division by zero"
class EZeroDivide : public Exception {
public:
    EZeroDivide();
};

// "Invalid floating point operation"
class EInvalidOp : public Exception {
public:
    EInvalidOp();
};

// "Floating point overflow"
class EOverflow : public Exception {
public:
    EOverflow();
};

} // namespace airintake
