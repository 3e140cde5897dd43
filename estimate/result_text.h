#pragma once

// The estimate's result texts: where each is held, and how the three are
// written from the quantities they show.

#include "estimate/arithmetic/binary_format.h"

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

// The three texts the window shows after a successful estimate.
struct AirIntakeTexts {
    ResultText inletArea;
    ResultText inletPair;
    ResultText outlet;

    friend bool operator==(const AirIntakeTexts&, const AirIntakeTexts&) = default;
};

// The quantities the three texts show, each as the estimate stored it.
struct ResultFigures {
    Single inletArea;  // A, cm2
    Single pairLength; // each of the two inlets, cm
    Single pairWidth;
    Single outletArea;   // D, cm2
    Single outletLength; // the sides of a rectangle of D, cm
    Single outletWidth;
};

// Writes the three texts into `texts`, in place, each figure with `separator`:
// the inlet area with the mask "   0.00", the pair's sides with " 0.00", the
// outlet's area and sides with "   0.00".
//   {360, 12.33, 14.60, 432, 41.57, 10.39}, '.' -> {"   360.00 cm2",
//       " Duas entradas de  12.33 x 14.60 cm", "   432.00 cm2 ou    41.57 x    10.39 cm "}
void writeResultTexts(const ResultFigures& figures, char separator, AirIntakeTexts& texts);

} // namespace airintake
