#pragma once

#include "estimate/arithmetic/extended.h"

#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace airintake::fuzz {

// Stops the run so that libFuzzer keeps the input as a reproducer.
[[noreturn]] inline void fail(const std::string& why, std::string_view text = {}) {
    std::fprintf(stderr, "fuzz check failed: %s\n  text (%zu bytes): '", why.c_str(), text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            std::fputc(byte, stderr);
        } else {
            std::fprintf(stderr, "\\x%02X", byte);
        }
    }
    std::fprintf(stderr, "'\n");
    std::abort();
}

inline std::string describe(const Extended& x) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d.%04X.%016llX", x.signBit ? 1 : 0, x.biasedExp,
                  static_cast<unsigned long long>(x.sig64));
    return buffer;
}

// The message an EConvertError for `text` carries: the whole text, NUL bytes
// and all.
inline std::string expectedConvertMessage(std::string_view text) {
    return "'" + std::string(text) + "' is not a valid floating point value";
}

// Only canonical encodings may leave the engine: the integer bit is set
// exactly when the exponent is not zero.
inline bool isCanonical(const Extended& x) {
    return ((x.sig64 & kIntegerBit) != 0) == (x.biasedExp != 0);
}

// The host's x87 long double serves as an independent oracle where it exists.
inline constexpr bool kHostHasExtended = LDBL_MANT_DIG == 64 && sizeof(long double) >= 10;

inline long double toHost(const Extended& x) {
    long double host = 0;
    if constexpr (kHostHasExtended) {
        unsigned char bytes[sizeof(long double)] = {};
        const auto signAndExp =
            static_cast<std::uint16_t>((x.signBit ? 0x8000u : 0u) | x.biasedExp);
        std::memcpy(bytes, &x.sig64, 8);
        std::memcpy(bytes + 8, &signAndExp, 2);
        std::memcpy(&host, bytes, sizeof host);
    }
    return host;
}

} // namespace airintake::fuzz
