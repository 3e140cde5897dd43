#include "ui/platform/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QRawFont>
#include <QtEndian>
#include <QtGlobal>
#include <qpa/qplatformfontdatabase.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace airintake::ui {

namespace {

struct FontSubstitute {
    const char* designed;
    const char* installed;
};

// Each substitute has the advance widths of the font it stands for.
constexpr FontSubstitute kFontSubstitutes[] = {
    {"Times New Roman", "Liberation Serif"},
    {"MS Sans Serif", "Liberation Sans"},
};

#ifndef Q_OS_WIN
// Qt lists a family under its name, or as "name [foundry]" where several
// foundries make it.
bool listsFamily(const QStringList& families, const QString& family) {
    const QString withFoundry = family + QStringLiteral(" [");
    return std::any_of(families.begin(), families.end(), [&](const QString& listed) {
        return listed.compare(family, Qt::CaseInsensitive) == 0 ||
               listed.startsWith(withFoundry, Qt::CaseInsensitive);
    });
}

// Makes each designed name a second name of its installed stand-in. Through
// fontconfig, a font asked for by a name Qt lacks, or with substitutes to
// try, costs Qt a search of fontconfig's whole sorted font list, up to twice
// per font; a family it knows by that name loads at once. A machine that has
// the designed font keeps it.
void nameStandInsAsDesigned() {
    const QStringList families = QFontDatabase::families();
    for (const FontSubstitute& substitute : kFontSubstitutes) {
        const QString designed = QString::fromLatin1(substitute.designed);
        if (!listsFamily(families, designed)) {
            QPlatformFontDatabase::registerAliasToFontFamily(
                QString::fromLatin1(substitute.installed), designed);
        }
    }
}
#endif

} // namespace

void prepareFontRendering() {
    // The v35 TrueType interpreter hints like the rasteriser the layout was
    // measured with; the newer default keeps fractional widths and makes every
    // label a few pixels wider.
    if (!qEnvironmentVariableIsSet("FREETYPE_PROPERTIES")) {
        qputenv("FREETYPE_PROPERTIES", "truetype:interpreter-version=35");
    }
}

void installFontSubstitutes() {
#ifdef Q_OS_WIN
    // Windows opens a font by the name asked for, not by the family Qt found
    // for it, so a second name would open some other font. Windows has the
    // designed fonts; where it lacks them (Wine) the substitutes stand in.
    for (const FontSubstitute& substitute : kFontSubstitutes) {
        QFont::insertSubstitution(QString::fromLatin1(substitute.designed),
                                  QString::fromLatin1(substitute.installed));
    }
#else
    nameStandInsAsDesigned();
    // A rebuilt font database has forgotten the second names.
    QObject::connect(qApp, &QGuiApplication::fontDatabaseChanged, qApp, nameStandInsAsDesigned);
#endif
    QFont applicationFont = QApplication::font();
    applicationFont.setHintingPreference(QFont::PreferFullHinting);
    applicationFont.setKerning(false);
    QApplication::setFont(applicationFont);
}

#ifndef Q_OS_WIN
namespace {

// FreeType's fixed-point steps, rounded as FreeType rounds them, so that a
// height that falls just short of a whole pixel there falls short here too.
std::int64_t divideFixed(std::int64_t numerator, std::int64_t denominator) {
    return (numerator * 65536 + denominator / 2) / denominator;
}

std::int64_t multiplyFixed(std::int64_t value, std::int64_t scale) {
    return (value * scale + 0x8000) / 65536;
}

// The font's line extent as its designer gave it (the horizontal header's
// ascender and descender), scaled to the font's pixel size in 26.6 fixed
// point: what Qt reports for an unhinted font. Hinted, Qt 6.8 rounds both to
// whole pixels and Qt 6.4 does not, so the hinted figures would lay the
// window out differently on each. None for a font without that header.
// (Windows' font engines are left to measure as they always have.)
std::optional<int> designTextHeight(const QFont& font) {
    // The face the text is drawn with: no second face is loaded to measure.
    const QRawFont face = QRawFont::fromFont(font);
    const QByteArray header = face.fontTable("hhea");
    constexpr int kAscenderOffset = 4;
    constexpr int kDescenderOffset = 6;
    const auto unitsPerEm = static_cast<std::int64_t>(face.unitsPerEm());
    if (header.size() < kDescenderOffset + 2 || unitsPerEm <= 0) {
        return std::nullopt;
    }
    const std::int64_t ascender = qFromBigEndian<qint16>(header.constData() + kAscenderOffset);
    const std::int64_t descender = -qFromBigEndian<qint16>(header.constData() + kDescenderOffset);
    const std::int64_t scale = divideFixed(std::llround(face.pixelSize() * 64), unitsPerEm);
    const auto wholePixelsUp = [scale](std::int64_t designUnits) {
        const std::int64_t sixtyFourths =
            multiplyFixed(std::max<std::int64_t>(designUnits, 0), scale);
        return static_cast<int>((sixtyFourths + 63) / 64);
    };
    return wholePixelsUp(ascender) + wholePixelsUp(descender);
}

} // namespace
#endif

int textHeight(const QFont& font) {
#ifndef Q_OS_WIN
    if (const std::optional<int> height = designTextHeight(font)) {
        return *height;
    }
#endif
    const QFontMetricsF metrics(font);
    return static_cast<int>(std::ceil(metrics.ascent()) + std::ceil(metrics.descent()));
}

} // namespace airintake::ui
