#include "ui/platform/text_height.h"

#include <QFontMetricsF>
#include <QRawFont>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace airintake::ui {

namespace {

// FreeType's fixed-point steps, rounded as FreeType rounded them when the
// layout was measured, so that a height that fell just short of a whole pixel
// there falls short here too; FreeType 2.14 truncates the scaled ascender
// instead, which this rule does not follow.
std::int64_t divideFixed(std::int64_t numerator, std::int64_t denominator) {
    return (numerator * 65536 + denominator / 2) / denominator;
}

std::int64_t multiplyFixed(std::int64_t value, std::int64_t scale) {
    return (value * scale + 0x8000) / 65536;
}

// Where the fields this reads lie in the font's tables (big-endian).
constexpr int kUnitsPerEmOffset = 18; // in "head", unsigned
constexpr int kAscenderOffset = 4;    // in "hhea", signed
constexpr int kDescenderOffset = 6;   // in "hhea", signed, below the baseline

// The font's line extent as its designer gave it (the horizontal header's
// ascender and descender), scaled to the font's pixel size in 26.6 fixed
// point: what Qt reports for an unhinted font. Hinted, Qt 6.8 rounds both to
// whole pixels and Qt 6.4 does not, so the hinted figures would lay the
// window out differently on each; on Windows, Qt 6.8 measures through
// DirectWrite, which rounds them as well, and Qt 6.4 through GDI, which does
// not. None for a font without those tables (a bitmap font).
std::optional<int> designTextHeight(const QFont& font) {
    // The face the text is drawn with: no second face is loaded to measure,
    // and the sizes come from its tables, so start-up resolves no more of
    // Qt's symbols than it must.
    const QRawFont face = QRawFont::fromFont(font);
    const QByteArray fontHeader = face.fontTable("head");
    const QByteArray lineHeader = face.fontTable("hhea");
    const qint64 sizeInSixtyFourths = qRound64(face.pixelSize() * 64);
    if (fontHeader.size() < kUnitsPerEmOffset + 2 || lineHeader.size() < kDescenderOffset + 2 ||
        sizeInSixtyFourths <= 0) {
        return std::nullopt;
    }
    const std::int64_t unitsPerEm =
        qFromBigEndian<quint16>(fontHeader.constData() + kUnitsPerEmOffset);
    if (unitsPerEm == 0) {
        return std::nullopt;
    }
    const std::int64_t ascender = qFromBigEndian<qint16>(lineHeader.constData() + kAscenderOffset);
    const std::int64_t descender =
        -qFromBigEndian<qint16>(lineHeader.constData() + kDescenderOffset);
    const std::int64_t scale = divideFixed(sizeInSixtyFourths, unitsPerEm);
    const auto wholePixelsUp = [scale](std::int64_t designUnits) {
        const std::int64_t sixtyFourths =
            multiplyFixed(std::max<std::int64_t>(designUnits, 0), scale);
        return static_cast<int>((sixtyFourths + 63) / 64);
    };
    return wholePixelsUp(ascender) + wholePixelsUp(descender);
}

} // namespace

int textHeight(const QFont& font) {
    if (const std::optional<int> height = designTextHeight(font)) {
        return *height;
    }
    const QFontMetricsF metrics(font);
    return static_cast<int>(std::ceil(metrics.ascent()) + std::ceil(metrics.descent()));
}

} // namespace airintake::ui
