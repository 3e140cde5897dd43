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
    bool standInInstalled = false;
    for (const FontSubstitute& substitute : kFontSubstitutes) {
        const QString installed = QString::fromLatin1(substitute.installed);
        QFont::insertSubstitution(QString::fromLatin1(substitute.designed), installed);
        standInInstalled = standInInstalled || QFontDatabase::hasFamily(installed);
    }
#else
    nameStandInsAsDesigned();
    // A rebuilt font database has forgotten the second names.
    QObject::connect(qApp, &QGuiApplication::fontDatabaseChanged, qApp, nameStandInsAsDesigned);
#endif
    QFont applicationFont = QApplication::font();
    applicationFont.setHintingPreference(QFont::PreferFullHinting);
    applicationFont.setKerning(false);
#ifdef Q_OS_WIN
    // Wine 10 has a bitmap "MS Sans Serif" of its own, whose smallest size is
    // three pixels taller than the layout's font, so the whole window grew by
    // a quarter. Where the outline stand-ins are installed, outlines only: the
    // stand-in draws it at the layout's size. A Windows without them keeps
    // its own font.
    if (standInInstalled) {
        applicationFont.setStyleStrategy(QFont::ForceOutline);
    }
#endif
    QApplication::setFont(applicationFont);
}

namespace {

// FreeType's fixed-point steps, rounded as FreeType rounds them, so that a
// height that falls just short of a whole pixel there falls short here too.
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
