// Any text either reads as a finite figure or raises EConvertError quoting
// it; a figure read can always be written back with both masks.
#include "estimate/figure_text/read_figure.h"
#include "estimate/figure_text/write_figure_for_tests.h"
#include "exception/errors.h"
#include "fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace airintake::fuzz {
namespace {

std::optional<Extended> readOrReject(std::string_view text, char separator) {
    Extended figure;
    try {
        figure = StrToFloat(text, separator);
    } catch (const EConvertError& error) {
        if (error.Message() != expectedConvertMessage(text)) {
            fail("EConvertError message is '" + error.Message() + "'", text);
        }
        return std::nullopt;
    }
    // Overflow and NaN make a text invalid, so what comes back is finite.
    if (isNaN(figure) || isInf(figure) || !isCanonical(figure)) {
        fail("read " + describe(figure), text);
    }
    if (FormatFloat("   0.00", figure, separator).empty() ||
        FormatFloat(" 0.00", figure, separator).empty()) {
        fail("empty text for " + describe(figure), text);
    }
    return figure;
}

} // namespace
} // namespace airintake::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace airintake::fuzz;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto byFullStop = readOrReject(text, '.');
    const auto byComma = readOrReject(text, ',');
    // Without either separator in it, the text cannot depend on which is in force.
    if (text.find_first_of(".,") == std::string_view::npos && byFullStop != byComma) {
        fail("the separator changed the reading", text);
    }
    return 0;
}
