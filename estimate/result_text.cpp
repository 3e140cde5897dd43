/*
 * Fills the three result texts in the room their caller owns, without a string in between. For
 * each text a TextWriter starts at the front of the buffer and appends figures and fixed words in
 * reading order, so the order of the calls is the layout. Singles are widened to extended before
 * the mask is applied.
 */
#include "estimate/result_text.h"

#include "estimate/arithmetic/extended.h"
#include "estimate/arithmetic/fp_flags.h"
#include "estimate/arithmetic/narrowing.h"
#include "estimate/figure_text/write_figure.h"

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <stdexcept>
#include <string_view>

namespace airintake {

namespace {

// Writes one result text in place: each part straight into the text's own
// room, which holds the longest text, the outlet (three wide figures and 15
// characters).
class TextWriter {
public:
    explicit TextWriter(ResultText& text) : m_text(text), m_end(text.buffer()) {}

    TextWriter& operator<<(std::string_view text) {
        return ended(std::copy(text.begin(), text.end(), m_end));
    }

    template <FigureMask kMask> TextWriter& writeFigure(Single x, char separator) {
        FpFlags exact; // widening a single is exact and raises nothing here
        return ended(airintake::writeFigure<kMask>(m_end, extendedFromSingle(x, exact), separator));
    }

private:
    // Every part ends here, so the stored length matches what has been written and no closing call
    // is needed.
    TextWriter& ended(char* end) {
        m_end = end;
        m_text.setLength(static_cast<std::size_t>(m_end - m_text.buffer()));
        return *this;
    }

    ResultText& m_text;
    char* m_end;
};

// The 15 are the outlet's fixed parts: " cm2 ou " (8), " x " (3) and " cm " (4).
static_assert(3 * figureTextCapacity(kWideFigureMask) + 15 <= ResultText::kCapacity);

} // namespace

ResultText::ResultText(std::string_view text) {
    // Before the copy, so a text that is too long throws with no character written.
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

void writeResultTexts(const ResultFigures& figures, char separator, AirIntakeTexts& texts) {
    TextWriter inletArea(texts.inletArea);
    inletArea.writeFigure<kWideFigureMask>(figures.inletArea, separator) << " cm2";

    TextWriter inletPair(texts.inletPair);
    inletPair << " Duas entradas de ";
    // No blank after the x: the narrow mask brings its own, as in "x 14.60".
    inletPair.writeFigure<kNarrowFigureMask>(figures.pairLength, separator) << " x";
    inletPair.writeFigure<kNarrowFigureMask>(figures.pairWidth, separator) << " cm";

    TextWriter outlet(texts.outlet);
    outlet.writeFigure<kWideFigureMask>(figures.outletArea, separator) << " cm2 ou ";
    outlet.writeFigure<kWideFigureMask>(figures.outletLength, separator) << " x ";
    outlet.writeFigure<kWideFigureMask>(figures.outletWidth, separator) << " cm ";
}

} // namespace airintake
