#include "ui/platform/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QWidget>
#include <QtGlobal>

#include <algorithm>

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
// foundries make it. The list holds only the families installed: unlike
// QFontDatabase::hasFamily, it knows nothing of fontconfig's aliases, which
// name a stand-in for every designed family.
bool listsFamily(const QStringList& families, const QString& family) {
    const QString withFoundry = family + QStringLiteral(" [");
    return std::any_of(families.begin(), families.end(), [&](const QString& listed) {
        return listed.compare(family, Qt::CaseInsensitive) == 0 ||
               listed.startsWith(withFoundry, Qt::CaseInsensitive);
    });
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

void prepareApplicationFont() {
    QFont applicationFont = QApplication::font();
    applicationFont.setHintingPreference(QFont::PreferFullHinting);
    applicationFont.setKerning(false);
#ifdef Q_OS_WIN
    // Windows opens a font by the name asked for, not by the family Qt found
    // for it. Windows has the designed fonts; where it lacks them (Wine) the
    // substitutes stand in.
    bool standInInstalled = false;
    for (const FontSubstitute& substitute : kFontSubstitutes) {
        const QString installed = QString::fromLatin1(substitute.installed);
        QFont::insertSubstitution(QString::fromLatin1(substitute.designed), installed);
        standInInstalled = standInInstalled || QFontDatabase::hasFamily(installed);
    }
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

QFont withInstalledFamily(QFont font) {
#ifndef Q_OS_WIN
    // Through fontconfig, a family Qt lacks costs a search of fontconfig's
    // whole sorted font list, up to twice per font; a family asked for by
    // its own name loads at once.
    const QString asked = font.family();
    for (const FontSubstitute& substitute : kFontSubstitutes) {
        if (asked.compare(QLatin1String(substitute.designed), Qt::CaseInsensitive) == 0) {
            if (!listsFamily(QFontDatabase::families(), asked)) {
                font.setFamilies({QString::fromLatin1(substitute.installed)});
            }
            break;
        }
    }
#endif
    return font;
}

bool askForInstalledFamily(QWidget& control) {
    const QFont asked = control.font();
    const QFont installed = withInstalledFamily(asked);
    if (installed.families() == asked.families()) {
        return false;
    }
    control.setFont(installed);
    return true;
}

} // namespace airintake::ui
