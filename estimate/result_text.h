#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace airintake {

// One of the estimate's result texts, held in place: every such text has a
// bounded length (the longest, the outlet, is 90 characters), so none needs
// the heap, and a caller converts it once, to whatever string it keeps.
class ResultText {
public:
    static constexpr std::size_t kCapacity = 96;

    // Empty. The room is left unset: each estimate fills it anew.
    ResultText() {}
    // A copy takes the text alone, not the unset room behind it.
    ResultText(const ResultText& other) { *this = other; }
    ResultText& operator=(const ResultText& other) {
        if (this != &other) { // copying a range onto itself is not allowed
            m_size = other.m_size;
            std::copy_n(other.m_chars.data(), m_size, m_chars.data());
        }
        return *this;
    }
    // `text` holds at most kCapacity characters; a longer one is a programming
    // error: std::length_error.
    ResultText(std::string_view text);
    ResultText(const char* text) : ResultText(std::string_view(text)) {}

    std::string_view view() const { return {m_chars.data(), m_size}; }

    // For the writer that fills it: all kCapacity characters, then how many
    // of them make the text.
    char* buffer() { return m_chars.data(); }
    void setLength(std::size_t length);

    friend bool operator==(const ResultText& a, const ResultText& b) {
        return a.view() == b.view();
    }

private:
    std::array<char, kCapacity> m_chars;
    std::size_t m_size = 0;
};

std::ostream& operator<<(std::ostream& out, const ResultText& text);

} // namespace airintake
