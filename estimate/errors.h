#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace airintake {

// The one error type the program shows to the user. Each derived type builds
// its own message, so every throw site reads the same.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}

    // The text shown in the error box (without the full stop the box adds).
    std::string Message() const { return what(); }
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
