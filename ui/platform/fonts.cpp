#include "ui/platform/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QtGlobal>
#include <qpa/qplatformfontdatabase.h>

#include <algorithm>
#include <cmath>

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

int textHeight(const QFont& font) {
    const QFontMetricsF metrics(font);
    return static_cast<int>(std::ceil(metrics.ascent()) + std::ceil(metrics.descent()));
}

} // namespace airintake::ui
