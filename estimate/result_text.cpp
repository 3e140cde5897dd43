/*
 * Fills and prints a text kept in a fixed array.
 */
#include "estimate/result_text.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>

namespace airintake {

ResultText::ResultText(std::string_view text) {
    // Checked before the copy, so an overlong text throws with nothing written past the array.
    setLength(text.size());
    std::copy(text.begin(), text.end(), m_chars.begin());
}

void ResultText::setLength(std::size_t length) {
    if (length > kCapacity) {
        throw std::length_error("result text longer than its room");
    }
    m_size = length;
}

std::ostream& operator<<(std::ostream& out, const ResultText& text) {
    return out << text.view();
}

} // namespace airintake
