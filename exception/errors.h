#pragma once

#include "exception/exception.h"

#include <string_view>

namespace airintake {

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
